// The player panel's window-free texts: the playlist walk, entry texts (over
// files in memory and a Winamp that writes its playlist there), the hints'
// wrap-around and the clock.
#include "winamp/player_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/memory_file_system.h"
#include "tags/id3v1.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tracklist/track_list.h"
#include "winamp/winamp_control.h"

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

// An ID3v2.3 tag with artist and title frames.
std::string Id3v2ArtistTitle(const std::string& artist, const std::string& title) {
  return testing::Id3v2TextTag(3, {{"TPE1", 0, artist}, {"TIT2", 0, title}});
}

// A running Winamp as the entry texts meet it: the playlist-writing query
// puts its playlist into its folder in memory, the position query answers
// the current entry; every other query answers 0.
class PlaylistWritingTransport : public WinampTransport {
 public:
  PlaylistWritingTransport(MemoryFileSystem& files, std::string playlist_file)
      : files_(files), playlist_file_(std::move(playlist_file)) {}

  // The entries Winamp holds, one path each.
  std::vector<std::string> entries;
  int writes = 0;

  uintptr_t Find() override { return 1; }
  int position = 1;  // the current entry, counted from 1
  int position_queries = 0;

  int32_t Query(uintptr_t, intptr_t, int32_t lparam) override {
    if (lparam == kWinampQueryListPosition) {
      ++position_queries;
      return position - 1;
    }
    if (lparam != kWinampQueryWritePlaylist) return 0;
    ++writes;
    std::string text = "#EXTM3U\r\n";
    for (const std::string& entry : entries) text += "#EXTINF:1,x\r\n" + entry + "\r\n";
    files_.AddFile(playlist_file_, text);
    return 1;
  }
  void Command(uintptr_t, int) override {}
  void CommandAndWait(uintptr_t, int) override {}

 private:
  MemoryFileSystem& files_;
  std::string playlist_file_;
};

class WinampEntryTextTest : public ::testing::Test {
 protected:
  WinampEntryTextTest() {
    memory.AddFile(kPlaylist, "");  // a player that has run before has written it
    tracks.WriteHeader();
    memory.AddFile(tagged, Id3v2ArtistTitle("Foo", "Bar") + testing::SilentFrames(2));
    memory.AddFile(v1, testing::SilentFrames(2) + testing::MakeTrailer({.title = "Song"}));
    memory.AddFile(plain, testing::SilentFrames(2));
  }
  std::string Text(int n) { return WinampEntryText(control, kProgram, tracks, n); }

  static constexpr char kProgram[] = "C:\\Winamp\\winamp.exe";
  static constexpr char kPlaylist[] = "C:\\Winamp\\winamp.m3u";
  const std::string tagged = "C:\\Music\\x.mp3", v1 = "C:\\Music\\v1.mp3",
                    plain = "C:\\Music\\plain.mp3";
  MemoryFileSystem memory;
  ScopedFileSystem files{memory};
  PlaylistWritingTransport transport{memory, kPlaylist};
  WinampControl control{transport};
  TrackList tracks;
};

TEST_F(WinampEntryTextTest, TextsFollowTheTagsAndTheTrackList) {
  transport.entries = {tagged, v1, plain, "C:\\Music\\y.ogg", "C:\\Music\\gone.mp3"};
  for (const std::string& path : {v1, plain, plain, tagged}) tracks.AppendTrack(path);
  memory.AddFile("C:\\Music\\untitled.mp3",
                 testing::SilentFrames(2) + testing::MakeTrailer({.artist = "Band"}));
  transport.entries.push_back("C:\\Music\\untitled.mp3");
  struct Case {
    int n;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, "1 (4). Foo - Bar"},
      {2, "2 (1). Unknown Artist - Song"},
      {3, "3. plain.mp3"},  // no tags: the file name, though it is in the list
      {4, "Playlist is empty"},
      {5, ""},  // the file is gone
      {6, "6. Band - Untilted"},
      {7, "7. Band - Untilted"},  // beyond the end: the last entry, numbered as asked
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.n), c.text) << "n = " << c.n;
  EXPECT_EQ(transport.writes, 7);  // Winamp rewrites its playlist for every text

  tracks.RemoveRows(4, 4);
  EXPECT_EQ(Text(1), "1. Foo - Bar");
}

TEST_F(WinampEntryTextTest, EmptyPlaylistAndMissingPlaylistFile) {
  EXPECT_EQ(Text(1), "Playlist is empty");
  EXPECT_EQ(transport.writes, 1);
  // The setting names another folder than the running player's: Winamp is
  // not asked to write.
  EXPECT_EQ(WinampEntryText(control, "C:\\Other\\winamp.exe", tracks, 1), "WinAmp not found...");
  EXPECT_EQ(transport.writes, 1);
}

