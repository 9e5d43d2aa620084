#!/usr/bin/env bash
# tools/bench/idle_cpu.sh [SECONDS]: the processor time Tarvolin takes while
# it does nothing, measured from outside: tarvolin.exe runs under Wine in a
# virtual display (when there is none) with a Wine prefix of its own; after
# it has settled, the processor time of its process and of the wine server
# is read from /proc before and after SECONDS (default 30) of idling. Twice:
# with no Winamp, and with the stand-in player (tests/fakeamp, built with
# the tests) running with a playlist, so that every refresh talks to it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-30}
build=${TARVOLIN_BENCH_BUILD:-$root/build/win64}
cmake --build "$build" --target tarvolin fakeamp -j2 >/dev/null

TARVOLIN_WINEPREFIX="$root/build/idle-wineprefix"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then tarvolin_start_xvfb; fi
tarvolin_start_wine
ticks=$(getconf CLK_TCK)

# "pid ticks" (user + system) of the processes whose command line matches a
# pattern.
cpu_snapshot() {
  local pid
  for pid in $(pgrep -f "$1" || true); do
    [ -r "/proc/$pid/stat" ] && echo "$pid $(awk '{print $14 + $15}' "/proc/$pid/stat")"
  done
}

# The ticks that the processes present in both snapshots used in between.
cpu_delta() {
  awk 'NR == FNR { before[$1] = $2; next } ($1 in before) { sum += $2 - before[$1] }
       END { print sum + 0 }' "$1" "$2"
}

measure() {
  local label=$1
  "$WINE" "$build/tarvolin.exe" </dev/null >/dev/null 2>&1 &
  local program=$!
  sleep 10  # start-up, the first refreshes
  local snap
  snap=$(mktemp -d)
  cpu_snapshot 'tarvolin\.exe' >"$snap/p0"
  cpu_snapshot 'wineserver' >"$snap/s0"
  sleep "$seconds"
  cpu_snapshot 'tarvolin\.exe' >"$snap/p1"
  cpu_snapshot 'wineserver' >"$snap/s1"
  local p s
  p=$(cpu_delta "$snap/p0" "$snap/p1")
  s=$(cpu_delta "$snap/s0" "$snap/s1")
  rm -rf "$snap"
  kill "$program" 2>/dev/null || true
  pkill -f 'tarvolin\.exe' 2>/dev/null || true
  awk -v l="$label" -v p="$p" -v s="$s" -v t="$ticks" -v n="$seconds" \
    'BEGIN { printf "  %-34s tarvolin.exe %5.2f%%  wineserver %5.2f%%  of one core over %d s\n",
             l, 100 * p / t / n, 100 * s / t / n, n }'
}

echo "Idle processor use, $seconds s each, after 10 s of start-up:"
measure "no Winamp"
player_dir=$(mktemp -d)
trap 'pkill -f fakeamp 2>/dev/null || true; rm -rf "$player_dir"; tarvolin_stop_background' EXIT
cp "$build/tests/fakeamp.exe" "$player_dir/winamp.exe"
sample="Z:${root//\//\\}\\samples\\01 The Lantern Mice - Copper Tide.mp3"
"$WINE" "$player_dir/winamp.exe" /add "$sample" </dev/null >/dev/null 2>&1 &
sleep 3
measure "the stand-in player running"
