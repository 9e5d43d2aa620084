#include "platform/ui/combo_box.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "platform/text_compare.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

namespace {

constexpr int kClosedHeight = 21;

}  // namespace

void ComboBox::Create(const ComboBoxArgs& args) {
  CreateControl({.class_name = "COMBOBOX",
                 .style = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                 .parent = args.parent,
                 .bounds = {args.left, args.top, args.width, kClosedHeight}});
  SetDropDownCount(args.drop_down_count);
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::string ComboBox::Item(int index) const {
  LRESULT length = SendMessageW(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  length = SendMessageW(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text.data()));
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return FromWide(text);
}

int ComboBox::ItemIndex() const {
  return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void ComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) index = -1;
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ComboBox::Clear() {
  // CB_RESETCONTENT empties the edit part as well; the text stays.
  std::string text = Text();
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  SetText(text);
}

int ComboBox::InsertPosition(const std::string& item) const {
  // After any equal entries, comparing without regard to case under the
  // user's locale, as a sorting list box does.
  int low = 0;
  int high = Count();
  while (low < high) {
    int middle = (low + high) / 2;
    if (CompareTextIgnoreCase(Item(middle), item) <= 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void ComboBox::Add(const std::string& item) {
  // The native box never sorts (CBS_SORT cannot be switched on a living
  // box); sorted insertion is done here.
  WPARAM at = sorted_ ? static_cast<WPARAM>(InsertPosition(item)) : static_cast<WPARAM>(-1);
  SendMessageW(Handle(), CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
}

void ComboBox::AddAll(const std::vector<std::string>& items) {
  if (!sorted_ || Count() > 0) {
    for (const std::string& item : items) Add(item);
    return;
  }
  // A stable sort puts each item after the equal ones before it, as Add's
  // insertion does; comparing sort keys is far cheaper than pair by pair.
  std::vector<std::pair<std::string, const std::string*>> keyed;
  keyed.reserve(items.size());
  for (const std::string& item : items) keyed.emplace_back(SortKeyIgnoreCase(item), &item);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, item] : keyed)
    SendMessageW(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(ToWide(*item).c_str()));
}

void ComboBox::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (!sorted) return;
  std::vector<std::string> items;
  for (int i = 0; i < Count(); ++i) items.push_back(Item(i));
  int selected = ItemIndex();
  std::string selected_item = selected >= 0 ? Item(selected) : std::string();
  std::string text = Text();
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) Add(item);
  if (selected >= 0)
    for (int i = 0; i < Count(); ++i)
      if (Item(i) == selected_item) {
        SetItemIndex(i);
        break;
      }
  if (Text() != text) SetText(text);
}

void ComboBox::SetDropDownCount(int count) {
  drop_down_count_ = count > 0 ? count : 1;
  // comctl32 v6 takes the count; older ones size the list by the window's
  // height.
  SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(drop_down_count_), 0);
  int item_height = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
  if (item_height <= 0) item_height = 13;
  RECT r = Bounds();
  SetBounds(r.left, r.top, r.right - r.left, kClosedHeight + item_height * drop_down_count_ + 2);
}

bool ComboBox::DroppedDown() const { return SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

void ComboBox::SetMaxLength(int max_length) {
  SendMessageW(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(max_length > 0 ? max_length : 0), 0);
}

bool ComboBox::OnCommand(WORD code) {
  if (code == CBN_EDITCHANGE) {
    if (auto_drop_down_ && !DroppedDown()) {
      // Opening the list selects the matching item and its text; keep what
      // the user typed and where the caret is.
      std::string text = Text();
      DWORD selection = static_cast<DWORD>(SendMessageW(Handle(), CB_GETEDITSEL, 0, 0));
      SendMessageW(Handle(), CB_SHOWDROPDOWN, TRUE, 0);
      if (Text() != text) SetText(text);
      SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(selection), HIWORD(selection)));
    }
    if (OnChange) OnChange();
    return true;
  }
  if (code == CBN_SELCHANGE) {
    if (OnChange) OnChange();
    return true;
  }
  return false;
}

}  // namespace tarvolin::ui
