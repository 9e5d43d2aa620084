#include "tracklist/loading.h"

#include <gtest/gtest.h>

#include <functional>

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

}  // namespace
}  // namespace tarvolin
