// What real tags hold beyond plain frames: unsynchronisation, data-length
// indicators, compressed, encrypted and grouped frames, frames that claim
// more than the tag holds, 2.4 tags with plain frame sizes, tags appended at
// the end of the file, whole texts and the year's last choices.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/file_journal.h"
#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2.h"
#include "tags/id3v2_writer.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using testing::BigEndian;
using testing::Bytes;
using testing::Compressed;
using testing::Id3v2Footer;
using testing::Id3v2Frame;
using testing::Id3v2Tag;
using testing::SyncSafe;
using testing::TextIsUtf8;
using testing::Unsynchronise;
using namespace std::string_literals;

const char kSong[] = "C:\\Music\\song.mp3";

// Stands for the audio after a tag; its first byte is no capital letter.
std::string Audio(size_t n) { return std::string(n, '\xFF'); }

// UTF-16 little-endian with its mark, as taggers write 2.3 texts; FF FE
// and the FF of U+00FF-like units are what unsynchronisation changes.
std::string Utf16(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

std::string Expected(std::u8string_view utf8, std::string_view legacy) {
  return TextIsUtf8() ? std::string(utf8.begin(), utf8.end()) : std::string(legacy);
}

class Id3v2Features : public ::testing::Test {
 protected:
  bool Read(const std::string& file, FrameTexts texts = FrameTexts::kFirstBytes) {
    files_.AddFile(kSong, file);
    return tag_.ReadId3v2Tag(kSong, texts);
  }
  MemoryFileSystem files_;
  ScopedFileSystem scope_{files_};
  TID3v2 tag_;
};

// A title with characters whose UTF-16 bytes hold FF: unsynchronised, its
// bytes change, and read without undoing it they gave garbage.
const std::u16string kUnsyncTitle = u"\u00FFtre \uFFE0 \u01FF";
const std::u8string_view kUnsyncTitleUtf8 = u8"\u00FFtre \uFFE0 \u01FF";

TEST_F(Id3v2Features, Unsynchronisation) {
  const std::string title23 = Id3v2Frame(3, "TIT2", "\x01"s + Utf16(kUnsyncTitle));
  const std::string title22 = Id3v2Frame(2, "TT2", "\x01"s + Utf16(kUnsyncTitle));
  const std::string artist23 = Id3v2Frame(3, "TPE1", "\0Band"s);
  const std::string data24 = "\x01"s + Utf16(kUnsyncTitle);
  const std::string ext23 = Bytes({0, 0, 0, 6, 0, 0, 0, 0, 0, 0xFF});
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      // 2.2 and 2.3: the whole tag after its header, extended header included.
      {"2.3", Id3v2Tag(3, Unsynchronise(title23 + artist23), 40, 0x80)},
      {"2.3 with an extended header",
       Id3v2Tag(3, Unsynchronise(ext23 + title23 + artist23), 0, 0xC0)},
      {"2.2", Id3v2Tag(2, Unsynchronise(title22 + Id3v2Frame(2, "TP1", "\0Band"s)), 10, 0x80)},
      // 2.4: the frame says so itself, with or without a data-length
      // indicator; or the tag header alone says so, as peers read it.
      {"2.4 frame", Id3v2Tag(4,
                             Id3v2Frame(4, "TIT2", Unsynchronise(data24), "\0\x02"s) +
                                 Id3v2Frame(4, "TPE1", "\0Band"s),
                             10)},
      {"2.4 frame with data length",
       Id3v2Tag(4,
                Id3v2Frame(4, "TIT2",
                           SyncSafe(static_cast<uint32_t>(data24.size())) + Unsynchronise(data24),
                           "\0\x03"s) +
                    Id3v2Frame(4, "TPE1", "\0Band"s))},
      {"2.4 tag header only",
       Id3v2Tag(4, Id3v2Frame(4, "TIT2", Unsynchronise(data24)) + Id3v2Frame(4, "TPE1", "\0Band"s),
                10, 0x80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(c.file + Audio(20)));
    EXPECT_EQ(tag_.Title, Expected(kUnsyncTitleUtf8, "\xFFtre ? ?"));
    EXPECT_EQ(tag_.Artist, "Band");
    EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(c.file.size()));
  }
}

