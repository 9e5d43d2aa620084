#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest. Its output goes through a
# file, not CTest's pipe: Wine processes that the program starts on the way
# (the desktop, services) live on after it and would hold a pipe open, so
# that CTest waited for ever.
set -u
out=$(mktemp)
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit "$rc"
