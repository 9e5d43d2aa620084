// bench FOLDER [--repeat R] [--rows N]: the loading benchmark. Times what
// "Add directory" does over the corpus below FOLDER (made by make_corpus)
// against the platform's floor and prints files per second and file calls
// per file, overall and per kind of file; then the files without ID3v2
// against all their steps through one opening, the cost of each file call,
// a profile of where a file's time goes, and the track list alone at N rows
// (default 100,000). Each pass runs once to warm the cache, then R times
// (default 5), the passes taking turns; each figure is the best of the R
// runs. Last, the same through the real grid in a shown window (it needs a
// display): "Add directory" against the model alone, and the grid's
// operations at N and N / 10 rows with their ratio, which shows how each
// grows with the rows. Lines beginning with "@" carry the figures for the
// driver script. Then the report jobs (M3U playlist, ASCII table) over N
// listed files; --reports-only runs them alone. Then the copy and removal
// commands over the corpus files against the bare Windows calls;
// --file-ops-only runs them alone. "bench --answers-only" (no FOLDER) times
// the answers through the system's dialogs alone (tools/bench/answers.sh).
// "bench --browser-only FOLDER [--other FOLDER2]" times the Browser page
// listing FOLDER (FOLDER2, C:\windows unless given, is chosen between runs).
// --loading-only runs the loading passes alone; --workers W sets the
// read-ahead's worker threads (0: the one-thread load) for every pass;
// --workers-sweep runs the loading passes with 0 to 4 workers in turns.
// --id3v2-write-only runs the batch writer with "Write ID3v2 too" over the
// corpus, in place and with growth, alone: it changes the files for good,
// so run.sh runs it on a copy of the corpus.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/read_ahead.h"
#include "tools/bench/bench.h"
#include "tracklist/track_list.h"

