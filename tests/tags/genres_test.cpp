/*
 * Checks the genre table, the list boxes filled from it, and the lookups between a genre byte, a
 * box entry and a typed name. A byte indexes the table directly, and a filled box adds an empty
 * entry in front, so its 148 names make 149 entries. The box tests select by byte and then read
 * the byte back, in table order and in alphabetical order. The byte passed to the read is what
 * comes back when the selection yields no genre, so the tests choose it to differ from the
 * expected answer wherever the two cases must be told apart.
 */
#include "tags/genres.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/text_compare.h"

namespace tarvolin {
namespace {

TEST(GenreTable, NamesByIndex) {
  struct Case {
    int index;
    const char* name;
  } cases[] = {{0, "Blues"},        {1, "Classic Rock"}, {17, "Rock"},
               {40, "Alt. Rock"},   {79, "Hard Rock"},   {80, "Folk"},
               {125, "Dance Hall"}, {133, "Negerpunk"},  {136, "Christian Gangsta Rap"},
               {146, "JPop"},       {147, "Synthpop"}};
  for (const Case& c : cases) EXPECT_STREQ(GenreTable[c.index], c.name) << c.index;
  // A name held twice would leave its byte ambiguous when looked up by text; the set drops
  // repeats, so equal sizes prove there are none.
  std::set<std::string> distinct;
  for (const char* name : GenreTable) {
    // The longest name, "Contemporary Christian", is exactly 22 characters.
    EXPECT_LE(std::string(name).size(), 22u) << name;
    distinct.insert(name);
  }
  EXPECT_EQ(distinct.size(), GenreTable.size());
}

struct Boxes {
  GenreList table;  // table order
  GenreList sorted;
  Boxes() {
    FillGenreBox(table);
    // Sorting is switched on before the fill here, so names must land in order as they are added;
    // the AlphabetClick test covers sorting a box that is already full.
    sorted.SetSorted(true);
    FillGenreBox(sorted);
  }
};

TEST(GenreBoxes, FilledWithEmptyEntryFirstAndEntryZeroSelected) {
  Boxes b;
  for (GenreList* box : {&b.table, &b.sorted}) {
    ASSERT_EQ(box->Count(), 149);
    EXPECT_EQ(box->Item(0), "");
    EXPECT_EQ(box->ItemIndex(), 0);
  }
  EXPECT_EQ(b.table.Item(1), "Blues");
  EXPECT_EQ(b.table.Item(148), "Synthpop");
  EXPECT_EQ(b.sorted.Item(1), "A Cappella");
  EXPECT_EQ(b.sorted.Item(2), "Acid");
  EXPECT_EQ(b.sorted.Item(148), "Vocal");
}

TEST(GenreBoxes, SelectAndReadBackEveryGenreInBothOrders) {
  Boxes b;
  for (GenreList* box : {&b.table, &b.sorted}) {
    for (int genre = 0; genre < 148; ++genre) {
      SelectGenreInBox(*box, static_cast<uint8_t>(genre));
      ASSERT_GE(box->ItemIndex(), 1);
      EXPECT_EQ(box->Item(box->ItemIndex()), GenreTable[genre]);
      // In the sorted box the position says nothing about the byte: "A Cappella" is entry 1 but
      // byte 123. A lookup that failed would give 77 instead.
      EXPECT_EQ(GenreByteFromBox(*box, 77), genre);
    }
  }
  SelectGenreInBox(b.table, 0);
  EXPECT_EQ(b.table.ItemIndex(), 1);  // "Blues" is entry 1 in table order
  // 255 stands for no genre and selects the empty entry, which is a real selection: it reads back
  // as 255, not as the 77 passed in.
  SelectGenreInBox(b.table, 255);
  EXPECT_EQ(b.table.ItemIndex(), 0);
  EXPECT_EQ(GenreByteFromBox(b.table, 77), 255);
}

TEST(GenreBoxes, UnknownBytesSelectNothingAndNoSelectionKeepsTheByte) {
  Boxes b;
  // 148 is the first byte past the table and 254 the last before 255, the one byte past the table
  // that does have an entry.
  for (int genre : {148, 200, 254}) {
    SelectGenreInBox(b.table, static_cast<uint8_t>(genre));
    EXPECT_EQ(b.table.ItemIndex(), -1) << genre;
  }
  // The loop left the index at -1, so the byte passed in comes back unchanged, whatever it is.
  EXPECT_EQ(GenreByteFromBox(b.table, 42), 42);
  EXPECT_EQ(GenreByteFromBox(b.table, 255), 255);
}

TEST(GenreBoxes, SelectIgnoresCaseButReadingBackNeedsTheExactName) {
  GenreList box;
  box.Add("");
  box.Add("rock");  // an entry spelled otherwise
  // Byte 17 is "Rock", which finds "rock" at entry 1; reading back finds no table name spelled
  // "rock", so the 9 comes back.
  SelectGenreInBox(box, 17);
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(GenreByteFromBox(box, 9), 9);
}

// A typed genre name: the table's name, letter case ignored; empty is "no
// genre"; anything else is no ID3v1 genre.
TEST(GenreByteOfName, TableNamesOnly) {
  // An empty name gives a byte, while nullopt marks text that is refused. Nothing is trimmed or
  // parsed: a trailing space or a genre number, bare or in parentheses, is refused.
  const std::pair<std::string, std::optional<uint8_t>> cases[] = {
      {"Rock", 17},
      {"rock", 17},
      {"A Cappella", 123},
      {"Synthpop", 147},
      {"", kNoGenre},
      {"Xyzzy", std::nullopt},
      {"Rock ", std::nullopt},
      {"17", std::nullopt},
      {"(17)", std::nullopt},
  };
  for (const auto& [name, byte] : cases) EXPECT_EQ(GenreByteOfName(name), byte) << name;
  EXPECT_EQ(UnknownGenreText("Xyzzy"),
            "\"Xyzzy\" is not an ID3v1 genre: an ID3v1 tag holds only the genres of the list. "
            "Choose one of them, or enter the genre in the ID3v2 group.");
}

TEST(AlphabetClick, SortsTheBoxAndBackLeavingNothingSelected) {
  GenreList box;
  FillGenreBox(box);
  AlphabetClick(box, true);
  EXPECT_TRUE(box.Sorted());
  ASSERT_EQ(box.Count(), 149);
  EXPECT_EQ(box.ItemIndex(), -1);
  // Starts at 2 so that the first pair compared is entries 1 and 2; the empty entry is checked on
  // its own below.
  for (int i = 2; i < box.Count(); ++i)
    EXPECT_LE(CompareTextIgnoreCase(box.Item(i - 1), box.Item(i)), 0) << box.Item(i);
  EXPECT_EQ(box.Item(0), "");
  // The click cleared the selection, so a genre has to be selected again before it can be read
  // back from the re-sorted box.
  SelectGenreInBox(box, 147);
  EXPECT_EQ(GenreByteFromBox(box, 0), 147);
  AlphabetClick(box, false);
  EXPECT_FALSE(box.Sorted());
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Item(1), "Blues");
  EXPECT_EQ(box.Item(18), "Rock");
}

// The whole table, written out here rather than taken from the code: a name
// misspelt, or two names swapped, changes the genre that files' bytes mean.
// clang-format off
const std::array<const char*, 148> kTableNames = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "Alt. Rock", "Bass", "Soul", "Punk",
    "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave",
    "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy",
    "Cult", "Gangsta Rap", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal",
    "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk",
    "Folk/Rock", "National Folk", "Swing", "Fast-Fusion", "Bebob", "Latin", "Revival", "Celtic",
    "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
    "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A Cappella",
    "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie",
    "BritPop", "Negerpunk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal",
    "Black Metal", "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa",
    "Thrash Metal", "Anime", "JPop", "Synthpop"};
// clang-format on

TEST(GenreTable, AllNamesInTableOrder) {
  // Must stop the test on a mismatch, since the loops below index both arrays by the size of
  // GenreTable.
  ASSERT_EQ(kTableNames.size(), GenreTable.size());
  for (size_t index = 0; index < GenreTable.size(); ++index)
    EXPECT_STREQ(GenreTable[index], kTableNames[index]) << index;
  // A box in table order lists them after its empty entry: entry = byte + 1.
  GenreList box;
  FillGenreBox(box);
  ASSERT_EQ(box.Count(), 149);
  for (size_t index = 0; index < GenreTable.size(); ++index)
    EXPECT_EQ(box.Item(static_cast<int>(index) + 1), kTableNames[index]) << index;
}

}  // namespace
}  // namespace tarvolin
