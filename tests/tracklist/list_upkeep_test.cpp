// The reload behind "Update list" over files in memory, and the search
// behind "Find text in list", on the track list alone.
#include "tracklist/list_upkeep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using Texts = std::vector<std::string>;

// Listed files in memory, each with an ID3v1 artist and title, and the
// reload's steps as it reports them.
class ReloadTest : public ::testing::Test {
 protected:
  ReloadTest() { tracks.WriteHeader(); }

  // A file tagged with artist and title, listed with stale cells.
  std::string Listed(const std::string& name, const std::string& artist, const std::string& title) {
    const std::string path = "C:\\Music\\" + name;
    memory.AddFile(path, testing::SilentFrames(1) + testing::MakeTrailer({title, artist}));
    tracks.AppendTrack(path, "Stale", "Stale");
    return path;
  }
  Texts Reload() {
    return ReloadTrackList(
        tracks, [this] { return read_tags; },
        {[this](int files) { steps.push_back("start " + std::to_string(files)); },
         [this] { steps.push_back("step at " + std::to_string(tracks.FileCount())); }});
  }
  Texts Column(int column) const {
    Texts cells;
    for (int row = 1; row <= tracks.FileCount(); ++row) cells.push_back(tracks.Cell(column, row));
    return cells;
  }

  MemoryFileSystem memory;
  ScopedFileSystem files{memory};
  TrackList tracks;
  bool read_tags = true;
  Texts steps;
};

TEST_F(ReloadTest, DropsMissingFilesRenumbersCountsThemAndReadsTheTagsAnew) {
  const Texts paths = {Listed("a.mp3", "A", "1"), Listed("b.mp3", "B", "2"),
                       Listed("c.mp3", "C", "3"), Listed("d.mp3", "D", "4")};
  memory.Remove(paths[1]);
  memory.Remove(paths[3]);
  EXPECT_EQ(Reload(), (Texts{paths[1], paths[3]}));
  EXPECT_EQ(Column(kFilenameColumn), (Texts{paths[0], paths[2]}));
  EXPECT_EQ(Column(kNumColumn), (Texts{"1", "2"}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"A", "C"}));
  EXPECT_EQ(Column(kTitleColumn), (Texts{"1", "3"}));
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 3), "");  // the spare row
  // Started on the emptied list, one step before each file.
  EXPECT_EQ(steps, (Texts{"start 2", "step at 0", "step at 1"}));
}

TEST_F(ReloadTest, WithoutReadingTagsTheCellsAreEmpty) {
  Listed("a.mp3", "A", "1");
  read_tags = false;
  EXPECT_EQ(Reload(), Texts{});
  EXPECT_EQ(Column(kArtistColumn), Texts{""});
  EXPECT_EQ(Column(kTitleColumn), Texts{""});
}

TEST_F(ReloadTest, BlankRowsAndAPathLeftInTheSpareRowAreHandledAsRows) {
  const std::string a = Listed("a.mp3", "A", "1");
  const std::string b = Listed("b.mp3", "B", "2");
  tracks.SetCell(kFilenameColumn, 1, "   ");  // a row blanked before: no file, not counted
  tracks.AppendToColumn(kFilenameColumn, a);  // a loader left a path in the spare row
  EXPECT_EQ(Reload(), Texts{});
  EXPECT_EQ(Column(kFilenameColumn), (Texts{b, a}));
}

TEST_F(ReloadTest, TheSavedPathsRowIsMadeCurrentOnce) {
  const std::string a = Listed("a.mp3", "A", "1");
  const std::string b = Listed("b.mp3", "B", "2");
  tracks.AppendTrack(b);  // listed twice: the last row holding it is current
  const std::string c = Listed("c.mp3", "C", "3");
  memory.Remove(a);
  tracks.SetCurrentRow(2);
  int clicks = 0;
  tracks.Hooks().click = [&] { ++clicks; };
  EXPECT_EQ(Reload(), Texts{a});
  EXPECT_EQ(Column(kFilenameColumn), (Texts{b, b, c}));
  EXPECT_EQ(tracks.Row(), 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ReloadTest, AReadErrorPutsBackTheRowsNotReloadedWithTheirCells) {
  const std::string x = Listed("x.mp3", "X", "x");
  const std::string locked = Listed("locked.mp3", "L", "l");
  const std::string c = Listed("c.mp3", "C", "c");
  tracks.SetCell(kArtistColumn, 2, "Locked's cell");
  tracks.SetCell(kTitleColumn, 3, "");
  tracks.SetCurrentRow(3);  // after the failing file
  FaultyFileSystem faulty(memory);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "Sharing violation.", /*once=*/false, locked});
  ScopedFileSystem scope(faulty);
  try {
    Reload();
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.what(), locked + "\rSharing violation.");  // the message names the file
  }
  EXPECT_EQ(Column(kNumColumn), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Column(kFilenameColumn), (Texts{x, locked, c}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"X", "Locked's cell", "Stale"}));
  EXPECT_EQ(Column(kTitleColumn), (Texts{"x", "Stale", ""}));
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 4), "");  // nothing left in the spare row
  EXPECT_EQ(tracks.Row(), 3);                      // the saved path's row, put back
  EXPECT_EQ(steps, (Texts{"start 3", "step at 0", "step at 1"}));
}

