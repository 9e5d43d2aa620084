#include "tags/id3v1.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/file_journal.h"
#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using testing::Bytes;
using testing::MakeTrailer;
using testing::ScopedTagCodePage;
using testing::SilentFrames;
using testing::TextIsUtf8;
using testing::TrailerText;

const char kSong[] = "C:\\Music\\song.mp3";

// A trailer with the given bytes at given offsets, the rest NUL.
std::string TrailerWith(std::initializer_list<std::pair<size_t, std::string>> parts) {
  std::string trailer(128, '\0');
  trailer.replace(0, 3, "TAG");
  for (const auto& [offset, bytes] : parts) trailer.replace(offset, bytes.size(), bytes);
  return trailer;
}

Id3v1Record Parse(const std::string& trailer) {
  return ParseId3v1Trailer(reinterpret_cast<const uint8_t*>(trailer.data()));
}

// UTF-8 bytes written as text in the source.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(Id3v1Parse, FieldsAtTheirOffsetsUntrimmedExceptYear) {
  TrailerText t{"Title", "Artist", "Album", "1999", "Comment"};
  t.genre = 17;
  Id3v1Record r = Parse(MakeTrailer(t));
  EXPECT_TRUE(r.Present);
  EXPECT_EQ(r.Title, "Title" + std::string(25, ' '));
  EXPECT_EQ(r.Artist, "Artist" + std::string(24, ' '));
  EXPECT_EQ(r.Album, "Album" + std::string(25, ' '));
  EXPECT_EQ(r.Year, "1999");
  EXPECT_EQ(r.Comment, "Comment" + std::string(23, ' '));
  EXPECT_EQ(r.Genre, 17);
  EXPECT_EQ(r.Track, 0);  // blank, blank: no track
}

TEST(Id3v1Parse, EachFieldStartsExactlyWhereItShould) {
  // Distinct fill bytes per field catch any offset that is one off.
  std::string trailer = TrailerWith({{3, std::string(30, 'a')},
                                     {33, std::string(30, 'b')},
                                     {63, std::string(30, 'c')},
                                     {93, "1234"},
                                     {97, std::string(28, 'e') + Bytes({'f', 'g'})},
                                     {127, Bytes({5})}});
  Id3v1Record r = Parse(trailer);
  EXPECT_EQ(r.Title, std::string(30, 'a'));
  EXPECT_EQ(r.Artist, std::string(30, 'b'));
  EXPECT_EQ(r.Album, std::string(30, 'c'));
  EXPECT_EQ(r.Year, "1234");
  EXPECT_EQ(r.Comment, std::string(28, 'e') + "fg");
  EXPECT_EQ(r.Genre, 5);
}

TEST(Id3v1Parse, OnlyExactTagIdentifierMakesATag) {
  for (const char* id : {"tag", "TAg", "TA\0", " TA"}) {
    std::string trailer = TrailerWith({{3, "x"}});
    trailer.replace(0, 3, std::string(id, 3));
    Id3v1Record r = Parse(trailer);
    EXPECT_FALSE(r.Present) << id;
    EXPECT_EQ(r.Genre, 255) << id;
    EXPECT_EQ(r.Title, "") << id;
  }
}

TEST(Id3v1Parse, TrackRule) {
  struct Case {
    int marker, track, expected;
  } cases[] = {
      {0, 0, 0},     {0, 7, 7},     {' ', '7', 55}, {'a', 7, 0},
      {' ', ' ', 0}, {0, 255, 255}, {' ', 0, 0},    {1, 7, 0},
  };
  for (const Case& c : cases) {
    Id3v1Record r = Parse(TrailerWith({{125, Bytes({c.marker, c.track})}}));
    EXPECT_EQ(r.Track, c.expected) << c.marker << "/" << c.track;
    // The comment keeps its track bytes, as text of the tag code page.
    EXPECT_EQ(r.Comment, std::string(28, '\0') + TagBytesToText(Bytes({c.marker})) +
                             TagBytesToText(Bytes({c.track})))
        << c.marker << "/" << c.track;
  }
  // Byte 255 is the character of Windows-1252 (the default tag code page
  // here), in the program's text.
  const Id3v1Record r = Parse(TrailerWith({{125, Bytes({0, 255})}}));
  EXPECT_EQ(r.Comment.substr(28), std::string(1, '\0') + (TextIsUtf8() ? "\xC3\xBF" : "\xFF"));
}

