#include "tags/id3v2_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_dates.h"
#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using testing::BigEndian;
using testing::Bytes;
using testing::Compressed;
using testing::FoundFrame;
using testing::Id3v2Footer;
using testing::Id3v2Frame;
using testing::Id3v2FramesOf;
using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::ScopedTagCodePage;
using testing::SyncSafe;
using testing::TextIsUtf8;
using testing::Unsynchronise;
using namespace std::string_literals;

const char kFolder[] = "C:\\Music";
const char kSong[] = "C:\\Music\\song.mp3";

// A comment in ISO-8859-1.
std::string Comment(int version, std::string_view language, std::string_view description,
                    std::string_view text) {
  std::string data(1, '\0');
  data += language;
  data += description;
  data.push_back('\0');
  data += text;
  return Id3v2Frame(version, version == 2 ? "COM" : "COMM", data);
}

// A picture with every byte value, and what unsynchronisation changes.
std::string PictureBytes() {
  std::string out;
  for (int i = 0; i < 600; ++i) out.push_back(static_cast<char>(i * 7));
  return out + "\xFF\xF0\xFF\x00\x01"s;
}

std::string Picture(int version) {
  if (version == 2) return Id3v2Frame(2, "PIC", std::string("\0JPG\x03\0", 6) + PictureBytes());
  return Id3v2Frame(version, "APIC", std::string("\0image/jpeg\0\x03\0", 14) + PictureBytes());
}

std::string Private(int version) {
  return Id3v2Frame(version, "PRIV", std::string("owner@example\0\x01\x02\xFF\x00", 18),
                    std::string_view("\x00\x00", 2));
}

// A frame the program knows nothing of, with status flags set.
std::string Unknown(int version) {
  return Id3v2Frame(version, "XTRA", std::string("\x01stuff\xFF", 7),
                    std::string_view("\x40\x00", 2));
}

std::string AudioAndTrailer() {
  return testing::SilentFrames(3) + testing::MakeTrailer({.title = "v1 title", .genre = 17});
}

std::vector<std::string> IdsOf(const std::vector<FoundFrame>& frames) {
  std::vector<std::string> ids;
  for (const FoundFrame& f : frames) ids.push_back(f.id);
  return ids;
}

const FoundFrame* Find(const std::vector<FoundFrame>& frames, std::string_view id) {
  for (const FoundFrame& f : frames)
    if (f.id == id) return &f;
  return nullptr;
}

// The frames the edit must leave alone, in their order.
std::vector<FoundFrame> Untouched(const std::vector<FoundFrame>& frames) {
  std::vector<FoundFrame> out;
  for (const FoundFrame& f : frames) {
    if (f.id != "TIT2" && f.id != "TPE1" && f.id != "TALB" && f.id != "TYER" && f.id != "TDRC" &&
        f.id != "TRCK" && f.id != "TCON" && f.id != "COMM")
      out.push_back(f);
  }
  return out;
}

Id3v2Edit FullEdit() {
  Id3v2Edit edit;
  edit.title = "New title";
  edit.artist = "New artist";
  edit.album = "New album";
  edit.year = "2024";
  edit.track = "7/12";
  edit.genre = "Trip-Hop";
  edit.comment = "New comment";
  return edit;
}

class Id3v2Write : public ::testing::Test {
 protected:
  // A tagged file of the version: the fields' frames between a picture, a
  // private and an unknown frame, the padding given, audio and an ID3v1
  // trailer.
  static std::string TaggedFile(int version, size_t padding) {
    const std::string year = version == 4 ? "TDRC" : "TYER";
    std::string frames =
        Id3v2TextFrame(version, "TIT2", "Old title") + Picture(version) +
        Id3v2TextFrame(version, "TPE1", "Old artist") + Private(version) +
        Id3v2TextFrame(version, "TALB", "Old album") + Id3v2TextFrame(version, year, "1999") +
        Id3v2TextFrame(version, "TRCK", "3") + Id3v2TextFrame(version, "TCON", "Rock") +
        Comment(version, "eng", "", "Old comment") + Unknown(version);
    return Id3v2Tag(version, frames, padding) + AudioAndTrailer();
  }

  void ExpectFields(const Id3v2Edit& edit) {
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(kSong));
    EXPECT_TRUE(tag.Present);
    if (edit.title) {
      EXPECT_EQ(tag.Title, *edit.title);
    }
    if (edit.artist) {
      EXPECT_EQ(tag.Artist, *edit.artist);
    }
    if (edit.album) {
      EXPECT_EQ(tag.Album, *edit.album);
    }
    if (edit.year) {
      EXPECT_EQ(tag.Year, *edit.year);
    }
    if (edit.genre) {
      EXPECT_EQ(tag.Genre, *edit.genre);
    }
    if (edit.comment) {
      EXPECT_EQ(tag.Comment, *edit.comment);
    }
  }

  // The file's bytes after its tag.
  std::string AfterTag() {
    size_t size = 0;
    Id3v2FramesOf(Song(), &size);
    return Song().substr(size);
  }

  const std::string& Song() { return files_.Bytes(kSong); }

  // The names in the song's folder.
  std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    files_.List(std::string(kFolder) + "\\*",
                [&](const FolderEntry& e) { names.push_back(e.name); });
    return names;
  }

  MemoryFileSystem files_;
  ScopedFileSystem scope_{files_};
};

TEST_F(Id3v2Write, EditsReadBackAndKeepEveryOtherByte) {
  struct Case {
    int version;
    size_t padding;
    Id3v2WriteResult how;
  };
  for (Case c : {Case{3, 500, Id3v2WriteResult::kInPlace}, Case{4, 500, Id3v2WriteResult::kInPlace},
                 Case{3, 0, Id3v2WriteResult::kGrown}, Case{4, 0, Id3v2WriteResult::kGrown}}) {
    SCOPED_TRACE(::testing::Message() << "version " << c.version << " padding " << c.padding);
    const std::string before = TaggedFile(c.version, c.padding);
    files_.AddFile(kSong, before);
    const Id3v2Edit edit = FullEdit();
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), c.how);
    ExpectFields(edit);
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(kSong));
    EXPECT_EQ(tag.Version, c.version);
    EXPECT_EQ(tag.Track, 7);

    size_t size = 0;
    const auto frames = Id3v2FramesOf(Song(), &size);
    // Replaced frames keep their places; the others are byte for byte the same.
    const std::string year = c.version == 4 ? "TDRC" : "TYER";
    EXPECT_EQ(IdsOf(frames), (std::vector<std::string>{"TIT2", "APIC", "TPE1", "PRIV", "TALB", year,
                                                       "TRCK", "TCON", "COMM", "XTRA"}));
    EXPECT_EQ(Untouched(frames), Untouched(Id3v2FramesOf(before)));
    EXPECT_EQ(AfterTag(), AudioAndTrailer());
    if (c.how == Id3v2WriteResult::kInPlace) {
      EXPECT_EQ(Song().size(), before.size());
    } else {
      // About a kilobyte of padding for the next edits.
      size_t frames_size = 0;
      for (const auto& f : frames) frames_size += f.bytes.size();
      EXPECT_EQ(size, 10 + frames_size + 1024);
    }
    // The padding is zeros.
    size_t end = 10;
    for (const auto& f : frames) end += f.bytes.size();
    EXPECT_EQ(Song().substr(end, size - end), std::string(size - end, '\0'));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"song.mp3"});
  }
}

