#!/usr/bin/env bash
# tools/bench/run.sh [N]: the loading benchmark over N files (default 10000).
# Builds bench.exe (Windows build) and the native corpus maker and TagLib
# reference, makes the corpus under /tmp, runs bench.exe under Wine and the
# TagLib reference natively over the same files, and prints a summary with
# the ratios, and "Add directory" through the real grid without and with
# the progress shown during a long load (bench.exe --progress-only): its
# cost and its updates per second. Then the ID3v2 write benchmark: the
# batch writer with "Write ID3v2 too" (bench.exe --id3v2-write-only), TagLib
# and mutagen writing the same change natively, each on a copy of the
# corpus of its own (they change the files for good), and its summary. The outputs stay in
# build/bench-native. Environment:
#   TARVOLIN_BENCH_BUILD      the Windows build folder (default build/win64)
#   TARVOLIN_BENCH_REPEAT     measured runs of each pass after one warm-up
#                             run; the best is reported (default 5)
#   TARVOLIN_BENCH_KEEP=1     keep the corpus afterwards
#   TARVOLIN_BENCH_CORPUS     the corpus folder (default /tmp/tarvolin-bench-N)
#   TARVOLIN_BENCH_ID3V2_WRITE_ONLY=1  the ID3v2 write benchmark alone
#   TARVOLIN_BENCH_WINEPREFIX the Wine prefix (default build/bench-wineprefix,
#                             apart from the tests' prefix); without a display
#                             the grid passes run in a virtual one
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
n=${1:-10000}
repeat=${TARVOLIN_BENCH_REPEAT:-5}
win_build=${TARVOLIN_BENCH_BUILD:-$root/build/win64}
native_build=$root/build/bench-native
corpus=${TARVOLIN_BENCH_CORPUS:-/tmp/tarvolin-bench-$n}
# The copy that a writing benchmark changes for good.
copy=$corpus-id3v2-write
copy_win="Z:${copy//\//\\}"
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
remove_copy() {
  if [ -f "$copy/.tarvolin-bench-corpus" ]; then rm -rf "$copy"; fi
}
fresh_copy() {
  remove_copy
  cp -a "$corpus" "$copy"
}
trap 'remove_corpus; remove_copy' EXIT

# A Wine prefix of the benchmark's own, so that its wine server is not the
# tests' (the server is stopped when this script ends), and a virtual display
# for the grid passes when there is none.
TARVOLIN_WINEPREFIX="${TARVOLIN_BENCH_WINEPREFIX:-$root/build/bench-wineprefix}"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then tarvolin_start_xvfb; fi
tarvolin_start_wine
trap 'remove_corpus; remove_copy; tarvolin_stop_background' EXIT

# The loading benchmark, unless the ID3v2 write benchmark runs alone.
if [ "${TARVOLIN_BENCH_ID3V2_WRITE_ONLY:-0}" != 1 ]; then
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
      printf "\n  tags read ahead on %d worker threads; the floor on one thread\n", v["ours.workers"]
      printf "  aims: ours/floor at least 1.0, overall and per kind; fewer calls per file than TagLib\n"
      printf "  ours counts Windows file calls of the binding (listing included in the whole path);\n"
      printf "  TagLib counts calls on its IOStream (open, readBlock, seek, tell, length, ...);\n"
      printf "  TagLib system calls per file (strace, listing left out): %s\n", syscalls
      printf "\n  track list alone, %d rows: appends %.1f ms, FitColumn %.1f ms per column,\n", \
        v["tracklist.rows"], v["tracklist.append_ms"], v["tracklist.fit_ms"]
      printf "  RemoveRows of a fifth in the middle %.1f ms, of one row %.1f ms\n", \
        v["tracklist.remove_range_ms"], v["tracklist.remove_one_ms"]
    }' "$ours_out" "$taglib_out"

  # The ASCII table job against its reference (the job before its lean
  # read), both in the same run; only when the report jobs ran (a display).
  awk '
    $1 == "@reports" { v[$2] = $3 }
    END {
      if (!("ascii_ratio" in v)) exit
      printf "\nSummary, ASCII table: %d listed files; files/s under Wine, best of each, in turns\n\n", v["rows"]
      printf "  %-34s %9.0f files/s\n", "the job, read ahead, one opening", v["ascii_files_per_s"]
      printf "  %-34s %9.0f files/s\n", "reference: by path, ReadId3v1Tag", v["ascii_reference_files_per_s"]
      printf "  %-34s %9.2f (aim: at least 1.5)\n", "ratio to the reference", v["ascii_ratio"]
      printf "  %-34s %9s\n", "the same lines as the reference", v["ascii_same_lines"] ? "yes" : "NO"
      printf "  %-34s %9.0f us per file (by path: %.0f us)\n", "the read alone", \
        v["reading_alone_us"], v["reference_reading_alone_us"]
    }' "$ours_out"
fi