// Every text field is decoded from the tag code page, its padding kept; the
// program's text then holds each character (UTF-8), or "?" for one that the
// legacy active code page (Windows-1252) lacks.
TEST(Id3v1Parse, TextFieldsAreDecodedFromTheTagCodePage) {
  struct Case {
    unsigned code_page;
    std::string bytes;
    std::u8string_view utf8;  // the text where the program's text is UTF-8
    std::string legacy;       // where it is Windows-1252
  };
  const Case cases[] = {
      {1251, "\xCA\xE8\xED\xEE", u8"\u041A\u0438\u043D\u043E", "????"},  // Cyrillic
      {1252, "Caf\xE9", u8"Caf\u00E9", "Caf\xE9"},
      {1252, "\x80 5", u8"\u20AC 5", "\x80 5"},           // the euro sign
      {1250, "\x8A\xE9", u8"\u0160\u00E9", "\x8A\xE9"},   // central European
      {932, "\x93\xFA\x96\x7B", u8"\u65E5\u672C", "??"},  // two Japanese
      {932, "a\xB1", u8"a\uFF71", "a?"},                  // a one-byte kana
      {kLatin1CodePage, "\xE9t\xE9", u8"\u00E9t\u00E9", "\xE9t\xE9"},
  };
  for (const Case& c : cases) {
    ScopedTagCodePage scope(c.code_page);
    const std::string text = TextIsUtf8() ? Utf8(c.utf8) : c.legacy;
    const std::string nuls(30 - c.bytes.size(), '\0'), blanks(30 - c.bytes.size(), ' ');
    TrailerText t{c.bytes, c.bytes, c.bytes, c.bytes, c.bytes};
    Id3v1Record r = Parse(MakeTrailer(t));
    EXPECT_EQ(r.Title, text + blanks) << c.code_page << " " << c.bytes;
    EXPECT_EQ(r.Artist, text + blanks) << c.code_page << " " << c.bytes;
    EXPECT_EQ(r.Album, text + blanks) << c.code_page << " " << c.bytes;
    EXPECT_EQ(r.Comment, text + blanks) << c.code_page << " " << c.bytes;
    if (c.bytes.size() <= 4) {
      EXPECT_EQ(r.Year, text) << c.code_page << " " << c.bytes;
    }
    t.pad = '\0';
    r = Parse(MakeTrailer(t));
    EXPECT_EQ(r.Title, text + nuls) << c.code_page << " " << c.bytes;
    EXPECT_EQ(TrimTagText(r.Artist), text) << c.code_page << " " << c.bytes;
  }
}

// The two track bytes are no text: a lead byte of a two-byte code page at
// the comment's end never takes the marker into a character, which would
// drop the NUL that ends the comment's text for the edit box.
TEST(Id3v1Parse, TrackBytesAreDecodedApartFromTheCommentText) {
  ScopedTagCodePage scope(932);
  const Id3v1Record r = Parse(TrailerWith({{97, std::string(27, 'a') + Bytes({0x93, 0, 0x93})}}));
  EXPECT_EQ(r.Track, 0x93);
  ASSERT_GE(r.Comment.size(), 30u);
  EXPECT_EQ(r.Comment.substr(0, 27), std::string(27, 'a'));
  EXPECT_EQ(r.Comment.substr(27),
            TagBytesToText(Bytes({0x93})) + std::string(1, '\0') + TagBytesToText(Bytes({0x93})));
  // Without a track number the field is one text: the last two bytes there
  // are one Japanese character.
  const Id3v1Record whole = Parse(TrailerWith({{97, std::string(28, 'a') + Bytes({0x93, 0xFA})}}));
  EXPECT_EQ(whole.Track, 0);
  EXPECT_EQ(whole.Comment,
            std::string(28, 'a') + (TextIsUtf8() ? Utf8(u8"\u65E5") : std::string("?")));
}

