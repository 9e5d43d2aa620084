#include "tags/id3v2.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2_layer.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using namespace std::string_literals;

using testing::BigEndian;
using testing::Bytes;
using testing::Id3v2Frame;
using testing::Id3v2FrameWithSize;
using testing::Id3v2Header;
using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::ScopedTagCodePage;
using testing::SyncSafe;
using testing::TextIsUtf8;

const char kSong[] = "C:\\Music\\song.mp3";

// A text as the program holds it: its UTF-8 bytes where the program's text
// is UTF-8, else its bytes in the legacy active code page (Windows-1252 in
// the tests' prefix), which has "?" for each character it lacks.
std::string Expected(std::u8string_view utf8, std::string_view legacy) {
  return TextIsUtf8() ? std::string(utf8.begin(), utf8.end()) : std::string(legacy);
}

// Stands for the audio after a tag; its first byte is no capital letter.
std::string Audio(size_t n) { return std::string(n, '\xFF'); }

class Id3v2Read : public ::testing::Test {
 protected:
  bool Read(const std::string& file) {
    files_.AddFile(kSong, file);
    return tag_.ReadId3v2Tag(kSong);
  }

  void ExpectNoTexts() {
    for (const std::string* text :
         {&tag_.Title, &tag_.Artist, &tag_.Album, &tag_.Year, &tag_.Genre, &tag_.Comment,
          &tag_.Composer, &tag_.Encoder, &tag_.Rights, &tag_.Language, &tag_.Link}) {
      EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(tag_.Track, 0);
  }

  void ExpectReset() {
    EXPECT_FALSE(tag_.Present);
    EXPECT_EQ(tag_.Version, 0);
    EXPECT_EQ(tag_.TagSize, 0);
    ExpectNoTexts();
  }

  // A 2.3 tag that fills every field.
  static std::string FullTag() {
    return Id3v2Tag(3,
                    Id3v2TextFrame(3, "TIT2", "Title") + Id3v2TextFrame(3, "TPE1", "Artist") +
                        Id3v2TextFrame(3, "TALB", "Album") + Id3v2TextFrame(3, "TRCK", "3") +
                        Id3v2TextFrame(3, "TYER", "1999") + Id3v2TextFrame(3, "TCON", "Rock") +
                        Id3v2Frame(3, "COMM", std::string("\0eng\0Comment", 12)) +
                        Id3v2TextFrame(3, "TCOM", "Composer") +
                        Id3v2TextFrame(3, "TENC", "Encoder") + Id3v2TextFrame(3, "TCOP", "Rights") +
                        Id3v2TextFrame(3, "TLAN", "eng") +
                        Id3v2Frame(3, "WXXX", std::string("\0\0http://a.example/", 19)),
                    100) +
           Audio(500);
  }

  MemoryFileSystem files_;
  ScopedFileSystem scope_{files_};
  TID3v2 tag_;
};

TEST(Id3v2Object, StartsReset) {
  TID3v2 tag;
  EXPECT_FALSE(tag.Present);
  EXPECT_EQ(tag.Version, 0);
  EXPECT_EQ(tag.TagSize, 0);
  EXPECT_EQ(tag.Track, 0);
  EXPECT_EQ(tag.Title, "");
  EXPECT_EQ(tag.Link, "");
}

TEST(Id3v2Object, FrameTableHoldsBothVersionsIdentifiers) {
  EXPECT_STREQ(FrameTable[kTitleSlot].id, "TIT2");
  EXPECT_STREQ(FrameTable[kTitleSlot].id_v22, "TT2");
  EXPECT_STREQ(FrameTable[kRecordingTimeSlot].id, "TDRC");
  EXPECT_STREQ(FrameTable[kRecordingTimeSlot].id_v22, "TOR");
  EXPECT_STREQ(FrameTable[kOriginalAlbumSlot].id, "TOAL");
  EXPECT_STREQ(FrameTable[kOriginalAlbumSlot].id_v22, "TOT");
}

TEST_F(Id3v2Read, EveryFieldFromItsFrame) {
  ASSERT_TRUE(Read(FullTag()));
  EXPECT_TRUE(tag_.Present);
  EXPECT_EQ(tag_.Version, 3);
  EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(FullTag().size() - 500));
  EXPECT_EQ(tag_.Title, "Title");
  EXPECT_EQ(tag_.Artist, "Artist");
  EXPECT_EQ(tag_.Album, "Album");
  EXPECT_EQ(tag_.Track, 3);
  EXPECT_EQ(tag_.Year, "1999");
  EXPECT_EQ(tag_.Genre, "Rock");
  EXPECT_EQ(tag_.Comment, "Comment");
  EXPECT_EQ(tag_.Composer, "Composer");
  EXPECT_EQ(tag_.Encoder, "Encoder");
  EXPECT_EQ(tag_.Rights, "Rights");
  EXPECT_EQ(tag_.Language, "eng");
  EXPECT_EQ(tag_.Link, "http://a.example/");
}

TEST_F(Id3v2Read, Version22UsesThreeLetterFrames) {
  std::string frames = Id3v2TextFrame(2, "TT2", "Title") + Id3v2TextFrame(2, "TP1", "Artist") +
                       Id3v2TextFrame(2, "TAL", "Album") + Id3v2TextFrame(2, "TRK", "4/9") +
                       Id3v2TextFrame(2, "TYE", "2001") + Id3v2TextFrame(2, "TCO", "(8)Jazz") +
                       Id3v2Frame(2, "COM", std::string("\0eng\0Comment", 12)) +
                       Id3v2TextFrame(2, "TCM", "Composer") + Id3v2TextFrame(2, "TEN", "Encoder") +
                       Id3v2TextFrame(2, "TCR", "Rights") + Id3v2TextFrame(2, "TLA", "deu") +
                       Id3v2Frame(2, "WXX", std::string("\0d\0http://b.example/", 20));
  ASSERT_TRUE(Read(Id3v2Tag(2, frames, 20) + Audio(100)));
  EXPECT_EQ(tag_.Version, 2);
  EXPECT_EQ(tag_.Title, "Title");
  EXPECT_EQ(tag_.Artist, "Artist");
  EXPECT_EQ(tag_.Album, "Album");
  EXPECT_EQ(tag_.Track, 4);
  EXPECT_EQ(tag_.Year, "2001");
  EXPECT_EQ(tag_.Genre, "Jazz");
  EXPECT_EQ(tag_.Comment, "Comment");
  EXPECT_EQ(tag_.Composer, "Composer");
  EXPECT_EQ(tag_.Encoder, "Encoder");
  EXPECT_EQ(tag_.Rights, "Rights");
  EXPECT_EQ(tag_.Language, "deu");
  EXPECT_EQ(tag_.Link, "http://b.example/");
}

