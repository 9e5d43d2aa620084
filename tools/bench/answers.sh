#!/usr/bin/env bash
# tools/bench/answers.sh: how soon the copy and M3U jobs answer once their
# system dialog is answered (bench.exe --answers-only), in a virtual display
# first without and then with a window manager (openbox). Without one, Wine
# holds every closing dialog about 2 s; the bare message box's line shows
# that floor. Environment: TARVOLIN_BENCH_BUILD (default build/win64),
# TARVOLIN_BENCH_REPEAT (default 3), TARVOLIN_BENCH_WINEPREFIX (default
# build/bench-wineprefix).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
win_build=${TARVOLIN_BENCH_BUILD:-$root/build/win64}
repeat=${TARVOLIN_BENCH_REPEAT:-3}
echo "[answers] building bench.exe in $win_build"
cmake --build "$win_build" --target bench -j2 >/dev/null

TARVOLIN_WINEPREFIX="${TARVOLIN_BENCH_WINEPREFIX:-$root/build/bench-wineprefix}"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
tarvolin_start_xvfb
tarvolin_start_wine
wm_pid=""
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; tarvolin_stop_background' EXIT

run() {
  # Without the save dialog's note that Wine cannot read the Z: drive's label.
  "$WINE" "$win_build/bench.exe" --answers-only --repeat "$repeat" </dev/null \
    2> >(grep -v 'FS volume label' >&2) | tr -d '\r' | grep -v '^@'
}
echo
echo "[answers] no window manager in the display"
run
if command -v openbox >/dev/null; then
  openbox </dev/null >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
  echo
  echo "[answers] with a window manager (openbox)"
  run
else
  echo
  echo "[answers] openbox is not installed: no run with a window manager"
fi