TEST(Id3v1Parse, GenreBytesPastTheTableReadAsNone) {
  struct Case {
    int byte, expected;
  } cases[] = {{0, 0}, {147, 147}, {148, 255}, {200, 255}, {254, 255}, {255, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(Parse(TrailerWith({{127, Bytes({c.byte})}})).Genre, c.expected) << c.byte;
}

TEST(Id3v1Parse, YearTrimsBlanksAndNuls) {
  EXPECT_EQ(Parse(TrailerWith({{93, Bytes({'9', '9', 0, 0})}})).Year, "99");
  EXPECT_EQ(Parse(TrailerWith({{93, Bytes({0, 0, 0, 0})}})).Year, "");
  EXPECT_EQ(Parse(TrailerWith({{93, "20 "}})).Year, "20");
  EXPECT_EQ(Parse(TrailerWith({{93, " 1 2"}})).Year, " 1 2");
}

TEST(TrimTagText, RemovesOnlyTrailingBlanksAndNuls) {
  EXPECT_EQ(TrimTagText(std::string("ab\0cd\0\0  ", 9)), std::string("ab\0cd", 5));
  EXPECT_EQ(TrimTagText("Rock" + std::string(26, '\0')), "Rock");
  EXPECT_EQ(TrimTagText("  lead"), "  lead");
  EXPECT_EQ(TrimTagText(std::string(" \0 \0", 4)), "");
  EXPECT_EQ(TrimTagText(""), "");
  EXPECT_EQ(TrimTagText("a\tb\t"), "a\tb\t");  // only blanks and NULs go
}

class Id3v1File : public ::testing::Test {
 protected:
  MemoryFileSystem fs;
  ScopedFileSystem scope{fs};
};

TEST_F(Id3v1File, ReadsTheLastBytesOfTheFile) {
  std::string title = "Four" + std::string(26, '\0');
  TrailerText t{"Four", "Someone", "", "", ""};
  t.pad = '\0';
  // "TAG" in the audio data does not count; only the trailer does.
  fs.AddFile(kSong, "TAG" + SilentFrames(3) + MakeTrailer(t));
  const Id3v1Record tag = ReadId3v1Tag(kSong);
  EXPECT_TRUE(tag.Present);
  EXPECT_EQ(tag.Title, title);
  EXPECT_EQ(TrimTagText(tag.Title), "Four");
  EXPECT_EQ(fs.OpenCount(), 0);
}

// The reader hands back its record; a read through a file system the caller
// holds reads that one, not the program's.
TEST_F(Id3v1File, TheReaderReturnsItsRecordFromTheGivenFileSystem) {
  fs.AddFile(kSong, SilentFrames(1) + MakeTrailer({"Title", "Band", "", "", "", 4, 9}));
  const Id3v1Record read = ReadId3v1Tag(kSong);
  EXPECT_TRUE(read.Present);
  EXPECT_EQ(TrimTagText(read.Artist), "Band");
  EXPECT_EQ(read.Track, 4);
  EXPECT_EQ(read.Genre, 9);
  const Id3v1Record none = ReadId3v1Tag("C:\\Music\\gone.mp3");
  EXPECT_FALSE(none.Present);
  EXPECT_EQ(none.Genre, kNoGenre);

  MemoryFileSystem other;
  other.AddFile(kSong, SilentFrames(1) + MakeTrailer({"Other", "Elsewhere"}));
  CountingFileSystem counting(other);
  const Id3v1Record given = ReadId3v1Tag(counting, kSong);
  EXPECT_EQ(TrimTagText(given.Title), "Other");
  EXPECT_EQ(counting.opens, 1);
  EXPECT_EQ(TrimTagText(ReadId3v1Tag(kSong).Title), "Title");
  EXPECT_FALSE(ReadId3v1Tag(counting, "C:\\Music\\gone.mp3").Present);
  EXPECT_EQ(fs.OpenCount() + other.OpenCount(), 0);
}

TEST_F(Id3v1File, TagElsewhereInTheFileIsNoTag) {
  fs.AddFile(kSong, MakeTrailer({"x"}) + SilentFrames(2));
  const Id3v1Record tag = ReadId3v1Tag(kSong);
  EXPECT_FALSE(tag.Present);
  EXPECT_EQ(tag.Genre, 255);
}

TEST_F(Id3v1File, MissingFileGivesTheEmptyRecordWithoutError) {
  fs.AddFile(kSong, SilentFrames(1) + MakeTrailer({"Title"}));
  ASSERT_TRUE(ReadId3v1Tag(kSong).Present);
  Id3v1Record tag{.Present = true, .Title = "old", .Genre = 7, .Track = 3};
  EXPECT_NO_THROW(tag = ReadId3v1Tag("C:\\Music\\gone.mp3"));
  EXPECT_FALSE(tag.Present);
  EXPECT_EQ(tag.Title, "");
  EXPECT_EQ(tag.Genre, 255);
  EXPECT_EQ(tag.Track, 0);
}

// Too short to end in a trailer is no tag, not an error: such a file (an
// empty or cut-off download) must not stop a load of thousands.
TEST_F(Id3v1File, FileShorterThanATrailerHasNoTag) {
  // A trailer that lacks its last byte still begins with "TAG": no tag.
  const std::string cut = MakeTrailer({"Title"}).substr(0, 127);
  for (const std::string& bytes : {std::string(), std::string("TAG"), std::string(127, 'x'), cut}) {
    fs.AddFile("C:\\short.mp3", bytes);
    Id3v1Record tag{.Present = true, .Title = "old", .Genre = 7};
    EXPECT_NO_THROW(tag = ReadId3v1Tag("C:\\short.mp3")) << bytes.size();
    EXPECT_FALSE(tag.Present) << bytes.size();
    EXPECT_EQ(tag.Title, "");
    EXPECT_EQ(tag.Genre, 255);
    EXPECT_EQ(fs.OpenCount(), 0);
  }
  // Exactly a trailer long is a tag.
  fs.AddFile("C:\\exact.mp3", MakeTrailer({"Just"}));
  const Id3v1Record exact = ReadId3v1Tag("C:\\exact.mp3");
  EXPECT_TRUE(exact.Present);
  EXPECT_EQ(TrimTagText(exact.Title), "Just");
}

// A read changes nothing on disk: whatever attributes the file has, tag or
// not, they stay, and no attribute is asked for or set.
TEST_F(Id3v1File, ReadingLeavesEveryAttributeAsItWas) {
  using Attributes = MemoryFileSystem::Attributes;
  struct Case {
    Attributes before;
  } cases[] = {
      {{true, true, true, true}},    {{true, false, false, false}}, {{false, true, false, true}},
      {{false, false, true, false}}, {{false, false, false, true}}, {{false, false, false, false}},
  };
  for (const Case& c : cases) {
    for (const std::string& bytes : {SilentFrames(1), SilentFrames(1) + MakeTrailer({"x"})}) {
      fs.AddFile(kSong, bytes, c.before);
      CountingFileSystem counting(fs);
      ScopedFileSystem inner(counting);
      const bool present = ReadId3v1Tag(kSong).Present;
      const Attributes after = fs.AttributesOf(kSong);
      const std::string what = "read-only " + std::to_string(c.before.read_only) + ", hidden " +
                               std::to_string(c.before.hidden) + ", system " +
                               std::to_string(c.before.system) + ", archive " +
                               std::to_string(c.before.archive) + ", size " +
                               std::to_string(bytes.size());
      EXPECT_EQ(present, bytes.size() > SilentFrames(1).size()) << what;
      EXPECT_EQ(after.read_only, c.before.read_only) << what;
      EXPECT_EQ(after.hidden, c.before.hidden) << what;
      EXPECT_EQ(after.system, c.before.system) << what;
      EXPECT_EQ(after.archive, c.before.archive) << what;
      EXPECT_EQ(counting.attributes, 0) << what;
      EXPECT_EQ(counting.handle_queries, 0) << what;
      EXPECT_EQ(counting.opens, 1) << what;
    }
  }
}

TEST_F(Id3v1File, ReadAndShortReadErrorsReachTheCaller) {
  fs.AddFile(kSong, SilentFrames(1) + MakeTrailer({"x"}));
  FaultyFileSystem faulty(fs);
  ScopedFileSystem inner(faulty);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "Access is denied."});
  EXPECT_THROW(ReadId3v1Tag(kSong), IoError);
  faulty.Inject({FaultOp::kShortRead, 0, 100});
  EXPECT_THROW(ReadId3v1Tag(kSong), IoError);
  faulty.Inject({FaultOp::kRead, 0, 0, "broken"});
  try {
    ReadId3v1Tag(kSong);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "broken");
  }
  EXPECT_EQ(fs.OpenCount(), 0);
}

