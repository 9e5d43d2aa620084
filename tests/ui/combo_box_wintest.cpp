/*
 * Checks the combo box wrapper on a real control inside a hidden or shown form: item order,
 * selection, edit text and the drop-down list. Items go in through Add or AddAll and come back
 * through Items, so a test compares the whole list at once. Sorting is a mode that can be switched
 * while the box holds items. Typing is played by character messages to the edit part, whose effect
 * reaches OnChange and the open state of the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"

namespace tarvolin::ui {
namespace {

std::vector<std::string> Items(const ComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.Count(); ++i) items.push_back(box.Item(i));
  return items;
}

class ComboBoxTest : public ::testing::Test {
 protected:
  ComboBoxTest() {
    form.Create({"Combo", 400, 300});
    box.Create({.parent = form.Handle(), .left = 8, .top = 8, .width = 150});
  }
  Form form;
  ComboBox box;
};

TEST_F(ComboBoxTest, UnsortedAppendsAndSortedInsertsInOrder) {
  for (const char* item : {"Rock", "blues", "Acid", "Jazz"}) box.Add(item);
  EXPECT_EQ(Items(box), (std::vector<std::string>{"Rock", "blues", "Acid", "Jazz"}));
  EXPECT_EQ(box.ItemIndex(), -1);

  // "blues" has index 1 in both orders, after "Rock" before sorting and after "Acid" afterwards,
  // so the index holds although the other items move.
  box.SetItemIndex(1);
  box.SetSorted(true);
  EXPECT_EQ(Items(box), (std::vector<std::string>{"Acid", "blues", "Jazz", "Rock"}));
  EXPECT_EQ(box.ItemIndex(), 1) << "the selected item stays selected";
  EXPECT_EQ(box.Text(), "blues");

  // The order ignores letter case: by character codes "blues" would come after "Rock". The empty
  // item sorts first.
  box.Add("Country");
  box.Add("");
  EXPECT_EQ(Items(box), (std::vector<std::string>{"", "Acid", "blues", "Country", "Jazz", "Rock"}));

  box.SetSorted(false);
  box.Add("Ambient");
  EXPECT_EQ(box.Item(box.Count() - 1), "Ambient");
  EXPECT_FALSE(box.Sorted());
}

// AddAll gives exactly the items and order of Add called for each item:
// equal items (letter case aside) keep the order they came in, after the
// ones already there.
TEST_F(ComboBoxTest, AddAllGivesWhatAddGivesItemByItem) {
  // Three spellings of "rock" and two of "hip-hop" are equal when case is ignored, so their places
  // show whether ties keep their order.
  const std::vector<std::string> items = {"Rock", "",        "rock",    "Acid Jazz",
                                          "Acid", "Hip-Hop", "hip-hop", "Rock & Roll",
                                          "ROCK", "Zydeco",  "Blues"};
  struct Case {
    const char* name;
    bool sorted;
    std::vector<std::string> before;  // already in the box
  };
  for (const Case& c :
       {Case{"sorted, empty", true, {}}, Case{"sorted, with items", true, {"rOck", "Jazz"}},
        Case{"unsorted, empty", false, {}},
        Case{"unsorted, with items", false, {"rOck", "Jazz"}}}) {
    SCOPED_TRACE(c.name);
    ComboBox one_by_one;
    one_by_one.Create({.parent = form.Handle(), .left = 8, .top = 40, .width = 150});
    ComboBox all;
    all.Create({.parent = form.Handle(), .left = 8, .top = 72, .width = 150});
    for (ComboBox* b : {&one_by_one, &all}) {
      b->SetSorted(c.sorted);
      for (const std::string& item : c.before) b->Add(item);
    }
    for (const std::string& item : items) one_by_one.Add(item);
    all.AddAll(items);
    EXPECT_EQ(Items(all), Items(one_by_one));
    // Duplicates are kept: 11 items, or 13 with the two already there.
    EXPECT_EQ(all.Count(), static_cast<int>(items.size() + c.before.size()));
    if (c.sorted && c.before.empty()) {
      EXPECT_EQ(all.Item(0), "");
      EXPECT_EQ(all.Item(all.Count() - 1), "Zydeco");
    }
  }
}

TEST_F(ComboBoxTest, ItemIndexTextAndClear) {
  for (const char* item : {"", "Blues", "Classic Rock"}) box.Add(item);
  box.SetItemIndex(2);
  EXPECT_EQ(box.Text(), "Classic Rock");
  box.SetItemIndex(-1);
  EXPECT_EQ(box.ItemIndex(), -1);
  box.SetItemIndex(99);
  EXPECT_EQ(box.ItemIndex(), -1);
  box.SetText("typed genre");
  box.Clear();
  EXPECT_EQ(box.Count(), 0);
  EXPECT_EQ(box.Text(), "typed genre") << "the edit part keeps its text";
}

TEST_F(ComboBoxTest, OpensItsListWhenTheUserTypes) {
  for (const char* item : {"Blues", "Bebop", "Jazz"}) box.Add(item);
  form.Show();
  box.SetAutoDropDown(true);
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  // The edit part is a child window of the combo box, and typed characters go to it, not to the
  // box.
  HWND edit = GetWindow(box.Handle(), GW_CHILD);
  ASSERT_TRUE(edit);
  box.Focus();
  SendMessageA(edit, WM_CHAR, 'B', 1);
  EXPECT_TRUE(box.DroppedDown());
  EXPECT_EQ(changes, 1);
  SendMessageA(edit, WM_CHAR, 'e', 1);
  EXPECT_EQ(box.Text(), "Be") << "opening keeps what was typed";
  // Closed by hand, so that the last check depends on the typed "x" alone.
  SendMessageA(box.Handle(), CB_SHOWDROPDOWN, FALSE, 0);

  box.SetAutoDropDown(false);
  SendMessageA(edit, WM_CHAR, 'x', 1);
  EXPECT_FALSE(box.DroppedDown());
}

TEST_F(ComboBoxTest, DropDownCountSizesTheList) {
  // Thirty items exceed both limits below, so the limit sets the height and not the number of
  // items.
  for (int i = 0; i < 30; ++i) box.Add("Genre " + std::to_string(i));
  auto list_height = [&] {
    RECT r{};
    // Gives the rectangle of the dropped list without opening it.
    SendMessageA(box.Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r.bottom - r.top;
  };
  box.SetDropDownCount(20);
  EXPECT_EQ(box.DropDownCount(), 20);
  int tall = list_height();
  box.SetDropDownCount(5);
  EXPECT_LT(list_height(), tall);
  EXPECT_EQ(box.Height(), 21) << "the closed box keeps its height";
}

}  // namespace
}  // namespace tarvolin::ui
