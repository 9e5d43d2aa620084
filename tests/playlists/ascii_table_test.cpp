#include "playlists/ascii_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/read_ahead.h"
#include "platform/text_codec.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::TrailerText;

std::string Blanks(size_t n) { return std::string(n, ' '); }

// The record ReadId3v1Tag gives for a file ending in this trailer.
Id3v1Record Parsed(const TrailerText& text) {
  // Kept in a named variable so that the pointer stays valid during the parse. No length is
  // passed, so the parser relies on the full 128 bytes being there.
  const std::string trailer = MakeTrailer(text);
  return ParseId3v1Trailer(reinterpret_cast<const uint8_t*>(trailer.data()));
}

TEST(PadTo30Test, FillsWithBlanksOrCutsAfterTheThirtiethCharacter) {
  const std::string thirty = "123456789012345678901234567890";
  // Three characters but five bytes in UTF-8; it still has to get 27 blanks, not 25.
  const std::string accented = TextFromUtf16(u"\u00C9t\u00E9");
  // 29 letters and one beyond ASCII, which takes two bytes in UTF-8.
  const std::string last_accented = std::string(29, 'x') + TextFromUtf16(u"\u00F6");
  // The last case gives its length, 3, because a plain literal would end at the NUL. The NUL
  // counts as a character like any other, so 27 blanks follow.
  const struct {
    std::string text, padded;
  } cases[] = {
      {"", Blanks(30)},
      {"Pop", "Pop" + Blanks(27)},
      {thirty, thirty},
      {thirty + "X", thirty},
      {" lead", " lead" + Blanks(25)},       // leading blanks stay
      {accented, accented + Blanks(27)},     // padded by characters, not bytes
      {last_accented, last_accented},        // a full column of 30 characters
      {last_accented + "y", last_accented},  // cut after the 30th character
      {std::string("a\0b", 3), std::string("a\0b", 3) + Blanks(27)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PadTo30(c.text), c.padded);
    // Counted in characters because size() can be larger: the accented case is 32 bytes long in
    // UTF-8.
    EXPECT_EQ(TextLength(PadTo30(c.text)), 30u);
  }
}

TEST(PadTo30Test, CountsAndCutsWholeCharactersOfEveryScript) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const std::string kino = TextFromUtf16(u"\u041A\u0438\u043D\u043E");  // 8 bytes
  const std::string nihon = TextFromUtf16(u"\u65E5\u672C\u8A9E");       // 9 bytes
  // Counting UTF-16 units would take this for two characters and leave "x" after it with 27 blanks
  // instead of 28.
  const std::string note = TextFromUtf16(u"\U0001F3B5");                // 4 bytes, a pair in UTF-16
  std::string kino_long;
  for (int i = 0; i < 8; ++i) kino_long += kino;  // 32 characters
  // In the last case 29 letters leave room for one character, so only the first of the three in
  // nihon stays: 3 bytes, hence substr(0, 3).
  const struct {
    std::string text, padded;
  } cases[] = {
      {kino, kino + Blanks(26)},
      {nihon, nihon + Blanks(27)},
      {note + "x", note + "x" + Blanks(28)},
      {kino_long, kino_long.substr(0, 60)},  // 30 letters of two bytes each
      {std::string(29, 'a') + note + "b", std::string(29, 'a') + note},
      {std::string(29, 'a') + nihon, std::string(29, 'a') + nihon.substr(0, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PadTo30(c.text), c.padded);
    EXPECT_EQ(TextLength(PadTo30(c.text)), 30u);
    // A cut inside a character would leave a broken sequence at the end, which a character count
    // alone might not show.
    EXPECT_TRUE(IsValidUtf8(PadTo30(c.text)));
  }
}

