#!/usr/bin/env bash
# tools/bench/startup.sh [RUNS]: start-up time, measured from outside.
# Starts tarvolin.exe and the bare reference window (bare_window.exe: a
# window with a tree view and a list view) RUNS times each (default 7),
# alternating, after one warm-up start of each, in a virtual display of its
# own with a window manager (openbox) and a running wine server. A start is
# timed from the launch until the program's main window is visible (mapped)
# on the X server; then the program is stopped. Prints every time, the
# medians and their ratio, and "@startup" lines for run.sh. Environment:
#   TARVOLIN_BENCH_BUILD      the Windows build folder (default build/win64)
#   TARVOLIN_STARTUP_WINEPREFIX  the Wine prefix (default
#                             build/startup-wineprefix, apart from the tests')
#   TARVOLIN_STARTUP_BEFORE   another tarvolin.exe (an earlier build), timed
#                             in the same rounds, for a before/after figure
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=${1:-7}
build=${TARVOLIN_BENCH_BUILD:-$root/build/win64}
cmake --build "$build" --target tarvolin bare_window -j2 >/dev/null

TARVOLIN_WINEPREFIX="${TARVOLIN_STARTUP_WINEPREFIX:-$root/build/startup-wineprefix}"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# Always a display of our own: the window manager must run in it.
tarvolin_start_xvfb
tarvolin_start_openbox
trap 'tarvolin_stop_openbox; tarvolin_stop_background' EXIT
tarvolin_start_wine

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# start_time EXE TITLE: milliseconds from the launch of EXE until a visible
# window titled TITLE exists; the program is stopped afterwards and its
# window gone before the next start.
start_time() {
  local exe=$1 title=$2 t0 t1 program
  t0=$(now_ms)
  "$WINE" "$exe" </dev/null >/dev/null 2>&1 &
  program=$!
  if ! tarvolin_wait_window "$title" 30; then
    echo "startup.sh: no visible window \"$title\" from $exe within 30 s" >&2
    kill "$program" 2>/dev/null || true
    return 1
  fi
  t1=$(now_ms)
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  while xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.05; done
  echo $((t1 - t0))
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END {
  print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tarvolin_title="Tarvolin v.2.0 Freeware Edition"
bare_title="Bare window"
echo "[startup] warm-up start of each"
start_time "$build/bare_window.exe" "$bare_title" >/dev/null
start_time "$build/tarvolin.exe" "$tarvolin_title" >/dev/null
before_exe=${TARVOLIN_STARTUP_BEFORE:-}
if [ -n "$before_exe" ]; then start_time "$before_exe" "$tarvolin_title" >/dev/null; fi
bare=""
ours=""
before=""
for _ in $(seq "$runs"); do
  bare="$bare $(start_time "$build/bare_window.exe" "$bare_title")"
  ours="$ours $(start_time "$build/tarvolin.exe" "$tarvolin_title")"
  if [ -n "$before_exe" ]; then before="$before $(start_time "$before_exe" "$tarvolin_title")"; fi
done
bare_median=$(echo "$bare" | median)
ours_median=$(echo "$ours" | median)
echo "[startup] ms until the main window is visible, $runs alternating starts each:"
echo "  bare window:  $bare"
echo "  tarvolin.exe: $ours"
if [ -n "$before_exe" ]; then
  before_median=$(echo "$before" | median)
  echo "  before:      $before ($before_exe)"
  echo "@startup before_ms $before_median"
  awk -v b="$bare_median" -v o="$before_median" \
    'BEGIN { printf "@startup before_ratio %.2f\n", o / b
             printf "  before: median %.0f ms, ratio %.2f to the bare window\n", o, o / b }'
fi
echo "@startup runs $runs"
echo "@startup bare_ms $bare_median"
echo "@startup ours_ms $ours_median"
awk -v b="$bare_median" -v o="$ours_median" 'BEGIN {
  printf "@startup ratio %.2f\n", o / b
  printf "Summary, start-up (window manager running, wine server running): medians\n"
  printf "  bare window %.0f ms, tarvolin.exe %.0f ms, ratio %.2f (aim at most 3, stretch 2)\n", b, o, o / b }'
