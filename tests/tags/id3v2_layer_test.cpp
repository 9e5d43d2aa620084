// The byte layer on its own: numbers, extended headers, the frame walk and
// why it ends, format flags, and cuts between characters.
#include "tags/id3v2_layer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/support/mp3_fixture.h"

namespace tarvolin::id3v2 {
namespace {

using tarvolin::testing::Bytes;
using tarvolin::testing::Compressed;
using tarvolin::testing::Id3v2Frame;
using namespace std::string_literals;

// Sync-safe numbers carry seven bits per byte, so 00 00 02 01 is 2 * 128 + 1 = 257, and writing
// 257 must give the same four bytes back.
TEST(Id3v2Layer, Numbers) {
  EXPECT_EQ(SyncSafe(Bytes({0, 0, 2, 1})), 257u);
  EXPECT_EQ(SyncSafe(Bytes({0x7F, 0x7F, 0x7F, 0x7F})), kLargestSyncSafe);
  // A set top bit makes the strict reading fail with no value, while the lenient one adds the byte
  // as it stands, so 0x80 counts 128.
  EXPECT_EQ(SyncSafe(Bytes({0, 0, 0, 0x80})), std::nullopt);
  EXPECT_EQ(SyncSafeTakenWhole(Bytes({0, 0, 0, 0x80})), 128u);
  EXPECT_EQ(BigEndian(Bytes({1, 2, 3})), 0x010203u);
  EXPECT_EQ(SyncSafeBytes(257), Bytes({0, 0, 2, 1}));
  EXPECT_EQ(BigEndianBytes(0x0102, 3), Bytes({0, 1, 2}));
  // Just one zero goes after each FF: of the two zeros after the second FF the latter is data and
  // stays, and a last FF with nothing after it is kept.
  EXPECT_EQ(Resynchronised("\xFF\0\xE0\xFF\0\0\xFF"s), "\xFF\xE0\xFF\0\xFF"s);
}

TEST(Id3v2Layer, ExtendedHeaderLength) {
  struct Case {
    int version;
    std::string size;
    // Counts the size field itself: a 2.3 size of 10 makes 14 bytes, which fit a room of 14 but
    // not of 13.
    uint64_t room;
    std::optional<size_t> length;
  };
  // A 2.3 size leaves out its own four bytes, so 6 gives 10. A 2.4 size is sync-safe and covers
  // the whole header, so 00 00 01 00 gives 128. An empty length means refused: too small a size, a
  // top bit set in 2.4, version 2.2, or fewer than four size bytes.
  const Case cases[] = {
      {3, Bytes({0, 0, 0, 6}), 100, 10},    {3, Bytes({0, 0, 0, 10}), 14, 14},
      {3, Bytes({0, 0, 0, 10}), 13, {}},    {3, Bytes({0, 0, 0, 1}), 100, {}},
      {4, Bytes({0, 0, 0, 6}), 100, 6},     {4, Bytes({0, 0, 1, 0}), 200, 128},
      {4, Bytes({0, 0, 0, 0x86}), 200, {}}, {4, Bytes({0, 0, 0, 5}), 100, {}},
      {2, Bytes({0, 0, 0, 6}), 100, {}},    {3, Bytes({0, 0}), 100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendedHeaderLength(static_cast<uint8_t>(c.version), c.size, c.room), c.length)
        << c.version << " " << c.room;
  }
}

// Each walk over the bytes: the identifiers met and why it ended.
TEST(Id3v2Layer, WalkEnds) {
  // Each frame is a ten-byte header and two bytes of data, so the first seven bytes of b end
  // inside its header.
  const std::string a = Id3v2Frame(3, "TIT2", "\0a"s), b = Id3v2Frame(3, "TPE1", "\0b"s);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> ids;
    WalkEnd end;
  };
  // In "beyond" the second frame claims 50 bytes where two are left. It is still handed out, and
  // the walk ends after it.
  const Case cases[] = {
      {"to the end", a + b, {"TIT2", "TPE1"}, WalkEnd::kTagEnd},
      {"padding", a + std::string(20, '\0'), {"TIT2"}, WalkEnd::kPadding},
      {"no frame", a + "tPE1" + b.substr(4), {"TIT2"}, WalkEnd::kNotAFrame},
      {"cut header", a + b.substr(0, 7), {"TIT2"}, WalkEnd::kCutHeader},
      {"beyond",
       a + "TPE1" + BigEndianBytes(50, 4) + "\0\0\0b"s,
       {"TIT2", "TPE1"},
       WalkEnd::kBeyondTag},
      {"empty", "", {}, WalkEnd::kTagEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySource source(c.bytes);
    FrameWalker walker(source, kLayout23, 0, static_cast<int64_t>(c.bytes.size()));
    std::vector<std::string> ids;
    while (std::optional<FrameHeader> frame = walker.Next()) {
      ids.push_back(frame->id);
      // The stored size is cut to the bytes there are: in "beyond" the data starts at 22 of 24
      // bytes, so at most two may be reported.
      EXPECT_LE(frame->data_start + static_cast<int64_t>(frame->stored),
                static_cast<int64_t>(c.bytes.size()));
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(walker.End(), c.end);
    // A finished walk stays finished when asked again.
    EXPECT_FALSE(walker.Next());
  }
}

TEST(Id3v2Layer, FormatFlags) {
  const std::string text(3000, 'x');
  struct Case {
    const char* name;
    // The same bit differs by version: 0x40 is encryption in 2.3 but grouping in 2.4.
    const FrameLayout* layout;
    uint8_t flags;
    std::string stored;
    // Bounds the decoded bytes, not the stored ones: 250 gives the first 250 of the 3000 inflated.
    size_t limit;
    ContentStatus status;
    std::string data;
  };
  // Flags 0x43 in 2.4 are group (0x40), unsynchronised (0x02) and data length (0x01). The group
  // byte comes first, then the length, then FF 00 E0, which becomes the two bytes the length
  // announces.
  const Case cases[] = {
      {"plain", &kLayout23, 0, "abc", 2, ContentStatus::kReadable, "ab"},
      {"2.2 has no flags", &kLayout22, 0xFF, "abc", 10, ContentStatus::kReadable, "abc"},
      {"2.3 zlib", &kLayout23, 0x80,
       BigEndianBytes(3000, 4) + Compressed(text, Z_DEFAULT_COMPRESSION), 100000,
       ContentStatus::kReadable, text},
      {"2.3 zlib, limit", &kLayout23, 0x80,
       BigEndianBytes(3000, 4) + Compressed(text, Z_DEFAULT_COMPRESSION), 250,
       ContentStatus::kReadable, text.substr(0, 250)},
      // A size far beyond what the stream holds costs no buffer of that size.
      {"2.3 zlib, claims 4 GB", &kLayout23, 0x80,
       BigEndianBytes(0xFFFFFFFF, 4) + Compressed(text, Z_DEFAULT_COMPRESSION), SIZE_MAX,
       ContentStatus::kReadable, text},
      {"2.3 zlib cut", &kLayout23, 0x80,
       BigEndianBytes(3000, 4) + Compressed(text, Z_DEFAULT_COMPRESSION).substr(0, 8), 100000,
       ContentStatus::kUnreadable, ""},
      {"2.4 zlib with length", &kLayout24, 0x09,
       SyncSafeBytes(3000) + Compressed(text, Z_DEFAULT_COMPRESSION), 100000,
       ContentStatus::kReadable, text},
      {"2.4 group, length, unsynchronised", &kLayout24, 0x43,
       "\x01"s + SyncSafeBytes(2) + "\xFF\0\xE0"s, 10, ContentStatus::kReadable, "\xFF\xE0"},
      {"2.4 encrypted", &kLayout24, 0x04, "\x80secret", 10, ContentStatus::kEncrypted, ""},
      {"2.3 encrypted", &kLayout23, 0x40, "\x80secret", 10, ContentStatus::kEncrypted, ""},
      {"2.3 grouped", &kLayout23, 0x20, "\x05text", 10, ContentStatus::kReadable, "text"},
      {"2.4 length cut", &kLayout24, 0x01, "\0\0"s, 10, ContentStatus::kUnreadable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameContent content = DecodeFrameContent(*c.layout, c.flags, false, c.stored, c.limit);
    EXPECT_EQ(content.status, c.status);
    EXPECT_EQ(content.data, c.data);
  }
  // A 2.4 tag header's unsynchronisation covers a frame that does not say so.
  EXPECT_EQ(DecodeFrameContent(kLayout24, 0, true, "\xFF\0\xE0"s).data, "\xFF\xE0");
  // In 2.3 unsynchronisation covers the tag as a whole, so the frame decoder must leave these
  // bytes alone; dropping a zero here could remove real data.
  EXPECT_EQ(DecodeFrameContent(kLayout23, 0, true, "\xFF\0\xE0"s).data, "\xFF\0\xE0"s);
  // Only frames without such flags can be read in part.
  EXPECT_EQ(StoredBytesNeeded(kLayout24, 0, 1000, 250), 250u);
  // How many stored bytes yield 250 inflated ones can't be known beforehand, so a compressed frame
  // is needed whole.
  EXPECT_EQ(StoredBytesNeeded(kLayout24, 0x08, 1000, 250), 1000u);
  EXPECT_EQ(StoredBytesNeeded(kLayout23, 0x80, 1000, 250), 1000u);
  EXPECT_EQ(StoredBytesNeeded(kLayout23, 0, 100, 250), 100u);
}

TEST(Id3v2Layer, WithoutCutCharacter) {
  struct Case {
    uint8_t encoding;
    std::string bytes;
    std::string kept;
  };
  // A UTF-16 cut can leave half a unit, a high surrogate without its partner, or both: after "a",
  // D8 3D DE loses all three bytes, while D8 3D DE 00 is a full pair and stays. Latin-1 has no
  // character longer than a byte, so its E2 stays too.
  const Case cases[] = {
      {kUtf8, "a\xE2\x82", "a"},
      {kUtf8, "a\xE2\x82\xAC", "a\xE2\x82\xAC"},
      {kUtf8, "a\xF0\x9F\x8E", "a"},
      {kUtf8, "a\xC3", "a"},
      {kUtf8, "ab", "ab"},
      {kUtf16WithBom,
       "\xFF\xFE"
       "a\0\x3D\xD8"s,
       "\xFF\xFE"
       "a\0"s},
      {kUtf16WithBom,
       "\xFF\xFE"
       "a\0b"s,
       "\xFF\xFE"
       "a\0"s},
      {kUtf16WithBom, "\xFE\xFF\0a\xD8\x3D"s, "\xFE\xFF\0a"s},
      {kUtf16BigEndian, "\0a\xD8\x3D\xDE"s, "\0a"s},
      {kUtf16BigEndian, "\0a\xD8\x3D\xDE\0"s, "\0a\xD8\x3D\xDE\0"s},
      {kLatin1, "ab\xE2", "ab\xE2"},
  };
  for (const Case& c : cases) {
    // The cast prints the encoding as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(WithoutCutCharacter(c.bytes, c.encoding), c.kept) << int(c.encoding);
  }
}

}  // namespace
}  // namespace tarvolin::id3v2
