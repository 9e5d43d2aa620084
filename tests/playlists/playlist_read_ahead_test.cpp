// The M3U reader with its entries' tags read ahead on worker threads
// against the same read on one thread: the same rows, missing count, error
// and attributes (none changed).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/read_ahead.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"
#include "tags/id3v1.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/track_list_cells.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::MakeTrailer;
using testing::SilentFrames;
using Texts = std::vector<std::string>;

constexpr char kM3u[] = "C:\\lists\\a.m3u";
// With every seventh file left out, numbers 6, 13, 20 and 27 are missing and 26 files remain.
constexpr int kFiles = 30;

std::string FilePath(int i) { return "C:\\m\\" + std::to_string(i) + ".mp3"; }

// Everything a read leaves behind that could differ between one thread and several.
struct Outcome {
  std::vector<Texts> rows;
  std::string spare;
  // Stays at -1 when the read throws, so a failed read cannot be mistaken for one with nothing
  // missing.
  int missing = -1;
  std::string error;
  std::map<std::string, uint32_t> attributes;
  // Being defaulted, the comparison takes in a newly added field by itself.
  bool operator==(const Outcome&) const = default;
};

struct Case {
  const char* what;
  bool long_playlist;   // longer than one read, which fails (the playlist's error)
  std::string failing;  // a listed file that cannot be opened; empty: none
};

// The two flags follow different cycles, so the files cover neither, either and both: number 2 has
// none, 0 is read-only, 1 is hidden and 9 is both.
FileAttributes AttributesOfFile(int i) {
  FileAttributes attributes;
  attributes.read_only = i % 3 == 0;
  attributes.hidden = i % 4 == 1;
  return attributes;
}

// Builds the same files and faults from scratch on each call, so two outcomes can differ only
// through the number of workers. Zero workers gives the one-thread read that the others are
// measured against.
Outcome ReadPlaylist(const Case& c, int workers) {
  MemoryFileSystem memory;
  std::string text = "#EXTM3U\r\n";
  for (int i = 0; i < kFiles; ++i) {
    const FileAttributes attributes = AttributesOfFile(i);
    // Every fifth file has its tag at the front and the rest at the end, so both places are read.
    // The number in the artist text ties each row to its file, and rows in the wrong order would
    // show.
    std::string bytes =
        i % 5 == 0 ? Id3v2TextTag(3, {{"TPE1", 0, "V2 " + std::to_string(i)}}) + SilentFrames(1)
                   : SilentFrames(1) + MakeTrailer({"T", std::to_string(i)});
    if (i % 7 != 6) memory.AddFile(FilePath(i), bytes, attributes);  // every seventh missing
    // A missing file is still listed, since the missing count comes from such entries.
    text += "#EXTINF:1,entry " + std::to_string(i) + "\r\n" + FilePath(i) + "\r\n";
  }
  if (c.long_playlist)
    while (text.size() < 2 * kPlaylistReadChunk) text += "# filler\r\n" + FilePath(0) + "\r\n";
  // For a long playlist the fault set below lets the first read through and fails the second, so
  // the error comes after some entries have already been handed on.
  memory.AddFile(kM3u, text);
  FaultyFileSystem faulty(memory);
  if (!c.failing.empty())
    faulty.Inject({FaultOp::kOpenRead, 0, 0, "Sharing violation.", false, c.failing});
  if (c.long_playlist)
    faulty.Inject({FaultOp::kRead, 1, 0, "The device is not ready.", true, kM3u});
  ScopedFileSystem scope(faulty);
  // Must be in force before the read below starts; it lasts until the function returns.
  ScopedReadAheadWorkers threads(workers);

  Outcome out;
  TrackList tracks;
  try {
    out.missing = AppendM3uEntries(tracks, /*read_tags=*/true, kM3u).missing;
  } catch (const IoError& e) {
    out.error = e.what();
  }
  // Taken after an error too, because the rows appended before the failure must also be the same.
  out.rows = FileRowCells(tracks);
  out.spare = SpareRowCells(tracks);
  for (int i = 0; i < kFiles; ++i)
    if (memory.FileExists(FilePath(i))) {
      out.attributes[FilePath(i)] = AttributeBits(memory.AttributesOf(FilePath(i)));
      // Reading an entry's tags changes none of its attributes.
      EXPECT_EQ(out.attributes[FilePath(i)], AttributeBits(AttributesOfFile(i)))
          << c.what << ": " << FilePath(i);
    }
  // No file may be left open, not even one that was read ahead when the load stopped.
  EXPECT_EQ(memory.OpenCount(), 0) << c.what;
  return out;
}

TEST(PlaylistReadAheadTest, M3uGivesWhatTheOneThreadReadGives) {
  const Case cases[] = {
      {"every entry", false, ""},
      {"a listed file that cannot be opened", false, FilePath(17)},
      {"a playlist that cannot be read to its end", true, ""},
      {"a failing file before the playlist's error", true, FilePath(12)},
  };
  for (const Case& c : cases) {
    // The one-thread result is first checked against known values; otherwise two equally wrong
    // reads would pass as equal.
    const Outcome one = ReadPlaylist(c, 0);
    if (c.failing.empty() && !c.long_playlist) {
      EXPECT_EQ(one.error, "") << c.what;
      EXPECT_EQ(one.missing, 4) << c.what;  // 6, 13, 20, 27
      EXPECT_EQ(one.rows.size(), static_cast<size_t>(kFiles - 4)) << c.what;
    } else if (!c.failing.empty()) {
      // This branch also takes the case with both faults, where the listed file's error is
      // expected and not the playlist's, as its entry comes first.
      EXPECT_EQ(one.error, c.failing + "\rSharing violation.") << c.what;
    } else {
      EXPECT_EQ(one.error, std::string(kM3u) + "\rThe device is not ready.") << c.what;
    }
    for (int workers : {1, 3}) {
      const Outcome threaded = ReadPlaylist(c, workers);
      // Covers all fields at once but prints no values when it fails, so the checks after it
      // compare the rows, attributes and error again to show what differs.
      EXPECT_TRUE(threaded == one) << c.what << ", " << workers << " workers";
      EXPECT_EQ(threaded.rows, one.rows) << c.what;
      EXPECT_EQ(threaded.attributes, one.attributes) << c.what;
      EXPECT_EQ(threaded.error, one.error) << c.what;
    }
  }
}

}  // namespace
}  // namespace tarvolin
