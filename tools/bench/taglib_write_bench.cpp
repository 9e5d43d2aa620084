// taglib_write_bench FOLDER [--repeat R]: the native reference for the ID3v2
// write benchmark. Writes the batch writer's change with TagLib into every
// corpus file below FOLDER: title and genre "Rock" into the ID3v1 tag and
// the ID3v2 tag (each made where there is none), the tag's version kept
// (2.3 stays 2.3, 2.4 stays 2.4, a new tag 2.3), through a stream that
// counts TagLib's calls. The same series as ours (the titles of corpus.h):
// a first run, R runs in place, runs that grow the tag (at most two). It writes into the
// files for good: run.sh gives it a copy of the corpus of its own.
#include <taglib/id3v1tag.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/bench/corpus.h"
#include "tools/bench/taglib_stream.h"

namespace {

using namespace tarvolin::bench;
using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  std::array<double, kFileKindCount> kind_seconds{};
  std::array<int, kFileKindCount> kind_files{};
  std::array<StreamCalls, kFileKindCount> kind_calls{};
  int failed = 0;  // files TagLib could not save
};

Run WriteAll(const std::vector<Entry>& list, const std::string& title) {
  Run r;
  const TagLib::String text(title, TagLib::String::UTF8);
  const Clock::time_point begin = Clock::now();
  for (const Entry& e : list) {
    const Clock::time_point start = Clock::now();
    {
      CountingStream stream(e.path.c_str(), r.kind_calls[e.kind], false);
      TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
      const bool had_v2 = file.hasID3v2Tag();
      TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(true);
      const auto version =
          had_v2 && v2->header()->majorVersion() == 4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
      v2->setTitle(text);
      v2->setGenre("Rock");
      TagLib::ID3v1::Tag* v1 = file.ID3v1Tag(true);
      v1->setTitle(text);
      v1->setGenre("Rock");
      if (!file.save(TagLib::MPEG::File::ID3v1 | TagLib::MPEG::File::ID3v2, TagLib::File::StripNone,
                     version, TagLib::File::DoNotDuplicate))
        ++r.failed;
    }
    r.kind_seconds[e.kind] += std::chrono::duration<double>(Clock::now() - start).count();
    ++r.kind_files[e.kind];
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  return r;
}

Run Best(const std::vector<Run>& runs) {
  Run best = runs.front();
  for (const Run& r : runs) {
    best.seconds = std::min(best.seconds, r.seconds);
    for (int k = 0; k < kFileKindCount; ++k)
      best.kind_seconds[k] = std::min(best.kind_seconds[k], r.kind_seconds[k]);
  }
  return best;
}

double PerFile(uint64_t calls, int files) { return files ? double(calls) / files : 0; }

void Print(const char* name, const char* label, const Run& r) {
  std::printf("  %s (failed saves: %d)\n", label, r.failed);
  std::printf("    %-20s %8s | stream calls per file: %5s %5s %5s %5s %5s %5s %5s %6s\n", "kind",
              "files/s", "open", "read", "seek", "tell", "len", "other", "close", "total");
  StreamCalls all;
  int files = 0;
  double seconds = 0;
  auto row = [](const char* kind, int n, double s, const StreamCalls& c) {
    std::printf("    %-20s %8.0f | %28.2f %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f\n", kind,
                s > 0 ? n / s : 0, PerFile(c.open, n), PerFile(c.read, n), PerFile(c.seek, n),
                PerFile(c.tell, n), PerFile(c.length, n), PerFile(c.other, n), PerFile(c.close, n),
                PerFile(c.Total(), n));
  };
  for (int k = 0; k < kFileKindCount; ++k) {
    row(kKindNames[k].label, r.kind_files[k], r.kind_seconds[k], r.kind_calls[k]);
    all.Add(r.kind_calls[k]);
    files += r.kind_files[k];
    seconds += r.kind_seconds[k];
    std::printf("@id3v2write taglib_%s_kind%d_files_per_s %.1f\n", name, k,
                r.kind_seconds[k] > 0 ? r.kind_files[k] / r.kind_seconds[k] : 0);
  }
  row("all", files, seconds, all);
  std::printf("@id3v2write taglib_%s_files_per_s %.1f\n", name, seconds > 0 ? files / seconds : 0);
  std::printf("@id3v2write taglib_%s_calls_per_file %.3f\n", name, PerFile(all.Total(), files));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: taglib_write_bench FOLDER [--repeat R]\n");
    return 2;
  }
  int repeat = 5;
  for (int i = 2; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
  const std::vector<Entry> list = ListCorpus(argv[1]);
  if (list.empty()) {
    std::fprintf(stderr, "taglib_write_bench: no corpus files below %s\n", argv[1]);
    return 1;
  }
  const Run first = WriteAll(list, Id3v2WriteTitle('A', kId3v2WriteInPlaceTitle));
  std::vector<Run> in_place, growth;
  for (int i = 0; i < repeat; ++i)
    in_place.push_back(WriteAll(list, Id3v2WriteTitle(i % 2 ? 'A' : 'B', kId3v2WriteInPlaceTitle)));
  for (int i = 0; i < std::min(repeat, kId3v2WriteGrowthRuns); ++i)
    growth.push_back(WriteAll(list, Id3v2WriteTitle('G', Id3v2WriteGrowthTitle(i))));

  std::printf("TagLib %d.%d.%d, native, writing ID3v1 and ID3v2 (title, genre), %zu files\n",
              TAGLIB_MAJOR_VERSION, TAGLIB_MINOR_VERSION, TAGLIB_PATCH_VERSION, list.size());
  std::printf("  (other: writeBlock, insert, removeBlock, truncate, readOnly, isOpen, clear)\n");
  Print("first", "first run", first);
  Print("inplace", "in place, best of the runs", Best(in_place));
  Print("growth", "growth, best of the runs", Best(growth));
  return 0;
}
