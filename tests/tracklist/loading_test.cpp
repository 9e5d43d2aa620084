#include "tracklist/loading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/memory_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;

// Records what a command does to the window, in order.
class FakeWindow : public LoadWindow {
 public:
  std::vector<std::string> events;
  void ShowHourglass(bool on) override { events.push_back(on ? "hourglass" : "arrow"); }
  void Minimise(const std::string& title) override { events.push_back("minimise:" + title); }
  void Restore(const std::string& title) override { events.push_back("restore:" + title); }
  void RepaintWindow() override { events.push_back("repaint"); }
  void GridClick() override { events.push_back("click"); }
};

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tracks.Hooks().measure_text = [](const std::string& t) { return 6 * int(t.size()); };
    tracks.Hooks().show_status = [this](const std::string& t) { status = t; };
  }
  void AddTagged(const std::string& path, const std::string& artist, const std::string& title) {
    fs.AddFile(path, SilentFrames(2) + MakeTrailer({title, artist}));
  }
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (int r = 1; r < tracks.RowCount() - 1; ++r) out.push_back(tracks.Cell(c, r));
    return out;
  }

  MemoryFileSystem fs;
  ScopedFileSystem scope{fs};
  TrackList tracks;
  FakeWindow window;
  LoadOptions options;
  std::string status;
};

using Texts = std::vector<std::string>;

TEST_F(LoadingTest, AddDirectoryAppendsTheTreeSortedWithTags) {
  AddTagged("C:\\Music\\Sub\\a.mp3", "Sub Artist", "Sub Title");
  AddTagged("C:\\Music\\B.mp3", "Band", "Song");
  fs.AddFile("C:\\Music\\a.MP3", SilentFrames(2));  // no tag at all
  fs.AddFolder("C:\\Music\\Hidden", /*hidden=*/true);
  AddTagged("C:\\Music\\Hidden\\x.mp3", "No", "No");
  AddDirectory(tracks, window, options, "C:\\Music");
  EXPECT_EQ(Column(1), (Texts{"C:\\Music\\a.MP3", "C:\\Music\\B.mp3", "C:\\Music\\Sub\\a.mp3"}));
  EXPECT_EQ(Column(0), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Column(2), (Texts{" ", "Band", "Sub Artist"}));
  EXPECT_EQ(Column(3), (Texts{" ", "Song", "Sub Title"}));
  EXPECT_EQ(window.events, (Texts{"hourglass", "arrow", "click"}));
  EXPECT_EQ(status, "3 files in list.");
  EXPECT_EQ(tracks.ColumnWidth(2), 6 * 10 + 3);  // fitted to "Sub Artist"
}

TEST_F(LoadingTest, TagsOffLeavesTheCellsEmptyAndMinimisingSetsTheTitle) {
  AddTagged("C:\\M\\a.mp3", "Band", "Song");
  options.read_on_load = false;
  options.min_on_load = true;
  AddDirectory(tracks, window, options, "C:\\M\\");
  EXPECT_EQ(Column(1), (Texts{"C:\\M\\a.mp3"}));
  EXPECT_EQ(Column(2), (Texts{""}));
  EXPECT_EQ(window.events, (Texts{"minimise:Tarvolin v.2.0 Freeware Edition - Loading files...",
                                  "restore:Tarvolin v.2.0 Freeware Edition", "click"}));
}

TEST_F(LoadingTest, DriveRootJoinsWithOneSeparator) {
  AddTagged("D:\\top.mp3", "A", "T");
  AddDirectory(tracks, window, options, "D:\\");
  AddAllFiles(tracks, window, options, "D:\\", {"top.mp3"});
  EXPECT_EQ(Column(1), (Texts{"D:\\top.mp3", "D:\\top.mp3"}));  // added twice, listed twice
}

// The text Windows gives for a file another program holds open.
const char kLocked[] =
    "The process cannot access the file because it is being used by another process.";