TEST_F(Id3v2Write, FramesAsWritten) {
  // Text frames without a terminator, ISO-8859-1 for ASCII; the comment with
  // its language and an empty description.
  files_.AddFile(kSong, Id3v2Tag(3, Picture(3), 200) + AudioAndTrailer());
  Id3v2Edit edit;
  edit.title = "Song";
  edit.comment = "Nice";
  WriteId3v2Tag(kSong, edit);
  const auto frames = Id3v2FramesOf(Song());
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].bytes, Bytes({'T', 'I', 'T', '2', 0, 0, 0, 5, 0, 0, 0, 'S', 'o', 'n', 'g'}));
  EXPECT_EQ(frames[2].bytes, Id3v2Frame(3, "COMM", std::string("\0eng\0Nice", 9)));

  // 2.4 sizes are sync-safe.
  files_.AddFile(kSong, Id3v2Tag(4, Picture(4), 0) + AudioAndTrailer());
  edit.title = std::string(200, 'x');
  WriteId3v2Tag(kSong, edit);
  const auto frames4 = Id3v2FramesOf(Song());
  ASSERT_EQ(frames4.size(), 3u);
  EXPECT_EQ(frames4[1].bytes.substr(0, 11), Bytes({'T', 'I', 'T', '2', 0, 0, 1, 0x49, 0, 0, 0}));
}

TEST_F(Id3v2Write, UnsetFieldsKeepTheirFramesAndEmptyOnesRemoveThem) {
  for (int version : {3, 4}) {
    SCOPED_TRACE(version);
    const std::string before = TaggedFile(version, 100);
    files_.AddFile(kSong, before);
    Id3v2Edit edit;
    edit.artist = "";
    edit.year = "";
    edit.comment = "";
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
    const auto frames = Id3v2FramesOf(Song());
    EXPECT_EQ(IdsOf(frames),
              (std::vector<std::string>{"TIT2", "APIC", "PRIV", "TALB", "TRCK", "TCON", "XTRA"}));
    // The frames left alone are the very bytes that were there.
    for (const char* id : {"TIT2", "TALB", "TRCK", "TCON"})
      EXPECT_EQ(Find(frames, id)->bytes, Find(Id3v2FramesOf(before), id)->bytes) << id;
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(kSong));
    EXPECT_EQ(tag.Title, "Old title");
    EXPECT_EQ(tag.Artist, "");
    EXPECT_EQ(tag.Year, "");
    EXPECT_EQ(tag.Comment, "");
    EXPECT_EQ(AfterTag(), AudioAndTrailer());
  }
}

TEST_F(Id3v2Write, NewFramesGoAfterTheLast) {
  files_.AddFile(kSong, Id3v2Tag(4, Picture(4) + Private(4), 300) + AudioAndTrailer());
  const Id3v2Edit edit = FullEdit();
  WriteId3v2Tag(kSong, edit);
  EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())),
            (std::vector<std::string>{"APIC", "PRIV", "TIT2", "TPE1", "TALB", "TRCK", "TCON",
                                      "TDRC", "COMM"}));
  ExpectFields(edit);
}

TEST_F(Id3v2Write, LaterFramesWithTheSameIdentifierGo) {
  // Our reader takes the last of them, others the first: one is left.
  files_.AddFile(kSong,
                 Id3v2Tag(3,
                          Id3v2TextFrame(3, "TIT2", "One") + Private(3) +
                              Id3v2TextFrame(3, "TIT2", "Two") + Id3v2TextFrame(3, "TIT2", "Three"),
                          100));
  Id3v2Edit edit;
  edit.title = "Four";
  WriteId3v2Tag(kSong, edit);
  EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())), (std::vector<std::string>{"TIT2", "PRIV"}));
  ExpectFields(edit);
}

TEST_F(Id3v2Write, YearFrameOfEachVersion) {
  // 2.3 keeps the year in TYER, 2.4 in TDRC; the other version's frame goes.
  struct Case {
    int version;
    const char* kept;
    const char* gone;
  };
  for (Case c : {Case{3, "TYER", "TDRC"}, Case{4, "TDRC", "TYER"}}) {
    SCOPED_TRACE(c.version);
    files_.AddFile(kSong,
                   Id3v2Tag(c.version,
                            Id3v2TextFrame(c.version, "TDRC", "1990-01-02") +
                                Id3v2TextFrame(c.version, "TYER", "1991") + Private(c.version),
                            200));
    Id3v2Edit edit;
    edit.year = "2005";
    WriteId3v2Tag(kSong, edit);
    const auto frames = Id3v2FramesOf(Song());
    EXPECT_EQ(IdsOf(frames), (std::vector<std::string>{c.kept, "PRIV"}));
    EXPECT_EQ(frames[0].bytes, Id3v2TextFrame(c.version, c.kept, "2005"));
    ExpectFields(edit);
  }
}

