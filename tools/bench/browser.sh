#!/usr/bin/env bash
# tools/bench/browser.sh [N]: the Browser page choosing a folder of N small
# MP3 files (default 20000) in its tree, in a shown window under Wine
# (bench.exe --browser-only): the time to the first shown entries, to the
# full list, and the longest time the window could not answer, the first
# time in the process and at best afterwards, then leaving the folder, and
# choosing it and at once another one, and the parts of the work apart.
# Environment:
#   TARVOLIN_BENCH_BUILD      the Windows build folder (default build/win64)
#   TARVOLIN_BENCH_REPEAT     runs after the first (default 3)
#   TARVOLIN_BENCH_FOLDER     the folder (default /tmp/tarvolin-browser-N,
#                             made when missing and removed afterwards)
#   TARVOLIN_BENCH_WINEPREFIX the Wine prefix (default build/bench-wineprefix)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
n=${1:-20000}
repeat=${TARVOLIN_BENCH_REPEAT:-3}
win_build=${TARVOLIN_BENCH_BUILD:-$root/build/win64}
folder=${TARVOLIN_BENCH_FOLDER:-/tmp/tarvolin-browser-$n}
made=""
echo "[browser] building bench.exe in $win_build"
cmake --build "$win_build" --target bench -j2 >/dev/null
if [ ! -d "$folder" ]; then
  echo "[browser] making $n files in $folder"
  mkdir -p "$folder"
  made=1
  # A frame header and a few hundred bytes: the listing reads no file.
  head -c 413 /dev/zero >"$folder/.frame"
  (cd "$folder" && for ((i = 0; i < n; i++)); do
    printf -v name 'Artist %03d - Track %05d of a longer title.mp3' $((i % 137)) "$i"
    printf '\xff\xfb\x90\x00' >"$name"
    cat .frame >>"$name"
  done && rm .frame)
fi

TARVOLIN_WINEPREFIX="${TARVOLIN_BENCH_WINEPREFIX:-$root/build/bench-wineprefix}"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then tarvolin_start_xvfb; fi
tarvolin_start_wine
trap '[ -n "$made" ] && rm -rf "$folder"; tarvolin_stop_background' EXIT

"$WINE" "$win_build/bench.exe" --browser-only "Z:${folder//\//\\}" --repeat "$repeat" </dev/null |
  tr -d '\r'