TEST_F(LoadingTest, ReadErrorStopsAtTheFileKeepsEarlierRowsAndRestoresTheWindow) {
  AddTagged("C:\\M\\1.mp3", "One", "T1");
  AddTagged("C:\\M\\2.mp3", "Two", "T2");  // there, but cannot be opened
  AddTagged("C:\\M\\3.mp3", "Three", "T3");
  FaultyFileSystem faulty(fs);
  ScopedFileSystem inner(faulty);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, kLocked, /*once=*/false, "C:\\M\\2.mp3"});
  options.min_on_load = true;
  const int width_before = tracks.ColumnWidth(2);
  try {
    AddDirectory(tracks, window, options, "C:\\M");
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    // Among thousands of files the message says which one failed.
    EXPECT_EQ(std::string(e.what()), std::string("C:\\M\\2.mp3\r") + kLocked);
  }
  EXPECT_EQ(Column(1), (Texts{"C:\\M\\1.mp3"}));
  EXPECT_EQ(tracks.Cell(1, tracks.RowCount() - 1), "");  // nothing left in the spare row
  EXPECT_EQ(window.events.back(), "restore:Tarvolin v.2.0 Freeware Edition");  // no click
  EXPECT_EQ(tracks.ColumnWidth(2), width_before);                              // not refitted
  EXPECT_EQ(status, "1 files in list.");
}

// Each of the three commands names the file that ended it.
TEST_F(LoadingTest, EveryCommandNamesTheFileThatCouldNotBeRead) {
  AddTagged("C:\\M\\a.mp3", "A", "T");
  AddTagged("C:\\M\\b.mp3", "B", "T");
  struct Case {
    std::function<void()> command;
    Texts kept;  // the rows before the failing file
  } cases[] = {
      {[&] { AddDirectory(tracks, window, options, "C:\\M"); }, {"C:\\M\\a.mp3"}},
      {[&] {
         AddAllFiles(tracks, window, options, "C:\\M", {"a.mp3", "b.mp3"});
       },
       {"C:\\M\\a.mp3"}},
      {[&] { AddSelected(tracks, window, options, "C:\\M", {"b.mp3"}); }, {}},
  };
  for (const Case& c : cases) {
    FaultyFileSystem faulty(fs);
    ScopedFileSystem inner(faulty);
    // The trailer's read of b.mp3 fails (its first read is the ID3v2 header's).
    faulty.Inject({FaultOp::kRead, 1, 0, "The device is not ready.", true, "C:\\M\\b.mp3"});
    try {
      c.command();
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), "C:\\M\\b.mp3\rThe device is not ready.");
    }
    EXPECT_EQ(Column(kFilenameColumn), c.kept);
    tracks.ClearTrackList();
  }
}

// An empty or cut-off file has no tag: it is listed, and the load goes on.
TEST_F(LoadingTest, FileTooShortForATrailerIsListedWithoutTags) {
  AddTagged("C:\\M\\1.mp3", "One", "T1");
  fs.AddFile("C:\\M\\2.mp3", "short");
  fs.AddFile("C:\\M\\3.mp3", "");
  AddTagged("C:\\M\\4.mp3", "Four", "T4");
  AddDirectory(tracks, window, options, "C:\\M");
  EXPECT_EQ(Column(1), (Texts{"C:\\M\\1.mp3", "C:\\M\\2.mp3", "C:\\M\\3.mp3", "C:\\M\\4.mp3"}));
  EXPECT_EQ(Column(2), (Texts{"One", " ", " ", "Four"}));
  EXPECT_EQ(window.events.back(), "click");
  EXPECT_EQ(status, "4 files in list.");
}

TEST_F(LoadingTest, NoFolderChosenAppendsNothingButRefreshesTheCount) {
  AddTagged("C:\\a.mp3", "A", "T");
  AddDirectory(tracks, window, options, "");
  AddAllFiles(tracks, window, options, "", {"a.mp3"});
  AddSelected(tracks, window, options, "", {"a.mp3"});
  EXPECT_EQ(tracks.FileCount(), 0);
  EXPECT_EQ(status, "0 files in list.");
}

TEST_F(LoadingTest, AddAllAndAddSelectedTakeTheCaptionsInOrder) {
  AddTagged("C:\\M\\b.mp3", "Bee", "T");
  AddTagged("C:\\M\\a.mp3", "Ay", "T");
  AddAllFiles(tracks, window, options, "C:\\M", {"b.mp3", "a.mp3"});
  EXPECT_EQ(window.events, (Texts{"repaint", "hourglass", "arrow", "click"}));
  window.events.clear();
  AddSelected(tracks, window, options, "C:\\M", {"a.mp3"});
  EXPECT_EQ(window.events, (Texts{"click"}));  // no cursor, no minimising
  EXPECT_EQ(Column(1), (Texts{"C:\\M\\b.mp3", "C:\\M\\a.mp3", "C:\\M\\a.mp3"}));
  EXPECT_EQ(Column(2), (Texts{"Bee", "Ay", "Ay"}));
  AddSelected(tracks, window, options, "C:\\M", {});
  EXPECT_EQ(tracks.FileCount(), 3);
  EXPECT_EQ(status, "3 files in list.");
}

