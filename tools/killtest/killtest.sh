#!/usr/bin/env bash
# tools/killtest/killtest.sh [--short] [--kills N]: kill -9 of tagwrite.exe at
# many moments of a growing write (300 MB) and of an in-place write into a tag
# holding a 200 MB picture, with the recovery after each (killtest.py says
# how). Uses build/win64's tagwrite.exe and the tests' Wine prefix unless
# TARVOLIN_KILLTEST_TAGWRITE and WINEPREFIX say otherwise; a wine server of
# its own when none runs for the prefix.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${TARVOLIN_KILLTEST_TAGWRITE:-$root/build/win64/tagwrite.exe}
if [ -z "${WINEPREFIX:-}" ]; then
  # shellcheck source=../../scripts/wine-env.sh
  source "$root/scripts/wine-env.sh"
  tarvolin_start_wine
fi
/usr/bin/python3 "$root/tools/killtest/killtest.py" "$exe" "$@"