TEST_F(Id3v2Read, EachVersionKnowsOnlyItsOwnIdentifiers) {
  // A 2.3 identifier means nothing in 2.2 and the other way round.
  ASSERT_TRUE(
      Read(Id3v2Tag(3, Id3v2TextFrame(3, "TT2 ", "x") + Id3v2TextFrame(3, "TPE1", "Artist"))));
  EXPECT_EQ(tag_.Title, "");
  EXPECT_EQ(tag_.Artist, "Artist");
  ASSERT_TRUE(
      Read(Id3v2Tag(2, Id3v2TextFrame(2, "TIT", "x") + Id3v2TextFrame(2, "TP1", "Artist"))));
  EXPECT_EQ(tag_.Title, "");
  EXPECT_EQ(tag_.Artist, "Artist");
}

TEST_F(Id3v2Read, MissingOrShortFileGivesFalseAndAResetObject) {
  ASSERT_TRUE(Read(FullTag()));
  EXPECT_FALSE(tag_.ReadId3v2Tag("C:\\Music\\none.mp3"));
  ExpectReset();

  for (const std::string& file :
       {std::string(), std::string("ID3"), std::string("ID3\x03\0\0\0\0\0", 9)}) {
    ASSERT_TRUE(Read(FullTag()));
    EXPECT_FALSE(Read(file)) << file.size() << " bytes";
    ExpectReset();
  }
}

TEST_F(Id3v2Read, FileWithoutTagGivesTrue) {
  for (const std::string& file : {Audio(2000), std::string("id3\x03\0\0\0\0\0\0", 10),
                                  std::string("TAG") + Audio(200), std::string("ID") + Audio(20)}) {
    ASSERT_TRUE(Read(FullTag()));
    EXPECT_TRUE(Read(file));
    ExpectReset();
  }
}

TEST_F(Id3v2Read, ResetFieldsClearsAnEarlierRead) {
  ASSERT_TRUE(Read(FullTag()));
  tag_.ResetFields();
  ExpectReset();
}

TEST_F(Id3v2Read, TagSizeRule) {
  struct Case {
    uint8_t flags;
    std::string size_bytes;
    size_t file_size;
    int32_t tag_size;
  };
  const Case cases[] = {
      {0x10, Bytes({0, 0, 1, 0}), 148, 148},  // footer flag adds 10
      {0x00, Bytes({0, 0, 1, 0}), 148, 138},
      {0x00, Bytes({0, 0, 2, 1}), 300, 267},     // 257 + 10
      {0x00, Bytes({0, 0, 1, 0x48}), 100, 0},    // 200 claimed, 100 there
      {0x00, Bytes({0, 0, 0, 90}), 100, 100},    // exactly the file's size
      {0x10, Bytes({0, 0, 0, 81}), 100, 0},      // one byte too many with the footer
      {0x00, Bytes({0, 0, 0, 0x80}), 200, 138},  // bytes taken whole, top bit included
      {0x00, Bytes({0x7F, 0x7F, 0x7F, 0x7F}), 5000, 0},
      // Larger than one read: the file's size must be asked.
      {0x00, Bytes({1, 0, 0, 0}), (1u << 21) + 10, (1 << 21) + 10},
      {0x00, Bytes({1, 0, 0, 0}), (1u << 21) + 9, 0},
  };
  for (const Case& c : cases) {
    std::string file = Id3v2Header(3, c.flags, c.size_bytes);
    file.resize(c.file_size, '\0');
    ASSERT_TRUE(Read(file));
    EXPECT_TRUE(tag_.Present);
    EXPECT_EQ(tag_.TagSize, c.tag_size) << "file of " << c.file_size << " bytes";
  }
}

TEST_F(Id3v2Read, TagLargerThanFileReadsNoFrames) {
  // The frames lie inside the file, but the header claims more than it holds.
  std::string frames = Id3v2TextFrame(3, "TIT2", "Song") + Id3v2TextFrame(3, "TRCK", "7");
  std::string file = Id3v2Tag(3, frames, 5000);
  file.resize(10 + frames.size() + 100);
  ASSERT_TRUE(Read(file));
  EXPECT_TRUE(tag_.Present);
  EXPECT_EQ(tag_.Version, 3);
  EXPECT_EQ(tag_.TagSize, 0);
  ExpectNoTexts();
}

TEST_F(Id3v2Read, UnknownVersionLeavesTextsEmpty) {
  for (int version : {0, 1, 5, 255}) {
    std::string frames = Id3v2TextFrame(3, "TIT2", "Song") + Id3v2TextFrame(3, "TRCK", "7");
    ASSERT_TRUE(Read(Id3v2Tag(version, frames) + Audio(10)));
    EXPECT_TRUE(tag_.Present);
    EXPECT_EQ(tag_.Version, version);
    EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(10 + frames.size()));
    ExpectNoTexts();
  }
}