// A load's progress under a test clock that moves 100 ms at every reading:
// the first update at the fifth row (half a second), then every third row
// (a quarter of a second), the end once, and the rows and count as without.
TEST_F(LoadingTest, ProgressIsThrottledByTheClockAndEndsOnce) {
  for (int i = 0; i < 20; ++i) AddTagged("C:\\M\\" + std::to_string(100 + i) + ".mp3", "A", "T");
  int64_t now = 0;
  std::vector<std::pair<int, int>> shown;  // committed, expected
  int ends = 0;
  int base = 2;  // the rows there before the load
  tracks.Hooks().show_progress = [&](int committed, int expected) {
    shown.emplace_back(committed, expected);
    EXPECT_EQ(tracks.FileCount(), base + committed);  // counted from the load's first row
  };
  tracks.Hooks().end_progress = [&] { ++ends; };
  tracks.AppendTrack("C:\\before1.mp3");
  tracks.AppendTrack("C:\\before2.mp3");  // no load: no clock reading, no progress
  tracks.Hooks().clock_ms = [&] { return now += 100; };
  EXPECT_TRUE(shown.empty());

  AddDirectory(tracks, window, options, "C:\\M");
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{
                       {5, 20}, {8, 20}, {11, 20}, {14, 20}, {17, 20}, {20, 20}}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(tracks.FileCount(), 22);
  EXPECT_EQ(status, "22 files in list.");
  EXPECT_EQ(window.events, (Texts{"hourglass", "arrow", "click"}));

  // A short load shows nothing and so puts nothing back; a load inside
  // another is part of it.
  shown.clear();
  ends = 0;
  base = tracks.FileCount() + 2;  // the rows of AddSelected come first
  AddSelected(tracks, window, options, "C:\\M", {"100.mp3", "101.mp3"});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(ends, 0);
  {
    LoadProgress outer(tracks, 0);
    AddAllFiles(tracks, window, options, "C:\\M", {"100.mp3", "101.mp3", "102.mp3", "103.mp3"});
    AddAllFiles(tracks, window, options, "C:\\M", {"104.mp3", "105.mp3"});
    EXPECT_EQ(ends, 0);  // the outer load goes on
  }
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{5, 0}}));
  EXPECT_EQ(ends, 1);
}

// An error in the middle of a load that showed progress ends its progress
// and leaves the rows and the count that the load without progress leaves.
TEST_F(LoadingTest, ReadErrorWithProgressGivesTheRowsAndTextOfTheLoadWithout) {
  for (int i = 0; i < 12; ++i) AddTagged("C:\\M\\" + std::to_string(10 + i) + ".mp3", "A", "T");
  struct Outcome {
    Texts rows;
    std::string error, status;
    int shown = 0, ends = 0;
    bool operator==(const Outcome&) const = default;
  };
  auto load = [&](bool with_clock) {
    Outcome out;
    int64_t now = 0;
    tracks.ClearTrackList();
    tracks.Hooks().clock_ms = [&] { return now += with_clock ? 100 : 0; };
    tracks.Hooks().show_progress = [&](int, int) { ++out.shown; };
    tracks.Hooks().end_progress = [&] { ++out.ends; };
    FaultyFileSystem faulty(fs);
    ScopedFileSystem inner(faulty);
    faulty.Inject({FaultOp::kOpenRead, 0, 0, kLocked, /*once=*/false, "C:\\M\\19.mp3"});
    try {
      AddDirectory(tracks, window, options, "C:\\M");
    } catch (const IoError& e) {
      out.error = e.what();
    }
    out.rows = Column(kFilenameColumn);
    out.status = status;
    return out;
  };
  Outcome with = load(true), without = load(false);
  EXPECT_EQ(with.shown, 2);  // at rows 5 and 8
  EXPECT_EQ(with.ends, 1);
  EXPECT_EQ(without.shown, 0);
  EXPECT_EQ(without.ends, 0);
  with.shown = with.ends = 0;
  EXPECT_EQ(with, without);
  EXPECT_EQ(with.rows.size(), 9u);
  EXPECT_EQ(with.error, std::string("C:\\M\\19.mp3\r") + kLocked);
  EXPECT_EQ(with.status, "9 files in list.");
}

}  // namespace
}  // namespace tarvolin
