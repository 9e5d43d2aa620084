#!/usr/bin/env bash
# Fails when a C++ source of the repository is not as clang-format lays it
# out with the repository's .clang-format (prints each file that differs and
# the first lines of the change the formatter would make), or when any
# tracked text file still holds the markers of an unresolved merge.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check_format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
# One run over every file; it names each line it would change.
mapfile -t bad < <(clang-format --style=file --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
for f in "${bad[@]}"; do
  echo "not formatted: $f"
  clang-format --style=file "$f" | diff -u "$f" - | sed -n '3,12p' || true
done
if [ "${#bad[@]}" -ne 0 ]; then
  echo "check_format.sh: run clang-format -i on the files above" >&2
  exit 1
fi
# A merge left half done: a line that begins with seven '<' or '>' (the
# pattern is spelled in two parts, so that this script does not match itself).
left=$(git grep -I -n -E '^(<{7}|>{7})( |$)' -- . || true)
if [ -n "$left" ]; then
  echo "$left"
  echo "check_format.sh: the lines above are left from an unresolved merge" >&2
  exit 1
fi
echo "check_format.sh: ${#files[@]} files formatted"
