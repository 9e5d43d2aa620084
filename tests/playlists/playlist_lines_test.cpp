#include "playlists/playlist_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"

namespace tarvolin {
namespace {

using Texts = std::vector<std::string>;
using namespace std::string_literals;

constexpr char kPath[] = "C:\\list.m3u";

Texts ReadAll(FileSystem& fs, size_t chunk) {
  auto file = fs.Open(kPath, OpenMode::kRead);
  PlaylistLines lines(*file, chunk);
  Texts out;
  std::string line;
  while (lines.Next(line)) out.push_back(line);
  EXPECT_EQ(line, "");
  EXPECT_FALSE(lines.Next(line));  // the end stays the end
  return out;
}

TEST(PlaylistLines, SplitsAtLfAndCrLfDroppingLoneCrsAtAnyChunkSize) {
  struct Case {
    std::string bytes;
    Texts lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"\n\nx\n\n", {"", "", "x", ""}},
      {"a\rb\n", {"ab"}},          // a lone CR is dropped, not a line end
      {"a\r\r\nb\r", {"a", "b"}},  // CR CR LF: one dropped, one ends the line
      {"\r", {""}},
      {"#EXTM3U \n", {"#EXTM3U "}},  // blanks stay
      {"a\0b\n\0"s, {"a\0b"s, "\0"s}},
      {"  \n\t\n", {"  ", "\t"}},
  };
  for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, kPlaylistReadChunk}) {
    for (const Case& c : cases) {
      MemoryFileSystem fs;
      fs.AddFile(kPath, c.bytes);
      EXPECT_EQ(ReadAll(fs, chunk), c.lines)
          << "chunk " << chunk << ", bytes \"" << c.bytes << "\"";
    }
  }
}

TEST(PlaylistLines, ReadsALineOfTenMegabytesAcrossChunks) {
  std::string huge(10 * 1024 * 1024, 'x');
  huge[123456] = '\r';  // dropped, wherever it falls
  MemoryFileSystem fs;
  fs.AddFile(kPath, "first\r\n" + huge + "\r\nlast");
  Texts lines = ReadAll(fs, kPlaylistReadChunk);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], std::string(huge.size() - 1, 'x'));
  EXPECT_EQ(lines[2], "last");
}

TEST(PlaylistLines, BinaryBytesComeBackAsTheyStandWithoutCrs) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
  MemoryFileSystem fs;
  fs.AddFile(kPath, bytes);
  // What the lines must give: every byte but CR, an LF between lines.
  std::string expected;
  for (char c : bytes)
    if (c != '\r') expected.push_back(c);
  if (!expected.empty() && expected.back() == '\n') expected.pop_back();
  for (size_t chunk : {size_t{1}, size_t{7}, kPlaylistReadChunk}) {
    std::string joined;
    Texts lines = ReadAll(fs, chunk);
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    EXPECT_EQ(joined, expected) << "chunk " << chunk;
  }
}

TEST(PlaylistLines, ShortReadsAreNoEndAndAFailedReadReachesTheCaller) {
  MemoryFileSystem memory;
  memory.AddFile(kPath, "one\r\ntwo\r\nthree\r\n");
  {
    FaultyFileSystem fs(memory);
    fs.Inject({FaultOp::kShortRead, 0, 3, "", /*once=*/false});
    EXPECT_EQ(ReadAll(fs, 64), (Texts{"one", "two", "three"}));
  }
  FaultyFileSystem fs(memory);
  fs.Inject({FaultOp::kRead, /*skip=*/2});
  auto file = fs.Open(kPath, OpenMode::kRead);
  PlaylistLines lines(*file, 4);  // "one\r", "\ntwo", then the failing read
  std::string line;
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line, "one");
  EXPECT_THROW(lines.Next(line), IoError);
}

// The lines as the program's text: UTF-8 after a byte-order mark or under a
// UTF-8 name, else UTF-8 when the whole file is valid UTF-8, else the legacy
// code page (Windows-1252 here). Expected lines are given as UTF-16.
using WideLines = std::vector<std::u16string>;

Texts AsText(const WideLines& wide) {
  Texts out;
  for (const std::u16string& line : wide) out.push_back(TextFromUtf16(line));
  return out;
}

Texts ReadText(FileSystem& fs, bool utf8_name, size_t chunk) {
  auto file = fs.Open(kPath, OpenMode::kRead);
  PlaylistTextLines lines(*file, utf8_name, chunk);
  Texts out;
  std::string line;
  while (lines.Next(line)) out.push_back(line);
  EXPECT_EQ(line, "");
  EXPECT_FALSE(lines.Next(line));  // the end stays the end
  return out;
}