// Fills a trailer the way the writers do.
TrailerFill Filler(const std::string& title, uint8_t genre, bool* saw_had_tag = nullptr) {
  return [=](Trailer& t, bool had_tag) {
    if (saw_had_tag) *saw_had_tag = had_tag;
    FillTagId(t);
    FillTagField(t, kTitleField, title);
    t[kGenreOffset] = genre;
  };
}

TEST_F(Id3v1File, WritingAppendsToAnUntaggedFile) {
  std::string audio = std::string(1000, 'a');
  fs.AddFile(kSong, audio);
  bool saw = true;
  EXPECT_FALSE(ReplaceId3v1Trailer(kSong, true, Filler("New", 8, &saw)));
  EXPECT_FALSE(saw);
  const std::string& bytes = fs.Bytes(kSong);
  ASSERT_EQ(bytes.size(), 1128u);
  EXPECT_EQ(bytes.substr(0, 1000), audio);
  // Bytes the fill leaves alone keep the last 128 audio bytes.
  std::string expected = "TAGNew" + std::string(27, ' ') + std::string(94, 'a') + "\x08";
  EXPECT_EQ(bytes.substr(1000), expected);
  EXPECT_EQ(fs.OpenCount(), 0);
}

TEST_F(Id3v1File, WritingReplacesATagKeepingTheSize) {
  std::string audio = std::string(1000, 'a');
  fs.AddFile(kSong, audio + MakeTrailer({"Old title", "Old artist"}));
  bool saw = false;
  EXPECT_TRUE(ReplaceId3v1Trailer(kSong, true, Filler("New", 3, &saw)));
  EXPECT_TRUE(saw);
  const std::string& bytes = fs.Bytes(kSong);
  ASSERT_EQ(bytes.size(), 1128u);
  EXPECT_EQ(bytes.substr(0, 1000), audio);
  const Id3v1Record tag = ReadId3v1Tag(kSong);
  EXPECT_EQ(TrimTagText(tag.Title), "New");
  EXPECT_EQ(TrimTagText(tag.Artist), "Old artist");  // the fill kept it
  EXPECT_EQ(tag.Genre, 3);
}

