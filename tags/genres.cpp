/*
 * Keeps the table that ties genre bytes to names and translates between a byte, a name and the
 * selection in a genre box. A genre's byte is its index in GenreTable, so reordering the table
 * would change what stored bytes mean. The box holds one extra entry ahead of the names, and item
 * 0 stands for kNoGenre. Since the box can be sorted, lookups go by text and not by position.
 * GenreList keeps such entries and a selection in memory.
 */
#include "tags/genres.h"

#include "platform/text_compare.h"

namespace tarvolin {

// The genre names in byte order, laid out by hand.
// clang-format off
const std::array<const char*, kGenreCount> GenreTable = {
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
    "Thrash Metal", "Anime", "JPop", "Synthpop",
};
// clang-format on

namespace {

void RefillGenreEntries(GenreBox& box) {
  box.Clear();
  // The leading entry shifts the names by one: in table order "Blues", byte 0, is item 1.
  std::vector<std::string> entries{""};
  entries.insert(entries.end(), GenreTable.begin(), GenreTable.end());
  box.AddAll(entries);
}

}  // namespace

void FillGenreBox(GenreBox& box) {
  RefillGenreEntries(box);
  // Selecting has to follow the filling, as an index into a list still empty would not hold.
  box.SetItemIndex(0);
}

void SelectGenreInBox(GenreBox& box, uint8_t genre) {
  if (genre == kNoGenre) {
    box.SetItemIndex(0);
    return;
  }
  // Stays -1 for a byte past the end of the table, so the box then selects nothing instead of
  // showing a wrong genre.
  int found = -1;
  if (genre < kGenreCount) {
    for (int i = 0; i < box.Count() && found < 0; ++i)
      if (SameTextIgnoreCase(box.Item(i), GenreTable[genre])) found = i;
  }
  box.SetItemIndex(found);
}

// Letter case is ignored, so "dance" gives 3. An empty name is a valid answer, kNoGenre, while
// nullopt means that the table lacks the name.
std::optional<uint8_t> GenreByteOfName(const std::string& name) {
  if (name.empty()) return kNoGenre;
  for (size_t index = 0; index < GenreTable.size(); ++index)
    if (SameTextIgnoreCase(name, GenreTable[index])) return static_cast<uint8_t>(index);
  return std::nullopt;
}

std::string UnknownGenreText(const std::string& name) {
  return "\"" + name +
         "\" is not an ID3v1 genre: an ID3v1 tag holds only the genres of the list. "
         "Choose one of them, or enter the genre in the ID3v2 group.";
}

// With nothing selected the caller's byte comes back unchanged. A byte without a name, for which
// SelectGenreInBox selects nothing, therefore survives the round trip if the caller passes it in
// here.
uint8_t GenreByteFromBox(const GenreBox& box, uint8_t byte) {
  const int selected = box.ItemIndex();
  const std::string text = selected >= 0 ? box.Item(selected) : std::string();
  // The byte comes from the name, never from the entry's position, so the
  // box's order does not matter.
  int result = -1;
  for (size_t index = 0; index < GenreTable.size(); ++index)
    if (text == GenreTable[index]) result = static_cast<int>(index);
  // Item 0 is decided by its position, after the search, and overrides whatever the search found.
  if (selected == 0) result = kNoGenre;
  return result < 0 ? byte : static_cast<uint8_t>(result);
}

void AlphabetClick(GenreBox& box, bool alphabetical) {
  // Set before the refill, because GenreList picks an entry's place at the moment it is added.
  box.SetSorted(alphabetical);
  // Emptied and refilled, the box selects nothing; it is not told so, since
  // a real box's "select nothing" also empties the text it shows.
  RefillGenreEntries(box);
}

void GenreList::Clear() {
  items_.clear();
  // The old index would otherwise point into entries that are gone.
  index_ = -1;
}

void GenreList::Add(const std::string& item) {
  if (!sorted_) {
    items_.push_back(item);
    return;
  }
  // Sorted insertion after any equal entries, as a sorting list control does.
  auto at = items_.begin();
  while (at != items_.end() && CompareTextIgnoreCase(*at, item) <= 0) ++at;
  // Adding "Dance" to "Blues", "Country", "Disco" passes the first two and stops at "Disco", so it
  // goes in at index 2.
  items_.insert(at, item);
}

// Any index outside the list means no selection: with three entries 0 to 2 are kept, while 3 and
// -1 both give -1. SelectGenreInBox relies on this when it passes -1.
void GenreList::SetItemIndex(int index) { index_ = index >= 0 && index < Count() ? index : -1; }

}  // namespace tarvolin