// Five files whose paths, artists and titles hold no "3", and a text left in
// the spare row.
class FindRowWithTextTest : public ::testing::Test {
 protected:
  FindRowWithTextTest() {
    tracks.WriteHeader();
    tracks.AppendTrack("C:\\Music\\Intro.mpa", "Various", "Opening");
    tracks.AppendTrack("C:\\Music\\Alpha.mpa", "ABBA", "Waterloo");
    tracks.AppendTrack("C:\\Music\\Beta.mpa", "Queen", "Bohemian Rhapsody");
    tracks.AppendTrack("C:\\Music\\Gamma.mpa", "abba tribute", "Dancing");
    tracks.AppendTrack("C:\\Music\\Omega.mpa", "Nobody", "Only Here");
    tracks.AppendToColumn(kTitleColumn, "Leftover");
  }
  TrackList tracks;
};

TEST_F(FindRowWithTextTest, TheFirstRowBelowTheCurrentOneThatHoldsTheText) {
  constexpr int kNotFound = 0;
  struct Case {
    int current;
    const char* text;
    bool match_case;
    int found;
  } cases[] = {
      {1, "abba", false, 2},  // capitals in the artist, case ignored
      {1, "abba", true, 4},   // with match case only the row in small letters
      {1, "ABBA", true, 2},
      {1, "3", false, 3},                    // the "Num" cell counts
      {1, "only here", false, 5},            // the last file row
      {5, "only here", false, kNotFound},    // the current row is not searched
      {3, "waterloo", false, kNotFound},     // no wrap to the top
      {6, "intro", false, kNotFound},        // from the spare row: nothing below
      {1, "leftover", false, kNotFound},     // the spare row is no file
      {1, "mpaqueen", false, kNotFound},     // cells do not run into each other
      {1, "beta.mpa\r\nqueen", false, 3},    // each cell ends with CR LF
      {1, "opening\r\n", false, kNotFound},  // the current row's own title
      {1, "", false, kNotFound},             // an empty text occurs nowhere
      {1, "", true, kNotFound},
      {1, "filename", false, kNotFound},  // the header row is no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from row " << c.current << ", \"" << c.text << "\""
                                      << (c.match_case ? " match case" : ""));
    tracks.SetCurrentRow(c.current);
    ASSERT_EQ(tracks.Row(), c.current);
    EXPECT_EQ(FindRowWithText(tracks, c.text, c.match_case), c.found);
    EXPECT_EQ(tracks.Row(), c.current);  // the search moves nothing
  }
}

TEST(FindRowWithText, AnEmptyListHasNoRowToFind) {
  TrackList tracks;
  tracks.AppendToColumn(kArtistColumn, "Leftover");
  EXPECT_EQ(FindRowWithText(tracks, "leftover", false), 0);
}

TEST(MissingFilesTextTest, KeepsTheCountAndNamesTwentyFilesAndTheRestCounted) {
  EXPECT_EQ(MissingFilesText({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"}),
            "List reloaded.\r3 files not found!\rC:\\a.mp3\rC:\\b.mp3\rC:\\c.mp3");
  Texts many;
  for (int i = 1; i <= 22; ++i) many.push_back("f" + std::to_string(i));
  std::string expected = "List reloaded.\r22 files not found!";
  for (int i = 1; i <= 20; ++i) expected += "\rf" + std::to_string(i);
  EXPECT_EQ(MissingFilesText(many), expected + "\r... and 2 more");
}

}  // namespace
}  // namespace tarvolin