TEST_F(Id3v2Write, EncodingOfEachText) {
  // ISO-8859-1 wherever the text reads back the same from it as encoding 0
  // is read: the standard's Latin-1 whatever the tag code page of ID3v1
  // tags, or the legacy code page chosen for ID3v2 Latin-1 texts. Never a
  // legacy code page's bytes beyond Latin-1.
  struct Case {
    int version;
    unsigned code_page;      // the tag code page, for ID3v1 only
    unsigned latin1_choice;  // 0: the standard
    std::u8string_view text;
    int encoding;
  };
  const Case cases[] = {
      {3, 1252, 0, u8"Plain", 0},
      {4, 1252, 0, u8"Plain", 0},
      {3, 1252, 0, u8"Caf\u00E9 \u00FC\u00DF", 0},
      {4, 1252, 0, u8"Caf\u00E9", 0},
      {3, 1251, 0, u8"Caf\u00E9", 0},  // Russian ID3v1 tags, western ID3v2 ones
      {4, 1251, 0, u8"Caf\u00E9", 0},
      {3, 1252, 1251, u8"Caf\u00E9", 1},  // Latin-1, but read as Cyrillic under 1251
      {4, 1252, 1251, u8"Caf\u00E9", 3},
      {3, 1252, 1252, u8"Caf\u00E9 \u00FC\u00DF", 0},  // the same in Windows-1252
      {3, 1252, 1251, u8"Plain", 0},
      {3, 1252, 0, u8"\u0416\u0443\u043A", 1},
      {4, 1252, 0, u8"\u0416\u0443\u043A", 3},
      {3, 1251, 0, u8"\u0416\u0443\u043A", 1},
      {3, 1252, 1251, u8"\u0416\u0443\u043A", 1},  // never bytes of the legacy code page
      {3, 1252, 0, u8"\u20AC 5", 1},               // in 1252, but not in Latin-1
      {3, 1252, 1252, u8"\u20AC 5", 1},
      {4, 932, 0, u8"\u65E5\u672C \U0001F3B5", 3},
      {3, 932, 0, u8"\u65E5\u672C \U0001F3B5", 1},
  };
  for (const Case& c : cases) {
    const std::string text(c.text.begin(), c.text.end());
    SCOPED_TRACE(::testing::Message()
                 << c.version << " " << c.code_page << " " << c.latin1_choice << " " << text);
    // Where the program's text is not UTF-8, only what it can hold is tried.
    if (!TextIsUtf8() && !IsAscii(text)) continue;
    ScopedTagCodePage code_page(c.code_page);
    testing::ScopedId3v2Latin1CodePage latin1(c.latin1_choice);
    files_.AddFile(kSong, Id3v2Tag(c.version, Private(c.version), 500) + AudioAndTrailer());
    Id3v2Edit edit;
    edit.title = text;
    edit.comment = text;
    WriteId3v2Tag(kSong, edit);
    const auto frames = Id3v2FramesOf(Song());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].bytes[10], c.encoding);
    EXPECT_EQ(frames[2].bytes[10], c.encoding);
    if (c.encoding == 0 && !IsAscii(text)) {
      // The text's ISO-8859-1 bytes, exactly.
      const std::string latin1_bytes = TextToCodePage(text, kLatin1CodePage);
      EXPECT_EQ(frames[1].bytes.substr(11), latin1_bytes);
    }
    if (c.encoding == 1) {
      // Little-endian with its mark; the comment's empty description too.
      EXPECT_EQ(frames[1].bytes.substr(11, 2), "\xFF\xFE");
      EXPECT_EQ(frames[2].bytes.substr(14, 6), std::string("\xFF\xFE\0\0\xFF\xFE", 6));
    }
    ExpectFields(edit);
  }
}

TEST_F(Id3v2Write, CommentTheOtherTaggersShowToo) {
  // The edited comment is the first one with an empty description, the one
  // our reader and other taggers show: replaced in its place, with its
  // language. Every other comment frame stays byte for byte.
  const std::string norm = Comment(3, "eng", "iTunNORM", " 0000 0001");
  const std::string other = Comment(3, "eng", "", "Old");
  // "Kommentar" in Cyrillic, in UTF-16 with an empty description that has
  // its own byte-order mark.
  const std::string russian =
      Id3v2Frame(3, "COMM", "\x01rus\xFF\xFE\0\0\xFF\xFE\x1A\x04\x3E\x04\x3C\x04"s);
  struct Case {
    const char* name;
    std::string frames;
    // After the edit: P private, N the described one, O the other plain
    // one, C ours.
    std::vector<std::string> order;
    std::string language;
  };
  const Case cases[] = {
      {"alone", Private(3) + Comment(3, "deu", "", "Old"), {"P", "C"}, "deu"},
      {"before a described one",
       Comment(3, "eng", "", "Old") + Private(3) + norm,
       {"C", "P", "N"},
       "eng"},
      {"after a described one",
       norm + Private(3) + Comment(3, "fra", "", "Old"),
       {"N", "P", "C"},
       "fra"},
      {"in UTF-16 before a described one", russian + norm, {"C", "N"}, "rus"},
      {"only a described one", norm + Private(3), {"N", "C", "P"}, "eng"},
      {"two plain ones", Comment(3, "deu", "", "Alt") + Private(3) + other, {"C", "P", "O"}, "deu"},
      {"none", Private(3), {"P", "C"}, "eng"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files_.AddFile(kSong, Id3v2Tag(3, c.frames, 300) + AudioAndTrailer());
    Id3v2Edit edit;
    edit.comment = "Written";
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
    ExpectFields(edit);
    std::vector<std::string> order;
    for (const FoundFrame& f : Id3v2FramesOf(Song())) {
      if (f.id == "PRIV") {
        order.push_back("P");
      } else if (f.bytes == norm) {
        order.push_back("N");
      } else if (f.bytes == other) {
        order.push_back("O");
      } else {
        EXPECT_EQ(f.bytes, Comment(3, c.language, "", "Written"));
        order.push_back("C");
      }
    }
    EXPECT_EQ(order, c.order);
  }
}

// An emptied comment removes every comment without a description, in any
// language and encoding, so that the comment reads empty; described ones
// stay as they were.
TEST_F(Id3v2Write, EmptiedCommentRemovesEveryPlainOne) {
  const std::string norm = Comment(3, "eng", "iTunNORM", " 0000 0001");
  const std::string later = Comment(3, "deu", "", "Alt");
  // "A" in UTF-16, its empty description with a byte-order mark of its own.
  const std::string utf16 = Id3v2Frame(3, "COMM", "\x01"s + "deu\xFF\xFE\0\0\xFF\xFE\x41\0"s);
  files_.AddFile(
      kSong, Id3v2Tag(3, norm + Comment(3, "eng", "", "Old") + Private(3) + later + utf16, 300) +
                 AudioAndTrailer());
  Id3v2Edit edit;
  edit.comment = "";
  EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
  const auto frames = Id3v2FramesOf(Song());
  ASSERT_EQ(IdsOf(frames), (std::vector<std::string>{"COMM", "PRIV"}));
  EXPECT_EQ(frames[0].bytes, norm);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadId3v2Tag(kSong));
  EXPECT_EQ(tag.Comment, "");
}

