#!/usr/bin/env bash
# tools/bench/run.sh [N]: the loading benchmark over N files (default 10000).
# Builds bench.exe (Windows build) and the native corpus maker and TagLib
# reference, makes the corpus under /tmp, runs bench.exe under Wine and the
# TagLib reference natively over the same files, and prints a summary with
# the ratios. The outputs stay in build/bench-native. Environment:
#   TARVOLIN_BENCH_BUILD      the Windows build folder (default build/win64)
#   TARVOLIN_BENCH_REPEAT     measured runs of each pass after one warm-up
#                             run; the best is reported (default 5)
#   TARVOLIN_BENCH_KEEP=1     keep the corpus afterwards
#   TARVOLIN_BENCH_WINEPREFIX the Wine prefix (default build/bench-wineprefix,
#                             apart from the tests' prefix); without a display
#                             the grid passes run in a virtual one
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
n=${1:-10000}
repeat=${TARVOLIN_BENCH_REPEAT:-5}
win_build=${TARVOLIN_BENCH_BUILD:-$root/build/win64}
native_build=$root/build/bench-native
corpus=/tmp/tarvolin-bench-$n
# Under Wine the Linux root is drive Z:.
corpus_win="Z:${corpus//\//\\}"

if [ ! -f "$win_build/build.ninja" ]; then
  echo "run.sh: $win_build is not configured (scripts/setup.sh configures build/win64)" >&2
  exit 1
fi
echo "[bench] building bench.exe in $win_build"
cmake --build "$win_build" --target bench -j2 >/dev/null
echo "[bench] building the corpus maker and the TagLib reference in $native_build"
if [ ! -f "$native_build/build.ninja" ]; then
  cmake -S "$root/tools/bench" -B "$native_build" -G Ninja >/dev/null
fi
cmake --build "$native_build" -j2 >/dev/null

echo "[bench] making $n files in $corpus"
"$native_build/make_corpus" "$corpus" "$n" >/dev/null
remove_corpus() {
  # Only a folder the maker stamped is removed.
  if [ "${TARVOLIN_BENCH_KEEP:-0}" != 1 ] && [ -f "$corpus/.tarvolin-bench-corpus" ]; then
    rm -rf "$corpus"
  fi
}
trap remove_corpus EXIT

# A Wine prefix of the benchmark's own, so that its wine server is not the
# tests' (the server is stopped when this script ends), and a virtual display
# for the grid passes when there is none.
TARVOLIN_WINEPREFIX="${TARVOLIN_BENCH_WINEPREFIX:-$root/build/bench-wineprefix}"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then tarvolin_start_xvfb; fi
tarvolin_start_wine
trap 'remove_corpus; tarvolin_stop_background' EXIT

ours_out="$native_build/ours-$n.txt"
taglib_out="$native_build/taglib-$n.txt"
echo "[bench] bench.exe under Wine"
echo
/usr/lib/wine/wine64 "$win_build/bench.exe" "$corpus_win" --repeat "$repeat" </dev/null |
  tr -d '\r' | tee "$ours_out" | grep -v '^@'
echo
echo "[bench] TagLib, native"
echo
"$native_build/taglib_bench" "$corpus" --repeat "$repeat" | tee "$taglib_out" | grep -v '^@'

# TagLib's system calls per file: a read pass under strace, less the
# listing alone.
syscalls="n/a"
if command -v strace >/dev/null; then
  count_syscalls() {
    strace -f -c -o "$native_build/strace.txt" "$native_build/taglib_bench" "$corpus" --pass "$1" \
      >/dev/null
    # The total line: % time, seconds, usecs/call, calls, [errors,] "total".
    awk '$NF == "total" { print $4 }' "$native_build/strace.txt"
  }
  list_calls=$(count_syscalls list)
  read_calls=$(count_syscalls read)
  syscalls=$(awk -v a="$read_calls" -v b="$list_calls" -v n="$n" 'BEGIN { printf "%.2f", (a - b) / n }')
fi

echo
awk -v syscalls="$syscalls" '
  $1 ~ /^@/ { v[substr($1, 2) "." $2] = $3 }
  END {
    split("v2.3 picture first|v2.3 picture last|v2.4 UTF-8|v2.3 UTF-16|ID3v1 only|no tag", kind, "|")
    printf "Summary: %d files; ours and floor under Wine, TagLib native on Linux\n\n", v["ours.files"]
    printf "  %-22s %9s %9s %7s | %9s %8s | %11s %11s\n", "", "ours", "floor", "ours/", \
      "TagLib", "ours/", "calls/file", "calls/file"
    printf "  %-22s %9s %9s %7s | %9s %8s | %11s %11s\n", "", "files/s", "files/s", "floor", \
      "files/s", "TagLib", "ours", "TagLib"
    printf "  %-22s %9.0f %9.0f %7.2f | %9.0f %8.2f | %11.2f %11.2f\n", "all, whole path", \
      v["ours.files_per_s"], v["floor.files_per_s"], v["ours.ratio"], v["taglib.files_per_s"], \
      v["ours.files_per_s"] / v["taglib.files_per_s"], v["ours.calls_per_file"], v["taglib.calls_per_file"]
    printf "  %-22s %9.0f %9.0f %7.2f | %9s %8s | %11.2f %11s\n", "all, reading alone", \
      v["ours.reading_files_per_s"], v["floor.files_per_s"], v["ours.reading_ratio"], "", "", \
      v["ours.reading_calls_per_file"], ""
    for (k = 0; k < 6; ++k) {
      o = v["ours.kind" k "_files_per_s"]; f = v["floor.kind" k "_files_per_s"]
      t = v["taglib.kind" k "_files_per_s"]
      printf "  %-22s %9.0f %9.0f %7.2f | %9.0f %8.2f | %11.2f %11.2f\n", kind[k + 1], o, f, o / f, \
        t, o / t, v["ours.kind" k "_calls_per_file"], v["taglib.kind" k "_calls_per_file"]
    }
    printf "\n  without ID3v2, against all their steps (attribute query, reads) through one opening:\n"
    for (k = 4; k < 6; ++k) {
      o = v["ours.kind" k "_files_per_s"]; t = v["trailerfloor.kind" k "_files_per_s"]
      printf "  %-22s %9.0f %9.0f %7.2f\n", kind[k + 1], o, t, o / t
    }
    printf "\n  aims: ours/floor at least 0.6; fewer calls per file than TagLib\n"
    printf "  ours counts Windows file calls of the binding (listing included in the whole path);\n"
    printf "  TagLib counts calls on its IOStream (open, readBlock, seek, tell, length, ...);\n"
    printf "  TagLib system calls per file (strace, listing left out): %s\n", syscalls
    printf "\n  track list alone, %d rows: appends %.1f ms, FitColumn %.1f ms per column,\n", \
      v["tracklist.rows"], v["tracklist.append_ms"], v["tracklist.fit_ms"]
    printf "  RemoveRows of a fifth in the middle %.1f ms, of one row %.1f ms\n", \
      v["tracklist.remove_range_ms"], v["tracklist.remove_one_ms"]
  }' "$ours_out" "$taglib_out"