TEST_F(Id3v2Read, SecondChoices) {
  struct Case {
    std::string frames;
    std::string title, artist, album, year;
  };
  const Case cases[] = {
      {Id3v2TextFrame(3, "TIT1", "Group") + Id3v2TextFrame(3, "TOPE", "Orig") +
           Id3v2TextFrame(3, "TOAL", "OrigAlbum") + Id3v2TextFrame(3, "TDRC", "2004-05-06T10:00"),
       "Group", "Orig", "OrigAlbum", "2004"},
      // The first choice wins, wherever it stands.
      {Id3v2TextFrame(3, "TIT1", "Group") + Id3v2TextFrame(3, "TIT2", "Title") +
           Id3v2TextFrame(3, "TDRC", "2004-05-06") + Id3v2TextFrame(3, "TYER", "1999") +
           Id3v2TextFrame(3, "TOPE", "Orig") + Id3v2TextFrame(3, "TPE1", "Artist") +
           Id3v2TextFrame(3, "TALB", "Album") + Id3v2TextFrame(3, "TOAL", "OrigAlbum"),
       "Title", "Artist", "Album", "1999"},
      // A first choice of blanks counts as empty.
      {Id3v2TextFrame(3, "TIT2", "  ") + Id3v2TextFrame(3, "TIT1", "Group") +
           Id3v2TextFrame(3, "TYER", " ") + Id3v2TextFrame(3, "TDRC", " 12"),
       "Group", "", "", "12"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(Id3v2Tag(4, c.frames)));
    EXPECT_EQ(tag_.Title, c.title);
    EXPECT_EQ(tag_.Artist, c.artist);
    EXPECT_EQ(tag_.Album, c.album);
    EXPECT_EQ(tag_.Year, c.year);
  }
  // 2.2: TT1, TOA, TOT and TOR.
  ASSERT_TRUE(Read(
      Id3v2Tag(2, Id3v2TextFrame(2, "TT1", "Group") + Id3v2TextFrame(2, "TOA", "Orig") +
                      Id3v2TextFrame(2, "TOT", "OrigAlbum") + Id3v2TextFrame(2, "TOR", "1987"))));
  EXPECT_EQ(tag_.Title, "Group");
  EXPECT_EQ(tag_.Artist, "Orig");
  EXPECT_EQ(tag_.Album, "OrigAlbum");
  EXPECT_EQ(tag_.Year, "1987");
}

// Numeric references to the genre table show as names: a number alone (as
// 2.4 stores it), references in brackets, "(RX)" and "(CR)"; a text after
// the references refines them and is shown instead; several names, and
// several values, are joined by " / ".
TEST_F(Id3v2Read, Genre) {
  struct Case {
    int version;
    std::string text;
    std::string genre;
  };
  const Case cases[] = {
      {3, "(17)", "Rock"},
      {3, "(17)Rock", "Rock"},
      {3, "17", "Rock"},
      {4, "17", "Rock"},
      {4, "0", "Blues"},
      {4, "147", "Synthpop"},
      {3, "(17)(18)Rock", "Rock"},
      {3, "(17)(18)", "Rock / Techno"},
      {3, "  (17)Rock  ", "Rock"},
      {3, "(17) Rock", "Rock"},
      {3, "(RX)", "Remix"},
      {3, "(CR)", "Cover"},
      {3, "(CR)(17)", "Cover / Rock"},
      {3, "(RX)Dub mix", "Dub mix"},
      {3, "((Live) set", "(Live) set"},  // "((" escapes a bracket
      {3, "Rock (Live)", "Rock (Live)"},
      {3, "(Live) Rock", "(Live) Rock"},  // not a reference
      {3, "(200)", ""},                   // a reference the table lacks
      {3, "(200)Rock", "Rock"},
      {4, "200", "200"},  // a number alone that the table lacks stays
      {4, "1234", "1234"},
      {3, "(17", "(17"},
      {3, "Pop", "Pop"},
      {4, std::string("17\0Pop", 6), "Rock / Pop"},
      {4, std::string("17\0(17)\0Rock", 13), "Rock"},  // the same name once
      {4, std::string("Pop\0\0Jazz\0", 11), "Pop / Jazz"},
      {2, "(8)", "Jazz"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(
        Id3v2Tag(c.version, Id3v2TextFrame(c.version, c.version == 2 ? "TCO" : "TCON", c.text))));
    EXPECT_EQ(tag_.Genre, c.genre) << c.text;
  }
}

TEST_F(Id3v2Read, Track) {
  // The number, and the total after the "/".
  const std::tuple<std::string, int32_t, int32_t> cases[] = {
      {"5/12", 5, 12},
      {"07", 7, 0},
      {"A5", 0, 0},
      {"5a", 0, 0},
      {"", 0, 0},
      {" 9 ", 9, 0},
      {"-3", -3, 0},
      {"+4", 4, 0},
      {"/12", 0, 12},
      {"5 /12", 0, 12},
      {"3/ 12 ", 3, 12},
      {"03/012", 3, 12},
      {"3/", 3, 0},
      {"3/x", 3, 0},
      {"3/-2", 3, 0},
      {"1/2/3", 1, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483648", -2147483647 - 1, 0},
      {"2147483648", 0, 0},
      {"99999999999999999999", 0, 0},
      {"-", 0, 0},
      {"0x10", 0, 0},
  };
  for (const auto& [text, track, total] : cases) {
    ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2TextFrame(3, "TRCK", text))));
    EXPECT_EQ(tag_.Track, track) << text;
    EXPECT_EQ(tag_.TrackTotal, total) << text;
  }
  ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "No track"))));
  EXPECT_EQ(tag_.Track, 0);
  EXPECT_EQ(tag_.TrackTotal, 0);
  // A later read of a file without one forgets the total.
  ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2TextFrame(3, "TRCK", "3/12"))));
  ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "No track"))));
  EXPECT_EQ(tag_.TrackTotal, 0);
}