// Writing the same edit a second time fits in place and changes no byte:
// whatever the first write made of the tag is what the second one makes of
// it again. Tags with several comments without a description, in ISO-8859-1
// and in UTF-16 or UTF-8, beside a described one, in both versions.
TEST_F(Id3v2Write, SameEditWrittenAgainChangesNothing) {
  // A plain comment "A" in UTF-16 (its empty description with a byte-order
  // mark of its own) or in UTF-8.
  auto wide = [](int version) {
    return Id3v2Frame(
        version, "COMM",
        version == 4 ? "\x03"s + "deu\0A"s : "\x01"s + "deu\xFF\xFE\0\0\xFF\xFE\x41\0"s);
  };
  auto comments = [&](int version) {
    return Comment(version, "eng", "", "Old") + Comment(version, "eng", "iTunNORM", " 000") +
           wide(version) + Private(version) + Comment(version, "fra", "", "Vieux");
  };
  Id3v2Edit emptied;
  emptied.comment = "";
  Id3v2Edit set;
  set.comment = "Caf\xC3\xA9";
  Id3v2Edit title_only;
  title_only.title = "New title";
  Id3v2Edit all_emptied;
  for (std::optional<std::string>* field :
       {&all_emptied.title, &all_emptied.artist, &all_emptied.album, &all_emptied.year,
        &all_emptied.track, &all_emptied.genre, &all_emptied.comment})
    *field = "";
  const std::pair<const char*, Id3v2Edit> edits[] = {{"comment emptied", emptied},
                                                     {"comment set", set},
                                                     {"title only", title_only},
                                                     {"every field emptied", all_emptied},
                                                     {"every field set", FullEdit()}};
  for (int version : {3, 4}) {
    for (const auto& [name, edit] : edits) {
      SCOPED_TRACE(std::string(name) + " in 2." + std::to_string(version));
      files_.AddFile(kSong, Id3v2Tag(version,
                                     Id3v2TextFrame(version, "TIT2", "Old title") +
                                         comments(version) + Unknown(version),
                                     64) +
                                AudioAndTrailer());
      WriteId3v2Tag(kSong, edit);
      ExpectFields(edit);
      const std::string first = Song();
      EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
      EXPECT_EQ(Song(), first);
    }
  }
}

TEST_F(Id3v2Write, CommentWithoutDescriptionInUtf16IsTheEditedOne) {
  // An empty description in UTF-16: a byte-order mark and the terminator,
  // or the terminator alone.
  for (std::string description : {std::string("\xFF\xFE\0\0", 4), std::string("\0\0", 2)}) {
    std::string data =
        "\x01"
        "eng" +
        description + std::string("\xFF\xFEO\0l\0d\0", 8);
    files_.AddFile(kSong, Id3v2Tag(3, Id3v2Frame(3, "COMM", data) + Private(3), 300));
    Id3v2Edit edit;
    edit.comment = "New";
    WriteId3v2Tag(kSong, edit);
    EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())), (std::vector<std::string>{"COMM", "PRIV"}));
    ExpectFields(edit);
  }
}

TEST_F(Id3v2Write, FileWithoutTagGetsA23Tag) {
  for (const std::string& audio : {AudioAndTrailer(), std::string(), std::string("ID", 2)}) {
    files_.AddFile(kSong, audio);
    const Id3v2Edit edit = FullEdit();
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kGrown);
    EXPECT_EQ(Song().substr(0, 6), std::string("ID3\x03\0\0", 6));
    ExpectFields(edit);
    EXPECT_EQ(AfterTag(), audio);
    EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())),
              (std::vector<std::string>{"TIT2", "TPE1", "TALB", "TRCK", "TCON", "TYER", "COMM"}));
    // The next edit fits in place.
    EXPECT_EQ(WriteId3v2Tag(kSong, FullEdit()), Id3v2WriteResult::kInPlace);
  }
  // An empty edit still makes a tag, with nothing but padding.
  files_.AddFile(kSong, AudioAndTrailer());
  EXPECT_EQ(WriteId3v2Tag(kSong, {}), Id3v2WriteResult::kGrown);
  EXPECT_EQ(Song(),
            std::string("ID3\x03\0\0\0\0\x08\0", 10) + std::string(1024, '\0') + AudioAndTrailer());
}

TEST_F(Id3v2Write, Version22BecomesVersion23) {
  const std::string frames = Id3v2TextFrame(2, "TT2", "Old") +
                             Id3v2Frame(2, "PIC", std::string("\0PNG\x03\0", 6) + PictureBytes()) +
                             Id3v2TextFrame(2, "TP1", "Band") +
                             Comment(2, "eng", "", "Old comment") +
                             Id3v2Frame(2, "UFI", "owner\0id"s) +
                             Id3v2Frame(2, "TCP",
                                        "\0"
                                        "1"s);
  for (size_t padding : {size_t{400}, size_t{0}}) {
    SCOPED_TRACE(padding);
    files_.AddFile(kSong, Id3v2Tag(2, frames, padding) + AudioAndTrailer());
    Id3v2Edit edit;
    edit.title = "New";
    edit.comment = "Newer";
    EXPECT_EQ(WriteId3v2Tag(kSong, edit),
              padding ? Id3v2WriteResult::kInPlace : Id3v2WriteResult::kGrown);
    EXPECT_EQ(Song()[3], 3);
    const auto written = Id3v2FramesOf(Song());
    EXPECT_EQ(IdsOf(written),
              (std::vector<std::string>{"TIT2", "APIC", "TPE1", "COMM", "UFID", "TCMP"}));
    // The picture names a MIME type; the rest of each frame is the same.
    EXPECT_EQ(written[1].bytes,
              Id3v2Frame(3, "APIC", std::string("\0image/png\0\x03\0", 13) + PictureBytes()));
    EXPECT_EQ(written[2].bytes, Id3v2TextFrame(3, "TPE1", "Band"));
    EXPECT_EQ(written[4].bytes, Id3v2Frame(3, "UFID", "owner\0id"s));
    ExpectFields(edit);
    EXPECT_EQ(AfterTag(), AudioAndTrailer());
  }
}