// Over a tag only the bytes that differ are written: a change within one
// block is one write with nothing beside it, wherever the trailer lies, and
// an unchanged tag is not written at all. A change that straddles two
// blocks (an appended trailer, or new bytes on both sides of the border)
// goes through a recovery record, flushed before the file is written. The
// bytes are the same either way.
TEST_F(Id3v1File, OnlyAChangeAcrossTwoBlocksIsWrittenThroughARecord) {
  struct Case {
    const char* name;
    size_t audio;
    std::string old_trailer;  // empty: none
    uint8_t genre;            // the one written
    int writes;
    bool journaled;
  };
  const std::string old = MakeTrailer({"Old", "", "", "", "", -1, 3});
  const std::string same = MakeTrailer({"New", "", "", "", "", -1, 3});
  const Case cases[] = {
      {"tagged, in one block", 1000, old, 9, 1, false},
      {"untagged, in one block", 1000, "", 9, 1, false},
      // The trailer spans bytes 4000-4127: the title (4003-4032) lies
      // before the border at 4096, the genre (4127) after it.
      {"tagged, the title and the genre across two blocks", 4000, old, 9, 2, true},
      {"tagged, the title alone in one of two blocks", 4000, old, 3, 1, false},
      {"tagged, nothing changes", 4000, same, 3, 0, false},
      {"untagged, across two blocks", 4000, "", 9, 2, true},
  };
  fs.AddFolder(RecoveryFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string audio(c.audio, 'a');
    fs.AddFile(kSong, audio + c.old_trailer);
    CountingFileSystem counting(fs);
    {
      ScopedFileSystem counted(counting);
      EXPECT_EQ(ReplaceId3v1Trailer(kSong, true, Filler("New", c.genre)), !c.old_trailer.empty());
    }
    EXPECT_EQ(counting.opens, c.journaled ? 2 : 1);
    EXPECT_EQ(counting.flushes, c.journaled ? 2 : 0);
    // The file's writes, and the record's one when journaled.
    EXPECT_EQ(counting.writes, c.writes);
    const std::string& bytes = fs.Bytes(kSong);
    ASSERT_EQ(bytes.size(), c.audio + kTrailerSize);
    EXPECT_EQ(bytes.substr(0, c.audio), audio);
    const Id3v1Record tag = ReadId3v1Tag(kSong);
    EXPECT_EQ(TrimTagText(tag.Title), "New");
    EXPECT_EQ(tag.Genre, c.genre);
    EXPECT_EQ(fs.OpenCount(), 0);
    std::vector<std::string> records;
    fs.List(JoinPath(RecoveryFolder(), "*"),
            [&](const FolderEntry& e) { records.push_back(e.name); });
    EXPECT_TRUE(records.empty());
  }
}

TEST_F(Id3v1File, ClearingCutsATagAndLeavesAnUntaggedFileAlone) {
  std::string audio = SilentFrames(2) + std::string(166, 'z');
  ASSERT_EQ(audio.size(), 1000u);
  fs.AddFile(kSong, audio + MakeTrailer({"x"}));
  bool called = false;
  auto fill = [&](Trailer&, bool) { called = true; };
  EXPECT_TRUE(ReplaceId3v1Trailer(kSong, false, fill));
  EXPECT_EQ(fs.Bytes(kSong), audio);
  EXPECT_FALSE(ReplaceId3v1Trailer(kSong, false, fill));
  EXPECT_EQ(fs.Bytes(kSong), audio);
  EXPECT_FALSE(called);
}

