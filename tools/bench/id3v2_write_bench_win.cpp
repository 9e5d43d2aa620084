// The batch writer with "Write ID3v2 too" over the corpus, as the Tag
// writer page runs it: WriteTagsInList with Title and Genre ticked and
// fields.id3v2 set, which writes each file's ID3v2 tag (WriteId3v2Tag) and
// then its ID3v1 trailer. Two series over the same files:
//  - in place: a first run, which gives the files without an ID3v2 tag one
//    (and a trailer to those without), then runs whose title fits into the
//    tag's room, each a change (two titles of one length take turns), each
//    followed by a run of the ID3v2 write alone with the same fields;
//  - growth: runs (at most two: each takes minutes) whose title is longer
//    than the room the run before left, so that every file's tag grows and
//    the rest of the file moves toward its end.
// Figures per kind of file: files per second, the Windows file calls per
// file, and how many files were changed in place. The series writes into
// the corpus for good: run.sh gives it a copy of its own.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32_file_system.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_writer_page.h"
#include "tools/bench/bench.h"

namespace tarvolin::bench {

namespace {

constexpr uint8_t kRock = 17;

TagWriterFields FieldsOf(const std::string& title) {
  TagWriterFields fields;
  fields.title = title;
  fields.genre.emplace();
  fields.genre->SetSorted(true);
  FillGenreBox(*fields.genre);
  SelectGenreInBox(*fields.genre, kRock);
  fields.id3v2 = true;
  return fields;
}

// The batch writer's run over the list: each file's ID3v2 tag, then its
// trailer. A file whose tag grew is told by its size, learnt before and
// after the run, outside the times and counts.
Id3v2WriteRun BatchRun(const std::vector<std::string>& list, const std::string& title) {
  Id3v2WriteRun run;
  std::vector<int64_t> sizes;
  for (const std::string& path : list) sizes.push_back(WindowsFiles().FileSize(path).value_or(-1));
  size_t next = 0;
  double file_start = Now();
  CallCount file_calls = CurrentCalls();
  const double start = file_start;
  // WriteTagsInList calls back after each file, in list order.
  WriteTagsInList(list, FieldsOf(title), [&] {
    const std::string& path = list[next++];
    const double now = Now();
    const CallCount calls = CurrentCalls();
    const int kind = KindOfPath(path);
    if (kind >= 0) {
      Id3v2WriteKind& k = run.kinds[kind];
      ++k.files;
      k.seconds += now - file_start;
      const CallCount own = calls - file_calls;
      k.calls += own;
    }
    file_start = now;
    file_calls = calls;
  });
  run.seconds = Now() - start;
  for (size_t i = 0; i < list.size(); ++i) {
    const int kind = KindOfPath(list[i]);
    if (kind < 0) continue;
    const bool grew = WindowsFiles().FileSize(list[i]).value_or(-1) > sizes[i];
    ++(grew ? run.kinds[kind].rewritten : run.kinds[kind].in_place);
  }
  return run;
}

// The ID3v2 write alone, with the edit the batch writer makes of the same
// fields.
Id3v2WriteRun AloneRun(const std::vector<std::string>& list, const std::string& title) {
  const Id3v2Edit edit = Id3v2EditOf(FieldsOf(title), "");
  Id3v2WriteRun run;
  const double start = Now();
  for (const std::string& path : list) {
    const double file_start = Now();
    const CallCount file_calls = CurrentCalls();
    const Id3v2WriteResult result = WriteId3v2Tag(path, edit);
    const int kind = KindOfPath(path);
    if (kind < 0) continue;
    Id3v2WriteKind& k = run.kinds[kind];
    ++k.files;
    k.seconds += Now() - file_start;
    k.calls += CurrentCalls() - file_calls;
    ++(result == Id3v2WriteResult::kInPlace ? k.in_place : k.rewritten);
  }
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
  std::printf("    %-20s %8s %11s | calls per file: %5s %5s %5s %5s %5s %5s %6s\n", "kind",
              "files/s", "in place", "open", "read", "write", "flush", "del", "other", "total");
  int files = 0, in_place = 0;
  CallCount all;
  double seconds = 0;
  auto row = [](const char* kind, int n, double s, int placed, const CallCount& c) {
    const uint64_t other = c.Total() - c.open - c.read - c.write - c.flush - c.remove;
    std::printf("    %-20s %8.0f %5d/%-5d | %21.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f\n", kind,
                s > 0 ? n / s : 0, placed, n, PerFile(c.open, n), PerFile(c.read, n),
                PerFile(c.write, n), PerFile(c.flush, n), PerFile(c.remove, n), PerFile(other, n),
                PerFile(c.Total(), n));
  };
  for (int k = 0; k < kFileKindCount; ++k) {
    const Id3v2WriteKind& o = run.kinds[k];
    row(kKindNames[k].label, o.files, o.seconds, o.in_place, o.calls);
    files += o.files;
    in_place += o.in_place;
    seconds += o.seconds;
    all += o.calls;
    std::printf("@id3v2write ours_%s_kind%d_files_per_s %.1f\n", name, k,
                o.seconds > 0 ? o.files / o.seconds : 0);
    std::printf("@id3v2write ours_%s_kind%d_calls_per_file %.3f\n", name, k,
                PerFile(o.calls.Total(), o.files));
  }
  row("all", files, seconds, in_place, all);
  std::printf("@id3v2write ours_%s_files_per_s %.1f\n", name, seconds > 0 ? files / seconds : 0);
  std::printf("@id3v2write ours_%s_calls_per_file %.3f\n", name, PerFile(all.Total(), files));
  std::printf("@id3v2write ours_%s_opens_per_file %.3f\n", name, PerFile(all.open, files));
  std::printf("@id3v2write ours_%s_reads_per_file %.3f\n", name, PerFile(all.read, files));
  std::printf("@id3v2write ours_%s_writes_per_file %.3f\n", name, PerFile(all.write, files));
  std::printf("@id3v2write ours_%s_in_place %d\n", name, in_place);
}

}  // namespace

Id3v2WriteFigures Id3v2WriteBench(const std::vector<std::string>& list, int repeat) {
  Id3v2WriteFigures f;
  f.files = static_cast<int>(list.size());
  f.repeat = repeat;
  f.first = BatchRun(list, Id3v2WriteTitle('A', kId3v2WriteInPlaceTitle));
  std::vector<Id3v2WriteRun> in_place, alone, growth;
  for (int i = 0; i < repeat; ++i) {
    in_place.push_back(BatchRun(list, Id3v2WriteTitle(i % 2 ? 'A' : 'B', kId3v2WriteInPlaceTitle)));
    alone.push_back(AloneRun(list, Id3v2WriteTitle(i % 2 ? 'C' : 'D', kId3v2WriteInPlaceTitle)));
  }
  f.growth_runs = std::min(repeat, kId3v2WriteGrowthRuns);
  for (int i = 0; i < f.growth_runs; ++i)
    growth.push_back(BatchRun(list, Id3v2WriteTitle('G', Id3v2WriteGrowthTitle(i))));
  f.in_place = Best(in_place);
  f.alone = Best(alone);
  f.growth = Best(growth);
  f.all_in_place = AllWere(in_place, true) && AllWere(alone, true);
  f.all_rewritten = AllWere(growth, false);
  return f;
}

void PrintId3v2Write(const Id3v2WriteFigures& f) {
  std::printf(
      "\nID3v2 writes: the batch writer with \"Write ID3v2 too\" (WriteTagsInList with Title\n"
      "and Genre \"Rock\": each file's ID3v2 tag, then its trailer), %d files, one thread;\n"
      "calls are the Windows file calls of the binding (del: the recovery record's deletion;\n"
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
                "the ID3v2 write alone (WriteId3v2Tag), in place, the same fields, best of %d runs",
                f.repeat);
  PrintRun("alone", label, f.alone);
  std::snprintf(label, sizeof label,
                "growth: titles of %zu to %zu characters, each longer than the room the run "
                "before left, best of %d runs (every tag grew: %s)",
                Id3v2WriteGrowthTitle(0), Id3v2WriteGrowthTitle(f.growth_runs - 1), f.growth_runs,
                f.all_rewritten ? "yes" : "NO");
  PrintRun("growth", label, f.growth);
  std::printf("  aim in place, ID3v2 alone: one opening, at most two reads and one write\n");
  std::printf("@id3v2write ours_files %d\n@id3v2write ours_all_in_place %d\n", f.files,
              f.all_in_place ? 1 : 0);
  std::printf("@id3v2write ours_all_rewritten %d\n", f.all_rewritten ? 1 : 0);
}

}  // namespace tarvolin::bench
