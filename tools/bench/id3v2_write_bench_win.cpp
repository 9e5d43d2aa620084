// The batch writer with "Write ID3v2 too" over the corpus: each file's
// ID3v1 trailer written as the tag writer writes it (WriteTagsInList, Title
// and Genre ticked), then the same fields into its ID3v2 tag with
// WriteId3v2Tag. Two series over the same files:
//  - in place: a first run, which gives the files without an ID3v2 tag one
//    (and a trailer to those without), then runs whose title fits into the
//    tag's room, each a change (two titles of one length take turns);
//  - growth: runs (at most two: each takes minutes) whose title is longer
//    than the room the run before left, so that every file is written anew
//    beside itself and put in its place.
// Figures per kind of file: files per second and the Windows file calls per
// file, of the whole and of the ID3v2 write alone, and how each ID3v2 write
// reached the file. The series writes into the corpus for good: run.sh
// gives it a copy of its own.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tags/id3v2_writer.h"
#include "tags/tag_writer_page.h"
#include "tools/bench/bench.h"

namespace tarvolin::bench {

namespace {

constexpr uint8_t kRock = 17;

Id3v2WriteRun RunOnce(const std::vector<std::string>& list, const std::string& title) {
  TagWriterFields fields;
  fields.title = title;
  fields.genre.emplace();
  fields.genre->SetSorted(true);
  FillGenreBox(*fields.genre);
  SelectGenreInBox(*fields.genre, kRock);
  Id3v2Edit edit;
  edit.title = title;
  edit.genre = GenreTable[kRock];

  Id3v2WriteRun run;
  size_t next = 0;
  double file_start = Now();
  CallCount file_calls = CurrentCalls();
  const double start = file_start;
  // WriteTagsInList calls back after each file's trailer, in list order.
  WriteTagsInList(list, fields, [&] {
    const std::string& path = list[next++];
    const CallCount v2_calls = CurrentCalls();
    const Id3v2WriteResult result = WriteId3v2Tag(path, edit);
    const double now = Now();
    const CallCount calls = CurrentCalls();
    const int kind = KindOfPath(path);
    if (kind >= 0) {
      Id3v2WriteKind& k = run.kinds[kind];
      ++k.files;
      k.seconds += now - file_start;
      k.calls += calls - file_calls;
      k.v2_calls += calls - v2_calls;
      ++(result == Id3v2WriteResult::kInPlace ? k.in_place : k.rewritten);
    }
    file_start = now;
    file_calls = calls;
  });
  run.seconds = Now() - start;
  return run;
}

// The best of several runs: for the whole and each kind the least time.
// Counts come from the first; they differ only where a run's outcome does.
Id3v2WriteRun Best(const std::vector<Id3v2WriteRun>& runs) {
  Id3v2WriteRun best = runs.front();
  for (const Id3v2WriteRun& run : runs) {
    best.seconds = std::min(best.seconds, run.seconds);
    for (int k = 0; k < kFileKindCount; ++k)
      best.kinds[k].seconds = std::min(best.kinds[k].seconds, run.kinds[k].seconds);
  }
  return best;
}

// Whether every file of every run reached its file the way the series means.
bool AllWere(const std::vector<Id3v2WriteRun>& runs, bool in_place) {
  for (const Id3v2WriteRun& run : runs)
    for (const Id3v2WriteKind& k : run.kinds)
      if ((in_place ? k.rewritten : k.in_place) != 0) return false;
  return true;
}

double PerFile(double value, int files) { return files ? value / files : 0; }

void PrintRun(const char* name, const char* label, const Id3v2WriteRun& run) {
  std::printf("  %s\n", label);
  std::printf(
      "    %-20s %8s %9s | calls per file, whole: %5s %5s %5s %5s %5s %5s %6s | ID3v2 "
      "alone: %5s %5s %5s %5s %5s %6s\n",
      "kind", "files/s", "in place", "open", "read", "write", "flush", "repl", "other", "total",
      "open", "read", "write", "flush", "repl", "total");
  int files = 0, in_place = 0;
  CallCount all, all_v2;
  double seconds = 0;
  auto row = [](const char* kind, int n, double s, int placed, const CallCount& c,
                const CallCount& v) {
    const uint64_t other = c.Total() - c.open - c.read - c.write - c.flush - c.replace;
    std::printf(
        "    %-20s %8.0f %4d/%-4d | %28.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f | %12.2f "
        "%5.2f %5.2f %5.2f %5.2f %6.2f\n",
        kind, s > 0 ? n / s : 0, placed, n, PerFile(c.open, n), PerFile(c.read, n),
        PerFile(c.write, n), PerFile(c.flush, n), PerFile(c.replace, n), PerFile(other, n),
        PerFile(c.Total(), n), PerFile(v.open, n), PerFile(v.read, n), PerFile(v.write, n),
        PerFile(v.flush, n), PerFile(v.replace, n), PerFile(v.Total(), n));
  };
  for (int k = 0; k < kFileKindCount; ++k) {
    const Id3v2WriteKind& o = run.kinds[k];
    row(kKindNames[k].label, o.files, o.seconds, o.in_place, o.calls, o.v2_calls);
    files += o.files;
    in_place += o.in_place;
    seconds += o.seconds;
    all += o.calls;
    all_v2 += o.v2_calls;
    std::printf("@id3v2write ours_%s_kind%d_files_per_s %.1f\n", name, k,
                o.seconds > 0 ? o.files / o.seconds : 0);
    std::printf("@id3v2write ours_%s_kind%d_v2_calls_per_file %.3f\n", name, k,
                PerFile(o.v2_calls.Total(), o.files));
  }
  row("all", files, seconds, in_place, all, all_v2);
  std::printf("@id3v2write ours_%s_files_per_s %.1f\n", name, seconds > 0 ? files / seconds : 0);
  std::printf("@id3v2write ours_%s_calls_per_file %.3f\n", name, PerFile(all.Total(), files));
  std::printf("@id3v2write ours_%s_v2_calls_per_file %.3f\n", name, PerFile(all_v2.Total(), files));
  std::printf("@id3v2write ours_%s_v2_opens_per_file %.3f\n", name, PerFile(all_v2.open, files));
  std::printf("@id3v2write ours_%s_v2_reads_per_file %.3f\n", name, PerFile(all_v2.read, files));
  std::printf("@id3v2write ours_%s_v2_writes_per_file %.3f\n", name, PerFile(all_v2.write, files));
  std::printf("@id3v2write ours_%s_in_place %d\n", name, in_place);
}

}  // namespace

Id3v2WriteFigures Id3v2WriteBench(const std::vector<std::string>& list, int repeat) {
  Id3v2WriteFigures f;
  f.files = static_cast<int>(list.size());
  f.repeat = repeat;
  f.first = RunOnce(list, Id3v2WriteTitle('A', kId3v2WriteInPlaceTitle));
  std::vector<Id3v2WriteRun> in_place, growth;
  for (int i = 0; i < repeat; ++i)
    in_place.push_back(RunOnce(list, Id3v2WriteTitle(i % 2 ? 'A' : 'B', kId3v2WriteInPlaceTitle)));
  f.growth_runs = std::min(repeat, kId3v2WriteGrowthRuns);
  for (int i = 0; i < f.growth_runs; ++i)
    growth.push_back(RunOnce(list, Id3v2WriteTitle('G', Id3v2WriteGrowthTitle(i))));
  f.in_place = Best(in_place);
  f.growth = Best(growth);
  f.all_in_place = AllWere(in_place, true);
  f.all_rewritten = AllWere(growth, false);
  return f;
}

void PrintId3v2Write(const Id3v2WriteFigures& f) {
  std::printf(
      "\nID3v2 writes: the batch writer with \"Write ID3v2 too\" (WriteTagsInList with Title\n"
      "and Genre \"Rock\", then WriteId3v2Tag with the same fields), %d files, one thread;\n"
      "calls are the Windows file calls of the binding (repl: the replacement's MoveFileExA;\n"
      "other: size, seek, close, attributes, times, ...); in place: the ID3v2 writes that\n"
      "fitted\n",
      f.files);
  char label[160];
  std::snprintf(label, sizeof label,
                "first run: a %zu-character title, a tag for the files without one",
                kId3v2WriteInPlaceTitle);
  PrintRun("first", label, f.first);
  std::snprintf(label, sizeof label,
                "in place: a %zu-character title, best of %d runs (every write in place: %s)",
                kId3v2WriteInPlaceTitle, f.repeat, f.all_in_place ? "yes" : "NO");
  PrintRun("inplace", label, f.in_place);
  std::snprintf(label, sizeof label,
                "growth: titles of %zu to %zu characters, each longer than the room the run "
                "before left, best of %d runs (every file rewritten: %s)",
                Id3v2WriteGrowthTitle(0), Id3v2WriteGrowthTitle(f.growth_runs - 1), f.growth_runs,
                f.all_rewritten ? "yes" : "NO");
  PrintRun("growth", label, f.growth);
  std::printf("  aim in place, ID3v2 alone: one opening, at most two reads and one write\n");
  std::printf("@id3v2write ours_files %d\n@id3v2write ours_all_in_place %d\n", f.files,
              f.all_in_place ? 1 : 0);
  std::printf("@id3v2write ours_all_rewritten %d\n", f.all_rewritten ? 1 : 0);
}

}  // namespace tarvolin::bench