TEST(PlaylistTextLines, TheMarkTheNameOrTheWholeFileDecideTheEncoding) {
  const struct {
    const char* name;
    std::string bytes;
    bool utf8_name;
    WideLines lines;
  } cases[] = {
      {"a mark, then the header",
       "\xEF\xBB\xBF#EXTM3U\r\nBj\xC3\xB6rk.mp3\r\n",
       false,
       {u"#EXTM3U", u"Bj\u00F6rk.mp3"}},
      {"a mark makes invalid bytes replacement characters",
       "\xEF\xBB\xBF"
       "a\xF6\r\n",
       false,
       {u"a\uFFFD"}},
      {"a UTF-8 name does the same",
       "#EXTM3U\na\xF6\nB\xC3\xB6\n",
       true,
       {u"#EXTM3U", u"a\uFFFD", u"B\u00F6"}},
      {"valid UTF-8 throughout",
       "#EXTM3U\r\nBj\xC3\xB6rk\r\nJ\xC3\xB3ga\r\n",
       false,
       {u"#EXTM3U", u"Bj\u00F6rk", u"J\u00F3ga"}},
      {"legacy bytes",
       "#EXTM3U\r\nBj\xF6rk\r\n\x80 5\r\n",
       false,
       {u"#EXTM3U", u"Bj\u00F6rk", u"\u20AC 5"}},
      {"a late invalid line makes the valid ones before it legacy too",
       "#EXTM3U\nCaf\xC3\xA9\nplain\nBj\xF6rk",
       false,
       {u"#EXTM3U", u"Caf\u00C3\u00A9", u"plain", u"Bj\u00F6rk"}},
      {"ASCII lines before the first other one",
       "#EXTM3U\nplain\n\xC3\xA9\nend\n",
       false,
       {u"#EXTM3U", u"plain", u"\u00E9", u"end"}},
      {"the mark alone", "\xEF\xBB\xBF", false, {u""}},
      {"the mark and CR LF", "\xEF\xBB\xBF\r\n", false, {u""}},
      {"a mark later on is a character",
       "a\n\xEF\xBB\xBF"
       "b\n",
       false,
       {u"a", u"\uFEFFb"}},
      {"a mark on a later line only",
       "a\n\xEF\xBB\xBF\n\xF6\n",
       false,
       {u"a", u"\u00EF\u00BB\u00BF", u"\u00F6"}},
      {"CR LF and lone CRs in UTF-8",
       "\xD0\x9A\xD0\xB8\r\xD0\xBD\xD0\xBE\r\n",
       false,
       {u"\u041A\u0438\u043D\u043E"}},
      {"NULs stay", std::string("\xC3\xA9\0x\n", 5), false, {std::u16string(u"\u00E9\0x", 3)}},
      {"empty", "", false, {}},
  };
  for (size_t chunk : {size_t{1}, size_t{2}, size_t{5}, kPlaylistReadChunk}) {
    for (const auto& c : cases) {
      MemoryFileSystem fs;
      fs.AddFile(kPath, c.bytes);
      EXPECT_EQ(ReadText(fs, c.utf8_name, chunk), AsText(c.lines)) << c.name << ", chunk " << chunk;
    }
  }
}

TEST(PlaylistTextLines, ReadsTheFileOnceAndHandsOnAsciiLinesBeforeTheRestIsRead) {
  // 24 bytes, read 4 at a time: the sixth read brings "ee\r\n".
  const std::string bytes = "one\r\ntwo\r\nBj\xF6rk\r\nthree\r\n";
  MemoryFileSystem memory;
  memory.AddFile(kPath, bytes);
  {
    CountingFileSystem counting(memory);
    EXPECT_EQ(ReadText(counting, false, 4), AsText({u"one", u"two", u"Bj\u00F6rk", u"three"}));
    EXPECT_EQ(counting.opens, 1);
    EXPECT_EQ(counting.reads, 7) << "six reads and the one that finds the end";
  }
  FaultyFileSystem fs(memory);
  fs.Inject({FaultOp::kRead, /*skip=*/5});
  auto file = fs.Open(kPath, OpenMode::kRead);
  PlaylistTextLines lines(*file, false, 4);
  std::string line;
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line, "two");
  // The next line is read whole by the fifth read, but it is not ASCII: it
  // waits for the rest of the file, whose read fails. The line read before
  // the failure still comes (in the code page the bytes read so far point
  // to), then the error, then the end.
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line, TextFromUtf16(u"Bj\u00F6rk"));
  EXPECT_THROW(lines.Next(line), IoError);
  EXPECT_TRUE(fs.AllFired());
  EXPECT_FALSE(lines.Next(line));
}

}  // namespace
}  // namespace tarvolin
