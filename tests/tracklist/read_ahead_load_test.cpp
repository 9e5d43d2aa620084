// The loads that read tags ahead on worker threads against the same loads
// on one thread: the same rows, no attribute changed, the same error at the
// same file, the same progress, and one opening per file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/read_ahead.h"
#include "tags/id3v1.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/track_list_cells.h"
#include "tracklist/list_upkeep.h"
#include "tracklist/loading.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::MakeTrailer;
using testing::SilentFrames;
using Texts = std::vector<std::string>;

class NoWindow : public LoadWindow {
 public:
  void ShowHourglass(bool) override {}
  void Minimise(const std::string&) override {}
  void Restore(const std::string&) override {}
  void RepaintWindow() override {}
  void GridClick() override {}
};

constexpr char kFolder[] = "C:\\Music";
constexpr int kFiles = 40;

// File i of the folder: its name and, by i, each kind the loaders tell
// apart: ID3v2 (with and without an artist), ID3v1 alone, no tag, too short
// for a trailer, names beyond ASCII; some with read-only, hidden or system
// set, which the ID3v1 read clears.
struct Made {
  std::string name;
  std::string bytes;
  FileAttributes attributes;
};

Made MakeFile(int i) {
  Made made;
  char number[8];
  std::snprintf(number, sizeof number, "%03d", i);
  made.name = number;
  switch (i % 6) {
    case 0:
      made.bytes = Id3v2TextTag(3, {{"TPE1", 0, "V2 Artist " + made.name},
                                    {"TIT2", 0, "V2 Title " + made.name}}) +
                   SilentFrames(1) + MakeTrailer({"Hidden V1", "Hidden V1"});
      break;
    case 1:
      made.bytes = Id3v2TextTag(4, {{"TIT2", 3, "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F"}}) +
                   SilentFrames(1);
      break;
    case 2:
      made.bytes = SilentFrames(1) + MakeTrailer({"V1 Title " + made.name, "V1 Artist"});
      break;
    case 3:
      made.bytes = SilentFrames(2);  // no tag
      break;
    case 4:
      made.bytes = "short";  // no room for a trailer
      break;
    case 5:
      made.name += " \xC3\x89t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC";  // "Été 日本"
      made.bytes = SilentFrames(1) + MakeTrailer({"Unicode " + made.name, "U"});
      break;
  }
  made.name += ".mp3";
  made.attributes.read_only = i % 4 == 1;
  made.attributes.hidden = i % 5 == 2;
  made.attributes.system = i % 7 == 3;
  return made;
}

std::string PathOf(const std::string& name) { return std::string(kFolder) + "\\" + name; }

// What a load leaves that a user or the next command can see.
struct Outcome {
  std::vector<Texts> rows;  // the four cells of every file row
  std::string spare;        // the spare row's cells, joined
  std::string error;
  std::string status;
  std::map<std::string, uint32_t> attributes;  // of every file
  std::vector<std::pair<int, int>> progress;   // shown: committed, expected
  int progress_ends = 0;
  int opens = 0;
  int attribute_calls = 0;  // SetAttributes and File::Attributes
};

void ExpectSame(const Outcome& threaded, const Outcome& one, const std::string& what) {
  EXPECT_EQ(threaded.rows, one.rows) << what;
  EXPECT_EQ(threaded.spare, one.spare) << what;
  EXPECT_EQ(threaded.error, one.error) << what;
  EXPECT_EQ(threaded.status, one.status) << what;
  EXPECT_EQ(threaded.attributes, one.attributes) << what;
  EXPECT_EQ(threaded.progress, one.progress) << what;
  EXPECT_EQ(threaded.progress_ends, one.progress_ends) << what;
}

enum class Command { kAddDirectory, kAddAllFiles, kUpdateList };

struct Case {
  const char* what;
  Command command;
  std::vector<Fault> faults;
  int failing = -1;  // the file whose error ends the load; -1: none
};

class ReadAheadLoadTest : public ::testing::Test {
 protected:
  ReadAheadLoadTest() {
    for (int i = 0; i < kFiles; ++i) made_.push_back(MakeFile(i));
  }

  // A fresh folder, list and record, then the command with workers threads.
  Outcome Run(const Case& c, int workers) {
    MemoryFileSystem memory;
    for (const Made& m : made_) memory.AddFile(PathOf(m.name), m.bytes, m.attributes);
    CountingFileSystem counting(memory);
    FaultyFileSystem faulty(counting);
    for (const Fault& f : c.faults) faulty.Inject(f);
    ScopedFileSystem scope(faulty);
    ScopedReadAheadWorkers threads(workers);

    Outcome out;
    TrackList tracks;
    int64_t now = 0;
    tracks.Hooks().clock_ms = [&] { return now += 100; };
    tracks.Hooks().show_status = [&](const std::string& text) { out.status = text; };
    tracks.Hooks().show_progress = [&](int committed, int expected) {
      out.progress.emplace_back(committed, expected);
    };
    tracks.Hooks().end_progress = [&] { ++out.progress_ends; };
    NoWindow window;
    LoadOptions options;
    std::vector<std::string> captions;
    for (const Made& m : made_) captions.push_back(m.name);
    try {
      switch (c.command) {
        case Command::kAddDirectory:
          AddDirectory(tracks, window, options, kFolder);
          break;
        case Command::kAddAllFiles:
          // Names of files that are not there among them: rows without tags.
          captions.insert(captions.begin() + 3, "gone 1.mp3");
          captions.insert(captions.begin() + 20, "gone 2.mp3");
          AddAllFiles(tracks, window, options, kFolder, captions);
          break;
        case Command::kUpdateList:
          for (const std::string& caption : captions)
            tracks.AppendTrack(PathOf(caption), "Stale", "Stale");
          ReloadTrackList(tracks, [] { return true; }, {});
          break;
      }
    } catch (const IoError& e) {
      out.error = e.what();
    }
    out.rows = FileRowCells(tracks);
    out.spare = SpareRowCells(tracks);
    for (const Made& m : made_)
      out.attributes[m.name] = AttributeBits(memory.AttributesOf(PathOf(m.name)));
    out.opens = counting.opens;
    out.attribute_calls = counting.attributes + counting.handle_queries;
    EXPECT_EQ(memory.OpenCount(), 0) << c.what;  // every file closed
    EXPECT_TRUE(faulty.AllFired()) << c.what;
    return out;
  }

