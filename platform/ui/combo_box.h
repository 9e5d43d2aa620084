// A drop-down combo box with an edit part. Sorted insertion can be switched
// on and off at run time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace tarvolin::ui {

// A drop-down box with an edit part at left, top, width wide.
struct ComboBoxArgs {
  HWND parent = nullptr;
  int left = 0;
  int top = 0;
  int width = 0;
  int drop_down_count = 8;
};

class ComboBox : public Control {
 public:
  // The number of items the open list shows unless a box asks for another.
  static constexpr int kDefaultDropDownCount = ComboBoxArgs{}.drop_down_count;

  // The closed box is 21 pixels high; the open list shows drop_down_count
  // items.
  void Create(const ComboBoxArgs& args);

  int Count() const;
  std::string Item(int index) const;
  int ItemIndex() const;
  void SetItemIndex(int index);
  void Clear();
  void Add(const std::string& item);
  // The same as Add for each item in turn, but cheap for many items: into
  // an empty sorting box they are put in order here and appended, instead
  // of each one searched for through the box.
  void AddAll(const std::vector<std::string>& items);
  // Switching sorting on puts the present items in order; the selected item
  // and the edit text are kept.
  void SetSorted(bool sorted);
  bool Sorted() const { return sorted_; }

  void SetDropDownCount(int count);
  int DropDownCount() const { return drop_down_count_; }
  // Opens the list as soon as the user types in the edit part.
  void SetAutoDropDown(bool auto_drop_down) { auto_drop_down_ = auto_drop_down; }
  bool DroppedDown() const;
  void SetMaxLength(int max_length);

  // Runs when the user types in the edit part or picks an item.
  std::function<void()> OnChange;

 protected:
  bool OnCommand(WORD code) override;

 private:
  int InsertPosition(const std::string& item) const;
  bool sorted_ = false;
  bool auto_drop_down_ = false;
  int drop_down_count_ = kDefaultDropDownCount;
};

}  // namespace tarvolin::ui