TEST_F(Id3v2Read, CommentAndLink) {
  const std::pair<std::string, std::string> comments[] = {
      {std::string("\0eng\0Nice", 9), "Nice"},  // empty description
      // A described comment is no comment of the song's.
      {std::string("\0engShort\0Long text", 19), ""},
      {std::string("\0eng\0  padded \r\n", 17), "padded"},
      // No end mark: the kept data's NUL padding ends the description.
      {std::string("\0engNice", 8), ""},
      // A full 250 bytes without a NUL: a description that goes on beyond
      // them, as the whole frame has it, so no comment of the song's.
      {std::string("\0eng", 4) + std::string(246, 'x'), ""},
      {std::string("\0en", 3), ""},
  };
  for (const auto& [data, comment] : comments) {
    ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "COMM", data))));
    EXPECT_EQ(tag_.Comment, comment);
  }
  const std::pair<std::string, std::string> links[] = {
      {std::string("\0desc\0http://x.example/", 23), "http://x.example/"},
      {std::string("\0\0 http://x.example/ ", 21), "http://x.example/"},
      {std::string("\0http://x.example/", 18), ""},  // the address taken as description
      {std::string(1, '\0') + std::string(249, 'u'), std::string(249, 'u')},
  };
  for (const auto& [data, link] : links) {
    ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "WXXX", data))));
    EXPECT_EQ(tag_.Link, link);
  }
}

// The comment is the first comment frame with an empty description, in any
// language; described ones (a player's loudness note) are never taken for
// it, before or after it.
TEST_F(Id3v2Read, TheCommentIsTheFirstWithoutDescription) {
  const auto comment = [](std::string_view language, std::string_view description,
                          std::string_view text) {
    return Id3v2Frame(
        3, "COMM",
        "\0"s + std::string(language) + std::string(description) + "\0"s + std::string(text));
  };
  // "Kommentar" in Cyrillic, in UTF-16 with an empty description that has
  // its own byte-order mark.
  const std::string russian =
      Id3v2Frame(3, "COMM", "\x01rus\xFF\xFE\0\0\xFF\xFE\x1A\x04\x3E\x04\x3C\x04"s);
  const std::string norm = comment("eng", "iTunNORM", " 000001 000002");
  struct Case {
    const char* name;
    std::string frames;
    std::string comment;
  };
  const Case cases[] = {
      {"plain, then described", russian + norm, Expected(u8"\u041a\u043e\u043c", "???")},
      {"described, then plain", norm + comment("deu", "", "Alt"), "Alt"},
      {"two plain ones", comment("deu", "", "Alt") + norm + comment("eng", "", "New"), "Alt"},
      {"an empty plain one first", comment("eng", "", "") + comment("deu", "", "Alt"), ""},
      {"only described ones", norm + comment("eng", "Note", "Text"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(Id3v2Tag(3, c.frames)));
    EXPECT_EQ(tag_.Comment, c.comment);
  }
}

TEST_F(Id3v2Read, LaterFrameReplacesEarlier) {
  ASSERT_TRUE(
      Read(Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "First") + Id3v2TextFrame(3, "TPE1", "Artist") +
                           Id3v2TextFrame(3, "TIT2", "Second"))));
  EXPECT_EQ(tag_.Title, "Second");
  EXPECT_EQ(tag_.Artist, "Artist");
  // Even by an empty one.
  ASSERT_TRUE(
      Read(Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "First") + Id3v2TextFrame(3, "TIT2", ""))));
  EXPECT_EQ(tag_.Title, "");
}

