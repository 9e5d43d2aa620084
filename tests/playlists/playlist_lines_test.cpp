#include "playlists/playlist_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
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

}  // namespace
}  // namespace tarvolin
