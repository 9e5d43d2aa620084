// Names that Winamp, a program of the legacy code page (Windows-1252 here),
// cannot read as they are: the form in which they are handed over, reading
// them back from its playlist file, and that file read as Winamp writes it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"
#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "playlists/playlist_import.h"
#include "tracklist/track_list.h"
#include "winamp/player_panel.h"
#include "winamp/playlist_exchange.h"
#include "winamp/winamp_control.h"

namespace tarvolin {
namespace {

// Checks that a file name survives the way to the player and back. The fixture puts an in-memory
// file system with a table of short aliases in place for each test, and the functions under test
// reach it without being handed it, so files must be added before the call that looks them up. A
// path goes out as it is or by its alias and comes back by its long name. The last tests follow it
// from the playlist file into an imported track list and into the panel's text.
std::string Text(std::u16string_view text) { return TextFromUtf16(text); }

// A memory file system whose files have the short aliases of a table, as a
// volume with short names gives them; every name call is counted.
class AliasFileSystem : public ForwardingFileSystem {
 public:
  // memory is constructed after the base class, so the base constructor may keep the reference but
  // must not use the object yet.
  AliasFileSystem() : ForwardingFileSystem(memory) {}
  // A file at long_path whose short form is short_path.
  void Add(const std::string& long_path, const std::string& short_path) {
    memory.AddFile(long_path, "");
    short_of[long_path] = short_path;
  }
  std::optional<std::string> ShortPath(const std::string& path) override {
    ++name_calls;
    // No value means that there is no such file, while an existing file without an alias gives its
    // own path. The two refusal messages depend on this difference.
    if (!memory.FileExists(path)) return std::nullopt;
    auto found = short_of.find(path);
    return found == short_of.end() ? path : found->second;
  }
  std::optional<std::string> LongPath(const std::string& path) override {
    ++name_calls;
    // The table is searched before FileExists, because Add stores only the long path as a file.
    // The comparison is exact, case included, and if two files share an alias, the first long path
    // in map order wins.
    for (const auto& [long_path, short_path] : short_of)
      if (short_path == path) return long_path;
    return memory.FileExists(path) ? std::optional<std::string>(path) : std::nullopt;
  }