TEST_F(Id3v2Read, OnlyTheFirst250BytesOfAFrameCount) {
  std::string text = std::string(200, 'a') + std::string(99, 'b');  // 300 bytes with encoding
  ASSERT_TRUE(
      Read(Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", text) + Id3v2TextFrame(3, "TPE1", "Next"))));
  EXPECT_EQ(tag_.Title, std::string(200, 'a') + std::string(49, 'b'));
  EXPECT_EQ(tag_.Artist, "Next");
}

// 2.3's extended header gives the size of what follows its size bytes (6,
// or 10 with a CRC); 2.4's its whole length, sync-safe. One that does not
// fit gives no frames. In 2.2 the flag marks a compressed tag, which has no
// frames that can be read.
TEST_F(Id3v2Read, ExtendedHeadersAreSkipped) {
  struct Case {
    const char* name;
    int version;
    std::string extended;
    std::string title;
  };
  const Case cases[] = {
      {"2.3", 3, Bytes({0, 0, 0, 6, 0, 0, 0, 0, 0, 0}), "Song"},
      {"2.3 with a CRC", 3, Bytes({0, 0, 0, 10, 0x80, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}),
       "Song"},
      {"2.4", 4, Bytes({0, 0, 0, 6, 1, 0}), "Song"},
      {"2.4 with restrictions", 4, Bytes({0, 0, 0, 7, 1, 0x10, 0x55}), "Song"},
      {"2.4 size over 127", 4, Bytes({0, 0, 1, 2}) + std::string(130 - 4, '\0'), "Song"},
      {"2.3 larger than the tag", 3, Bytes({0, 0, 1, 0}), ""},
      {"2.4 not sync-safe", 4, Bytes({0, 0, 0, 0x86, 1, 0}), ""},
      {"2.4 shorter than its fields", 4, Bytes({0, 0, 0, 4}), ""},
      {"2.2 compressed", 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string title = c.version == 2 ? Id3v2TextFrame(2, "TT2", "Song")
                                             : Id3v2TextFrame(c.version, "TIT2", "Song");
    const std::string file = Id3v2Tag(c.version, c.extended + title, 20, 0x40);
    ASSERT_TRUE(Read(file + Audio(30)));
    EXPECT_TRUE(tag_.Present);
    EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(file.size()));
    EXPECT_EQ(tag_.Title, c.title);
  }
}

TEST_F(Id3v2Read, WalkReachesFramesItShould) {
  std::string title = Id3v2TextFrame(3, "TIT2", "Song");
  std::string artist = Id3v2TextFrame(3, "TPE1", "Band");
  std::string big = Id3v2Frame(3, "PRIV", std::string(5000, 'p'));

  // After a large frame that is skipped.
  ASSERT_TRUE(Read(Id3v2Tag(3, big + title, 50) + Audio(100)));
  EXPECT_EQ(tag_.Title, "Song");

  // The last frame ends exactly where the tag does.
  ASSERT_TRUE(Read(Id3v2Tag(3, big + title) + Audio(100)));
  EXPECT_EQ(tag_.Title, "Song");

  // Frames lie inside the tag: one that starts on the tag's last byte is
  // not read.
  std::string file = Id3v2Header(3, 0, SyncSafe(title.size() + 1)) + title + artist + Audio(10);
  ASSERT_TRUE(Read(file));
  EXPECT_EQ(tag_.Title, "Song");
  EXPECT_EQ(tag_.Artist, "");
}

TEST_F(Id3v2Read, WalkStopsWhereItShould) {
  std::string title = Id3v2TextFrame(3, "TIT2", "Song");
  std::string artist = Id3v2TextFrame(3, "TPE1", "Band");
  const std::string files[] = {
      // Padding ends the walk, whatever follows it inside the tag.
      Id3v2Tag(3, title + std::string(20, '\0') + artist, 30),
      // So does any header not starting with a capital letter.
      Id3v2Tag(3, title + Id3v2TextFrame(3, "tPE1", "x") + artist),
      Id3v2Tag(3, title + Id3v2TextFrame(3, "1PE1", "x") + artist),
      // A frame right after the tag is not read.
      Id3v2Tag(3, title) + artist,
      // A frame longer than the rest of the tag keeps the data inside the
      // tag, and the walk ends there.
      Id3v2Header(3, 0, SyncSafe(15)) +
          Id3v2FrameWithSize(3, "TIT2", BigEndian(20, 4), std::string("\0Song", 5)) +
          std::string(15, '\0') + artist,
  };
  for (const std::string& file : files) {
    ASSERT_TRUE(Read(file + Audio(50)));
    EXPECT_EQ(tag_.Title, "Song");
    EXPECT_EQ(tag_.Artist, "");
  }
}

TEST_F(Id3v2Read, FrameSizesNearTheTop) {
  struct Case {
    int version;
    std::string id;
    std::string size_field;
  };
  const Case cases[] = {
      {3, "TIT2", BigEndian(0xFFFFFFFF, 4)}, {3, "TIT2", BigEndian(0xFFFFFFF6, 4)},
      {3, "TIT2", BigEndian(0x80000000, 4)}, {4, "TIT2", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {2, "TT2", BigEndian(0xFFFFFF, 3)},
  };
  for (const Case& c : cases) {
    // A wanted frame keeps what the file holds of it; the walk then ends.
    std::string frames =
        Id3v2FrameWithSize(c.version, c.id, c.size_field, std::string("\0Huge", 5));
    ASSERT_TRUE(Read(Id3v2Tag(c.version, frames)));
    EXPECT_EQ(tag_.Title, "Huge");
    // A skipped one moves the position beyond the tag.
    std::string other = c.version == 2 ? "PIC" : "PRIV";
    std::string title =
        c.version == 2 ? Id3v2TextFrame(2, "TT2", "Song") : Id3v2TextFrame(3, "TIT2", "Song");
    frames = Id3v2FrameWithSize(c.version, other, c.size_field, "xxxx") + title;
    ASSERT_TRUE(Read(Id3v2Tag(c.version, frames, 100) + Audio(50)));
    EXPECT_EQ(tag_.Title, "");
    EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(10 + frames.size() + 100));
  }
}

TEST_F(Id3v2Read, FileEndingInsideAFrame) {
  std::string title = Id3v2TextFrame(3, "TIT2", "Song");
  // A header cut by the end of the file ends the walk; the tag claims just
  // the file's bytes.
  for (size_t cut : {1, 4, 9}) {
    std::string frames = title + Id3v2TextFrame(3, "TPE1", "Band").substr(0, cut);
    ASSERT_TRUE(Read(Id3v2Tag(3, frames)));
    EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(10 + frames.size()));
    EXPECT_EQ(tag_.Title, "Song");
    EXPECT_EQ(tag_.Artist, "");
  }
  // Data cut short keeps the bytes there are.
  std::string frames =
      title + Id3v2FrameWithSize(3, "TPE1", BigEndian(100, 4), std::string("\0Ban", 4));
  ASSERT_TRUE(Read(Id3v2Tag(3, frames)));
  EXPECT_EQ(tag_.Title, "Song");
  EXPECT_EQ(tag_.Artist, "Ban");
}

TEST_F(Id3v2Read, Version24FrameSizesAreSyncSafe) {
  // A frame whose size bytes are 00 00 01 00: 128 bytes in 2.4, 256 in 2.3.
  // Each reading lands on a different title frame.
  std::string frames = Id3v2FrameWithSize(3, "PRIV", Bytes({0, 0, 1, 0}), std::string(128, 'p'));
  std::string v24 = Id3v2TextFrame(3, "TIT2", "v24");
  frames += v24 + std::string(256 - 128 - v24.size(), '\0') + Id3v2TextFrame(3, "TIT2", "v23");
  ASSERT_TRUE(Read(Id3v2Tag(3, frames)));
  EXPECT_EQ(tag_.Title, "v23");
  ASSERT_TRUE(Read(Id3v2Tag(4, frames)));
  EXPECT_EQ(tag_.Title, "v24");
}

// Encodings 1, 2 and 3 are Unicode and come out whole where the program's
// text is UTF-8, with one "?" per character the legacy active code page
// lacks otherwise; encoding 0 and the encodings the reader does not know are
// the tag code page's bytes (Windows-1252, the default here).
TEST_F(Id3v2Read, TextEncodingsBecomeTheProgramsText) {
  struct Case {
    int version;
    std::string data;
    std::u8string_view utf8;
    std::string legacy;
  };
  const Case cases[] = {
      {3, Bytes({1, 0xFF, 0xFE, 'H', 0, 0xE9, 0}), u8"H\u00E9", "H\xE9"},    // UTF-16, LE mark
      {3, Bytes({1, 0xFE, 0xFF, 0, 'H', 0, 0xE9}), u8"H\u00E9", "H\xE9"},    // UTF-16, BE mark
      {3, Bytes({1, 'H', 0, 'i', 0}), u8"Hi", "Hi"},                         // no mark: LE
      {4, Bytes({2, 0, 'H', 0, 'i'}), u8"Hi", "Hi"},                         // UTF-16BE
      {4, Bytes({3, 'C', 'a', 'f', 0xC3, 0xA9}), u8"Caf\u00E9", "Caf\xE9"},  // UTF-8
      {4, Bytes({3, 0xE4, 0xB8, 0xAD, 'x'}), u8"\u4E2Dx", "?x"},
      {4, Bytes({3, 'a', 0xFF, 'b'}), u8"a\uFFFDb", "a?b"},         // not UTF-8
      {3, Bytes({1, 0xFF, 0xFE, 0xAC, 0x20}), u8"\u20AC", "\x80"},  // the euro sign
      {3, Bytes({1, 0xFF, 0xFE, 0x2D, 0x4E, 'x', 0}), u8"\u4E2Dx", "?x"},
      {3, Bytes({1, 0xFF, 0xFE, 'O', 0, 'K', 0, '!'}), u8"OK", "OK"},  // odd last byte dropped
      {3, Bytes({1, 0xFF, 0xFE, 'A', 0, 0, 0}), u8"A", "A"},           // terminator
      // Several strings: joined by " / ", empty ones and blanks around them dropped.
      {4, Bytes({3, 'A', 0, 'B'}), u8"A / B", "A / B"},
      {4, Bytes({1, 0xFF, 0xFE, 'A', 0, 0, 0, 0xFE, 0xFF, 0, 'B'}), u8"A / B", "A / B"},
      {4, Bytes({0, 'A', 0, 0, ' ', 'B', ' ', 0}), u8"A / B", "A / B"},
      {2, Bytes({1, 0xFF, 0xFE, 'H', 0}), u8"H", "H"},
      {3, Bytes({1, 0xFF, 0xFE, ' ', 0, 'x', 0, ' ', 0}), u8"x", "x"},  // trimmed after conversion
      {3, Bytes({0, 'C', 'a', 'f', 0xE9}), u8"Caf\u00E9", "Caf\xE9"},   // the tag code page
      {3, Bytes({'X', 'A', 'B'}), u8"XAB", "XAB"},  // unknown: all bytes taken for text
      // ... in the tag code page, the encoding byte included.
      {3, Bytes({'X', 0xE9}), u8"X\u00E9", "X\xE9"},
      {3, Bytes({0xC9, 't', 0xE9}), u8"\u00C9t\u00E9", "\xC9t\xE9"},
      // Cyrillic in UTF-16 with a mark, Japanese in UTF-16BE and in UTF-8.
      {3, Bytes({1,    0xFF, 0xFE, 0x13, 0x04, 0x40, 0x04, 0x43, 0x04, 0x3F, 0x04, 0x3F, 0x04, 0x30,
                 0x04, ' ',  0,    0x3A, 0x04, 0x40, 0x04, 0x3E, 0x04, 0x32, 0x04, 0x38, 0x04}),
       u8"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438", "?????? ?????"},
      {4, Bytes({2, 0x65, 0xE5, 0x67, 0x2C, 0x8A, 0x9E}), u8"\u65E5\u672C\u8A9E", "???"},
      {4, Bytes({3, 0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC, 0xE8, 0xAA, 0x9E}), u8"\u65E5\u672C\u8A9E",
       "???"},
      // A character beyond U+FFFF: a surrogate pair, one "?".
      {3, Bytes({1, 0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, '!', 0}), u8"\U0001F600!", "?!"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(
        Read(Id3v2Tag(c.version, Id3v2Frame(c.version, c.version == 2 ? "TT2" : "TIT2", c.data))));
    EXPECT_EQ(tag_.Title, Expected(c.utf8, c.legacy)) << "case with " << c.data.size() << " bytes";
  }
}

// Encoding 0, and the link's address, are ISO-8859-1 as the standard says,
// whatever the tag code page of ID3v1 tags; a legacy code page chosen for
// them reads them in that one instead.
TEST_F(Id3v2Read, EncodingZeroIsLatin1UnlessALegacyCodePageIsChosen) {
  struct Case {
    unsigned tag_code_page;  // the ID3v1 one, which must not matter here
    unsigned latin1_choice;  // 0: the standard
    std::string bytes;
    std::u8string_view utf8;
    std::string legacy;
  };
  const Case cases[] = {
      // "Björk" on a system or a setting whose ID3v1 tags are Russian.
      {1251, 0, "Bj\xF6rk", u8"Bj\u00F6rk", "Bj\xF6rk"},
      {1252, 0, "Bj\xF6rk", u8"Bj\u00F6rk", "Bj\xF6rk"},
      {932, 0, "Bj\xF6rk", u8"Bj\u00F6rk", "Bj\xF6rk"},
      {0, 0, "Bj\xF6rk", u8"Bj\u00F6rk", "Bj\xF6rk"},
      // Bytes that 1252 maps to other characters are Latin-1's C1 controls,
      // which the trimming leaves inside a text.
      {1252, 0, "a\x80z", u8"a\u0080z", "a?z"},
      // The same bytes under a legacy choice: read in that code page.
      {1252, 1251, "Bj\xF6rk", u8"Bj\u0446rk", "Bj?rk"},
      {1252, 1251, "\xCA\xE8\xED\xEE", u8"\u041A\u0438\u043D\u043E", "????"},
      {1251, 1252, "\xCA\xE8\xED\xEE", u8"\u00CA\u00E8\u00ED\u00EE", "\xCA\xE8\xED\xEE"},
      {1252, 932, "\x93\xFA\x96\x7B\x8C\xEA", u8"\u65E5\u672C\u8A9E", "???"},
      {1252, 1252, "a\x80z", u8"a\u20ACz", "a\x80z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tag code page " << c.tag_code_page << ", choice "
                                      << c.latin1_choice << ", " << c.legacy);
    ScopedTagCodePage tag_code_page(c.tag_code_page);
    testing::ScopedId3v2Latin1CodePage latin1(c.latin1_choice);
    const std::string text = Expected(c.utf8, c.legacy);
    ASSERT_TRUE(
        Read(Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", c.bytes) +
                             Id3v2Frame(3, "COMM", std::string("\0eng\0", 5) + c.bytes) +
                             Id3v2Frame(3, "WXXX", Bytes({1, 0xFF, 0xFE, 'd', 0, 0, 0}) + c.bytes) +
                             Id3v2Frame(3, "TPE1", Bytes({9}) + c.bytes))));
    EXPECT_EQ(tag_.Title, text);
    EXPECT_EQ(tag_.Comment, text);
    EXPECT_EQ(tag_.Link, text);
    // An encoding byte the reader does not know (a control character, which
    // the trimming removes): the bytes after it as encoding 0 is read.
    EXPECT_EQ(tag_.Artist, text);
  }
}

// The year of a recording time is its first four characters, not bytes: a
// cut never splits a character.
TEST_F(Id3v2Read, RecordingTimeYearIsCutAtFourCharacters) {
  ASSERT_TRUE(Read(Id3v2Tag(4, Id3v2Frame(4, "TDRC",
                                          Bytes({3, 0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC, 0xE8, 0xAA,
                                                 0x9E, 0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC})))));
  EXPECT_EQ(tag_.Year, Expected(u8"\u65E5\u672C\u8A9E\u65E5", "????"));
  ASSERT_TRUE(Read(Id3v2Tag(4, Id3v2Frame(4, "TDRC",
                                          Bytes({1, 0xFF, 0xFE, '2', 0, 0x3D, 0xD8, 0x00, 0xDE, '0',
                                                 0, '1', 0, '9', 0})))));
  EXPECT_EQ(tag_.Year, Expected(u8"2\U0001F60001", "2?01"));
}

TEST_F(Id3v2Read, LongUtf16TextIsCutAt250Bytes) {
  // Encoding byte, mark and 247 bytes are kept: 123 characters, the odd byte dropped.
  std::string data = Bytes({1, 0xFF, 0xFE});
  for (int i = 0; i < 200; ++i) data += Bytes({'a', 0});
  ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "TIT2", data))));
  EXPECT_EQ(tag_.Title, std::string(123, 'a'));
}

