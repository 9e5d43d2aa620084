#!/usr/bin/env bash
# Fails when a C++ source of the repository is not as clang-format lays it
# out with the repository's .clang-format; prints each file that differs and
# the first lines of the change the formatter would make.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check_format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
bad=0
for f in "${files[@]}"; do
  if ! clang-format --style=file "$f" | cmp -s - "$f"; then
    echo "not formatted: $f"
    clang-format --style=file "$f" | diff -u "$f" - | sed -n '3,12p'
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "check_format.sh: run clang-format -i on the files above" >&2
  exit 1
fi
echo "check_format.sh: ${#files[@]} files formatted"