TEST_F(Id3v1File, FieldFillingPadsWithBlanksAndCutsToWidth) {
  Trailer t;
  t.fill(0xEE);
  FillTagId(t);
  FillTagField(t, kTitleField, std::string(35, 'T'));
  FillTagField(t, kArtistField, "");
  FillTagField(t, kYearField, "19999");
  FillTagField(t, kCommentField, "ok");
  std::string s(t.begin(), t.end());
  EXPECT_EQ(s.substr(0, 3), "TAG");
  EXPECT_EQ(s.substr(3, 30), std::string(30, 'T'));
  EXPECT_EQ(s.substr(33, 30), std::string(30, ' '));
  EXPECT_EQ(s.substr(63, 30), std::string(30, '\xEE'));  // album untouched
  EXPECT_EQ(s.substr(93, 4), "1999");
  EXPECT_EQ(s.substr(97, 30), "ok" + std::string(28, ' '));
  EXPECT_EQ(s[127], '\xEE');
}

// Over a tag, a field that already holds the text keeps its bytes, whatever
// padding the tagger that wrote it used; any other text is written with
// blanks. So an update that changes nothing writes nothing.
TEST(Id3v1Fill, AFieldHoldingTheTextKeepsItsPadding) {
  struct Case {
    std::string old_field;  // the 30 bytes before
    std::string text;
    std::string expected;
  } cases[] = {
      {"Song" + std::string(26, '\0'), "Song", "Song" + std::string(26, '\0')},
      {"Song" + std::string(26, ' '), "Song", "Song" + std::string(26, ' ')},
      {"Song  " + std::string(24, '\0'), "Song", "Song  " + std::string(24, '\0')},
      {std::string(30, '\0'), "", std::string(30, '\0')},
      {"Song" + std::string(26, '\0'), "Song 2", "Song 2" + std::string(24, ' ')},
      {"Song" + std::string(26, '\0'), "Son", "Son" + std::string(27, ' ')},
      {std::string("Song\0x", 6) + std::string(24, '\0'), "Song", "Song" + std::string(26, ' ')},
      {std::string(30, 'T'), std::string(35, 'T'), std::string(30, 'T')},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.old_field.size(), 30u);
    Trailer t{};
    std::memcpy(t.data() + 3, c.old_field.data(), 30);
    UpdateTagField(t, kTitleField, c.text);
    EXPECT_EQ(std::string(t.begin() + 3, t.begin() + 33), c.expected) << c.text;
  }
}

TEST_F(Id3v1File, AnUnchangedFillLeavesANulPaddedTagAsItWas) {
  std::string trailer = "TAG" + std::string("Title") + std::string(25, '\0') +
                        std::string(30, '\0') + std::string(30, '\0') + "2001" +
                        std::string(30, '\0') + "\x11";
  const std::string before = std::string(1000, 'a') + trailer;
  fs.AddFile(kSong, before);
  EXPECT_TRUE(ReplaceId3v1Trailer(kSong, true, [](Trailer& t, bool) {
    FillTagId(t);
    UpdateTagField(t, kTitleField, "Title");
    UpdateTagField(t, kArtistField, "");
    UpdateTagField(t, kAlbumField, "");
    UpdateTagField(t, kYearField, "2001");
    UpdateTagField(t, kCommentField, "");
  }));
  EXPECT_EQ(fs.Bytes(kSong), before);
}