TEST_F(Id3v2Read, CommentAndLinkTextsBecomeTheProgramsText) {
  struct Case {
    std::string data;
    std::u8string_view utf8;
    std::string legacy;
  };
  const Case comments[] = {
      {Bytes({1, 'e', 'n', 'g', 0xFF, 0xFE, 'd', 0, 0, 0, 0xFF, 0xFE, 't', 0, 0xE9, 0}),
       u8"t\u00E9", "t\xE9"},
      {Bytes({1, 'e', 'n', 'g', 0, 0, 0xFF, 0xFE, 't', 0}), u8"t", "t"},  // empty description
      {Bytes({2, 'e', 'n', 'g', 0, 'd', 0, 0, 0, 't'}), u8"t", "t"},
      {Bytes({3, 'e', 'n', 'g', 'd', 0, 'c', 0xC3, 0xA9}), u8"c\u00E9", "c\xE9"},
      {Bytes({3, 'e', 'n', 'g', 0xD0, 0x94, 0, 0xD0, 0x96}), u8"\u0416", "?"},
      {Bytes({1, 'e', 'n', 'g', 0xFF, 0xFE, 'd', 0}), u8"", ""},  // no end of description
      {Bytes({1, 'e', 'n'}), u8"", ""},
      // An unknown encoding byte: the tag code page.
      {Bytes({7, 'e', 'n', 'g', 'd', 0xE9, 0, 0xE9}), u8"\u00E9", "\xE9"},
  };
  // A described comment is not the song's comment: its text is checked on
  // the frame's parts, as the reader decodes them.
  for (const Case& c : comments) {
    const id3v2::FrameParts parts = id3v2::DecodeFrameParts(c.data, FrameKind::kComment, 250);
    const std::string expected = Expected(c.utf8, c.legacy);
    EXPECT_EQ(parts.values,
              expected.empty() ? std::vector<std::string>() : std::vector<std::string>{expected});
    ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "COMM", c.data))));
    EXPECT_EQ(tag_.Comment, parts.description.empty() ? expected : "");
  }
  // The address is single bytes, in the tag code page, whatever the
  // description's encoding.
  const Case links[] = {
      {Bytes({1, 0xFF, 0xFE, 'd', 0, 0, 0, 'h', ':', '/', 0xE9}), u8"h:/\u00E9", "h:/\xE9"},
      {Bytes({2, 0, 'd', 0, 0, 'h', ':', '/'}), u8"h:/", "h:/"},
      {Bytes({3, 'd', 0xC3, 0xA9, 0, 'h', ':', '/'}), u8"h:/", "h:/"},
  };
  for (const Case& c : links) {
    ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "WXXX", c.data))));
    EXPECT_EQ(tag_.Link, Expected(c.utf8, c.legacy));
  }
}

