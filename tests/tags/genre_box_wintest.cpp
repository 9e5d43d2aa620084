/*
 * Runs the genre box rules against a real combo box on a form, where the fixture gives each test a
 * fresh pair. The rules fill, select and read the box through the same calls that serve the
 * in-memory GenreList, so the two can be compared entry by entry. A box has to be filled before a
 * genre can be selected in it, and AlphabetClick refills it in the other order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "tags/genres.h"
#include "tags/ui/genre_box.h"

namespace tarvolin {
namespace {

std::vector<std::string> Items(const GenreBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.Count(); ++i) items.push_back(box.Item(i));
  return items;
}

class GenreComboBoxTest : public ::testing::Test {
 protected:
  GenreComboBoxTest() {
    form.Create({"Combo", 400, 300});
    box.Create({.parent = form.Handle(), .left = 8, .top = 8, .width = 150});
  }
  // Declared before the box so that it is destroyed after it; the box's parent is this form's
  // handle.
  ui::Form form;
  GenreComboBox box;
};

TEST_F(GenreComboBoxTest, SortsLikeTheGenreRulesListDoes) {
  GenreList list;
  list.SetSorted(true);
  box.SetSorted(true);
  FillGenreBox(list);
  FillGenreBox(box);
  EXPECT_EQ(Items(box), Items(list));
  EXPECT_EQ(box.Item(0), "");
}

TEST_F(GenreComboBoxTest, GenreRulesWorkOnTheRealBoxInBothOrders) {
  FillGenreBox(box);
  // 148 genre names plus the empty entry at index 0.
  ASSERT_EQ(box.Count(), 149);
  EXPECT_EQ(box.ItemIndex(), 0);
  for (bool alphabetical : {true, false, true}) {
    SCOPED_TRACE(alphabetical ? "alphabetical" : "table order");
    AlphabetClick(box, alphabetical);
    ASSERT_EQ(box.Count(), 149);
    EXPECT_EQ(box.Item(0), "");
    EXPECT_EQ(box.Item(1), alphabetical ? "A Cappella" : GenreTable[0]);
    EXPECT_EQ(box.ItemIndex(), -1);

    SelectGenreInBox(box, 17);  // Rock
    EXPECT_EQ(box.Text(), GenreTable[17]);
    EXPECT_EQ(GenreByteFromBox(box, 0), 17);
    // Byte 255 stands for no genre and selects the empty entry. Reading that entry gives 255, not
    // the fallback 12.
    SelectGenreInBox(box, 255);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(GenreByteFromBox(box, 12), 255);
    SelectGenreInBox(box, 147);
    EXPECT_EQ(GenreByteFromBox(box, 0), 147);
  }
}

// "Alphabetical genres" refills the box and selects nothing, but the box
// goes on showing what it showed: the name that was selected, or a text the
// user typed.
TEST_F(GenreComboBoxTest, AlphabetClickKeepsTheDisplayedText) {
  FillGenreBox(box);
  for (bool alphabetical : {true, false}) {
    SCOPED_TRACE(alphabetical ? "to alphabetical" : "to table order");
    SelectGenreInBox(box, 17);  // Rock
    AlphabetClick(box, alphabetical);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "Rock");
    EXPECT_EQ(box.Item(1), alphabetical ? "A Cappella" : "Blues");
    // The text matches no entry, so it can't be restored by selecting a genre.
    box.SetText("Typed genre");
    AlphabetClick(box, alphabetical);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "Typed genre");
  }
}

}  // namespace
}  // namespace tarvolin
