/*
 * Checks the helpers behind the playlist exchange without a running player: the raw bytes of a
 * playlist become program text, a path is looked up in that text to get its entry number, and a
 * pointer height is told apart as header or row. Lookup and decoding each run through a table of
 * cases. They are then chained over an in-memory file system, so that a playlist in the legacy
 * code page is read and searched in one go. Expected texts outside ASCII are written as UTF-16 and
 * converted, which keeps the cases free of the program's own text encoding.
 */
#include "winamp/playlist_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"

namespace tarvolin {
namespace {

// One lookup, where expected counts entries from 1 and 0 means that the path is not in the
// playlist.
struct ScanCase {
  const char* name;
  std::string playlist;
  std::string path;
  int expected;
};

TEST(WinampEntryNumber, FindsThePathsEntry) {
  // The header line is not an entry, so C:\4.mp3 stands on the fifth line and still has number 4.
  const std::string four = "#EXTM3U\r\nC:\\1.mp3\r\nC:\\2.mp3\r\nC:\\3.mp3\r\nC:\\4.mp3\r\n";
  const ScanCase cases[] = {
      {"fourth entry", four, "C:\\4.mp3", 4},
      {"first entry", four, "C:\\1.mp3", 1},
      {"absent", four, "C:\\5.mp3", 0},
      {"other letter case is another file", four, "c:\\4.MP3", 0},
      {"first of several occurrences", "C:\\a.mp3\r\nC:\\b.mp3\r\nC:\\a.mp3\r\n", "C:\\a.mp3", 1},
      {"comment lines do not count",
       "#EXTM3U\r\n#EXTINF:12,A - B\r\nC:\\1.mp3\r\n#EXTINF:5,C\r\nC:\\2.mp3\r\n", "C:\\2.mp3", 2},
      {"blank lines and leading blanks passed over", "\r\n\r\n  C:\\1.mp3\r\n\t\r\n \tC:\\2.mp3",
       "C:\\2.mp3", 2},
      {"last line without an end", "C:\\1.mp3\r\nC:\\2.mp3", "C:\\2.mp3", 2},
      {"bare line feeds", "#EXTM3U\nC:\\1.mp3\nC:\\2.mp3\n", "C:\\2.mp3", 2},
      {"trailing blank is part of the line", "C:\\1.mp3 \r\n", "C:\\1.mp3", 0},
      {"a path matching a comment line is no entry", "#x\r\n", "#x", 0},
      {"empty playlist", "", "C:\\1.mp3", 0},
      {"path with leading blank never matches", "C:\\1.mp3\r\n", " C:\\1.mp3", 0},
      {"letters beyond ASCII are kept", TextFromUtf16(u"C:\\Caf\u00E9.mp3\r\n\u00A0x.mp3\r\n"),
       TextFromUtf16(u"\u00A0x.mp3"), 2},
  };
  for (const ScanCase& c : cases)
    EXPECT_EQ(WinampEntryNumber(c.playlist, c.path), c.expected) << c.name;
}

// Winamp's playlist file as the program's text: UTF-8 after a byte-order
// mark or under a ".m3u8" name, else UTF-8 when the whole file is valid
// UTF-8, else the legacy code page (Windows-1252 here).
TEST(PlaylistBytesToText, ReadsUtf8OrTheLegacyCodePageByTheWholeFile) {
  // utf8_name stands for a ".m3u8" name, which rules out the legacy code page. Some literals below
  // are split before an a or b because a hex escape would take that letter as a further digit.
  const struct {
    const char* name;
    std::string bytes;
    bool utf8_name;
    std::u16string text;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF#EXTM3U\r\nBj\xC3\xB6rk.mp3\r\n", false,
       u"#EXTM3U\r\nBj\u00F6rk.mp3\r\n"},
      {"valid UTF-8", "#EXTM3U\r\nBj\xC3\xB6rk.mp3\r\n", false, u"#EXTM3U\r\nBj\u00F6rk.mp3\r\n"},
      {"legacy bytes", "#EXTM3U\r\nBj\xF6rk.mp3\r\n", false, u"#EXTM3U\r\nBj\u00F6rk.mp3\r\n"},
      {"one invalid sequence makes all of it legacy", "Caf\xC3\xA9\r\n\x80 Bj\xF6rk\r\n", false,
       u"Caf\u00C3\u00A9\r\n\u20AC Bj\u00F6rk\r\n"},
      {"a .m3u8 name is UTF-8 even when invalid", "a\xF6\r\nB\xC3\xB6\r\n", true,
       u"a\uFFFD\r\nB\u00F6\r\n"},
      {"a mark with invalid bytes",
       "\xEF\xBB\xBF"
       "a\xF6",
       false, u"a\uFFFD"},
      {"the mark alone", "\xEF\xBB\xBF", false, u""},
      {"a mark later on is text",
       "a\r\n\xEF\xBB\xBF"
       "b",
       false, u"a\r\n\uFEFFb"},
      {"ASCII", "#EXTM3U\r\nC:\\1.mp3\r\n", false, u"#EXTM3U\r\nC:\\1.mp3\r\n"},
      {"empty", "", false, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaylistBytesToText(c.bytes, c.utf8_name), TextFromUtf16(c.text)) << c.name;
}

TEST(ReadPlaylistText, TheNameAndTheBytesDecideTheEncoding) {
  MemoryFileSystem fs;
  ScopedFileSystem scope(fs);
  // F6 followed by "r" is not valid UTF-8, so the same bytes tell the two readings apart: the
  // legacy code page gives U+00F6, forced UTF-8 gives U+FFFD.
  const std::string bytes = "#EXTM3U\r\nC:\\Bj\xF6rk.mp3\r\n";
  fs.AddFile("C:\\Winamp\\winamp.m3u", bytes);
  // The upper-case extension shows that the name is matched without regard to letter case.
  fs.AddFile("C:\\Winamp\\list.M3U8", bytes);
  EXPECT_EQ(ReadPlaylistText("C:\\Winamp\\winamp.m3u"),
            TextFromUtf16(u"#EXTM3U\r\nC:\\Bj\u00F6rk.mp3\r\n"));
  EXPECT_EQ(ReadPlaylistText("C:\\Winamp\\list.M3U8"),
            TextFromUtf16(u"#EXTM3U\r\nC:\\Bj\uFFFDrk.mp3\r\n"));
  // A file that does not exist reads as empty text.
  EXPECT_EQ(ReadPlaylistText("C:\\Winamp\\none.m3u"), "");
  // The entry found is the program's text of the path.
  EXPECT_EQ(WinampEntryNumber(ReadPlaylistText("C:\\Winamp\\winamp.m3u"),
                              TextFromUtf16(u"C:\\Bj\u00F6rk.mp3")),
            1);
}

TEST(IsHeaderDoubleClick, CountsTheHeaderAndTheChromeAbove) {
  // Window at 100, grid 30 below the client top, header 20 high: rows begin
  // below 100 + 30 + 20 + 45 = 195.
  EXPECT_TRUE(IsHeaderDoubleClick(150, 100, 30, 20));
  // The limit itself still belongs to the header; 196 is the first height that counts as a row.
  EXPECT_TRUE(IsHeaderDoubleClick(195, 100, 30, 20));
  EXPECT_FALSE(IsHeaderDoubleClick(196, 100, 30, 20));
  EXPECT_FALSE(IsHeaderDoubleClick(400, 100, 30, 20));
  EXPECT_TRUE(IsHeaderDoubleClick(-50, 0, 0, 20));  // above the window
}

}  // namespace
}  // namespace tarvolin