  MemoryFileSystem memory;
  std::map<std::string, std::string> short_of;
  int name_calls = 0;
};

class PlayerNamesTest : public ::testing::Test {
 protected:
  // Declared before scope, so that it exists when scope takes it and is destroyed after it.
  AliasFileSystem fs;
  ScopedFileSystem scope{fs};
};

TEST_F(PlayerNamesTest, PathsGoOverAsTheyAreWhenTheCodePageHoldsThem) {
  ASSERT_EQ(LegacyCodePage(), kWestern1252CodePage);
  for (const std::string& path :
       {std::string("C:\\Music\\a b.mp3"), Text(u"C:\\M\u00FAsica\\Bj\u00F6rk - J\u00F3ga.mp3"),
        Text(u"C:\\Music\\\u20AC 5 \u2013 Caf\u00E9.mp3")}) {
    // Every path has an alias on offer, so getting the path itself back shows that the alias was
    // passed over. The euro sign and the dash are in Windows-1252 though not in Latin-1.
    fs.Add(path, "C:\\SHORT~1.MP3");
    EXPECT_EQ(WinampPathForPlayer(path), path);
  }
  EXPECT_EQ(fs.name_calls, 0);  // no file-system call for them
}

TEST_F(PlayerNamesTest, NamesTheCodePageLacksGoOverByTheirShortAliases) {
  struct Case {
    const char* what;
    std::string path, alias, handed_over;
  };
  // Parts are exchanged one by one when path and alias have equally many: in the first case only
  // the file name changes, and "My Music" and "Café" stay. The last path has four parts and its
  // alias two, so they cannot be paired.
  const std::vector<Case> cases = {
      {"a Japanese file name; the folders that fit keep their long names",
       Text(u"C:\\My Music\\Caf\u00E9\\02 - \u65E5\u672C - \u8A9E.mp3"),
       "C:\\MYMUSI~1\\CAF~1\\02_-~NE0.MP3", Text(u"C:\\My Music\\Caf\u00E9\\02_-~NE0.MP3")},
      {"a Cyrillic folder", Text(u"C:\\\u041A\u0438\u043D\u043E\\song.mp3"),
       "C:\\____~BDV\\song.mp3", "C:\\____~BDV\\song.mp3"},
      {"a letter with a combining accent", Text(u"C:\\Music\\Cafe\u0301.mp3"),
       "C:\\Music\\CAFE_~1.MP3", "C:\\Music\\CAFE_~1.MP3"},
      {"a letter the system would turn into a look-alike", Text(u"C:\\Music\\M\u0101ori.mp3"),
       "C:\\Music\\MORI~1.MP3", "C:\\Music\\MORI~1.MP3"},
      {"an alias of other depth is taken whole", Text(u"C:\\Music\\..\\\u65E5.mp3"),
       "C:\\7E2A~1.MP3", "C:\\7E2A~1.MP3"},
  };
  for (const Case& c : cases) {
    fs.Add(c.path, c.alias);
    EXPECT_EQ(WinampPathForPlayer(c.path), c.handed_over) << c.what;
  }
}

TEST_F(PlayerNamesTest, ANameWithoutAShortAliasIsRefusedNamingTheFile) {
  const std::string no_alias = Text(u"C:\\Music\\\u65E5\u672C.mp3");
  fs.Add(no_alias, no_alias);  // short names turned off: the long name comes back
  // Never added to fs, so ShortPath gives no value for it, while no_alias gets its own path back.
  // The same lead therefore ends in two different reasons.
  const std::string missing = Text(u"C:\\Music\\\u8A9E.mp3");
  const std::string lead =
      "Cannot add the file to Winamp: its name holds characters that Winamp cannot read (it "
      "reads names in the system's code page 1252), and ";
  const std::pair<std::string, std::string> cases[] = {
      {no_alias, lead + "the file has no short name to give it instead.\r" + no_alias},
      {missing, lead + "the file was not found to give its short name instead.\r" + missing},
  };
  for (const auto& [path, message] : cases) {
    try {
      WinampPathForPlayer(path);
      ADD_FAILURE() << "handed over " << path;
    } catch (const WinampError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST_F(PlayerNamesTest, PathsComeBackFromThePlayerByTheirLongNames) {
  const std::string jp = Text(u"C:\\Music\\02 - \u65E5\u672C.mp3");
  fs.Add(jp, "C:\\Music\\02_-~NE0.MP3");
  // A real name with a tilde is looked up like an alias and must come back unchanged.
  fs.memory.AddFile("C:\\Music\\~intro.mp3", "");
  EXPECT_EQ(WithLongNames("C:\\Music\\02_-~NE0.MP3"), jp);
  EXPECT_EQ(WithLongNames("C:\\Music\\GONE~1.MP3"), "C:\\Music\\GONE~1.MP3");  // not found
  EXPECT_EQ(WithLongNames("C:\\Music\\~intro.mp3"), "C:\\Music\\~intro.mp3");
  const int calls = fs.name_calls;
  // Without "~" a path holds no alias: taken as it is, its case too.
  EXPECT_EQ(WithLongNames("c:\\music\\A.mp3"), "c:\\music\\A.mp3");
  EXPECT_EQ(fs.name_calls, calls);
}

TEST_F(PlayerNamesTest, TheEntryNumberCountsTheFormHandedOver) {
  const std::string jp = Text(u"C:\\Music\\\u65E5\u672C.mp3");
  // Lines beginning with "#" are not counted, so a.mp3 is entry 1, the alias 2 and the long name
  // 3. With both forms given, the earliest line that matches either one counts; 0 means that the
  // file is not listed.
  const std::string playlist = "#EXTM3U\r\nC:\\a.mp3\r\nC:\\Music\\7E2A~1.MP3\r\n" + jp + "\r\n";
  EXPECT_EQ(WinampEntryNumber(playlist, jp, "C:\\Music\\7E2A~1.MP3"), 2);  // the first of both
  EXPECT_EQ(WinampEntryNumber(playlist, jp), 3);
  EXPECT_EQ(WinampEntryNumber(playlist, "C:\\b.mp3", "C:\\b.mp3"), 0);
  EXPECT_EQ(WinampEntryNumber("#EXTM3U\r\nC:\\b.mp3\r\n", "C:\\b.mp3", "C:\\b.mp3"), 1);
}

// The byte-order mark or the .m3u8 name decides, not whether the bytes happen to be valid UTF-8.
// The mark itself does not appear in the text.
TEST_F(PlayerNamesTest, ThePlayersPlaylistIsReadInTheCodePageItIsWrittenIn) {
  struct Case {
    const char* what;
    std::string name, bytes;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      // "Ä–" in Windows-1252 is C4 96, which is also UTF-8 for "Ė".
      {"legacy bytes that happen to be valid UTF-8", "C:\\Winamp\\winamp.m3u",
       "#EXTM3U\r\nC:\\\xC4\x96 Live.mp3\r\n", u"#EXTM3U\r\nC:\\\u00C4\u2013 Live.mp3\r\n"},
      {"legacy bytes", "C:\\Winamp\\winamp.m3u", "#EXTM3U\r\nC:\\Bj\xF6rk.mp3\r\n",
       u"#EXTM3U\r\nC:\\Bj\u00F6rk.mp3\r\n"},
      {"a byte-order mark means UTF-8", "C:\\Winamp\\winamp.m3u",
       "\xEF\xBB\xBF#EXTM3U\r\nC:\\\xC4\x96.mp3\r\n", u"#EXTM3U\r\nC:\\\u0116.mp3\r\n"},
      {"so does a .m3u8 name", "C:\\Winamp\\winamp.m3u8", "#EXTM3U\r\nC:\\\xC4\x96.mp3\r\n",
       u"#EXTM3U\r\nC:\\\u0116.mp3\r\n"},
  };
  for (const Case& c : cases) {
    // Three cases share one file name, so each must be read before the next replaces its contents.
    fs.memory.AddFile(c.name, c.bytes);
    EXPECT_EQ(ReadPlaylistText(c.name), Text(c.text)) << c.what;
  }
}

TEST_F(PlayerNamesTest, ThePlayersPlaylistImportsInItsCodePageAndByLongNames) {
  const std::string jp = Text(u"C:\\Music\\02 - \u65E5\u672C.mp3");
  const std::string lead = Text(u"C:\\Music\\\u00C4\u2013 Live.mp3");
  fs.Add(jp, "C:\\Music\\02_-~NE0.MP3");
  fs.memory.AddFile(lead, "");
  // The two "#" lines add no track. The alias must turn into jp, and the bytes C4 96 must be read
  // as "Ä–" to give lead; read as UTF-8 they would name a file that fs does not hold.
  const std::string bytes =
      "#EXTM3U\r\n#EXTINF:1,x\r\nC:\\Music\\02_-~NE0.MP3\r\nC:\\Music\\\xC4\x96 Live.mp3\r\n";
  fs.memory.AddFile("C:\\Winamp\\winamp.m3u", bytes);
  TrackList tracks;
  tracks.WriteHeader();
  const PlaylistReadResult read =
      AppendM3uEntries(tracks, false, "C:\\Winamp\\winamp.m3u", PlaylistWriter::kWinamp);
  EXPECT_EQ(read.missing, 0);
  ASSERT_EQ(tracks.FileCount(), 2);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), jp);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), lead);
}

// A player whose playlist file is already written; it answers nothing.
class SilentPlayer : public WinampTransport {
 public:
  // Nonzero, so the player counts as running.
  uintptr_t Find() override { return 1; }
  int32_t Query(uintptr_t, intptr_t, int32_t) override { return 0; }
  void Command(uintptr_t, int) override {}
  void CommandAndWait(uintptr_t, int) override {}
};

TEST_F(PlayerNamesTest, ThePanelShowsAndFindsAnEntryHandedOverByItsShortName) {
  const std::string jp = Text(u"C:\\Music\\02 - \u65E5\u672C.mp3");
  const std::string lead = Text(u"C:\\Music\\\u00C4\u2013 Live.mp3");
  fs.Add(jp, "C:\\Music\\02_-~NE0.MP3");
  fs.memory.AddFile(lead, "");
  fs.memory.AddFile("C:\\Winamp\\winamp.m3u",
                    "#EXTM3U\r\nC:\\Music\\02_-~NE0.MP3\r\nC:\\Music\\\xC4\x96 Live.mp3\r\n");
  TrackList tracks;
  tracks.WriteHeader();
  // This track puts jp in row 2 although it is entry 1 of the playlist, so mixing up the two
  // numbers would show. lead is in no row, yet its entry text must still come from the playlist.
  tracks.AppendTrack("C:\\Music\\other.mp3");
  tracks.AppendTrack(jp);
  SilentPlayer transport;
  WinampControl winamp(transport);
  // Untagged files: the entry's number and its file name, the long one.
  EXPECT_EQ(WinampEntryText(winamp, "C:\\Winamp\\winamp.exe", tracks, 1),
            Text(u"1. 02 - \u65E5\u672C.mp3"));
  EXPECT_EQ(WinampEntryText(winamp, "C:\\Winamp\\winamp.exe", tracks, 2),
            Text(u"2. \u00C4\u2013 Live.mp3"));
  // Position 1 (Winamp answers 0): the row that lists the file.
  EXPECT_EQ(WinampCurrentRow(winamp, "C:\\Winamp\\winamp.exe", tracks), 2);
}

}  // namespace
}  // namespace tarvolin
