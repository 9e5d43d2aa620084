// The loading benchmark's corpus: six kinds of MP3 file in equal parts, 100
// files to a folder, two folder levels. The corpus maker (native) and the
// benchmarks (under Wine and native) share these names, so that each of them
// tells a file's kind from the end of its name.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace tarvolin::bench {

enum FileKind : int {
  kPictureFirst = 0,  // ID3v2.3, a 100 KB picture frame before the text frames
  kPictureLast,       // ID3v2.3, the picture after the text frames
  kUtf8V24,           // ID3v2.4, text frames in UTF-8
  kUtf16V23,          // ID3v2.3, text frames in UTF-16 with a byte-order mark
  kId3v1Only,         // an ID3v1 trailer and no ID3v2 tag
  kUntagged,          // no tag at all
};
constexpr int kFileKindCount = 6;

struct KindName {
  const char* suffix;  // the end of the file name, before ".mp3"
  const char* label;   // for the tables
};
inline constexpr std::array<KindName, kFileKindCount> kKindNames = {{
    {"v23-picture-first", "v2.3 picture first"},
    {"v23-picture-last", "v2.3 picture last"},
    {"v24-utf8", "v2.4 UTF-8"},
    {"v23-utf16", "v2.3 UTF-16"},
    {"v1-only", "ID3v1 only"},
    {"untagged", "no tag"},
}};

constexpr int kFilesPerFolder = 100;
constexpr int kFoldersPerLevel = 10;
constexpr size_t kPictureBytes = 100 * 1024;
constexpr int kSilentFrames = 8;

inline FileKind KindOfIndex(int index) { return static_cast<FileKind>(index % kFileKindCount); }

// "000123-v23-picture-last.mp3"
inline std::string FileNameOf(int index) {
  char number[16];
  std::snprintf(number, sizeof number, "%06d-", index);
  return number + std::string(kKindNames[KindOfIndex(index)].suffix) + ".mp3";
}

// The folder of a file below the corpus root, as "a00", separator, "b0".
inline std::string FolderOf(int index, char separator) {
  int folder = index / kFilesPerFolder;
  char name[32];
  std::snprintf(name, sizeof name, "a%02d%cb%d", folder / kFoldersPerLevel, separator,
                folder % kFoldersPerLevel);
  return name;
}

// The titles of the ID3v2 write benchmark, the same for ours, TagLib and
// mutagen (tools/bench/mutagen_write_bench.py spells them again): a title of
// exactly length characters that begins with first, ASCII.
inline std::string Id3v2WriteTitle(char first, size_t length) {
  std::string title(1, first);
  while (title.size() < length) title += " written by the batch writer";
  title.resize(length);
  return title;
}
// In place: longer than an ID3v1 field, within every tag's room.
constexpr size_t kId3v2WriteInPlaceTitle = 40;
// Growth, run i: longer than the room of every tag before it: the corpus's
// padding (512 bytes), a tag the first run made (its title and about 1 KB of
// padding), the room the growth run before left (its title and about 1 KB).
inline size_t Id3v2WriteGrowthTitle(int run) { return 1500 + 2500 * static_cast<size_t>(run); }
// Growth runs rewrite every file and take minutes over the corpus: at most
// this many, whatever the repeat count.
constexpr int kId3v2WriteGrowthRuns = 2;

// The kind a path's file name stands for; -1 for a name of no kind.
inline int KindOfPath(const std::string& path) {
  for (int kind = 0; kind < kFileKindCount; ++kind) {
    std::string end = std::string("-") + kKindNames[kind].suffix + ".mp3";
    if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
      return kind;
  }
  return -1;
}

}  // namespace tarvolin::bench