TEST_F(Id3v2Write, ExtendedHeaderAndFooterAreLeftOut) {
  const std::string frames = Id3v2TextFrame(3, "TIT2", "Old") + Private(3);
  const std::string frames4 = Id3v2TextFrame(4, "TIT2", "Old") + Private(4);
  struct Case {
    const char* name;
    int version;
    std::string tag;
  };
  const std::string ext23 = Bytes({0, 0, 0, 6, 0, 0, 0, 0, 0, 0});
  const std::string ext24 = Bytes({0, 0, 0, 6, 1, 0});
  std::string footer = Id3v2Footer(4, 0x10, frames4.size());
  const Case cases[] = {
      {"2.3 extended header", 3, Id3v2Tag(3, ext23 + frames, 100, 0x40)},
      {"2.4 extended header", 4, Id3v2Tag(4, ext24 + frames4, 100, 0x40)},
      {"2.4 footer", 4, Id3v2Tag(4, frames4, 0, 0x10) + footer},
      {"2.3 experimental", 3, Id3v2Tag(3, frames, 100, 0x20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files_.AddFile(kSong, c.tag + AudioAndTrailer());
    Id3v2Edit edit;
    edit.title = "New";
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
    EXPECT_EQ(Song().size(), c.tag.size() + AudioAndTrailer().size());
    EXPECT_EQ(Song()[5], 0);  // no flags
    const auto written = Id3v2FramesOf(Song());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].bytes, Private(c.version));
    ExpectFields(edit);
    EXPECT_EQ(AfterTag(), AudioAndTrailer());
  }
}

TEST_F(Id3v2Write, UnsynchronisedTagsAreWrittenWithout) {
  // 2.2 and 2.3: the whole tag after its header, extended header included.
  const std::string ext = Bytes({0, 0, 0, 6, 0, 0, 0, 0, 0, 0});
  for (int version : {2, 3}) {
    SCOPED_TRACE(version);
    const std::string frames = version == 2
                                   ? Id3v2TextFrame(2, "TT2", "Old") + Picture(2)
                                   : Id3v2TextFrame(3, "TIT2", "Old") + Picture(3) + Private(3);
    const std::string body = Unsynchronise((version == 3 ? ext : "") + frames);
    ASSERT_NE(body.size(), (version == 3 ? ext : "").size() + frames.size());
    files_.AddFile(kSong,
                   Id3v2Tag(version, body, 100, version == 3 ? 0xC0 : 0x80) + AudioAndTrailer());
    Id3v2Edit edit;
    edit.title = "New";
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
    EXPECT_EQ(Song()[5], 0);
    const auto written = Id3v2FramesOf(Song());
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[1].bytes,
              version == 3 ? Picture(3)
                           : Id3v2Frame(3, "APIC", "\0image/jpeg\0\x03\0"s + PictureBytes()));
    if (version == 3) {
      EXPECT_EQ(written[2].bytes, Private(3));
    }
    ExpectFields(edit);
    EXPECT_EQ(AfterTag(), AudioAndTrailer());
  }
  // 2.4: each frame says so itself, and is kept as it is.
  const std::string picture =
      Id3v2Frame(4, "APIC", Unsynchronise("\0image/jpeg\0\x03\0"s + PictureBytes()),
                 std::string_view("\0\x02", 2));
  const std::string comment =
      Id3v2Frame(4, "COMM", Unsynchronise("\0eng\0\xFF\xFF"s), std::string_view("\0\x02", 2));
  files_.AddFile(kSong, Id3v2Tag(4, picture + comment, 100, 0x80) + AudioAndTrailer());
  Id3v2Edit edit;
  edit.title = "New";
  edit.comment = "Newer";
  EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
  EXPECT_EQ(Song()[5], 0);
  // The comment with an empty description is read through its
  // unsynchronisation, and replaced.
  EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())), (std::vector<std::string>{"APIC", "COMM", "TIT2"}));
  EXPECT_EQ(Id3v2FramesOf(Song())[0].bytes, picture);
  ExpectFields(edit);
}

TEST_F(Id3v2Write, FramesWithTheirOwnFlagsAreKept) {
  // Compressed, encrypted, grouped or unsynchronised frames concern only
  // themselves: kept as they are.
  const std::string compressed =
      Id3v2Frame(3, "TCOM", "\0\0\0\x10xyz", std::string_view("\0\x80", 2));
  const std::string grouped4 = Id3v2Frame(4, "TCOM", "\x07\0abc", std::string_view("\0\x40", 2));
  const std::string unsync4 = Id3v2Frame(4, "PRIV", "a\0\xFF\0\xE0", std::string_view("\0\x02", 2));
  files_.AddFile(kSong, Id3v2Tag(3, compressed + Private(3), 100));
  Id3v2Edit edit;
  edit.title = "New";
  WriteId3v2Tag(kSong, edit);
  EXPECT_EQ(Id3v2FramesOf(Song())[0].bytes, compressed);
  files_.AddFile(kSong, Id3v2Tag(4, grouped4 + unsync4, 100));
  WriteId3v2Tag(kSong, edit);
  EXPECT_EQ(Id3v2FramesOf(Song())[0].bytes, grouped4);
  EXPECT_EQ(Id3v2FramesOf(Song())[1].bytes, unsync4);
  ExpectFields(edit);
}