// A text goes into a field in the tag code page: "?" for a character the
// code page lacks, and a cut before the first character that does not fit
// whole, never inside a two-byte one.
TEST(Id3v1Fill, TextsAreEncodedIntoTheTagCodePageAndCutWhole) {
  const std::u16string cyrillic(30, u'\u0416');  // 30 characters, 60 bytes of UTF-8
  std::u16string a_and_japanese = u"a";
  for (int i = 0; i < 7; ++i) a_and_japanese += u"\u65E5\u672C\u8A9E";
  const std::string nihongo = "\x93\xFA\x96\x7B\x8C\xEA";  // the three characters in 932
  struct Case {
    unsigned code_page;
    std::u16string text;
    TrailerField field;
    std::string bytes;  // the field's bytes before the blanks
    bool needs_utf8;    // the text holds characters the legacy active code page lacks
  };
  const Case cases[] = {
      {1251, cyrillic, kTitleField, std::string(30, '\xC6'), true},
      {1252, cyrillic, kArtistField, std::string(30, '?'), false},
      {1251, cyrillic, kCommentBeforeTrackField, std::string(28, '\xC6'), true},
      {1251, u"\u041A\u0438\u043D\u043E Bj\u00F6rk", kAlbumField, "\xCA\xE8\xED\xEE Bj?rk", true},
      {1252, u"Caf\u00E9 \u20AC", kAlbumField, "Caf\xE9 \x80", false},
      {1252, u"\U0001F600x", kTitleField, "?x", false},  // one "?" for a character beyond U+FFFF
      // 1 + 14 x 2 bytes: the 15th character would end at byte 31.
      {932, a_and_japanese, kTitleField,
       "a" + nihongo + nihongo + nihongo + nihongo + "\x93\xFA\x96\x7B", true},
      // The comment before a track number: 1 + 13 x 2 bytes of its 28.
      {932, a_and_japanese, kCommentBeforeTrackField,
       "a" + nihongo + nihongo + nihongo + nihongo + "\x93\xFA", true},
      {932, a_and_japanese, kYearField, "a\x93\xFA", true},
      {932, u"\u65E5\u672C\u8A9E", kYearField, "\x93\xFA\x96\x7B", true},
  };
  for (const Case& c : cases) {
    if (c.needs_utf8 && !TextIsUtf8()) continue;  // such a text cannot be typed there
    ScopedTagCodePage scope(c.code_page);
    Trailer t;
    t.fill(0xEE);
    FillTagField(t, c.field, TextFromUtf16(c.text));
    const std::string s(t.begin(), t.end());
    const std::string what = std::to_string(c.code_page) + " at " + std::to_string(c.field.offset);
    ASSERT_LE(c.bytes.size(), c.field.width) << what;
    EXPECT_EQ(s.substr(c.field.offset, c.field.width),
              c.bytes + std::string(c.field.width - c.bytes.size(), ' '))
        << what;
    // Nothing outside the field changes.
    EXPECT_EQ(s.substr(0, c.field.offset), std::string(c.field.offset, '\xEE')) << what;
    const size_t end = c.field.offset + c.field.width;
    EXPECT_EQ(s.substr(end), std::string(128 - end, '\xEE')) << what;
  }
}

// What a field was given comes back from it, in the same tag code page.
TEST(Id3v1Fill, AWrittenTextReadsBack) {
  if (!TextIsUtf8()) GTEST_SKIP() << "needs UTF-8 texts";
  struct Case {
    unsigned code_page;
    std::u16string text;
  } cases[] = {{1251, u"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438"},
               {932, u"\u65E5\u672C\u8A9E"},
               {1253, u"\u0391\u03B8\u03AE\u03BD\u03B1"},
               {1252, u"Bj\u00F6rk \u2013 J\u00F3ga"}};
  for (const Case& c : cases) {
    ScopedTagCodePage scope(c.code_page);
    const std::string text = TextFromUtf16(c.text);
    Trailer t{};
    FillTagId(t);
    for (TrailerField field : {kTitleField, kArtistField, kAlbumField, kCommentField})
      FillTagField(t, field, text);
    const Id3v1Record r = ParseId3v1Trailer(t.data());
    const std::string blanks(30 - EncodeText(c.text, c.code_page).size(), ' ');
    for (const std::string* field : {&r.Title, &r.Artist, &r.Album, &r.Comment})
      EXPECT_EQ(*field, text + blanks) << c.code_page;
  }
}

// A file too short for a trailer has none: clearing leaves it alone, and
// writing appends one whose bytes that the fill leaves alone are NULs.
TEST_F(Id3v1File, WritingIntoAFileShorterThanATrailerAppendsOne) {
  for (size_t size : {size_t{0}, size_t{3}, size_t{127}}) {
    const std::string original(size, 'x');
    fs.AddFile(kSong, original);
    EXPECT_FALSE(ReplaceId3v1Trailer(kSong, false, Filler("x", 1)));
    EXPECT_EQ(fs.Bytes(kSong), original);
    bool saw = true;
    EXPECT_FALSE(ReplaceId3v1Trailer(kSong, true, Filler("New", 8, &saw))) << size;
    EXPECT_FALSE(saw);
    const std::string expected =
        original + "TAGNew" + std::string(27, ' ') + std::string(94, '\0') + "\x08";
    EXPECT_EQ(fs.Bytes(kSong), expected) << size;
    const Id3v1Record tag = ReadId3v1Tag(kSong);
    EXPECT_TRUE(tag.Present);
    EXPECT_EQ(tag.Genre, 8);
    EXPECT_EQ(fs.OpenCount(), 0);
  }
}