  std::string Path(int i) const { return PathOf(made_[i].name); }

  std::vector<Made> made_;
};

constexpr uint32_t kSetByTheFixture = kReadOnlyAttribute | kHiddenAttribute | kSystemAttribute;

TEST_F(ReadAheadLoadTest, GivesWhatTheOneThreadLoadGivesWithAndWithoutAnError) {
  const char kLocked[] =
      "The process cannot access the file because it is being used by another process.";
  const char kDevice[] = "The device is not ready.";
  // The failing files have no ID3v2 (see MakeFile), so that their trailer
  // is read.
  const std::vector<Case> cases = {
      {"Add directory", Command::kAddDirectory, {}},
      {"Add all files, with missing files", Command::kAddAllFiles, {}},
      {"Update list", Command::kUpdateList, {}},
      {"Add directory, a file that cannot be opened",
       Command::kAddDirectory,
       {{FaultOp::kOpenRead, 0, 0, kLocked, false, PathOf(MakeFile(20).name)}},
       20},
      {"Add directory, a trailer that cannot be read",
       Command::kAddDirectory,
       // The first read is the ID3v2 header's, the second the trailer's.
       {{FaultOp::kRead, 1, 0, kDevice, true, PathOf(MakeFile(26).name)}},
       26},
      {"Add all files, a trailer that cannot be read",
       Command::kAddAllFiles,
       {{FaultOp::kRead, 1, 0, kDevice, true, PathOf(MakeFile(14).name)}},
       14},
      {"Update list, a file that cannot be opened",
       Command::kUpdateList,
       {{FaultOp::kOpenRead, 0, 0, kLocked, false, PathOf(MakeFile(8).name)}},
       8},
  };
  for (const Case& c : cases) {
    const Outcome one = Run(c, 0);
    if (c.failing < 0) {
      EXPECT_EQ(one.error, "") << c.what;
    } else {
      const std::string failing = Path(c.failing);
      EXPECT_EQ(one.error.substr(0, failing.size() + 1), failing + "\r") << c.what;
    }
    // Reading changes no file: every attribute stays, none is even asked.
    for (const Made& m : made_)
      EXPECT_EQ(one.attributes.at(m.name), AttributeBits(m.attributes)) << c.what << ": " << m.name;
    EXPECT_EQ(one.attribute_calls, 0) << c.what;
    for (int workers : {1, 2, 4}) {
      const Outcome threaded = Run(c, workers);
      ExpectSame(threaded, one, std::string(c.what) + ", " + std::to_string(workers) + " workers");
      EXPECT_EQ(threaded.attribute_calls, 0) << c.what;
      if (c.failing < 0) {
        // One opening per listed file (a missing one is tried once too).
        EXPECT_EQ(threaded.opens, static_cast<int>(one.rows.size())) << c.what;
        EXPECT_EQ(one.opens, static_cast<int>(one.rows.size())) << c.what;
      }
    }
  }
}

// The files the test gives attributes: the fixture must hold a file with
// attributes both before and after each failing file, whose trailer is read.
TEST_F(ReadAheadLoadTest, TheFixtureHasAttributesAroundTheFailingFiles) {
  for (int failing : {8, 14, 20, 26}) {
    bool before = false, after = false;
    for (int i = 0; i < kFiles; ++i) {
      const bool set = AttributeBits(made_[i].attributes) & kSetByTheFixture;
      if (set && i < failing && made_[i].bytes.compare(0, 3, "ID3") != 0) before = true;
      if (set && i > failing) after = true;
    }
    EXPECT_TRUE(before && after) << failing;
    EXPECT_NE(made_[failing].bytes.compare(0, 3, "ID3"), 0) << failing;
  }
}

// The progress shown ends as specified: the last update at most a quarter
// of a second before the end, the bar put back once, the count of all rows.
TEST_F(ReadAheadLoadTest, ProgressAndCountEndAsWithoutReadingAhead) {
  const Case c{"Add directory", Command::kAddDirectory, {}};
  const Outcome threaded = Run(c, 2);
  ASSERT_FALSE(threaded.progress.empty());
  // A reading of the test clock per row: the first update at the fifth row,
  // then every third.
  EXPECT_EQ(threaded.progress.front(), std::make_pair(5, kFiles));
  EXPECT_EQ(threaded.progress.back(), std::make_pair(38, kFiles));
  EXPECT_EQ(threaded.progress_ends, 1);
  EXPECT_EQ(threaded.status, std::to_string(kFiles) + " files in list.");
}

}  // namespace
}  // namespace tarvolin