TEST_F(Id3v2Write, RefusedTagsAreLeftAsTheyAre) {
  const std::string frames = Id3v2TextFrame(3, "TIT2", "Old") + Private(3);
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"compressed 2.2", Id3v2Tag(2, Id3v2TextFrame(2, "TT2", "Old"), 10, 0x40)},
      {"unknown flag", Id3v2Tag(3, frames, 10, 0x01)},
      {"footer flag in 2.3", Id3v2Tag(3, frames, 10, 0x10)},
      {"footer that is none", Id3v2Tag(4, Id3v2TextFrame(4, "TIT2", "Old"), 10, 0x10)},
      {"version 2.5", Id3v2Tag(5, frames, 10)},
      {"size not sync-safe", "ID3" + Bytes({3, 0, 0, 0, 0, 0x80, 0}) + frames},
      {"tag beyond the file", Id3v2Tag(3, frames, 5000).substr(0, 200)},
      {"frame beyond the tag", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old").substr(0, 12))},
      {"frame header cut", Id3v2Tag(3, frames + "TPE", 0)},
      {"identifier that is none", Id3v2Tag(3, frames + Id3v2TextFrame(3, "Tx!2", "a"))},
      {"frame beyond a 2.4 tag", Id3v2Tag(4, "TIT2" + Bytes({0, 0, 0, 0x85, 0, 0}) + "aa")},
      {"extended header too large", Id3v2Tag(3, Bytes({0, 0, 1, 0}) + frames, 0, 0x40)},
      {"2.2 frame without a counterpart",
       Id3v2Tag(2, Id3v2TextFrame(2, "TT2", "Old") + Id3v2Frame(2, "XYZ", "a"))},
      {"2.2 encrypted frame", Id3v2Tag(2, Id3v2Frame(2, "CRM", "owner\0x"))},
      {"2.2 picture too short", Id3v2Tag(2, Id3v2Frame(2, "PIC", "\0JP"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = c.file + AudioAndTrailer();
    files_.AddFile(kSong, before);
    try {
      WriteId3v2Tag(kSong, FullEdit());
      ADD_FAILURE() << "written";
    } catch (const UnwritableTagError& e) {
      EXPECT_NE(std::string(e.what()).find("ID3v2"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Song(), before);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"song.mp3"});
    EXPECT_EQ(files_.OpenCount(), 0);
  }
}

// Tags the reader reads, written so that it reads them the same: a 2.4
// tag header that marks the tag unsynchronised has each frame marked so
// instead, and plain 2.4 frame sizes are written sync-safe.
TEST_F(Id3v2Write, TagsAreWrittenAsTheReaderReadsThem) {
  const std::string unsync_title =
      Id3v2Frame(4, "TIT2", Unsynchronise("\x01\xFF\xFEO\0l\0d\0"s), std::string_view("\0\x02", 2));
  const std::string unsync_artist = Id3v2Frame(4, "TPE1",
                                               Unsynchronise("\x01\xFF\xFE"
                                                             "B\0y\0"s));
  const std::string plain_picture =
      "APIC" + BigEndian(300, 4) + "\0\0"s + "\0image/png\0\x03\0"s + std::string(287, 'p');
  struct Case {
    const char* name;
    std::string tag;
    std::vector<std::string> headers;  // the kept frames' headers after the write
  };
  const Case cases[] = {
      {"2.4 tag marked unsynchronised",
       Id3v2Tag(4, unsync_title + unsync_artist, 100, 0x80),
       {"TIT2" + SyncSafe(uint32_t(unsync_title.size() - 10)) + "\0\x02"s,
        "TPE1" + SyncSafe(uint32_t(unsync_artist.size() - 10)) + "\0\x02"s}},
      {"2.4 with plain frame sizes",
       Id3v2Tag(4,
                plain_picture + Id3v2TextFrame(4, "TIT2", "Old") + Id3v2TextFrame(4, "TPE1", "By"),
                100),
       {"APIC" + SyncSafe(300) + "\0\0"s, Id3v2TextFrame(4, "TIT2", "Old").substr(0, 10),
        Id3v2TextFrame(4, "TPE1", "By").substr(0, 10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files_.AddFile(kSong, c.tag + AudioAndTrailer());
    TID3v2 before;
    ASSERT_TRUE(before.ReadId3v2Tag(kSong));
    ASSERT_EQ(before.Title, "Old");
    ASSERT_EQ(before.Artist, "By");
    Id3v2Edit edit;
    edit.album = "New";
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
    EXPECT_EQ(Song()[5], 0);
    const auto frames = Id3v2FramesOf(Song());
    ASSERT_EQ(frames.size(), c.headers.size() + 1);
    for (size_t i = 0; i < c.headers.size(); ++i)
      EXPECT_EQ(frames[i].bytes.substr(0, 10), c.headers[i]) << i;
    TID3v2 after;
    ASSERT_TRUE(after.ReadId3v2Tag(kSong));
    EXPECT_EQ(after.Title, "Old");
    EXPECT_EQ(after.Artist, "By");
    EXPECT_EQ(after.Album, "New");
    EXPECT_EQ(AfterTag(), AudioAndTrailer());
  }
}

// A year edit removes 2.3's date, time and recording dates, which peers
// join to the year into a date nobody entered (2.2's become them first).
TEST_F(Id3v2Write, YearEditRemovesDateAndTime) {
  struct Case {
    int version;
    std::string frames;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {3,
       Id3v2TextFrame(3, "TYER", "2021") + Id3v2TextFrame(3, "TDAT", "0605") + Private(3) +
           Id3v2TextFrame(3, "TIME", "1230") + Id3v2TextFrame(3, "TRDA", "May 6th"),
       {"TYER", "PRIV"}},
      {4,
       Id3v2TextFrame(4, "TDRC", "2021-05-06") + Id3v2TextFrame(4, "TDAT", "0605") + Private(4),
       {"TDRC", "PRIV"}},
      {2,
       Id3v2TextFrame(2, "TYE", "2021") + Id3v2TextFrame(2, "TDA", "0605") +
           Id3v2TextFrame(2, "TIM", "1230") + Id3v2TextFrame(2, "TRD", "May") +
           Id3v2TextFrame(2, "TT2", "Song"),
       {"TYER", "TIT2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    files_.AddFile(kSong, Id3v2Tag(c.version, c.frames, 100));
    Id3v2Edit edit;
    edit.year = "2024";
    WriteId3v2Tag(kSong, edit);
    EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())), c.ids);
    ExpectFields(edit);
  }
}

// A comment with an empty description is the one the user edits however
// its frame is stored: compressed, grouped or with a data-length indicator
// it is replaced, not joined by a second one. An encrypted one cannot be
// read: it stays as it is, and the edited comment goes after it.
TEST_F(Id3v2Write, FlaggedCommentIsTheEditedOne) {
  const std::string data = "\0deu\0Old comment"s;
  const std::string encrypted = Id3v2Frame(3, "COMM", "\x80" + data, std::string_view("\0\x40", 2));
  struct Case {
    const char* name;
    int version;
    std::string comment;
    size_t comments;
  };
  const Case cases[] = {
      {"2.3 compressed", 3,
       Id3v2Frame(3, "COMM", BigEndian(data.size(), 4) + Compressed(data),
                  std::string_view("\0\x80", 2)),
       1},
      {"2.4 compressed", 4,
       Id3v2Frame(4, "COMM", SyncSafe(uint32_t(data.size())) + Compressed(data),
                  std::string_view("\0\x09", 2)),
       1},
      {"2.3 grouped", 3, Id3v2Frame(3, "COMM", "\x07" + data, std::string_view("\0\x20", 2)), 1},
      {"2.4 data length", 4,
       Id3v2Frame(4, "COMM", SyncSafe(uint32_t(data.size())) + data, std::string_view("\0\x01", 2)),
       1},
      {"2.3 encrypted", 3, encrypted, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files_.AddFile(kSong, Id3v2Tag(c.version, c.comment + Private(c.version), 200));
    TID3v2 before;
    ASSERT_TRUE(before.ReadId3v2Tag(kSong));
    EXPECT_EQ(before.Comment, c.comments == 1 ? "Old comment" : "");
    Id3v2Edit edit;
    edit.comment = "New";
    WriteId3v2Tag(kSong, edit);
    const auto frames = Id3v2FramesOf(Song());
    if (c.comments == 1) {
      // In its place, with its language.
      EXPECT_EQ(IdsOf(frames), (std::vector<std::string>{"COMM", "PRIV"}));
      EXPECT_EQ(frames[0].bytes, Id3v2Frame(c.version, "COMM", "\0deu\0New"s));
    } else {
      EXPECT_EQ(IdsOf(frames), (std::vector<std::string>{"COMM", "COMM", "PRIV"}));
      EXPECT_EQ(frames[0].bytes, encrypted);
      EXPECT_EQ(frames[1].bytes, Id3v2Frame(3, "COMM", "\0eng\0New"s));
    }
    ExpectFields(edit);
  }
}

// A 2.2 tag's year stays the year after a write makes it 2.3: TYE becomes
// TYER, and TOR, which 2.2 readers take for the year when TYE is missing,
// becomes TORY, the year's last choice.
TEST_F(Id3v2Write, Version22YearSurvivesAWrite) {
  for (const char* id : {"TYE", "TOR"}) {
    SCOPED_TRACE(id);
    files_.AddFile(
        kSong, Id3v2Tag(2, Id3v2TextFrame(2, id, "1987") + Id3v2TextFrame(2, "TT2", "Old"), 50));
    Id3v2Edit edit;
    edit.title = "New";
    WriteId3v2Tag(kSong, edit);
    EXPECT_EQ(Song()[3], 3);
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(kSong));
    EXPECT_EQ(tag.Year, "1987");
    EXPECT_EQ(tag.Title, "New");
  }
}

TEST_F(Id3v2Write, PaddingWithoutZerosAfterItsFirstByteIsDropped) {
  // The walk ends at the first NUL where an identifier would begin.
  files_.AddFile(kSong, Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old") + std::string("\0junk", 5) +
                                        std::string(100, '\0')));
  Id3v2Edit edit;
  edit.artist = "Band";
  EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
  EXPECT_EQ(IdsOf(Id3v2FramesOf(Song())), (std::vector<std::string>{"TIT2", "TPE1"}));
  ExpectFields(edit);
}

TEST_F(Id3v2Write, RemoveTakesTheWholeTag) {
  const std::string tail = AudioAndTrailer();
  for (const std::string& tag :
       {Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old") + Picture(3), 300),
        Id3v2Tag(4, Picture(4), 0, 0x90) + Id3v2Footer(4, 0x90, Picture(4).size()),
        Id3v2Tag(2, Id3v2TextFrame(2, "TT2", "Old"), 10, 0x80)}) {
    files_.AddFile(kSong, tag + tail);
    EXPECT_TRUE(RemoveId3v2Tag(kSong));
    EXPECT_EQ(Song(), tail);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"song.mp3"});
    EXPECT_FALSE(RemoveId3v2Tag(kSong));
    EXPECT_EQ(Song(), tail);
  }
  // Two tags in a row (a tagger that put a new one before the old): both go.
  files_.AddFile(kSong, Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "New"), 100) +
                            Id3v2Tag(4, Id3v2TextFrame(4, "TIT2", "Old") + Picture(4), 50) + tail);
  EXPECT_TRUE(RemoveId3v2Tag(kSong));
  EXPECT_EQ(Song(), tail);
  // A damaged one is left.
  const std::string damaged = Id3v2Tag(3, Picture(3), 9000).substr(0, 800);
  files_.AddFile(kSong, damaged);
  EXPECT_THROW(RemoveId3v2Tag(kSong), UnwritableTagError);
  EXPECT_EQ(Song(), damaged);
}