TEST_F(WinampEntryTextTest, AnUnreadableTrailerShowsTheFileName) {
  const std::string short_file = "C:\\Music\\short.mp3";
  memory.AddFile(short_file, std::string(100, '\xFF'));
  transport.entries = {short_file, plain};
  struct Case {
    const char* name;
    int entry;
    bool fail_trailer_read;
    std::string text;
  };
  const Case cases[] = {
      {"shorter than a trailer", 1, false, "1. short.mp3"},
      // Reads through the binding: the playlist, the ID3v2 header, the trailer.
      {"the trailer's read fails", 2, true, "2. plain.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyFileSystem faulty(memory);
    if (c.fail_trailer_read) faulty.Inject({FaultOp::kRead, /*skip=*/2});
    ScopedFileSystem scope(faulty);
    EXPECT_EQ(Text(c.entry), c.text);
    EXPECT_TRUE(faulty.AllFired());
  }
}

// The entry's file is opened once for both tags, as a new row's is; what
// the text says stays as reading each tag on its own made it, and no
// attribute of the file changes.
TEST_F(WinampEntryTextTest, BothTagsComeThroughOneOpeningOfTheEntry) {
  const MemoryFileSystem::Attributes in_the_way{.read_only = true, .hidden = true, .system = true};
  memory.AddFile(tagged, memory.Bytes(tagged), in_the_way);
  memory.AddFile(v1, memory.Bytes(v1), in_the_way);
  memory.AddFile(plain, memory.Bytes(plain), in_the_way);
  transport.entries = {tagged, v1, plain};
  tracks.AppendTrack(v1);
  struct Case {
    int n;
    std::string text;
  } cases[] = {
      {1, "1. Foo - Bar"},
      {2, "2 (1). Unknown Artist - Song"},
      {3, "3. plain.mp3"},
  };
  std::vector<int> reads;  // by the case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CountingFileSystem counting(memory);
    ScopedFileSystem scope(counting);
    EXPECT_EQ(Text(c.n), c.text);
    // The playlist file and the entry's file.
    EXPECT_EQ(counting.opens, 2);
    // Whether the playlist file and the entry's file are there.
    EXPECT_EQ(counting.exists, 2);
    EXPECT_EQ(memory.OpenCount(), 0);
    const std::string& path = transport.entries[static_cast<size_t>(c.n - 1)];
    const MemoryFileSystem::Attributes after = memory.AttributesOf(path);
    EXPECT_TRUE(after.read_only && after.hidden && after.system && after.archive);
    EXPECT_EQ(counting.attributes + counting.handle_queries, 0);
    reads.push_back(counting.reads);
  }
  // The ID3v2 tag answers alone: the entry with it is read once (after the
  // playlist), the others at the start and then the trailer.
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0], 2);
  EXPECT_EQ(reads[0] + 1, reads[1]);
  EXPECT_EQ(reads[1], reads[2]);
}

// A file that is there but cannot be opened has no tags to show.
TEST_F(WinampEntryTextTest, AnEntryThatCannotBeOpenedShowsItsFileName) {
  transport.entries = {tagged, v1};
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    FaultyFileSystem faulty(memory);
    // Locked: every opening of the entry's file fails.
    faulty.Inject({.op = FaultOp::kOpenRead,
                   .once = false,
                   .path = transport.entries[static_cast<size_t>(n - 1)]});
    ScopedFileSystem scope(faulty);
    EXPECT_EQ(Text(n), n == 1 ? "1. x.mp3" : "2. v1.mp3");
    EXPECT_TRUE(faulty.AllFired());
  }
}

// A click on the panel finds the row of what Winamp plays.
TEST_F(WinampEntryTextTest, CurrentRowIsTheFirstRowListingThePlayingEntry) {
  transport.entries = {tagged, v1, plain, "C:\\Music\\unlisted.mp3"};
  for (const std::string& path : {plain, v1, v1, tagged}) tracks.AppendTrack(path);
  // The playlist: a header line, then two lines per entry. The position is
  // asked before each line and once more when the entry is reached or the
  // lines run out.
  struct Case {
    int position, row, position_queries;
  } cases[] = {{1, 4, 4}, {2, 2, 6}, {3, 1, 8}, {4, 0, 10}, {9, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    transport.position = c.position;
    transport.position_queries = 0;
    EXPECT_EQ(WinampCurrentRow(control, kProgram, tracks), c.row);
    EXPECT_EQ(transport.position_queries, c.position_queries);
  }
  // No playlist file where the setting says: Winamp is not asked at all.
  const int writes = transport.writes;
  transport.position_queries = 0;
  EXPECT_EQ(WinampCurrentRow(control, "C:\\Other\\winamp.exe", tracks), 0);
  EXPECT_EQ(transport.writes, writes);
  EXPECT_EQ(transport.position_queries, 0);
}

}  // namespace
}  // namespace tarvolin
