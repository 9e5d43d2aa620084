#include "tracklist/loading.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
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

TEST_F(LoadingTest, ReadErrorStopsAtTheFileKeepsEarlierRowsAndRestoresTheWindow) {
  AddTagged("C:\\M\\1.mp3", "One", "T1");
  fs.AddFile("C:\\M\\2.mp3", "short");  // no ID3v2, and too short for a trailer
  AddTagged("C:\\M\\3.mp3", "Three", "T3");
  options.min_on_load = true;
  const int width_before = tracks.ColumnWidth(2);
  EXPECT_THROW(AddDirectory(tracks, window, options, "C:\\M"), IoError);
  EXPECT_EQ(Column(1), (Texts{"C:\\M\\1.mp3"}));
  EXPECT_EQ(tracks.Cell(1, tracks.RowCount() - 1), "");  // nothing left in the spare row
  EXPECT_EQ(window.events.back(), "restore:Tarvolin v.2.0 Freeware Edition");  // no click
  EXPECT_EQ(tracks.ColumnWidth(2), width_before);                              // not refitted
  EXPECT_EQ(status, "1 files in list.");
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