TEST_F(Id3v2Write, LargeAudioIsCopiedWhole) {
  std::string audio;
  for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i)
    audio.push_back(static_cast<char>(i * 13 + i / 256));
  files_.AddFile(kSong, Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 0) + audio);
  Id3v2Edit edit;
  edit.title = "A longer title";
  EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kGrown);
  EXPECT_TRUE(AfterTag() == audio);
  ExpectFields(edit);
}

// A read-only file is written, in place and growing, and is read-only
// again afterwards; hidden stays as it was. A file another program holds
// open for writing is refused with a message that names it and says so.
TEST_F(Id3v2Write, ReadOnlyFilesAreWrittenAndStayReadOnlyAndHeldFilesAreRefused) {
  const MemoryFileSystem::Attributes read_only{true, true, false, true};
  for (size_t padding : {size_t{300}, size_t{0}}) {
    SCOPED_TRACE(padding);
    files_.AddFile(kSong,
                   Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), padding) + AudioAndTrailer(),
                   read_only);
    Id3v2Edit edit;
    edit.title = "A new title";
    WriteId3v2Tag(kSong, edit);
    ExpectFields(edit);
    EXPECT_EQ(AttributeBits(files_.AttributesOf(kSong)), AttributeBits(read_only));
    EXPECT_TRUE(RemoveId3v2Tag(kSong));
    EXPECT_EQ(Song(), AudioAndTrailer());
    EXPECT_EQ(AttributeBits(files_.AttributesOf(kSong)), AttributeBits(read_only));
  }
  const std::string before = Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 300) + AudioAndTrailer();
  files_.AddFile(kSong, before);
  auto other = files_.Open(kSong, OpenMode::kReadWrite);
  try {
    WriteId3v2Tag(kSong, FullEdit());
    ADD_FAILURE() << "written";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The tag of C:\\Music\\song.mp3 was not written: another program has the file open "
              "for writing (or keeps others from writing to it). Close it there and try again.");
  }
  EXPECT_EQ(Song(), before);
  // A reader that shares writing is no obstacle.
  other = files_.Open(kSong, OpenMode::kRead);
  EXPECT_EQ(WriteId3v2Tag(kSong, FullEdit()), Id3v2WriteResult::kInPlace);
}

TEST_F(Id3v2Write, MissingFileIsAnIoError) {
  EXPECT_THROW(WriteId3v2Tag("C:\\Music\\none.mp3", FullEdit()), IoError);
  EXPECT_THROW(RemoveId3v2Tag("C:\\Music\\none.mp3"), IoError);
}