TEST_F(Id3v2Features, FormatFlagsOfFrames) {
  const std::string text = "\x01"s + Utf16(u"Long title, said twice. Long title, said twice.");
  const std::string expected = "Long title, said twice. Long title, said twice.";
  const std::string zipped = Compressed(text);
  struct Case {
    const char* name;
    int version;
    std::string frame;
    std::string title;
  };
  const Case cases[] = {
      {"2.4 data-length indicator", 4,
       Id3v2Frame(4, "TIT2", SyncSafe(static_cast<uint32_t>(text.size())) + text, "\0\x01"s),
       expected},
      {"2.3 compressed", 3, Id3v2Frame(3, "TIT2", BigEndian(text.size(), 4) + zipped, "\0\x80"s),
       expected},
      {"2.4 compressed", 4,
       Id3v2Frame(4, "TIT2", SyncSafe(static_cast<uint32_t>(text.size())) + zipped, "\0\x09"s),
       expected},
      {"2.4 compressed and unsynchronised", 4,
       Id3v2Frame(4, "TIT2", SyncSafe(static_cast<uint32_t>(text.size())) + Unsynchronise(zipped),
                  "\0\x0B"s),
       expected},
      {"2.3 grouped", 3, Id3v2Frame(3, "TIT2", "\x05"s + text, "\0\x20"s), expected},
      {"2.4 grouped", 4, Id3v2Frame(4, "TIT2", "\x05"s + text, "\0\x40"s), expected},
      {"2.3 compressed and grouped", 3,
       Id3v2Frame(3, "TIT2", BigEndian(text.size(), 4) + "\x05"s + zipped, "\0\xA0"s), expected},
      // Never shown: an encrypted frame, one that does not inflate, one
      // whose flags announce more bytes than it has. The earlier title stays.
      {"2.3 encrypted", 3, Id3v2Frame(3, "TIT2", "\x80"s + text, "\0\x40"s), "Plain"},
      {"2.4 encrypted", 4, Id3v2Frame(4, "TIT2", "\x80"s + text, "\0\x04"s), "Plain"},
      {"2.3 compressed, damaged", 3,
       Id3v2Frame(3, "TIT2", BigEndian(text.size(), 4) + "not zlib data", "\0\x80"s), "Plain"},
      {"2.3 compressed, cut", 3, Id3v2Frame(3, "TIT2", "\0\0"s, "\0\x80"s), "Plain"},
      {"2.4 data length, cut", 4, Id3v2Frame(4, "TIT2", "\0\0"s, "\0\x01"s), "Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plain = Id3v2Frame(c.version, "TIT2", "\0Plain"s);
    ASSERT_TRUE(
        Read(Id3v2Tag(c.version, plain + c.frame + Id3v2Frame(c.version, "TPE1", "\0Band"s), 10) +
             Audio(10)));
    EXPECT_EQ(tag_.Title, c.title);
    EXPECT_EQ(tag_.Artist, "Band");
  }
}

// A compressed comment is the comment; the 2.3 decompressed size and the
// data-length indicator bound what is inflated, never the stored bytes.
TEST_F(Id3v2Features, CompressedCommentAndTheLoadingLimit) {
  const std::string comment = "\0eng\0"s + std::string(1000, 'c');
  ASSERT_TRUE(Read(Id3v2Tag(
      3, Id3v2Frame(3, "COMM", BigEndian(comment.size(), 4) + Compressed(comment), "\0\x80"s))));
  EXPECT_EQ(tag_.Comment, std::string(kKeptFrameBytes - 5, 'c'));
  ASSERT_TRUE(Read(
      Id3v2Tag(
          3, Id3v2Frame(3, "COMM", BigEndian(comment.size(), 4) + Compressed(comment), "\0\x80"s)),
      FrameTexts::kWhole));
  EXPECT_EQ(tag_.Comment, std::string(1000, 'c'));
  // A size that claims less than the stream holds gives that much.
  ASSERT_TRUE(
      Read(Id3v2Tag(3, Id3v2Frame(3, "COMM", BigEndian(105, 4) + Compressed(comment), "\0\x80"s)),
           FrameTexts::kWhole));
  EXPECT_EQ(tag_.Comment, std::string(100, 'c'));
}

// A frame that claims more bytes than the tag holds keeps the bytes inside
// the tag: the audio after it never becomes text.
TEST_F(Id3v2Features, FramesEndWithTheTag) {
  for (int version : {2, 3, 4}) {
    SCOPED_TRACE(version);
    const std::string id = version == 2 ? "TT2" : "TIT2";
    std::string frame = Id3v2Frame(version, id, "\0Song"s);
    // Claims 200 bytes.
    if (version == 2)
      frame.replace(3, 3, BigEndian(200, 3));
    else
      frame.replace(4, 4, version == 4 ? SyncSafe(200) : BigEndian(200, 4));
    ASSERT_TRUE(Read(Id3v2Tag(version, frame) + "MP3 AUDIO TEXT" + Audio(300)));
    EXPECT_EQ(tag_.Title, "Song");
  }
}

// Some encoders wrote 2.4 frame sizes as plain numbers. A size byte with its
// top bit set, or a sync-safe reading that lands nowhere where the plain one
// lands on the next frame or the padding, makes the tag's sizes plain.
TEST_F(Id3v2Features, Version24WithPlainFrameSizes) {
  const std::string picture200 = "\0image/png\0\x03\0"s + std::string(186, 'p');
  const std::string picture300 = "\0image/png\0\x03\0"s + std::string(286, 'p');
  const std::string title = Id3v2Frame(4, "TIT2", "\0Song"s);
  struct Case {
    const char* name;
    std::string body;
    size_t padding;
  };
  const Case cases[] = {
      {"top bit set, then a frame", Id3v2Frame(4, "APIC", picture200, "\0\0"s, true) + title, 0},
      {"top bit set, then padding", title + Id3v2Frame(4, "APIC", picture200, "\0\0"s, true), 50},
      // 300 = 00 00 01 2C: sync-safe 172 lands inside the picture.
      {"lands on the next frame", Id3v2Frame(4, "APIC", picture300, "\0\0"s, true) + title, 30},
      {"lands on the tag's end", title + Id3v2Frame(4, "APIC", picture300, "\0\0"s, true), 0},
      // Sync-safe sizes that are right stay sync-safe.
      {"sync-safe", Id3v2Frame(4, "APIC", picture300) + title, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        Read(Id3v2Tag(4, Id3v2Frame(4, "TPE1", "\0Band"s) + c.body, c.padding) + Audio(40)));
    EXPECT_EQ(tag_.Title, "Song");
    EXPECT_EQ(tag_.Artist, "Band");
  }
}

// A 2.4 tag appended at the end of the file, found through its footer,
// before an ID3v1 trailer or at the very end; read only when no tag begins
// the file.
// A 2.4 tag with its footer, as a tagger appends it at the end of a file.
std::string AppendedTag24(const std::string& frames, size_t padding) {
  return Id3v2Tag(4, frames, padding, 0x10) + Id3v2Footer(4, 0x10, frames.size() + padding);
}

TEST_F(Id3v2Features, AppendedTag) {
  const std::string frames =
      Id3v2Frame(4, "TIT2", "\0Appended"s) + Id3v2Frame(4, "TPE1", "\0Band"s);
  const std::string appended = AppendedTag24(frames, 20);
  const std::string trailer = testing::MakeTrailer({.title = "v1"});
  const std::string audio = testing::SilentFrames(4);
  const std::string long_audio = testing::SilentFrames(40);  // beyond the first read
  struct Case {
    const char* name;
    std::string before, tag, after;
    std::string title;
  };
  std::string bad_footer = appended;
  bad_footer[bad_footer.size() - 1] ^= 1;  // the footer's size is not the header's
  const Case cases[] = {
      {"at the end", audio, appended, "", "Appended"},
      {"before a trailer", audio, appended, trailer, "Appended"},
      {"at the end of a long file", long_audio, appended, "", "Appended"},
      {"before the trailer of a long file", long_audio, appended, trailer, "Appended"},
      {"a tag at the start wins", Id3v2Tag(3, Id3v2Frame(3, "TIT2", "\0First"s)) + audio, appended,
       "", "First"},
      {"footer and header disagree", audio, bad_footer, "", ""},
      {"no footer", audio, Id3v2Tag(4, frames, 20), "", ""},
      {"a footer but no trailer before it", audio, appended, "TAX" + trailer.substr(3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(c.before + c.tag + c.after));
    EXPECT_EQ(tag_.Title, c.title);
    EXPECT_EQ(tag_.Present, !c.title.empty());
    if (c.title == "Appended") {
      EXPECT_EQ(tag_.Version, 4);
      EXPECT_EQ(tag_.Artist, "Band");
      EXPECT_EQ(tag_.TagSize, static_cast<int32_t>(appended.size()));
      EXPECT_EQ(tag_.TagOffset, static_cast<int64_t>(c.before.size()));
    }
  }
}

// The writer does not put a tag at the start of a file whose tag is
// appended (it would hide the appended tag's other fields): it refuses and
// leaves the file. Removal takes the appended tag out, the trailer after it
// moving up.
TEST_F(Id3v2Features, AppendedTagIsRefusedByTheWriterAndRemovedWhole) {
  const std::string frames =
      Id3v2Frame(4, "TIT2", "\0Appended"s) + Id3v2Frame(4, "TPE1", "\0Band"s);
  const std::string appended = AppendedTag24(frames, 20);
  const std::string trailer = testing::MakeTrailer({.title = "v1"});
  const std::string audio = testing::SilentFrames(40);
  files_.AddFolder(RecoveryFolder());
  for (const std::string& after : {std::string(), trailer}) {
    SCOPED_TRACE(after.empty() ? "at the end" : "before a trailer");
    const std::string before = audio + appended + after;
    files_.AddFile(kSong, before);
    Id3v2Edit edit;
    edit.title = "New";
    EXPECT_THROW(WriteId3v2Tag(kSong, edit), UnwritableTagError);
    EXPECT_EQ(files_.Bytes(kSong), before);
    EXPECT_TRUE(RemoveId3v2Tag(kSong));
    EXPECT_EQ(files_.Bytes(kSong), audio + after);
    EXPECT_FALSE(RemoveId3v2Tag(kSong));
    EXPECT_EQ(files_.OpenCount(), 0);
  }
}

// The search for an appended tag costs one read at the end of a file
// without a tag at its start, and none for a small file the first read
// brought whole.
TEST_F(Id3v2Features, AppendedTagSearchCost) {
  CountingFileSystem counting(files_);
  ScopedFileSystem scope(counting);
  files_.AddFile(kSong, testing::SilentFrames(40) + testing::MakeTrailer({.title = "v1"}));
  ASSERT_TRUE(tag_.ReadId3v2Tag(kSong));
  EXPECT_FALSE(tag_.Present);
  EXPECT_EQ(counting.opens, 1);
  EXPECT_EQ(counting.reads, 2);
  EXPECT_EQ(counting.sizes, 0);
  counting.reads = 0;
  files_.AddFile(kSong, Audio(500));
  ASSERT_TRUE(tag_.ReadId3v2Tag(kSong));
  EXPECT_EQ(counting.reads, 1);
}

// A failing read at the end is no appended tag: the read of the start
// stands, and the ID3v1 read that follows meets the failure itself.
TEST_F(Id3v2Features, AppendedTagSearchThatFailsFindsNone) {
  FaultyFileSystem faulty(files_);
  ScopedFileSystem scope(faulty);
  files_.AddFile(kSong, testing::SilentFrames(40) + testing::MakeTrailer({.title = "v1"}));
  for (FaultOp op : {FaultOp::kRead, FaultOp::kSize}) {
    faulty.Inject({op, op == FaultOp::kRead ? 1 : 0});
    EXPECT_TRUE(tag_.ReadId3v2Tag(kSong));
    EXPECT_TRUE(faulty.AllFired());
    EXPECT_FALSE(tag_.Present);
    EXPECT_EQ(files_.OpenCount(), 0);
  }
}

// The loading read keeps 250 bytes of each frame and never splits a
// character; the whole read keeps every text whole.
TEST_F(Id3v2Features, WholeTextsAndCutsBetweenCharacters) {
  std::u16string long_comment;
  for (int i = 0; i < 830; ++i) long_comment.push_back(static_cast<char16_t>(u'a' + i % 26));
  const std::string comm = Id3v2Frame(3, "COMM",
                                      "\x01"
                                      "eng"s +
                                          Utf16(u"") + "\0\0"s + Utf16(long_comment));
  ASSERT_TRUE(Read(Id3v2Tag(3, comm), FrameTexts::kWhole));
  EXPECT_EQ(TextToUtf16(tag_.Comment), long_comment);
  ASSERT_TRUE(Read(Id3v2Tag(3, comm)));
  EXPECT_EQ(TextToUtf16(tag_.Comment), long_comment.substr(0, (kKeptFrameBytes - 10) / 2));

  struct Case {
    const char* name;
    std::string data;
  };
  std::string utf8 =
      "\x03"
      "a";
  while (utf8.size() < 300) utf8 += "\xE2\x82\xAC";  // the euro sign, three bytes
  std::string utf16 = "\x01\xFF\xFE";
  while (utf16.size() < 300) utf16 += "\x3D\xD8\x00\xDE"s;  // one character beyond U+FFFF
  std::string be = "\x02"s + "\0a"s;
  while (be.size() < 300) be += "\xD8\x3D\xDE\x00"s;
  const Case cases[] = {{"UTF-8", utf8}, {"UTF-16", utf16}, {"UTF-16BE", be}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(Id3v2Tag(4, Id3v2Frame(4, "TIT2", c.data))));
    EXPECT_EQ(TextToUtf16(tag_.Title).find(u'\uFFFD'), std::u16string::npos);
    EXPECT_FALSE(tag_.Title.empty());
    ASSERT_TRUE(Read(Id3v2Tag(4, Id3v2Frame(4, "TIT2", c.data)), FrameTexts::kWhole));
    EXPECT_EQ(tag_.Title.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_GT(TextToUtf16(tag_.Title).size(), 100u);
  }
}

// The year's choices in their order: TYER, the recording time, then the
// original release year (2.3's TORY, which a 2.2 tag's TOR becomes when
// written as 2.3) and 2.4's original release time.
// The comment is the first one without a description, wherever it stands;
// a later one does not replace it, and a described one is never the
// comment, even alone.
TEST_F(Id3v2Features, CommentWithoutDescriptionIsTheComment) {
  const std::string plain = Id3v2Frame(3, "COMM", "\0eng\0The plain comment"s);
  const std::string plain2 = Id3v2Frame(3, "COMM", "\0eng\0The second plain one"s);
  const std::string described = Id3v2Frame(3, "COMM", "\0engiTunNORM\0 00000A2B 00000B3C"s);
  const std::string described2 = Id3v2Frame(3, "COMM", "\0engNote\0A note"s);
  struct Case {
    std::string frames;
    std::string comment;
  };
  const Case cases[] = {
      {plain + described, "The plain comment"},
      {described + plain, "The plain comment"},
      {plain + plain2 + described, "The plain comment"},
      {described + plain2 + plain, "The second plain one"},
      {described + described2, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(Id3v2Tag(3, c.frames)));
    EXPECT_EQ(tag_.Comment, c.comment);
  }
}

TEST_F(Id3v2Features, YearChoices) {
  struct Case {
    int version;
    std::string frames;
    std::string year;
  };
  const Case cases[] = {
      {3,
       Id3v2Frame(3, "TORY",
                  "\0"
                  "1987"s),
       "1987"},
      {4,
       Id3v2Frame(4, "TDOR",
                  "\0"
                  "1975-03-01"s),
       "1975"},
      {3,
       Id3v2Frame(3, "TORY",
                  "\0"
                  "1987"s) +
           Id3v2Frame(3, "TDRC",
                      "\0"
                      "2001-01-01"s),
       "2001"},
      {3,
       Id3v2Frame(3, "TORY",
                  "\0"
                  "1987"s) +
           Id3v2Frame(3, "TYER",
                      "\0"
                      "1999"s),
       "1999"},
      {4,
       Id3v2Frame(4, "TDOR",
                  "\0"
                  "1975"s) +
           Id3v2Frame(4, "TORY",
                      "\0"
                      "1980"s),
       "1980"},
      {2,
       Id3v2Frame(2, "TOR",
                  "\0"
                  "1987"s),
       "1987"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(Id3v2Tag(c.version, c.frames)));
    EXPECT_EQ(tag_.Year, c.year);
  }
}

}  // namespace
}  // namespace tarvolin
