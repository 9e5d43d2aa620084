// The M3U playlist the program writes reads back, through the program's own
// reader, as the paths it was written from: written in the legacy code page
// only when it does, and otherwise refused with the path and the cause.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "playlists/m3u_text.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"
#include "tracklist/track_list.h"

namespace tarvolin {
namespace {

using Texts = std::vector<std::string>;

constexpr unsigned kCyrillic1251 = 1251;

Texts AsText(const std::vector<std::u16string>& paths) {
  Texts out;
  for (const std::u16string& path : paths) out.push_back(TextFromUtf16(path));
  return out;
}

Texts WithHeader(const Texts& paths) {
  Texts lines{kM3uHeader};
  lines.insert(lines.end(), paths.begin(), paths.end());
  return lines;
}

// The lines as they would be written without any check: each path in the
// code page's spelling.
std::string PlainBytes(const Texts& paths, unsigned code_page) {
  std::string bytes;
  AppendTextLine(bytes, kM3uHeader);
  for (const std::string& path : paths) AppendTextLine(bytes, TextToCodePage(path, code_page));
  return bytes;
}

// What the M3U import makes of the bytes as C:\lists\x.m3u, with every
// listed file present: the rows' paths, and how many entries it found
// missing.
struct Imported {
  Texts paths;
  int missing = 0;
};
Imported Import(const Texts& paths, const std::string& bytes) {
  MemoryFileSystem fs;
  for (const std::string& path : paths) fs.AddFile(path, "");
  fs.AddFile("C:\\lists\\x.m3u", bytes);
  ScopedFileSystem scoped(fs);
  TrackList tracks;
  const PlaylistReadResult result = AppendM3uEntries(tracks, false, "C:\\lists\\x.m3u");
  EXPECT_FALSE(result.refused);
  Imported out{{}, result.missing};
  for (int row = 1; row <= tracks.FileCount(); ++row) out.paths.push_back(tracks.Cell(1, row));
  return out;
}

TEST(M3uReadBack, WrittenInTheCodePageOnlyWhenTheReaderGivesBackEveryPath) {
  const struct {
    const char* name;
    unsigned code_page;
    std::vector<std::u16string> paths;
    // Empty for a playlist that is written; else the first path it cannot
    // hold, and why.
    std::u16string unwritable;
    UnwritableM3uCause cause;
  } cases[] = {
      {"no path", kWestern1252CodePage, {}, u"", {}},
      {"ASCII",
       kWestern1252CodePage,
       {u"C:\\Music\\01 Intro.mp3", u"\\\\server\\s\\x y.mp3"},
       u"",
       {}},
      {"1252 letters whose bytes are not UTF-8",
       kWestern1252CodePage,
       {u"C:\\Bj\u00F6rk - J\u00F3ga.mp3", u"C:\\Caf\u00E9 \u00C4rger.mp3"},
       u"",
       {}},
      // C4 96 is also the UTF-8 of U+0116.
      {"1252 letters whose bytes are valid UTF-8",
       kWestern1252CodePage,
       {u"C:\\1.mp3", u"C:\\\u00C4\u2013 Live.mp3", u"C:\\2.mp3"},
       u"C:\\\u00C4\u2013 Live.mp3",
       UnwritableM3uCause::kReadAsUtf8},
      // The reader decides on the whole file: a later line that is not
      // UTF-8 makes it read in the code page, the first line included.
      {"bytes that are UTF-8 beside bytes that are not",
       kWestern1252CodePage,
       {u"C:\\\u00C4\u2013 Live.mp3", u"C:\\Bj\u00F6rk.mp3"},
       u"",
       {}},
      {"Cyrillic in 1251",
       kCyrillic1251,
       {u"C:\\\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430.mp3"},
       u"",
       {}},
      // D0 B8 is also the UTF-8 of U+0438.
      {"Cyrillic in 1251 whose bytes are valid UTF-8",
       kCyrillic1251,
       {u"C:\\\u0420\u0451.mp3"},
       u"C:\\\u0420\u0451.mp3",
       UnwritableM3uCause::kReadAsUtf8},
      {"Cyrillic in 1252",
       kWestern1252CodePage,
       {u"C:\\1.mp3", u"C:\\\u041A\u0438\u043D\u043E.mp3"},
       u"C:\\\u041A\u0438\u043D\u043E.mp3",
       UnwritableM3uCause::kCodePage},
      // 1252 writes the accented letter whole, which names another file.
      {"a combining accent",
       kWestern1252CodePage,
       {u"C:\\Cafe\u0301.mp3"},
       u"C:\\Cafe\u0301.mp3",
       UnwritableM3uCause::kCodePage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Texts paths = AsText(c.paths);
    UnwritableM3uPath unwritable{"unchanged"};
    const std::optional<std::string> bytes = LegacyM3uBytes(paths, &unwritable, c.code_page);
    if (c.unwritable.empty()) {
      ASSERT_TRUE(bytes) << unwritable.path;
      EXPECT_EQ(unwritable.path, "unchanged");
      EXPECT_EQ(*bytes, PlainBytes(paths, c.code_page));
      EXPECT_EQ(PlaylistTextOf(*bytes, false, c.code_page), WithHeader(paths));
      // The import itself, where the system's legacy code page is this one:
      // every entry found.
      if (c.code_page == LegacyCodePage()) {
        const Imported imported = Import(paths, *bytes);
        EXPECT_EQ(imported.paths, paths);
        EXPECT_EQ(imported.missing, 0);
      }
      continue;
    }
    EXPECT_FALSE(bytes);
    EXPECT_EQ(unwritable.path, TextFromUtf16(c.unwritable));
    EXPECT_EQ(unwritable.cause, c.cause);
    // The lines as they stand would indeed read back as other names...
    const std::string plain = PlainBytes(paths, c.code_page);
    EXPECT_NE(PlaylistTextOf(plain, false, c.code_page), WithHeader(paths));
    if (c.code_page == LegacyCodePage()) {
      EXPECT_GT(Import(paths, plain).missing, 0);
    }
    // ...while the M3U8 form offered instead reads back whole.
    const std::string utf8 = TextToUtf8(PlainBytes(paths, kUtf8CodePage));
    EXPECT_EQ(PlaylistTextOf(utf8, true, c.code_page), WithHeader(paths));
  }
}

// The lines of bytes held in memory are those that the reader reads from a
// file: the byte-order mark, the name and the whole file decide.
TEST(PlaylistTextOf, ReadsBytesAsThePlaylistReaderReadsAFile) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string bytes;
    bool utf8_name;
    unsigned code_page;
    std::u16string second_line;
  } cases[] = {
      {"UTF-8 throughout", "#EXTM3U\r\nC:\\\xC4\x96.mp3\r\n", false, kWestern1252CodePage,
       u"C:\\\u0116.mp3"},
      {"not UTF-8: the code page", "#EXTM3U\r\nC:\\\xC4\x96\xF6.mp3\r\n", false,
       kWestern1252CodePage, u"C:\\\u00C4\u2013\u00F6.mp3"},
      {"not UTF-8, in 1251", "#EXTM3U\r\nC:\\\xCA\xE8\xED\xEE.mp3\r\n", false, kCyrillic1251,
       u"C:\\\u041A\u0438\u043D\u043E.mp3"},
      {"a UTF-8 name", "#EXTM3U\nC:\\\xC3\xB6.mp3", true, kWestern1252CodePage, u"C:\\\u00F6.mp3"},
      {"a byte-order mark", "\xEF\xBB\xBF#EXTM3U\r\nC:\\\xC3\xB6.mp3\r\n", false,
       kWestern1252CodePage, u"C:\\\u00F6.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Texts expected{"#EXTM3U", TextFromUtf16(c.second_line)};
    EXPECT_EQ(PlaylistTextOf(c.bytes, c.utf8_name, c.code_page), expected);
    MemoryFileSystem fs;
    fs.AddFile("C:\\x.m3u", c.bytes);
    auto file = fs.Open("C:\\x.m3u", OpenMode::kRead);
    PlaylistTextLines lines(*file, c.utf8_name, 3, c.code_page);
    Texts read;
    std::string line;
    while (lines.Next(line)) read.push_back(line);
    EXPECT_EQ(read, expected);
  }
}

}  // namespace
}  // namespace tarvolin