class Id3v2WriteCalls : public ::testing::Test {
 protected:
  MemoryFileSystem memory_;
  CountingFileSystem counting_{memory_};
  ScopedFileSystem scope_{counting_};
};

// In place: the file opened once and read at most twice, its changed bytes
// written once. A change within one block needs nothing more; a larger one
// has its recovery record opened and written once, and flushed before the
// file is written and flushed.
TEST_F(Id3v2WriteCalls, InPlaceIsOneOpeningTwoReadsAtMostAndOneWrite) {
  struct Case {
    const char* name;
    std::string file;
    std::string title;
    int reads;
    bool journaled;
  };
  const std::string audio(200000, '\xFF');
  const std::string picture_tag =
      Id3v2Tag(4, Picture(4) + Id3v2Frame(4, "APIC", std::string(50000, 'j')), 800) + audio;
  const Case cases[] = {
      {"small tag in a large file", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 500) + audio,
       "New", 1, false},
      // The second read finds the end.
      {"small file", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 500), "New", 2, false},
      {"tag beyond the first read", picture_tag, "New", 2, false},
      // A longer title moves the picture after it: more than a block changes.
      {"a change that moves a picture",
       Id3v2Tag(4,
                Id3v2TextFrame(4, "TIT2", "Old") + Id3v2Frame(4, "APIC", std::string(50000, 'j')),
                800) +
           audio,
       "A longer title", 2, true},
  };
  // The recovery folder is made by the first write of all.
  memory_.AddFolder(RecoveryFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory_.AddFile(kSong, c.file);
    counting_.opens = counting_.reads = counting_.writes = counting_.flushes = 0;
    Id3v2Edit edit;
    edit.title = c.title;
    EXPECT_EQ(WriteId3v2Tag(kSong, edit), Id3v2WriteResult::kInPlace);
    EXPECT_EQ(counting_.opens, c.journaled ? 2 : 1);
    EXPECT_EQ(counting_.reads, c.reads);
    EXPECT_EQ(counting_.writes, c.journaled ? 2 : 1);
    EXPECT_EQ(counting_.flushes, c.journaled ? 2 : 0);
    EXPECT_EQ(memory_.OpenCount(), 0);
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadId3v2Tag(kSong));
    EXPECT_EQ(tag.Title, c.title);
  }
}

class Id3v2WriteFaults : public ::testing::Test {
 protected:
  MemoryFileSystem memory_;
};

// Fails each call of each kind in turn (the first, the second, ...) until a
// write runs without meeting the fault; every failing write must leave the
// file as it was, with nothing beside it, and pass the failure on.
TEST_F(Id3v2WriteFaults, EveryFailingCallLeavesTheFileAsItWas) {
  const std::string audio = AudioAndTrailer() + std::string(5000, '\x55');
  struct Case {
    const char* name;
    std::string file;
    Id3v2WriteResult how;
  };
  Id3v2Edit edit;
  edit.title = "New title";
  edit.comment = "New comment";
  const Case cases[] = {
      {"in place, small", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old") + Private(3), 300) + audio,
       Id3v2WriteResult::kInPlace},
      {"in place, large tag",
       Id3v2Tag(4, Picture(4) + Id3v2Frame(4, "PRIV", std::string(9000, 'p')), 300) + audio,
       Id3v2WriteResult::kInPlace},
      {"growth", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old") + Picture(3)) + audio,
       Id3v2WriteResult::kGrown},
      {"no tag", audio, Id3v2WriteResult::kGrown},
  };
  const FaultOp ops[] = {FaultOp::kOpenRead, FaultOp::kOpenWrite, FaultOp::kSize,
                         FaultOp::kRead,     FaultOp::kShortRead, FaultOp::kWrite,
                         FaultOp::kTruncate, FaultOp::kCopy,      FaultOp::kMove,
                         FaultOp::kDelete,   FaultOp::kCreateNew, FaultOp::kFlush,
                         FaultOp::kGetTime,  FaultOp::kSetTime};
  // With kept dates, reading and setting the time are calls that can fail too.
  for (bool keep : {false, true})
    for (const Case& c : cases) {
      SetKeepFileDates(keep);
      // What the write gives without a fault.
      memory_.AddFile(kSong, c.file);
      {
        ScopedFileSystem plain(memory_);
        ASSERT_EQ(WriteId3v2Tag(kSong, edit), c.how);
      }
      const std::string written = memory_.Bytes(kSong);
      for (FaultOp op : ops) {
        for (int skip = 0;; ++skip) {
          SCOPED_TRACE(::testing::Message() << c.name << ", fault " << static_cast<int>(op)
                                            << " after " << skip << (keep ? ", dates kept" : ""));
          ASSERT_LT(skip, 200);
          memory_.AddFile(kSong, c.file);
          FaultyFileSystem faulty(memory_);
          ScopedFileSystem scope(faulty);
          Fault fault{op, skip, 3, "Injected failure."};
          faulty.Inject(fault);
          bool threw = false;
          try {
            EXPECT_EQ(WriteId3v2Tag(kSong, edit), c.how);
          } catch (const IoError& e) {
            threw = true;
            if (op != FaultOp::kShortRead) {
              EXPECT_NE(std::string(e.what()).find("Injected failure."), std::string::npos)
                  << e.what();
            }
          }
          const bool fired = faulty.AllFired();
          std::vector<std::string> names;
          memory_.List("C:\\Music\\*", [&](const FolderEntry& e) { names.push_back(e.name); });
          EXPECT_EQ(names, std::vector<std::string>{"song.mp3"});
          std::vector<std::string> records;
          memory_.List(RecoveryFolder() + "\\*",
                       [&](const FolderEntry& e) { records.push_back(e.name); });
          EXPECT_EQ(records, std::vector<std::string>{});
          EXPECT_EQ(memory_.OpenCount(), 0);
          if (threw) {
            EXPECT_TRUE(fired);
            EXPECT_TRUE(memory_.Bytes(kSong) == c.file) << "changed by a failed write";
          } else {
            // A short read is read on from; any other fault that fired fails
            // the write.
            EXPECT_TRUE(!fired || op == FaultOp::kShortRead);
            EXPECT_TRUE(memory_.Bytes(kSong) == written);
          }
          if (!fired) break;
        }
      }
    }
  SetKeepFileDates(false);
}

}  // namespace
}  // namespace tarvolin
