#include "winamp/playlist_exchange.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvolin {
namespace {

struct ScanCase {
  const char* name;
  std::string playlist;
  std::string path;
  int expected;
};

TEST(WinampEntryNumber, FindsThePathsEntry) {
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
      {"bytes above 127 are kept", "C:\\Caf\xE9.mp3\r\n\xA0x.mp3\r\n", "\xA0x.mp3", 2},
  };
  for (const ScanCase& c : cases)
    EXPECT_EQ(WinampEntryNumber(c.playlist, c.path), c.expected) << c.name;
}

TEST(IsHeaderDoubleClick, CountsTheHeaderAndTheChromeAbove) {
  // Window at 100, grid 30 below the client top, header 20 high: rows begin
  // below 100 + 30 + 20 + 45 = 195.
  EXPECT_TRUE(IsHeaderDoubleClick(150, 100, 30, 20));
  EXPECT_TRUE(IsHeaderDoubleClick(195, 100, 30, 20));
  EXPECT_FALSE(IsHeaderDoubleClick(196, 100, 30, 20));
  EXPECT_FALSE(IsHeaderDoubleClick(400, 100, 30, 20));
  EXPECT_TRUE(IsHeaderDoubleClick(-50, 0, 0, 20));  // above the window
}

}  // namespace
}  // namespace tarvolin