TEST(AsciiTableText, ColumnsLineUpInCharactersWhateverTheScript) {
  // The same characters in each line start each column: a Cyrillic (or, in
  // a legacy code page, an accented) row lines up with an ASCII one.
  const bool utf8 = ActiveCodePage() == kUtf8CodePage;
  Id3v1Record other;
  other.Artist = utf8 ? TextFromUtf16(u"\u041A\u0438\u043D\u043E") : TextFromUtf16(u"\u00C4rzte");
  other.Title = TextFromUtf16(u"Gruppa \u00E9t\u00E9");
  other.Album = "LP";
  other.Year = "1988";
  other.Genre = 17;
  // Copied first and changed after, so album, year and genre are the same in both records and the
  // rows can differ only in the first two columns.
  Id3v1Record plain = other;
  plain.Artist = "Kino";
  plain.Title = "Gruppa ete";
  // Each letter used here takes one unit in UTF-16, so an index into these strings is a column. In
  // UTF-8 bytes the two rows would be shifted against each other.
  const std::u16string a = TextToUtf16(AsciiTableRow(other));
  const std::u16string b = TextToUtf16(AsciiTableRow(plain));
  // Three columns of 30, the year, five blanks and the genre: 103 characters.
  EXPECT_EQ(TextLength(AsciiTableRow(other)), 90u + 4u + 5u + 4u);  // the year, "Rock"
  EXPECT_EQ(a.size(), b.size());
  const size_t artist = TextLength(other.Artist);
  EXPECT_EQ(a.substr(0, artist), TextToUtf16(other.Artist));
  EXPECT_EQ(a.substr(artist, 30 - artist), std::u16string(30 - artist, u' '));
  // The title has 10 characters, so it fills 30 to 39 and blanks follow up to 59.
  EXPECT_EQ(a.substr(30, 10), TextToUtf16(other.Title));
  EXPECT_EQ(a.substr(40, 20), std::u16string(20, u' '));
  // From the album on, both rows are the same.
  EXPECT_EQ(a.substr(60), b.substr(60));
  EXPECT_EQ(a.substr(60, 2), u"LP");
  EXPECT_EQ(a.substr(90, 4), u"1988");
  // The genre starts at 90 + 4 + 5 = 99, counting from 0, and this holds for a year of four
  // characters only, as the year is not padded.
  EXPECT_EQ(a.substr(99), u"Rock");
}

TEST(AsciiTableText, HeadingIs103CharactersWithGenreAt99) {
  const std::string heading = AsciiTableHeading();
  EXPECT_EQ(heading,
            "Artist" + Blanks(24) + "Title" + Blanks(25) + "Album" + Blanks(25) + "Year    Genre");
  // 90 for the three columns, then 4 for "Year", 4 blanks and 5 for "Genre". The heading is plain
  // ASCII, so byte offsets are columns here.
  EXPECT_EQ(heading.size(), 103u);
  EXPECT_EQ(heading.find("Title"), 30u);
  EXPECT_EQ(heading.find("Album"), 60u);
  EXPECT_EQ(heading.find("Year"), 90u);
  EXPECT_EQ(heading.find("Genre"), 98u);  // column 99, counting from 1
}

TEST(AsciiTableText, StampNamesTheTimeAndTheProgram) {
  // The time goes in as the text it is given, in whatever format; the second example has no time
  // of day at all.
  EXPECT_EQ(AsciiTableStamp("3/5/2024 2:07:09 PM"),
            "Table was created : 3/5/2024 2:07:09 PM by Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(AsciiTableStamp("05.03.2024"),
            "Table was created : 05.03.2024 by Tarvolin v.2.0 Freeware Edition");
}

