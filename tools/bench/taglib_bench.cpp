// taglib_bench FOLDER [--repeat R] [--pass list|read]: the native reference
// for the loading benchmark. Reads artist and title of every corpus file
// below FOLDER with TagLib (audio properties not read) and prints files per
// second and TagLib's stream calls per file, overall and per kind.
//
// Two passes over the same sorted list of paths, each run once to warm the
// cache and then R times (default 5; the best run is reported):
//  - fileref: TagLib::FileRef(path, false), as an application would call it;
//  - counted: TagLib::MPEG::File over a stream that wraps TagLib::FileStream
//    and counts every call TagLib makes on it.
// --pass list only lists the folder; --pass read lists it and runs one
// fileref pass without warming: for counting system calls from outside.
#include <taglib/fileref.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/tfilestream.h>
#include <taglib/tiostream.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bench/corpus.h"
#include "tools/bench/taglib_stream.h"

namespace {

using namespace tarvolin::bench;
using Clock = std::chrono::steady_clock;

struct PassResult {
  double seconds = 0;                                 // the whole pass
  std::array<double, kFileKindCount> kind_seconds{};  // summed per file
  std::array<int, kFileKindCount> kind_files{};
  std::array<int, kFileKindCount> with_artist{};
  std::array<StreamCalls, kFileKindCount> kind_calls{};
};

void Note(PassResult& r, const Entry& e, Clock::time_point start, const TagLib::Tag* tag) {
  r.kind_seconds[e.kind] += std::chrono::duration<double>(Clock::now() - start).count();
  ++r.kind_files[e.kind];
  if (tag && !tag->artist().isEmpty()) ++r.with_artist[e.kind];
}

// Artist and title as an application takes them; the texts are converted so
// that the work is not optimised away.
size_t TakeTexts(const TagLib::Tag* tag) {
  if (!tag) return 0;
  return tag->artist().to8Bit(true).size() + tag->title().to8Bit(true).size();
}

PassResult FileRefPass(const std::vector<Entry>& list, size_t& sink) {
  PassResult r;
  Clock::time_point begin = Clock::now();
  for (const Entry& e : list) {
    Clock::time_point start = Clock::now();
    TagLib::FileRef file(e.path.c_str(), false);
    const TagLib::Tag* tag = file.isNull() ? nullptr : file.tag();
    sink += TakeTexts(tag);
    Note(r, e, start, tag);
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  return r;
}

PassResult CountedPass(const std::vector<Entry>& list, size_t& sink) {
  PassResult r;
  Clock::time_point begin = Clock::now();
  for (const Entry& e : list) {
    Clock::time_point start = Clock::now();
    {
      CountingStream stream(e.path.c_str(), r.kind_calls[e.kind]);
      TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
      const TagLib::Tag* tag = file.isValid() ? file.tag() : nullptr;
      sink += TakeTexts(tag);
      if (tag && !tag->artist().isEmpty()) ++r.with_artist[e.kind];
    }
    r.kind_seconds[e.kind] += std::chrono::duration<double>(Clock::now() - start).count();
    ++r.kind_files[e.kind];
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  return r;
}

// Runs a pass once unmeasured, then repeat times; gives the best run: for
// the whole and for each kind the least time. Counts come from the first
// measured run; every run makes the same calls.
template <typename Pass>
PassResult Measure(Pass pass, const std::vector<Entry>& list, int repeat, size_t& sink) {
  pass(list, sink);
  PassResult best = pass(list, sink);
  for (int i = 1; i < repeat; ++i) {
    PassResult r = pass(list, sink);
    best.seconds = std::min(best.seconds, r.seconds);
    for (int k = 0; k < kFileKindCount; ++k)
      best.kind_seconds[k] = std::min(best.kind_seconds[k], r.kind_seconds[k]);
  }
  return best;
}

double PerFile(uint64_t calls, int files) { return files ? double(calls) / files : 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: taglib_bench FOLDER [--repeat R] [--pass list|read]\n");
    return 2;
  }
  std::string root = argv[1];
  int repeat = 5;
  std::string only;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--pass")) only = argv[i + 1];
  }

  Clock::time_point list_start = Clock::now();
  std::vector<Entry> list = ListCorpus(root);
  double list_seconds = std::chrono::duration<double>(Clock::now() - list_start).count();
  size_t sink = 0;
  if (only == "list") {
    std::printf("listed %zu files\n", list.size());
    return 0;
  }
  if (only == "read") {
    FileRefPass(list, sink);
    std::printf("read %zu files (%zu text bytes)\n", list.size(), sink);
    return 0;
  }
  if (list.empty()) {
    std::fprintf(stderr, "taglib_bench: no corpus files below %s\n", root.c_str());
    return 1;
  }

  PassResult plain = Measure(FileRefPass, list, repeat, sink);
  PassResult counted = Measure(CountedPass, list, repeat, sink);
  const int n = static_cast<int>(list.size());

  std::printf("TagLib %d.%d.%d, native, %d files, best of %d runs after one warm-up\n",
              TAGLIB_MAJOR_VERSION, TAGLIB_MINOR_VERSION, TAGLIB_PATCH_VERSION, n, repeat);
  std::printf("  listing (std::filesystem, sorted): %.3f s\n", list_seconds);
  std::printf("  FileRef pass: %.3f s, %.0f files/s\n", plain.seconds, n / plain.seconds);
  std::printf("  counted MPEG::File pass: %.3f s, %.0f files/s\n", counted.seconds,
              n / counted.seconds);
  std::printf("\n  %-20s %10s %8s | stream calls per file: %5s %5s %5s %5s %5s %5s %5s %6s\n",
              "kind", "files/s", "artist", "open", "read", "seek", "tell", "len", "other", "close",
              "total");
  StreamCalls all;
  for (int k = 0; k < kFileKindCount; ++k) {
    const StreamCalls& c = counted.kind_calls[k];
    int files = counted.kind_files[k];
    all.Add(c);
    std::printf("  %-20s %10.0f %8d | %28.2f %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f\n",
                kKindNames[k].label, plain.kind_files[k] / plain.kind_seconds[k],
                plain.with_artist[k], PerFile(c.open, files), PerFile(c.read, files),
                PerFile(c.seek, files), PerFile(c.tell, files), PerFile(c.length, files),
                PerFile(c.other, files), PerFile(c.close, files), PerFile(c.Total(), files));
  }
  std::printf("  %-20s %10.0f %8s | %28.2f %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f\n", "all",
              n / plain.seconds, "", PerFile(all.open, n), PerFile(all.read, n),
              PerFile(all.seek, n), PerFile(all.tell, n), PerFile(all.length, n),
              PerFile(all.other, n), PerFile(all.close, n), PerFile(all.Total(), n));

  // Figures for the driver script's summary.
  std::printf("\n@taglib files %d\n", n);
  std::printf("@taglib files_per_s %.1f\n", n / plain.seconds);
  std::printf("@taglib calls_per_file %.3f\n", PerFile(all.Total(), n));
  for (int k = 0; k < kFileKindCount; ++k) {
    std::printf("@taglib kind%d_files_per_s %.1f\n", k,
                plain.kind_files[k] / plain.kind_seconds[k]);
    std::printf("@taglib kind%d_calls_per_file %.3f\n", k,
                PerFile(counted.kind_calls[k].Total(), counted.kind_files[k]));
  }
  std::printf("@taglib sink %zu\n", sink);
  return 0;
}