// A description without its end mark is the text when the frame was cut
// inside it: measured on the stored bytes, which UTF-16 halves and
// Windows-1252 doubles or triples in UTF-8. A comment cut so is still a
// described one, as the writer finds it in the whole frame: the song's
// comment stays empty.
TEST_F(Id3v2Read, ACutDescriptionIsMeasuredOnTheStoredBytes) {
  const auto cut_comment = [](const std::string& data) {
    return id3v2::DecodeFrameParts(data.substr(0, kKeptFrameBytes), FrameKind::kComment,
                                   kKeptFrameBytes);
  };
  std::string utf16 = Bytes({1, 'e', 'n', 'g', 0xFF, 0xFE});
  for (int i = 0; i < 150; ++i) utf16 += Bytes({'x', 0});
  EXPECT_EQ(cut_comment(utf16).values,
            std::vector<std::string>{std::string(122, 'x')});  // 250 - 4 - 2 bytes, two each
  ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "COMM", utf16))));
  EXPECT_EQ(tag_.Comment, "");
  ASSERT_TRUE(Read(Id3v2Tag(3, Id3v2Frame(3, "WXXX", utf16.substr(0, 1) + utf16.substr(4)))));
  EXPECT_EQ(tag_.Link, std::string(123, 'x'));  // 250 - 1 - 2 bytes
  // Shorter than the kept bytes: the description ends the frame, the text is empty.
  EXPECT_TRUE(cut_comment(Bytes({0, 'e', 'n', 'g'}) + std::string(200, '\x80')).values.empty());
  // Each "é" is one stored byte, and longer as the program's text.
  std::string accents;
  for (int i = 0; i < 246; ++i) accents += Expected(u8"\u00E9", "\xE9");
  EXPECT_EQ(cut_comment(Bytes({0, 'e', 'n', 'g'}) + std::string(246, '\xE9')).values,
            std::vector<std::string>{accents});
  ASSERT_TRUE(Read(
      Id3v2Tag(3, Id3v2Frame(3, "COMM", Bytes({0, 'e', 'n', 'g'}) + std::string(246, '\xE9')))));
  EXPECT_EQ(tag_.Comment, "");
}