namespace {

using namespace tarvolin::bench;
using tarvolin::kArtistColumn;
using tarvolin::kFilenameColumn;
using tarvolin::kTitleColumn;
using tarvolin::ReadAheadWorkers;
using tarvolin::ScopedReadAheadWorkers;
using tarvolin::SetReadAheadWorkers;

double PerFile(double value, int files) { return files ? value / files : 0; }
double Rate(const KindFigures& k) { return k.seconds > 0 ? k.files / k.seconds : 0; }

// The best of several runs of a pass: for the whole and for each kind the
// least time, the one least disturbed by other work on the machine. Counts
// come from the first run; every run makes the same calls.
PassResult Best(const std::vector<PassResult>& runs) {
  PassResult best = runs.front();
  for (const PassResult& run : runs) {
    best.seconds = std::min(best.seconds, run.seconds);
    best.listing_seconds = std::min(best.listing_seconds, run.listing_seconds);
    best.reading_seconds = std::min(best.reading_seconds, run.reading_seconds);
    for (int k = 0; k < kFileKindCount; ++k)
      best.kinds[k].seconds = std::min(best.kinds[k].seconds, run.kinds[k].seconds);
  }
  return best;
}

// The measured runs of the loading pass and its references.
struct Runs {
  int files = 0, repeat = 0;
  int workers = 0;                        // the read-ahead's threads
  PassResult ours, floor, trailer_floor;  // the best runs; ours.kinds: of the kind passes
  double reading_s = 0;                   // the best run's AppendFiles
  CallCount reading_calls, whole_calls;
};

Runs Measure(const std::string& folder, const std::vector<std::string>& list, int repeat) {
  // Warm-up; the first loading pass also clears any read-only, hidden or
  // system attribute of the files, which later passes then find clear.
  LoadingPass(folder);
  KindLoadingPasses(list);
  FloorPass(list);
  TrailerFloorPass(list);

  // The passes take turns, so that a busy spell of the machine falls on
  // all of them alike.
  std::vector<PassResult> ours, kinds, floor, trailer_floor;
  for (int i = 0; i < repeat; ++i) {
    ours.push_back(LoadingPass(folder));
    kinds.push_back(KindLoadingPasses(list));
    floor.push_back(FloorPass(list));
    trailer_floor.push_back(TrailerFloorPass(list));
  }
  Runs r;
  r.files = static_cast<int>(list.size());
  r.repeat = repeat;
  r.workers = ReadAheadWorkers();
  r.ours = Best(ours);
  r.ours.kinds = Best(kinds).kinds;
  r.floor = Best(floor);
  r.trailer_floor = Best(trailer_floor);
  r.reading_s = r.ours.reading_seconds;
  r.reading_calls = r.ours.reading_calls;
  r.whole_calls = r.reading_calls;
  r.whole_calls += r.ours.listing_calls;
  return r;
}

// The loading passes with 0 (the one-thread load, as before reading ahead)
// to 4 worker threads, all in turns with the floor in one process, so that
// every count meets the same conditions; each figure the best of repeat.
void PrintWorkerSweep(const std::string& folder, const std::vector<std::string>& list, int repeat) {
  constexpr int kMostWorkers = 4;
  std::vector<std::vector<PassResult>> ours(kMostWorkers + 1), kinds(kMostWorkers + 1);
  std::vector<PassResult> floor;
  LoadingPass(folder);
  FloorPass(list);
  for (int i = 0; i < repeat; ++i) {
    for (int w = 0; w <= kMostWorkers; ++w) {
      ScopedReadAheadWorkers workers(w);
      ours[w].push_back(LoadingPass(folder));
      kinds[w].push_back(KindLoadingPasses(list));
    }
    floor.push_back(FloorPass(list));
  }
  const PassResult f = Best(floor);
  const int n = static_cast<int>(list.size());
  std::printf("Loading by worker threads, %d files, best of %d runs, all in turns;\n", n, repeat);
  std::printf("floor (one thread) %.0f files/s\n\n", n / f.seconds);
  std::printf("  %-8s %9s %7s %9s %7s | %-28s\n", "workers", "whole", "ratio", "reading", "ratio",
              "ratio per kind (loaded alone)");
  for (int w = 0; w <= kMostWorkers; ++w) {
    const PassResult o = Best(ours[w]);
    const PassResult k = Best(kinds[w]);
    std::printf("  %-8d %9.0f %7.2f %9.0f %7.2f |", w, n / o.seconds, f.seconds / o.seconds,
                n / o.reading_seconds, f.seconds / o.reading_seconds);
    for (int kind = 0; kind < kFileKindCount; ++kind)
      std::printf(" %4.2f", Rate(k.kinds[kind]) / Rate(f.kinds[kind]));
    std::printf("\n");
    std::printf("@sweep w%d_ratio %.3f\n@sweep w%d_reading_ratio %.3f\n", w, f.seconds / o.seconds,
                w, f.seconds / o.reading_seconds);
  }
}

void PrintCallsRow(const char* label, double files_per_s, double floor_per_s, double ratio,
                   const CallCount& c, int files, const std::string& artist) {
  std::printf(
      "  %-20s %8.0f %8.0f %6.2f | %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f | %s\n",
      label, files_per_s, floor_per_s, ratio, PerFile(c.open, files), PerFile(c.seek, files),
      PerFile(c.read, files), PerFile(c.size, files), PerFile(c.handle_info, files),
      PerFile(c.attributes, files), PerFile(c.close, files), PerFile(c.list, files),
      PerFile(c.Total(), files), artist.c_str());
}

void PrintLoading(const std::string& folder, const Runs& r) {
  const int n = r.files;
  const double ours_s = r.ours.seconds, floor_s = r.floor.seconds;
  std::printf("Loading benchmark under Wine: %d files below %s, tags read ahead on %d\n", n,
              folder.c_str(), r.workers);
  std::printf("worker threads (0: on the loading thread), the floor on one thread; best of %d\n",
              r.repeat);
  std::printf("runs after one warm-up run of each pass; each kind loaded alone\n\n");
  std::printf("  whole path (FindFiles, AppendFiles, FitColumn): %.3f s, %.0f files/s\n", ours_s,
              n / ours_s);
  std::printf("    of which FindFiles: %.3f s (%.2f list calls per file)\n", r.ours.listing_seconds,
              PerFile(r.ours.listing_calls.list, n));
  std::printf("    of which AppendFiles: %.3f s, %.0f files/s\n", r.reading_s, n / r.reading_s);
  std::printf("  floor (CreateFileA, one 4 KB ReadFile, CloseHandle): %.3f s, %.0f files/s\n",
              floor_s, n / floor_s);
  std::printf("  ours/floor (files per second): whole path %.2f, reading alone %.2f\n\n",
              floor_s / ours_s, floor_s / r.reading_s);

  std::printf("  %-20s %8s %8s %6s | calls per file:%37s | rows with\n", "kind", "files/s",
              "floor/s", "ratio", "");
  std::printf("  %-20s %8s %8s %6s | %5s %5s %5s %5s %5s %5s %5s %5s %6s | an artist\n", "", "", "",
              "", "open", "seek", "read", "size", "info", "attr", "close", "list", "total");
  std::printf("  (info: queries of an open handle; attr: attribute calls by path)\n");
  for (int k = 0; k < kFileKindCount; ++k) {
    const KindFigures& o = r.ours.kinds[k];
    const KindFigures& f = r.floor.kinds[k];
    std::string artist = std::to_string(o.with_artist) + " of " + std::to_string(o.files);
    PrintCallsRow(kKindNames[k].label, Rate(o), Rate(f), Rate(f) > 0 ? Rate(o) / Rate(f) : 0,
                  o.calls, o.files, artist);
  }
  PrintCallsRow("all, reading alone", n / r.reading_s, n / floor_s, floor_s / r.reading_s,
                r.reading_calls, n, "");
  PrintCallsRow("all, whole path", n / ours_s, n / floor_s, floor_s / ours_s, r.whole_calls, n, "");

  std::printf(
      "\n  files without ID3v2 against all their steps through one opening (CreateFileA,\n");
  std::printf(
      "  ReadFile 4 KB, GetFileInformationByHandleEx, SetFileAttributesA only for a file\n");
  std::printf("  with read-only, hidden or system set, GetFileSizeEx, SetFilePointerEx +\n");
  std::printf("  ReadFile 128 bytes, CloseHandle):\n");
  for (int k : {kId3v1Only, kUntagged}) {
    const KindFigures& o = r.ours.kinds[k];
    const KindFigures& t = r.trailer_floor.kinds[k];
    std::printf("    %-20s ours %6.0f files/s, one opening %6.0f files/s, ratio %.2f\n",
                kKindNames[k].label, Rate(o), Rate(t), Rate(t) > 0 ? Rate(o) / Rate(t) : 0);
  }
}

void PrintCallCosts(const CallCosts& cost) {
  std::printf("\n  one call under Wine, microseconds (each timed alone over the list):\n");
  std::printf("    CreateFileA %.1f, ReadFile 4 KB at an offset: first %.1f, second %.1f,\n",
              cost.open, cost.first_read, cost.second_read);
  std::printf(
      "    ReadFile 4 KB at the file pointer: first %.1f, second (with positioning) %.1f,\n",
      cost.first_read_plain, cost.second_read_plain);
  std::printf("    GetFileSizeEx %.1f, CloseHandle %.1f, GetFileAttributesA %.1f,\n", cost.size,
              cost.close, cost.get_attributes);
  std::printf("    SetFileAttributesA(0) %.1f, GetFileInformationByHandleEx (basic) %.1f,\n",
              cost.set_attributes, cost.handle_info);
  std::printf("    FindFirstFileA/FindNextFileA per entry %.1f\n", cost.list_entry);
}

// A loading pass with every file call timed where it happens: what is left
// of a file's time is our own code.
void PrintProfile(const PassResult& profile) {
  std::printf("\n  profiled loading pass, microseconds per file, by where the time goes:\n");
  std::printf("    %-20s %6s %6s %6s %6s %6s %6s %6s %6s | %6s\n", "kind", "open", "read", "size",
              "close", "exists", "info", "attr", "code", "total");
  for (int k = 0; k < kFileKindCount; ++k) {
    const KindFigures& o = profile.kinds[k];
    const CallTimes& c = o.times;
    auto us = [&](double seconds) { return PerFile(seconds * 1e6, o.files); };
    std::printf("    %-20s %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f | %6.1f\n",
                kKindNames[k].label, us(c.open), us(c.read), us(c.size), us(c.close), us(c.exists),
                us(c.handle_info), us(c.set_attributes), us(o.seconds - c.Total()), us(o.seconds));
  }
  const int n = profile.Files();
  std::printf("    FindFiles: %.1f us per file, %.1f of them in listing calls\n",
              PerFile(profile.listing_seconds * 1e6, n),
              PerFile(profile.listing_times.list * 1e6, n));
}

void PrintTrackList(const TrackListTimes& t) {
  std::printf("\n  track list alone, %d rows: appends %.1f ms (%.2f us each),\n", t.rows,
              t.append * 1e3, t.append * 1e6 / t.rows);
  std::printf("    FitColumn %.1f ms per column, RemoveRows of %d middle rows %.1f ms,\n",
              t.fit * 1e3, t.removed, t.remove_range * 1e3);
  std::printf("    RemoveRows of one row %.1f ms, ClearTrackList %.1f ms\n", t.remove_one * 1e3,
              t.clear * 1e3);
}

void PrintFigures(const Runs& r, const TrackListTimes& t) {
  const int n = r.files;
  const double ours_s = r.ours.seconds, floor_s = r.floor.seconds;
  std::printf("\n@ours files %d\n@ours files_per_s %.1f\n@ours reading_files_per_s %.1f\n", n,
              n / ours_s, n / r.reading_s);
  std::printf("@ours workers %d\n", r.workers);
  std::printf("@ours listing_s %.4f\n@floor files_per_s %.1f\n", r.ours.listing_seconds,
              n / floor_s);
  std::printf("@ours ratio %.3f\n@ours reading_ratio %.3f\n", floor_s / ours_s,
              floor_s / r.reading_s);
  std::printf("@ours calls_per_file %.3f\n@ours reading_calls_per_file %.3f\n",
              PerFile(r.whole_calls.Total(), n), PerFile(r.reading_calls.Total(), n));
  for (int k = 0; k < kFileKindCount; ++k) {
    const KindFigures& o = r.ours.kinds[k];
    std::printf("@ours kind%d_files_per_s %.1f\n", k, Rate(o));
    std::printf("@ours kind%d_calls_per_file %.3f\n", k, PerFile(o.calls.Total(), o.files));
    std::printf("@floor kind%d_files_per_s %.1f\n", k, Rate(r.floor.kinds[k]));
    const KindFigures& one_opening = r.trailer_floor.kinds[k];
    if (one_opening.files)
      std::printf("@trailerfloor kind%d_files_per_s %.1f\n", k, Rate(one_opening));
  }
  std::printf("@tracklist rows %d\n@tracklist append_ms %.2f\n@tracklist fit_ms %.2f\n", t.rows,
              t.append * 1e3, t.fit * 1e3);
  std::printf("@tracklist remove_range_ms %.2f\n@tracklist remove_one_ms %.2f\n",
              t.remove_range * 1e3, t.remove_one * 1e3);
}

void PrintGridLoading(const GridLoadTimes& g, const Runs& r) {
  const double model_s = r.ours.seconds;
  std::printf("\nThrough the real grid: the track grid in a shown window laid out as the main\n");
  std::printf("window, with its GDI text measure and status bar; each time runs until the\n");
  std::printf("window has painted the result (queue pumped until empty, then UpdateWindow)\n\n");
  std::printf("  \"Add directory\", %d files, best of %d runs: %.3f s, %.0f files/s\n", g.files,
              r.repeat, g.seconds, g.files / g.seconds);
  std::printf(
      "    model alone (the whole path above): %.3f s, %.0f files/s; grid/model time %.2f\n",
      model_s, r.files / model_s, g.seconds / model_s);
  std::printf(
      "    of which showing and painting after the command: %.1f ms (paints of the grid: %d)\n",
      g.show_seconds * 1e3, g.paints);
  std::printf("    status bar: \"%s\"\n", g.status.c_str());
}

void PrintGridProgress(const GridProgressTimes& p, int repeat) {
  std::printf("\nProgress while loading: \"Add directory\" through the real grid, %d files,\n",
              p.files);
  std::printf("runs without and with progress in turns, best of %d each\n\n", repeat);
  std::printf("  without progress %.3f s, with progress %.3f s: with/without %.3f\n",
              p.without_seconds, p.with_seconds, p.with_seconds / p.without_seconds);
  std::printf("  %d updates, %.1f per second of the load, %.2f ms each (%.2f%% of the load)\n",
              p.updates, p.updates / p.with_seconds,
              p.updates ? p.update_seconds * 1e3 / p.updates : 0.0,
              100 * p.update_seconds / p.with_seconds);
  std::printf("  at the end: status bar \"%s\", progress bar at %d (as before the load)\n",
              p.status.c_str(), p.bar_position);
  std::printf("@progress files %d\n@progress without_s %.6f\n@progress with_s %.6f\n", p.files,
              p.without_seconds, p.with_seconds);
  std::printf("@progress updates %d\n@progress updates_per_s %.3f\n@progress update_ms %.4f\n",
              p.updates, p.updates / p.with_seconds,
              p.updates ? p.update_seconds * 1e3 / p.updates : 0.0);
}

void PrintGridRows(const GridRowTimes& small, const GridRowTimes& large, int repeat) {
  std::printf("\n  the grid at many rows, milliseconds, best of %d runs; each operation alone\n",
              repeat);
  std::printf("  (call) and with the window's painting after it (painted):\n");
  std::printf("    %-26s %9d rows       %9d rows       ratio\n", "", small.rows, large.rows);
  std::printf("    %-26s %9s %9s %9s %9s %6s %7s\n", "", "call", "painted", "call", "painted",
              "call", "painted");
  auto row = [](const char* label, const GridOpTime& a, const GridOpTime& b) {
    auto ratio = [](double x, double y) { return x > 0 ? y / x : 0; };
    std::printf("    %-26s %9.2f %9.2f %9.2f %9.2f %6.1f %7.1f\n", label, a.call * 1e3,
                a.painted * 1e3, b.call * 1e3, b.painted * 1e3, ratio(a.call, b.call),
                ratio(a.painted, b.painted));
  };
  row("AppendTrack of every row", small.append, large.append);
  row("FitColumn(1)", small.fit[kFilenameColumn], large.fit[kFilenameColumn]);
  row("FitColumn(2)", small.fit[kArtistColumn], large.fit[kArtistColumn]);
  row("FitColumn(3)", small.fit[kTitleColumn], large.fit[kTitleColumn]);
  row("ShowFileCount", small.show_count, large.show_count);
  row("scroll to the last row", small.scroll, large.scroll);
  row("repaint of the whole grid", small.repaint, large.repaint);
  const int times = small.rows > 0 ? large.rows / small.rows : 0;
  std::printf("    ratio %d / %d rows: about %d means linear in the rows, about 1 independent\n",
              large.rows, small.rows, times);
  std::printf("    of them, about %d quadratic\n", times * times);
  for (const GridRowTimes* g : {&small, &large}) {
    std::printf("    at %d rows the grid ended with %d items, top row %d, paints %d,\n", g->rows,
                g->shown_rows, g->top_after_scroll, g->paints);
    std::printf("      column widths %d %d %d %d, status bar \"%s\"\n", g->widths[0], g->widths[1],
                g->widths[2], g->widths[3], g->status.c_str());
  }
}

void PrintGridFigures(const GridLoadTimes& g, const GridRowTimes& large) {
  std::printf("@grid load_files_per_s %.1f\n@grid load_show_ms %.2f\n", g.files / g.seconds,
              g.show_seconds * 1e3);
  std::printf("@grid rows %d\n", large.rows);
  auto op = [](const char* name, const GridOpTime& t) {
    std::printf("@grid %s_ms %.2f\n@grid %s_painted_ms %.2f\n", name, t.call * 1e3, name,
                t.painted * 1e3);
  };
  op("append", large.append);
  op("fit1", large.fit[kFilenameColumn]);
  op("fit2", large.fit[kArtistColumn]);
  op("fit3", large.fit[kTitleColumn]);
  op("show_count", large.show_count);
  op("scroll", large.scroll);
  op("repaint", large.repaint);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "--answers-only")) {
    int repeat = 3;
    for (int i = 2; i + 1 < argc; ++i)
      if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
    PrintAnswerBench(repeat);
    return 0;
  }
  if (argc >= 3 && !std::strcmp(argv[1], "--browser-only")) {
    int repeat = 3;
    std::string other = "C:\\windows";
    for (int i = 3; i + 1 < argc; ++i) {
      if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
      if (!std::strcmp(argv[i], "--other")) other = argv[i + 1];
    }
    PrintBrowserBench(argv[2], other, repeat);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: bench FOLDER [--repeat R] [--rows N] [--workers W]\n"
                 "             [--reports-only | --file-ops-only | --id3v2-write-only |\n"
                 "              --progress-only | --loading-only | --workers-sweep]\n"
                 "       bench --answers-only [--repeat R]\n"
                 "       bench --browser-only FOLDER [--repeat R] [--other FOLDER2]\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  int repeat = 5, rows = 100000;
  bool reports_only = false, file_ops_only = false, id3v2_write_only = false;
  bool progress_only = false, loading_only = false, workers_sweep = false;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--progress-only")) progress_only = true;
    if (!std::strcmp(argv[i], "--loading-only")) loading_only = true;
    if (!std::strcmp(argv[i], "--workers-sweep")) workers_sweep = true;
    if (!std::strcmp(argv[i], "--reports-only")) reports_only = true;
    if (!std::strcmp(argv[i], "--file-ops-only")) file_ops_only = true;
    if (!std::strcmp(argv[i], "--id3v2-write-only")) id3v2_write_only = true;
  }
  for (int i = 2; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--rows")) rows = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--workers")) SetReadAheadWorkers(std::atoi(argv[i + 1]));
  }

  try {
    const std::vector<std::string> list = CorpusList(folder);
    if (list.empty()) {
      std::fprintf(stderr, "bench: no MP3 files below %s\n", folder.c_str());
      return 1;
    }
    if (progress_only) {
      if (!GridBenchAvailable()) {
        std::fprintf(stderr, "bench: no window could be shown (no display)\n");
        return 1;
      }
      PrintGridProgress(GridProgressPass(folder, repeat), repeat);
      return 0;
    }
    if (file_ops_only) {
      PrintFileOpsBench(list, repeat);
      return 0;
    }
    if (id3v2_write_only) {
      PrintId3v2Write(Id3v2WriteBench(list, repeat));
      return 0;
    }
    if (reports_only) {
      if (!GridBenchAvailable()) {
        std::fprintf(stderr, "bench: the report jobs need a display (set DISPLAY)\n");
        return 1;
      }
      PrintReportBench(list, rows, repeat);
      return 0;
    }
    if (workers_sweep) {
      PrintWorkerSweep(folder, list, repeat);
      return 0;
    }
    Runs runs = Measure(folder, list, repeat);
    PrintLoading(folder, runs);
    if (loading_only) {
      PrintFigures(runs, TrackListTimes{});
      return 0;
    }
    PrintCallCosts(MeasureCallCosts(list, folder));
    {
      ScopedReadAheadWorkers one_thread(0);
      PrintProfile(ProfiledLoadingPass(folder));
    }
    TrackListTimes track_list = TrackListBench(rows);
    PrintTrackList(track_list);
    const bool grid = GridBenchAvailable();
    GridLoadTimes grid_load;
    GridRowTimes grid_small, grid_large;
    if (grid) {
      const double grid_start = Now();
      grid_load = GridLoadingPass(folder, repeat);
      PrintGridLoading(grid_load, runs);
      grid_small = GridRowsBench(std::max(1, rows / 10), repeat);
      grid_large = GridRowsBench(rows, repeat);
      PrintGridRows(grid_small, grid_large, repeat);
      std::printf("    the grid passes took %.1f s in all\n", Now() - grid_start);
    } else {
      std::printf("\nThrough the real grid: left out, no window could be shown (no display;\n");
      std::printf("set DISPLAY, e.g. to an Xvfb server)\n");
    }
    if (grid) PrintReportBench(list, rows, repeat);
    PrintFileOpsBench(list, repeat);
    PrintFigures(runs, track_list);
    if (grid) PrintGridFigures(grid_load, grid_large);
    PrintTagWriter(TagWriterBench(list, repeat));  // last: it writes into the corpus
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
