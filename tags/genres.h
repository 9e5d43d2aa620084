// The genre table and the rules that map genre bytes to genre-box entries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tags/id3v1.h"

namespace tarvolin {

constexpr size_t kGenreCount = 148;

// The genre names, indexed by the genre byte 0 to 147.
extern const std::array<const char*, kGenreCount> GenreTable;

// What the genre rules need of a drop-down box; GenreComboBox (tags/ui) is
// one over a real combo box, GenreList one over a plain list.
class GenreBox {
 public:
  virtual ~GenreBox() = default;
  virtual int Count() const = 0;
  virtual std::string Item(int index) const = 0;
  // The selected entry, or -1 when none is.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
  // Removes the entries; the text of the edit part stays.
  virtual void Clear() = 0;
  // Appends, or inserts in order when the box sorts.
  virtual void Add(const std::string& item) = 0;
  // Add for each item in turn; a box may do it in fewer steps.
  virtual void AddAll(const std::vector<std::string>& items) {
    for (const std::string& item : items) Add(item);
  }
  virtual void SetSorted(bool sorted) = 0;
};

// The empty entry, then the 148 names in table order; entry 0 selected.
void FillGenreBox(GenreBox& box);

// Shows a genre byte: 255 selects the empty entry 0, any other byte the entry
// whose text is its name, letter case ignored; nothing when none matches.
void SelectGenreInBox(GenreBox& box, uint8_t genre);

// The genre byte of a genre name as the user typed it: the table's name it
// equals, letter case ignored, or 255 for an empty text; nothing for a name
// the table lacks (an ID3v1 tag holds only the table's genres).
std::optional<uint8_t> GenreByteOfName(const std::string& name);
// The refusal of such a name.
std::string UnknownGenreText(const std::string& name);

// The genre byte chosen in a box: the index of the name that equals the
// selected entry's text, 255 for the empty entry 0, else byte unchanged.
uint8_t GenreByteFromBox(const GenreBox& box, uint8_t byte);

// The "Alphabetical genres" option applied to a box: sorting on or off, the
// entries refilled, none selected, the displayed text kept.
void AlphabetClick(GenreBox& box, bool alphabetical);

// A genre box over a plain list, sorting as a list control does.
class GenreList : public GenreBox {
 public:
  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Item(int index) const override { return items_.at(index); }
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int index) override;
  void Clear() override;
  void Add(const std::string& item) override;
  void SetSorted(bool sorted) override { sorted_ = sorted; }
  bool Sorted() const { return sorted_; }

 private:
  std::vector<std::string> items_;
  int index_ = -1;
  bool sorted_ = false;
};

}  // namespace tarvolin