TEST(AsciiTableText, RowsFromTrailers) {
  const std::string artist30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  // Neither the year nor the genre is padded. Without a genre the row ends in the five blanks that
  // follow the year, and a shorter year moves the genre left: "75" puts "Rock" at 97, no year puts
  // "Synthpop" at 95.
  const struct {
    const char* what;
    TrailerText tag;
    std::string row;
  } cases[] = {
      {"four-letter artist, eight-letter title, no album, year, genre 13",
       {.title = "Daylight", .artist = "Abba", .year = "1999", .genre = 13},
       "Abba" + Blanks(26) + "Daylight" + Blanks(22) + Blanks(30) + "1999" + Blanks(5) + "Pop"},
      {"genre 0 is a genre",
       {.title = "T", .artist = "A", .year = "2001", .genre = 0},
       PadTo30("A") + PadTo30("T") + Blanks(30) + "2001" + Blanks(5) + "Blues"},
      {"the last genre",
       {.title = "T", .artist = "A", .genre = 147},
       PadTo30("A") + PadTo30("T") + Blanks(30) + Blanks(5) + "Synthpop"},
      {"genre 255: none",
       {.title = "T", .artist = "A", .year = "1987", .genre = 255},
       PadTo30("A") + PadTo30("T") + Blanks(30) + "1987" + Blanks(5)},
      {"a genre byte above the table: none",
       {.title = "T", .artist = "A", .year = "1987", .genre = 148},
       PadTo30("A") + PadTo30("T") + Blanks(30) + "1987" + Blanks(5)},
      {"a 30-character artist meets the title without a blank",
       {.title = "Song", .artist = artist30, .album = "LP", .genre = 255},
       artist30 + PadTo30("Song") + PadTo30("LP") + Blanks(5)},
      {"fields padded with NULs are trimmed; empty ones named",
       {.album = "Best Of", .year = "75", .genre = 17, .pad = '\0'},
       PadTo30("Unknown") + PadTo30("Untilted") + PadTo30("Best Of") + "75" + Blanks(5) + "Rock"},
      {"blanks only count as empty",
       {.title = "   ", .artist = "  ", .genre = 255},
       PadTo30("Unknown") + PadTo30("Untilted") + Blanks(30) + Blanks(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Parser and row layout are tested together here, from the trailer's bytes to the finished
    // line.
    EXPECT_EQ(AsciiTableRow(Parsed(c.tag)), c.row);
  }
}

// What a read gave: the record or the error's text, and the file's
// attributes afterwards.
struct TagReadOutcome {
  std::optional<TableTags> texts;
  std::string error;
  // Empty when the case has no file at the path.
  std::optional<FileAttributes> attributes;
  // Calls counted while the reader ran. ExpectSameOutcome leaves them out because the two readers
  // are meant to differ in them.
  int opens = 0, exists = 0, attribute_calls = 0, reads = 0;
};

// The texts read by path, as the list reads a file's two tags one by one:
// the ID3v2 tag when the file begins with one, else ReadId3v1Tag.
TableTags ReadByPath(const std::string& path) {
  TID3v2 reader;
  reader.ReadId3v2Tag(path);
  if (reader.Present) return TableTagsOf(reader);
  return TableTagsOf(ReadId3v1Tag(path));
}

// The table's read gives what reading each tag by path gives, file by file
// (texts, error), through one opening and without asking whether a file
// that opens is there; neither read changes or asks for an attribute. The
// ID3v2 texts win where the file begins with a tag, as in the list, also
// where the tags disagree.
TEST(AsciiTableTagRead, SameAsReadingByPathThroughOneOpening) {
  const std::string path = "C:\\Music\\a.mp3";
  const std::string trailer =
      MakeTrailer({.title = "Song", .artist = "Band", .album = "LP", .year = "1999", .genre = 13});
  const std::string tagged = testing::SilentFrames(2) + trailer;
  const std::string id3v2 = testing::Id3v2TextTag(3, {{"TPE1", 0, "Other Band"},
                                                      {"TIT2", 0, "Other Song"},
                                                      {"TDRC", 0, "2011-05-14"},
                                                      {"TCON", 0, "(17)"}});
  const FileAttributes plain_bits, in_the_way{.read_only = true, .hidden = true, .system = true};
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: no file at the path
    FileAttributes attributes;
    std::optional<Fault> fault;
    int exists_asked;
    const char* row_start;  // the line's first 60 characters, trimmed; empty: not checked
  } cases[] = {
      {"tagged", tagged, plain_bits, std::nullopt, 0, "Band Song"},
      {"tagged, read-only, hidden and system", tagged, in_the_way, std::nullopt, 0, ""},
      {"read-only, not archived",
       tagged,
       {.read_only = true, .archive = false},
       std::nullopt,
       0,
       ""},
      {"no tag", testing::SilentFrames(2), plain_bits, std::nullopt, 0, "Unknown Untilted"},
      {"shorter than a trailer", std::string(100, 'x'), {.hidden = true}, std::nullopt, 0, ""},
      {"empty", std::string(), plain_bits, std::nullopt, 0, ""},
      {"missing", std::nullopt, plain_bits, std::nullopt, 1, "Unknown Untilted"},
      // Every opening fails: reading by path tries twice.
      {"there but cannot be opened", tagged, in_the_way,
       Fault{.op = FaultOp::kOpenRead, .once = false}, 1, ""},
      // The first read is the head's, which finds no ID3v2 tag.
      {"the trailer cannot be read", tagged, in_the_way, Fault{FaultOp::kRead, 1}, 0, ""},
      {"ID3v2 only", id3v2 + testing::SilentFrames(2), plain_bits, std::nullopt, 0,
       "Other Band Other Song"},
      {"both tags, which disagree", id3v2 + tagged, plain_bits, std::nullopt, 0,
       "Other Band Other Song"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each read on files of its own, counted.
    auto read = [&](auto reader) {
      MemoryFileSystem memory;
      if (c.bytes) memory.AddFile(path, *c.bytes, c.attributes);
      FaultyFileSystem faulty(memory);
      if (c.fault) faulty.Inject(*c.fault);
      CountingFileSystem counting(faulty);
      ScopedFileSystem scoped(counting);
      TagReadOutcome outcome;
      try {
        outcome.texts = reader(path);
      } catch (const IoError& error) {
        outcome.error = error.what();
      }
      if (c.bytes) outcome.attributes = memory.AttributesOf(path);
      EXPECT_TRUE(faulty.AllFired());
      outcome.opens = counting.opens;
      outcome.exists = counting.exists;
      outcome.attribute_calls = counting.attributes + counting.handle_queries;
      outcome.reads = counting.reads;
      return outcome;
    };
    const TagReadOutcome by_path = read(ReadByPath);
    const TagReadOutcome lean = read([](const std::string& p) { return ReadTableTags(p); });
    EXPECT_EQ(lean.error, by_path.error);
    ASSERT_EQ(lean.texts.has_value(), by_path.texts.has_value());
    if (lean.texts) {
      const std::string row = AsciiTableRow(*lean.texts);
      EXPECT_EQ(row, AsciiTableRow(*by_path.texts));
      if (*c.row_start) {
        std::string words = row.substr(0, 30);
        words = words.substr(0, words.find_last_not_of(' ') + 1) + " " + row.substr(30, 30);
        EXPECT_EQ(words.substr(0, words.find_last_not_of(' ') + 1), c.row_start);
      }
    }
    EXPECT_EQ(lean.opens, 1);
    EXPECT_EQ(lean.exists, c.exists_asked);
    EXPECT_EQ(lean.attribute_calls, 0);
    EXPECT_EQ(by_path.attribute_calls, 0);
    if (c.bytes) {
      EXPECT_EQ(AttributeBits(*lean.attributes), AttributeBits(c.attributes));
    }
    // The head, and the trailer of a file without ID3v2.
    EXPECT_LE(lean.reads, 2);
  }
}

// The year keeps its column (an ID3v2 date gives its first four
// characters), the ID3v2 genre is its name.
TEST(AsciiTableRow, AnId3v2DateKeepsTheYearsColumn) {
  const TableTags tags{"Band", "Song", "LP", "2011-05-14", "Rock"};
  EXPECT_EQ(AsciiTableRow(tags), PadTo30("Band") + PadTo30("Song") + PadTo30("LP") + "2011" +
                                     std::string(5, ' ') + "Rock");
}

// The tags of a list in order: with no worker, on the calling thread, and
// read ahead on workers, each path gives what ReadTableTag gives alone, an
// error at its own path and nowhere else, through the file system given.
TEST(AsciiTableTagsInOrder, GiveWhatReadingEachPathGivesWithAndWithoutWorkers) {
  MemoryFileSystem memory;
  std::vector<std::string> paths;
  for (int i = 0; i < 24; ++i) {
    const std::string path = "C:\\Music\\" + std::to_string(i) + ".mp3";
    paths.push_back(path);
    if (i % 6 == 5) continue;  // missing
    std::string bytes = testing::SilentFrames(1);
    if (i % 6 == 1) bytes = "short";
    if (i % 3 == 0) bytes += MakeTrailer({"Title " + std::to_string(i), "Band", "", "", "", i, 2});
    memory.AddFile(path, bytes);
  }
  const std::string locked = paths[9], unreadable = paths[12];
  auto faults = [&](FaultyFileSystem& faulty) {
    faulty.Inject({.op = FaultOp::kOpenRead, .text = "Locked.", .once = false, .path = locked});
    faulty.Inject({.op = FaultOp::kRead, .text = "Not ready.", .once = false, .path = unreadable});
  };
  // What each path gives read alone.
  std::vector<std::string> expected;
  {
    FaultyFileSystem faulty(memory);
    faults(faulty);
    ScopedFileSystem scope(faulty);
    for (const std::string& path : paths) {
      try {
        expected.push_back(AsciiTableRow(ReadTableTags(path)));
      } catch (const IoError& error) {
        expected.push_back(std::string("error: ") + error.what());
      }
    }
  }
  ASSERT_EQ(expected[9], "error: Locked.");
  ASSERT_EQ(expected[12], "error: Not ready.");
  ASSERT_NE(expected[3], expected[4]);
  for (int workers : {0, 1, 3}) {
    SCOPED_TRACE(workers);
    ScopedReadAheadWorkers threads(workers);
    FaultyFileSystem faulty(memory);
    faults(faulty);
    CountingFileSystem counting(faulty);
    MemoryFileSystem empty;  // the program's: the list reads the one given
    ScopedFileSystem scope(empty);
    std::vector<std::string> got;
    {
      TableTagsInOrder tags(paths, counting);
      for (size_t i = 0; i < paths.size(); ++i) {
        try {
          got.push_back(AsciiTableRow(tags.Next()));
        } catch (const IoError& error) {
          got.push_back(std::string("error: ") + error.what());
        }
      }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(counting.opens, static_cast<int>(paths.size()));
    EXPECT_EQ(memory.OpenCount(), 0);
  }
}

TEST(AsciiTableText, FileWithoutTagGivesA95CharacterRow) {
  const std::string trailer(128, '\0');  // audio data, no "TAG"
  const Id3v1Record none = ParseId3v1Trailer(reinterpret_cast<const uint8_t*>(trailer.data()));
  const std::string row = AsciiTableRow(none);
  // The same row as for a tag whose fields are blank: three columns of 30, no year and the five
  // blanks, 95 in all.
  EXPECT_EQ(row, PadTo30("Unknown") + PadTo30("Untilted") + Blanks(30) + Blanks(5));
  EXPECT_EQ(row.size(), 95u);
  // A record set by hand with a genre past the table gives none either.
  Id3v1Record odd;
  // No parser has run on this record, so the row has to check the genre against the table, which
  // ends at 147, by itself.
  odd.Genre = 200;
  EXPECT_EQ(AsciiTableRow(odd).size(), 95u);
}

TEST(AsciiTableText, LongFieldsAreCutToTheirColumns) {
  Id3v1Record tag;
  tag.Artist = std::string(40, 'a');
  tag.Title = std::string(31, 't');
  // 33 characters, of which the cut takes only the three trailing blanks; the title above loses
  // one letter and the artist ten.
  tag.Album = std::string(30, 'b') + "   ";
  tag.Year = "2020";
  tag.Genre = 255;
  EXPECT_EQ(AsciiTableRow(tag), std::string(30, 'a') + std::string(30, 't') + std::string(30, 'b') +
                                    "2020" + Blanks(5));
}

TEST(TextLineTest, EveryLineEndsWithCrLf) {
  std::string text;
  AppendTextLine(text, kM3uHeader);
  const std::string path = TextFromUtf16(u"C:\\a b\\\u00E9.mp3");
  AppendTextLine(text, path);
  // An empty line still gets its ending, so the text closes with two CR LF pairs: one for the path
  // and one for this line.
  AppendTextLine(text, "");
  EXPECT_EQ(text, "#EXTM3U\r\n" + path + "\r\n\r\n");
}

}  // namespace
}  // namespace tarvolin
