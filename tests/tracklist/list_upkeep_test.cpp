// The search behind "Find text in list", on the track list alone.
#include "tracklist/list_upkeep.h"

#include <gtest/gtest.h>

namespace tarvolin {
namespace {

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

}  // namespace
}  // namespace tarvolin
