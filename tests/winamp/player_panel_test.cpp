// The player panel's window-free texts: the playlist walk, entry texts, the
// hints' wrap-around and the clock.
#include "winamp/player_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {
namespace {

std::optional<std::string> Entry(std::string_view text, int n) {
  return ScanPlaylistEntries(text, [n] { return n; });
}

TEST(PlaylistScan, FindsTheNthEntryLine) {
  const std::string playlist =
      "#EXTM3U\r\n#EXTINF:12,One\r\nC:\\a.mp3\r\n\r\n   \tC:\\b c.mp3\r\nC:\\d.wav\r\n";
  struct Case {
    int n;
    std::optional<std::string> last;
  };
  const std::vector<Case> cases = {
      {1, "C:\\a.mp3"},
      {2, "C:\\b c.mp3"},  // blank line and leading blanks passed over, inner blank kept
      {3, "C:\\d.wav"},
      {4, "C:\\d.wav"},  // beyond the end: the last line read
      {0, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(playlist, c.n), c.last) << "n = " << c.n;
  // Lines ending in LF only, and a last line without a line break.
  EXPECT_EQ(Entry("#EXTM3U\nC:\\x.mp3\nC:\\y.mp3", 2), "C:\\y.mp3");
}

TEST(PlaylistScan, EmptyOrCommentOnlyPlaylists) {
  EXPECT_EQ(Entry("", 1), std::nullopt);
  EXPECT_EQ(Entry(" \r\n\r\n", 1), std::nullopt);
  // Only comments: the last line read is a comment, which does not end in "3".
  std::optional<std::string> last = Entry("#EXTM3U\r\n#EXTINF:3,x\r\n#tail\r\n", 1);
  ASSERT_TRUE(last);
  EXPECT_EQ(*last, "#tail");
  EXPECT_FALSE(EndsAsMp3(*last));
}

TEST(PlaylistScan, WantedIsAskedBeforeEachLine) {
  // The current position moves from 1 to 2 while the file is read: the walk
  // follows the newest answer.
  int asked = 0;
  std::optional<std::string> last = ScanPlaylistEntries(
      "#EXTM3U\r\nC:\\1.mp3\r\nC:\\2.mp3\r\nC:\\3.mp3\r\n", [&] { return ++asked < 3 ? 1 : 2; });
  EXPECT_EQ(last, "C:\\2.mp3");
  EXPECT_EQ(asked, 4);
}

TEST(PlayerTexts, EntryNamesAndTexts) {
  EXPECT_TRUE(EndsAsMp3("C:\\a.MP3"));
  EXPECT_TRUE(EndsAsMp3("C:\\a.mp3"));
  EXPECT_FALSE(EndsAsMp3("C:\\a.ogg"));
  EXPECT_FALSE(EndsAsMp3(""));
  EXPECT_EQ(FileNamePart("C:\\Music\\song.mp3"), "song.mp3");
  EXPECT_EQ(FileNamePart("C:song.mp3"), "song.mp3");
  EXPECT_EQ(FileNamePart("song.mp3"), "song.mp3");
  EXPECT_EQ(EntryText(1, 4, "Foo", "Bar"), "1 (4). Foo - Bar");
  EXPECT_EQ(EntryText(1, 0, "Foo", "Bar"), "1. Foo - Bar");
  EXPECT_EQ(EntryText(3, 7, "Unknown Artist", "Song"), "3 (7). Unknown Artist - Song");
}

TEST(PlayerTexts, FileRowOfPathMatchesExactlyInFileRowsOnly) {
  TrackList tracks;
  tracks.WriteHeader();
  tracks.AppendTrack("C:\\Music\\a.mp3");
  tracks.AppendTrack("C:\\Music\\x.mp3");
  tracks.AppendTrack("C:\\Music\\x.mp3");  // a second copy: the first one counts
  EXPECT_EQ(FileRowOfPath(tracks, "C:\\Music\\x.mp3"), 2);
  EXPECT_EQ(FileRowOfPath(tracks, "C:\\Music\\a.mp3"), 1);
  EXPECT_EQ(FileRowOfPath(tracks, "c:\\music\\a.mp3"), 0);  // case counts
  EXPECT_EQ(FileRowOfPath(tracks, "Filename"), 0);          // the header row is no file row
  tracks.AppendToColumn(1, "C:\\spare.mp3");                // the spare row neither
  EXPECT_EQ(FileRowOfPath(tracks, "C:\\spare.mp3"), 0);
}

TEST(PlayerTexts, HintEntriesWrapAround) {
  struct Case {
    int position, length, previous, next;
  };
  const std::vector<Case> cases = {
      {1, 5, 5, 2}, {3, 5, 2, 4}, {5, 5, 4, 1},
      {1, 1, 1, 1}, {1, 0, 0, 2},  // empty playlist: position 1, length 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviousEntry(c.position, c.length), c.previous) << c.position << "/" << c.length;
    EXPECT_EQ(NextEntry(c.position, c.length), c.next) << c.position << "/" << c.length;
  }
}

TEST(PlayerTexts, RefreshRunsInTheFirstTenthOfEvenSeconds) {
  EXPECT_TRUE(RefreshDue(0, 50));
  EXPECT_TRUE(RefreshDue(58, 0));
  EXPECT_TRUE(RefreshDue(2, 99));
  EXPECT_FALSE(RefreshDue(0, 150));
  EXPECT_FALSE(RefreshDue(0, 100));
  EXPECT_FALSE(RefreshDue(1, 50));
  EXPECT_FALSE(RefreshDue(59, 0));
}

TEST(PlayerTexts, ClockText) {
  EXPECT_EQ(ClockText("Thursday", "12.06.2003", 7, 5, 8), "Thursday, 12.06.2003  7:05:08");
  EXPECT_EQ(ClockText("Monday", "1/2/2026", 0, 0, 0), "Monday, 1/2/2026  0:00:00");
  EXPECT_EQ(ClockText("Sunday", "31.12.1999", 23, 59, 58), "Sunday, 31.12.1999  23:59:58");
}

}  // namespace
}  // namespace tarvolin