class Id3v2Calls : public ::testing::Test {
 protected:
  MemoryFileSystem memory_;
  CountingFileSystem counting_{memory_};
  ScopedFileSystem scope_{counting_};
  TID3v2 tag_;
};

TEST_F(Id3v2Calls, SmallTagAtTheStartOfALargerFile) {
  std::string frames = Id3v2TextFrame(3, "TIT2", "Song") + Id3v2TextFrame(3, "TPE1", "Band");
  memory_.AddFile(kSong, Id3v2Tag(3, frames, 500) + Audio(200000));
  ASSERT_TRUE(tag_.ReadId3v2Tag(kSong));
  EXPECT_EQ(tag_.Title, "Song");
  EXPECT_EQ(tag_.Artist, "Band");
  EXPECT_EQ(counting_.opens, 1);
  EXPECT_EQ(counting_.reads, 1);
  EXPECT_EQ(counting_.sizes, 0);
  EXPECT_EQ(memory_.OpenCount(), 0);
}

TEST_F(Id3v2Calls, TextFramesAfterALargePicture) {
  for (int version : {3, 4}) {
    std::string frames = Id3v2Frame(version, "APIC", std::string(100 * 1024, 'j')) +
                         Id3v2TextFrame(version, "TIT2", "Song") +
                         Id3v2TextFrame(version, "TPE1", "Band") +
                         Id3v2Frame(version, "COMM", std::string("\0eng\0Nice", 9));
    memory_.AddFile(kSong, Id3v2Tag(version, frames, 1000) + Audio(300000));
    counting_.opens = counting_.reads = counting_.sizes = 0;
    ASSERT_TRUE(tag_.ReadId3v2Tag(kSong));
    EXPECT_EQ(tag_.Title, "Song");
    EXPECT_EQ(tag_.Artist, "Band");
    EXPECT_EQ(tag_.Comment, "Nice");
    EXPECT_EQ(counting_.opens, 1);
    EXPECT_LE(counting_.reads, 3);
    EXPECT_EQ(counting_.sizes, 0);  // the reads showed that the tag fits
  }
}

TEST_F(Id3v2Calls, TagEndBeyondTheReadsAsksTheSize) {
  std::string frames = Id3v2TextFrame(3, "TIT2", "Song");
  memory_.AddFile(kSong, Id3v2Tag(3, frames, 20000) + Audio(100));
  ASSERT_TRUE(tag_.ReadId3v2Tag(kSong));
  EXPECT_EQ(tag_.Title, "Song");
  EXPECT_EQ(counting_.opens, 1);
  EXPECT_EQ(counting_.reads, 1);
  EXPECT_EQ(counting_.sizes, 1);
}

class Id3v2Faults : public ::testing::Test {
 protected:
  bool Read(const std::string& file) {
    memory_.AddFile(kSong, file);
    return tag_.ReadId3v2Tag(kSong);
  }
  MemoryFileSystem memory_;
  FaultyFileSystem faulty_{memory_};
  ScopedFileSystem scope_{faulty_};
  TID3v2 tag_;
};

TEST_F(Id3v2Faults, FailuresBeforeTheFramesGiveFalse) {
  // The tag reaches beyond the first read, so its size is checked with the file.
  std::string file = Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Song"), 20000);
  for (FaultOp op : {FaultOp::kOpenRead, FaultOp::kRead, FaultOp::kSize}) {
    faulty_.Inject({op});
    EXPECT_FALSE(Read(file));
    EXPECT_TRUE(faulty_.AllFired());
    EXPECT_FALSE(tag_.Present);
    EXPECT_EQ(tag_.TagSize, 0);
    EXPECT_EQ(tag_.Title, "");
    EXPECT_EQ(memory_.OpenCount(), 0);
  }
}

TEST_F(Id3v2Faults, ReadErrorInTheWalkKeepsTheFramesMet) {
  std::string frames = Id3v2TextFrame(3, "TIT2", "Song") +
                       Id3v2Frame(3, "PRIV", std::string(10000, 'p')) +
                       Id3v2TextFrame(3, "TPE1", "Band");
  faulty_.Inject({FaultOp::kRead, 1});
  EXPECT_TRUE(Read(Id3v2Tag(3, frames, 100)));
  EXPECT_TRUE(faulty_.AllFired());
  EXPECT_TRUE(tag_.Present);
  EXPECT_EQ(tag_.Title, "Song");
  EXPECT_EQ(tag_.Artist, "");
}

TEST(Id3v2Errors, NoExceptionLeavesTheRead) {
  struct Throwing : MemoryFileSystem {
    std::unique_ptr<File> Open(const std::string&, OpenMode) override {
      throw std::runtime_error("not an IoError");
    }
  } files;
  ScopedFileSystem scope(files);
  TID3v2 tag;
  EXPECT_FALSE(tag.ReadId3v2Tag(kSong));
  EXPECT_FALSE(tag.Present);
}

}  // namespace
}  // namespace tarvolin
