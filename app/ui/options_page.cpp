/*
 * Builds the "Options" group and carries its state both ways between the controls and the rest of
 * the program. Create must run first: it makes the controls, fills the two code page lists and
 * hooks up the events. After that a user's choice and a value loaded from the settings end in the
 * same setters, for the code pages and for keeping file dates. Check boxes are reached through
 * Box, which maps an option to its control. The path returned by WinampPath is refreshed solely by
 * the path box's change event. The event handlers hold the page's address, so the page must stay
 * where it is once created.
 */
#include "app/ui/options_page.h"

#include <algorithm>

#include "platform/file_dates.h"
#include "platform/text_codec.h"

namespace tarvolin {

void DropDownList::Create(const ui::ComboBoxArgs& args) {
  // Passes the class and style to CreateControl itself, since CBS_DROPDOWNLIST is what takes away
  // the edit part. The height is fixed at 21, the same as the page's edit boxes.
  CreateControl({.class_name = "COMBOBOX",
                 .style = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                 .parent = args.parent,
                 .bounds = {args.left, args.top, args.width, 21}});
  SetDropDownCount(args.drop_down_count);
}

void OptionsPage::Create(HWND parent, int width, int height) {
  options_group_.Create({.parent = parent, .text = "Options", .bounds = {0, 0, width, height}});
  // The other controls are children of the group box, so their bounds count from its top left
  // corner, not from the tab's.
  const HWND box = options_group_.Handle();
  const int w = 260;
  read_tag_on_load_check_.Create(
      {.parent = box, .text = "Read tag on file load", .bounds = {8, 16, w, 17}});
  read_tag_on_click_check_.Create(
      {.parent = box, .text = "Read tag on click", .bounds = {8, 33, w, 17}});
  alphabetical_genres_check_.Create(
      {.parent = box, .text = "Alphabetical genres", .bounds = {8, 48, w, 17}});
  minimize_on_load_check_.Create(
      {.parent = box, .text = "Minimize program on file load", .bounds = {8, 65, w, 17}});
  // The box ends at 8 + 177 = 185 and the button starts at 184, so their borders overlap by one
  // pixel. The button's right edge, 184 + 105 = 289, is the one the home page box and "Save
  // configuration" line up with.
  winamp_path_box_.Create({.parent = box, .bounds = {8, 84, 177, 21}, .lower_case = true});
  find_winamp_button_.Create(
      {.parent = box, .text = "Find Winamp", .bounds = {184, 84, 105, 21}, .flat = true});
  minimize_on_write_check_.Create(
      {.parent = box, .text = "Minimize program on tag write", .bounds = {8, 106, w, 17}});
  update_after_write_check_.Create(
      {.parent = box, .text = "Update list after tag writing", .bounds = {8, 122, w, 17}});
  play_on_double_click_check_.Create(
      {.parent = box, .text = "Play file in WinAmp on double click", .bounds = {8, 136, w, 17}});
  // In the free room right of the Winamp path, on the line of the other
  // tag-writing option.
  keep_file_dates_check_.Create(
      {.parent = box, .text = "Keep file dates when writing tags", .bounds = {304, 106, w, 17}});
  // The address box runs from right of its label (as wide as this system's
  // font makes it) to the right edge of "Find Winamp".
  home_page_label_.Create({.parent = box, .text = "Home page", .left = 8, .top = 164});
  // Needs the label to exist, as its width is measured. With a label 60 wide the box starts at 8 +
  // 60 + 6 = 74 and is 289 - 74 = 215 wide.
  const int home_left = 8 + home_page_label_.Width() + 6;
  home_page_box_.Create({.parent = box, .bounds = {home_left, 161, 289 - home_left, 21}});
  // As wide as the room left of "Save configuration".
  auto_save_check_.Create(
      {.parent = box, .text = "Auto save configuration", .bounds = {8, 194, 152 - 8, 17}});
  save_settings_button_.Create(
      {.parent = box, .text = "Save configuration", .bounds = {152, 192, 137, 22}});
  // In the free room right of the home page's row, on its line, and below
  // it on the line of "Save configuration": the two lists one above the
  // other, right of the wider label.
  tag_code_page_label_.Create({.parent = box, .text = "Tag code page", .left = 304, .top = 164});
  id3v2_latin1_label_.Create(
      {.parent = box, .text = "ID3v2 Latin-1 texts", .left = 304, .top = 195});
  // Both labels must be created before this, so that the lists share one left edge. If the wider
  // label is 100, the lists start at 304 + 100 + 6 = 410; in a group 600 wide they get min(200,
  // 600 - 8 - 410) = 182.
  const int lists_left =
      304 + std::max(tag_code_page_label_.Width(), id3v2_latin1_label_.Width()) + 6;
  // Up to 200 wide, within the group's right edge.
  const int lists_width = std::min(200, width - 8 - lists_left);
  // Row i of the list stands for element i of this vector, and the choice functions rely on that.
  // Add the rows in the vector's order and leave both unsorted and unchanged afterwards.
  tag_code_pages_ = TagCodePageEntries(LegacyCodePage());
  tag_code_page_list_.Create({.parent = box,
                              .left = lists_left,
                              .top = 161,
                              .width = lists_width,
                              .drop_down_count = static_cast<int>(tag_code_pages_.size())});
  for (const TagCodePageEntry& entry : tag_code_pages_) tag_code_page_list_.Add(entry.text);
  // Selects the first entry so that the list does not start blank. The page's OnChange handlers
  // are set further down, so this applies no code page yet.
  tag_code_page_list_.SetItemIndex(0);
  id3v2_latin1_code_pages_ = Id3v2Latin1Entries();
  id3v2_latin1_list_.Create({.parent = box,
                             .left = lists_left,
                             .top = 192,
                             .width = lists_width,
                             .drop_down_count = static_cast<int>(id3v2_latin1_code_pages_.size())});
  for (const TagCodePageEntry& entry : id3v2_latin1_code_pages_) id3v2_latin1_list_.Add(entry.text);
  id3v2_latin1_list_.SetItemIndex(0);
  play_on_double_click_check_.SetChecked(true);  // as designed; the settings then set them all
  // Every change of the text is the path in use at once.
  winamp_path_box_.OnChange = [this] { winamp_path_ = winamp_path_box_.Text(); };
  // The next tag read or written uses the chosen code page; rows already in
  // the list keep what was read.
  tag_code_page_list_.OnChange = [this] { SetTagCodePage(TagCodePageChoice()); };
  id3v2_latin1_list_.OnChange = [this] { SetId3v2Latin1CodePage(Id3v2Latin1Choice()); };
  keep_file_dates_check_.OnClick = [this] { SetKeepFileDates(keep_file_dates_check_.Checked()); };
  // The returned handler refers to the page's std::function member itself, not to a copy. The main
  // window can therefore set or replace OnSaveSettingsClick and the others after Create, and an
  // event left empty does nothing.
  auto forward = [](const std::function<void()>& event) {
    return [&event] {
      if (event) event();
    };
  };
  save_settings_button_.OnClick = forward(OnSaveSettingsClick);
  find_winamp_button_.OnClick = forward(OnFindWinampClick);
  alphabetical_genres_check_.OnClick = forward(OnAlphabeticalGenresClick);
  auto_save_check_.OnClick = forward(OnAutoSaveClick);
  // Runs after all the Create calls because an ID is stored in an existing window. A new control
  // needs an entry here as well as in ControlId.
  ui::SetControlIds({
      {&options_group_, kOptionsGroup},
      {&read_tag_on_load_check_, kReadTagOnLoadCheck},
      {&read_tag_on_click_check_, kReadTagOnClickCheck},
      {&alphabetical_genres_check_, kAlphabeticalGenresCheck},
      {&minimize_on_load_check_, kMinimizeOnLoadCheck},
      {&minimize_on_write_check_, kMinimizeOnWriteCheck},
      {&update_after_write_check_, kUpdateAfterWriteCheck},
      {&play_on_double_click_check_, kPlayOnDoubleClickCheck},
      {&auto_save_check_, kAutoSaveCheck},
      {&keep_file_dates_check_, kKeepFileDatesCheck},
      {&winamp_path_box_, kWinampPathBox},
      {&find_winamp_button_, kFindWinampButton},
      {&save_settings_button_, kSaveSettingsButton},
      {&home_page_label_, kHomePageLabel},
      {&home_page_box_, kHomePageBox},
      {&tag_code_page_label_, kTagCodePageLabel},
      {&tag_code_page_list_, kTagCodePageList},
      {&id3v2_latin1_label_, kId3v2Latin1Label},
      {&id3v2_latin1_list_, kId3v2Latin1List},
  });
}

void OptionsPage::AttachBox(Option option, ui::CheckBox& box) {
  // Keeps a pointer without owning the box, so the box must live as long as the page uses it.
  // Other options have their own control here and are ignored.
  if (option == Option::kWriteId3v2) write_id3v2_ = &box;
}

unsigned OptionsPage::TagCodePageChoice() const {
  const int index = tag_code_page_list_.ItemIndex();
  // A combo box without a selection reports -1, which must not index the vector; it reads as code
  // page 0.
  if (index < 0 || index >= static_cast<int>(tag_code_pages_.size())) return 0;
  return tag_code_pages_[static_cast<size_t>(index)].code_page;
}

// Applies the code page of the row that ends up selected, not the argument. If the rows hold 0 and
// 1251 and 1250 is asked for, the index stays 0 and row 0's code page is applied. The explicit
// call at the end means this does not depend on SetItemIndex running OnChange.
void OptionsPage::SetTagCodePageChoice(unsigned code_page) {
  int index = 0;  // the default entry for a code page the list lacks
  for (size_t i = 0; i < tag_code_pages_.size(); ++i)
    if (tag_code_pages_[i].code_page == code_page) index = static_cast<int>(i);
  tag_code_page_list_.SetItemIndex(index);
  SetTagCodePage(TagCodePageChoice());
}

unsigned OptionsPage::Id3v2Latin1Choice() const {
  const int index = id3v2_latin1_list_.ItemIndex();
  if (index < 0 || index >= static_cast<int>(id3v2_latin1_code_pages_.size())) return 0;
  return id3v2_latin1_code_pages_[static_cast<size_t>(index)].code_page;
}

// Works as SetTagCodePageChoice does, on the other list and its own vector: select first, then
// apply what the selection reads back as.
void OptionsPage::SetId3v2Latin1Choice(unsigned code_page) {
  int index = 0;  // the standard for a code page the list lacks
  for (size_t i = 0; i < id3v2_latin1_code_pages_.size(); ++i)
    if (id3v2_latin1_code_pages_[i].code_page == code_page) index = static_cast<int>(i);
  id3v2_latin1_list_.SetItemIndex(index);
  SetId3v2Latin1CodePage(Id3v2Latin1Choice());
}

ui::CheckBox* OptionsPage::Box(Option option) const {
  // One mapping serves both the const Checked and SetChecked, which needs a box it can change; the
  // cast spares a second copy of the switch.
  auto* self = const_cast<OptionsPage*>(this);
  switch (option) {
    case Option::kReadTagOnLoad:
      return &self->read_tag_on_load_check_;
    case Option::kReadTagOnClick:
      return &self->read_tag_on_click_check_;
    case Option::kAlphabeticalGenres:
      return &self->alphabetical_genres_check_;
    case Option::kMinimizeOnLoad:
      return &self->minimize_on_load_check_;
    case Option::kMinimizeOnWrite:
      return &self->minimize_on_write_check_;
    case Option::kUpdateListAfterWrite:
      return &self->update_after_write_check_;
    case Option::kPlayOnDoubleClick:
      return &self->play_on_double_click_check_;
    case Option::kAutoSave:
      return &self->auto_save_check_;
    case Option::kKeepFileDates:
      return &self->keep_file_dates_check_;
    case Option::kWriteId3v2:
      return write_id3v2_;
  }
  // Reached by an option without a case above. Checked then gives false and SetChecked leaves the
  // controls alone.
  return nullptr;
}

bool OptionsPage::Checked(Option option) const {
  const ui::CheckBox* box = Box(option);
  return box && box->Checked();
}

void OptionsPage::SetChecked(Option option, bool checked) {
  // A value for an option whose box is not attached yet is dropped, not kept for later, so
  // AttachBox has to come before the settings are loaded.
  if (ui::CheckBox* box = Box(option)) box->SetChecked(checked);
  if (option == Option::kKeepFileDates) SetKeepFileDates(checked);
}

}  // namespace tarvolin