# Progress while loading: "Add directory" through the real grid without and
# with the main window's progress, in turns (bench.exe --progress-only).
if [ "${TARVOLIN_BENCH_ID3V2_WRITE_ONLY:-0}" != 1 ]; then
  progress_out="$native_build/progress-$n.txt"
  echo
  echo "[bench] progress while loading, bench.exe under Wine"
  /usr/lib/wine/wine64 "$win_build/bench.exe" "$corpus_win" --progress-only --repeat "$repeat" \
    </dev/null | tr -d '\r' | tee "$progress_out" | grep -v '^@'
  echo
  awk '
    $1 == "@progress" { v[$2] = $3 }
    END {
      printf "Summary, progress while loading: %d files\n", v["files"]
      printf "  load with/without progress %.3f (aim: within noise of 1)\n", \
        v["with_s"] / v["without_s"]
      printf "  progress updates per second %.1f (aim: a few), %.2f ms each\n", \
        v["updates_per_s"], v["update_ms"]
    }' "$progress_out"
fi

# The ID3v2 write benchmark, each writer on a fresh copy of the corpus.
v2_out="$native_build/id3v2-write-$n.txt"
: >"$v2_out"
echo
echo "[bench] the batch writer with \"Write ID3v2 too\", bench.exe under Wine"
fresh_copy
/usr/lib/wine/wine64 "$win_build/bench.exe" "$copy_win" --id3v2-write-only --repeat "$repeat" \
  </dev/null | tr -d '\r' | tee -a "$v2_out" | grep -v '^@'
echo
echo "[bench] TagLib writing the same change, native"
fresh_copy
"$native_build/taglib_write_bench" "$copy" --repeat "$repeat" | tee -a "$v2_out" | grep -v '^@'
echo
echo "[bench] mutagen writing the same change, native"
fresh_copy
/usr/bin/python3 "$root/tools/bench/mutagen_write_bench.py" "$copy" --repeat "$repeat" |
  tee -a "$v2_out" | grep -v '^@'
remove_copy

echo
awk '
  $1 == "@id3v2write" { v[$2] = $3 }
  END {
    split("v2.3 picture first|v2.3 picture last|v2.4 UTF-8|v2.3 UTF-16|ID3v1 only|no tag", kind, "|")
    printf "Summary, ID3v2 writes: %d files, ID3v2 and ID3v1 (title, genre) per file; ours under\n", \
      v["ours_files"]
    printf "Wine, TagLib and mutagen native on Linux\n\n"
    printf "  %-22s %9s %9s %9s %8s %8s | %-24s\n", "", "ours", "TagLib", "mutagen", "ours/", \
      "ours/", "calls per file"
    printf "  %-22s %9s %9s %9s %8s %8s | %7s %7s %8s\n", "", "files/s", "files/s", "files/s", \
      "TagLib", "mutagen", "ours", "TagLib", "mutagen"
    split("first|inplace|growth", run, "|")
    split("first run|in place|growth", label, "|")
    for (r = 1; r <= 3; ++r) {
      o = v["ours_" run[r] "_files_per_s"]; t = v["taglib_" run[r] "_files_per_s"]
      m = v["mutagen_" run[r] "_files_per_s"]
      printf "  %-22s %9.0f %9.0f %9.0f %8.2f %8.2f | %7.2f %7.2f %8.2f\n", label[r], o, t, m, \
        t ? o / t : 0, m ? o / m : 0, v["ours_" run[r] "_calls_per_file"], \
        v["taglib_" run[r] "_calls_per_file"], v["mutagen_" run[r] "_calls_per_file"]
      if (r == 1) continue
      for (k = 0; k < 6; ++k) {
        o = v["ours_" run[r] "_kind" k "_files_per_s"]; t = v["taglib_" run[r] "_kind" k "_files_per_s"]
        m = v["mutagen_" run[r] "_kind" k "_files_per_s"]
        printf "    %-20s %9.0f %9.0f %9.0f %8.2f %8.2f | %7.2f\n", kind[k + 1], o, t, m, \
          t ? o / t : 0, m ? o / m : 0, v["ours_" run[r] "_kind" k "_calls_per_file"]
      }
    }
    printf "\n  the ID3v2 write alone, in place: %.0f files/s; per file %.2f openings, %.2f reads,\n", \
      v["ours_alone_files_per_s"], v["ours_alone_opens_per_file"], v["ours_alone_reads_per_file"]
    printf "  %.2f writes, %.2f calls in all (aim: one opening, at most two reads and one write)\n", \
      v["ours_alone_writes_per_file"], v["ours_alone_calls_per_file"]
    printf "  every write of the in-place runs in place: %s; every file of the growth runs\n", \
      v["ours_all_in_place"] ? "yes" : "NO"
    printf "  rewritten: %s\n", v["ours_all_rewritten"] ? "yes" : "NO"
    printf "  ours counts Windows file calls of the binding, TagLib the calls on its IOStream,\n"
    printf "  mutagen the calls on its file objects\n"
  }' "$v2_out"

# Start-up: tarvolin.exe against a bare window with a tree view and a list
# view, each started several times in a display of its own with a window
# manager (tools/bench/startup.sh; TARVOLIN_STARTUP_RUNS starts of each,
# default 7).
echo
echo "[bench] start-up, until the main window is visible"
TARVOLIN_BENCH_BUILD="$win_build" bash "$root/tools/bench/startup.sh" "${TARVOLIN_STARTUP_RUNS:-7}" |
  grep -v '^@'