// A failing append to such a file leaves it as it was.
TEST_F(Id3v1File, FailingAppendToAShortFileLeavesItAsItWas) {
  fs.AddFile(kSong, "abc");
  FaultyFileSystem faulty(fs);
  ScopedFileSystem inner(faulty);
  faulty.Inject({FaultOp::kWrite, 0, 60, "There is not enough space on the disk."});
  EXPECT_THROW(ReplaceId3v1Trailer(kSong, true, Filler("New", 2)), IoError);
  EXPECT_TRUE(faulty.AllFired());
  EXPECT_EQ(fs.Bytes(kSong), "abc");
}

TEST_F(Id3v1File, WriteErrorsReachTheCallerAndCloseTheFile) {
  EXPECT_THROW(ReplaceId3v1Trailer("C:\\none.mp3", true, Filler("x", 1)), IoError);
  MemoryFileSystem::Attributes ro;
  ro.read_only = true;
  fs.AddFile("C:\\ro.mp3", std::string(500, 'x'), ro);
  // A file another program writes is refused, named, and left as it was.
  {
    auto other = fs.Open("C:\\ro.mp3", OpenMode::kRead);
    fs.SetAttributes("C:\\ro.mp3", 0);
    auto writer = fs.Open("C:\\ro.mp3", OpenMode::kReadWrite);
    try {
      ReplaceId3v1Trailer("C:\\ro.mp3", true, Filler("x", 1));
      ADD_FAILURE() << "written";
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("C:\\ro.mp3 was not written: another program"),
                std::string::npos)
          << e.what();
    }
    fs.SetAttributes("C:\\ro.mp3", AttributeBits(ro));
  }
  EXPECT_EQ(fs.Bytes("C:\\ro.mp3"), std::string(500, 'x'));
  EXPECT_EQ(fs.OpenCount(), 0);
  // A read-only file is written, as the user asked, and stays read-only
  // (hidden and system untouched).
  EXPECT_FALSE(ReplaceId3v1Trailer("C:\\ro.mp3", true, Filler("x", 1)));
  EXPECT_EQ(fs.Bytes("C:\\ro.mp3").size(), 628u);
  EXPECT_TRUE(fs.AttributesOf("C:\\ro.mp3").read_only);
  EXPECT_EQ(AttributeBits(fs.AttributesOf("C:\\ro.mp3")), AttributeBits(ro));
  EXPECT_TRUE(ReplaceId3v1Trailer("C:\\ro.mp3", false, Filler("x", 1)));
  EXPECT_EQ(fs.Bytes("C:\\ro.mp3"), std::string(500, 'x'));
  EXPECT_EQ(AttributeBits(fs.AttributesOf("C:\\ro.mp3")), AttributeBits(ro));
  EXPECT_EQ(fs.OpenCount(), 0);
}

// A write that fails part of the way leaves the file as it was, tagged or not.
TEST_F(Id3v1File, HalfWayWriteFailureLeavesTheFileAsItWas) {
  const std::string untagged = SilentFrames(3);
  const std::string tagged = SilentFrames(3) + MakeTrailer({"Old", "Band"});
  for (const std::string& original : {untagged, tagged}) {
    for (size_t partial : {size_t{0}, size_t{1}, size_t{64}, size_t{127}}) {
      fs.AddFile(kSong, original);
      FaultyFileSystem faulty(fs);
      ScopedFileSystem inner(faulty);
      faulty.Inject({FaultOp::kWrite, 0, partial, "There is not enough space on the disk."});
      try {
        ReplaceId3v1Trailer(kSong, true, Filler("New", 2));
        ADD_FAILURE() << "no error";
      } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "There is not enough space on the disk.");
      }
      EXPECT_TRUE(faulty.AllFired());
      EXPECT_EQ(fs.Bytes(kSong), original) << "partial " << partial;
      EXPECT_EQ(fs.OpenCount(), 0);
    }
  }
}

TEST_F(Id3v1File, FailingCutOrOpenChangesNothing) {
  const std::string tagged = SilentFrames(2) + MakeTrailer({"Old"});
  fs.AddFile(kSong, tagged);
  FaultyFileSystem faulty(fs);
  ScopedFileSystem inner(faulty);
  faulty.Inject({FaultOp::kTruncate});
  EXPECT_THROW(ReplaceId3v1Trailer(kSong, false, Filler("x", 1)), IoError);
  faulty.Inject({FaultOp::kOpenWrite, 0, 0, "Access is denied."});
  EXPECT_THROW(ReplaceId3v1Trailer(kSong, true, Filler("x", 1)), IoError);
  EXPECT_EQ(fs.Bytes(kSong), tagged);
  EXPECT_EQ(fs.OpenCount(), 0);
}

}  // namespace
}  // namespace tarvolin
