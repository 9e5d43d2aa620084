#include "app/ui/options_page.h"

#include "platform/file_dates.h"
#include "platform/text_codec.h"

namespace tarvolin {

void DropDownList::Create(const ui::ComboBoxArgs& args) {
  CreateControl({.class_name = "COMBOBOX",
                 .style = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                 .parent = args.parent,
                 .bounds = {args.left, args.top, args.width, 21}});
  SetDropDownCount(args.drop_down_count);
}

void OptionsPage::Create(HWND parent, int width, int height) {
  GroupBox1.Create({.parent = parent, .text = "Options", .bounds = {0, 0, width, height}});
  const HWND box = GroupBox1.Handle();
  const int w = 260;
  ReadOnLoad.Create({.parent = box, .text = "Read tag on file load", .bounds = {8, 16, w, 17}});
  AReadTag.Create({.parent = box, .text = "Read tag on click", .bounds = {8, 33, w, 17}});
  AlphaBet.Create({.parent = box, .text = "Alphabetical genres", .bounds = {8, 48, w, 17}});
  MinOnLoad.Create(
      {.parent = box, .text = "Minimize program on file load", .bounds = {8, 65, w, 17}});
  Edit12.Create({.parent = box, .bounds = {8, 84, 177, 21}, .lower_case = true});
  SpeedButton11.Create(
      {.parent = box, .text = "Find Winamp", .bounds = {184, 84, 105, 21}, .flat = true});
  MinOnWrite.Create(
      {.parent = box, .text = "Minimize program on tag write", .bounds = {8, 106, w, 17}});
  UpdateAfterWrite.Create(
      {.parent = box, .text = "Update list after tag writing", .bounds = {8, 122, w, 17}});
  cbDblClick.Create(
      {.parent = box, .text = "Play file in WinAmp on double click", .bounds = {8, 136, w, 17}});
  // In the free room right of the Winamp path, on the line of the other
  // tag-writing option.
  KeepDates.Create(
      {.parent = box, .text = "Keep file dates when writing tags", .bounds = {304, 106, w, 17}});
  // The address box runs from right of its label (as wide as this system's
  // font makes it) to the right edge of "Find Winamp".
  HomePageLabel.Create({.parent = box, .text = "Home page", .left = 8, .top = 164});
  const int home_left = 8 + HomePageLabel.Width() + 6;
  HomePageEdit.Create({.parent = box, .bounds = {home_left, 161, 289 - home_left, 21}});
  // As wide as the room left of "Save configuration".
  Autosave.Create(
      {.parent = box, .text = "Auto save configuration", .bounds = {8, 194, 152 - 8, 17}});
  SpeedButton9.Create({.parent = box, .text = "Save configuration", .bounds = {152, 192, 137, 22}});
  // In the free room right of the home page's row, on its line.
  TagCodePageLabel.Create({.parent = box, .text = "Tag code page", .left = 304, .top = 164});
  tag_code_pages_ = TagCodePageEntries(LegacyCodePage());
  TagCodePageBox.Create({.parent = box,
                         .left = 304 + TagCodePageLabel.Width() + 6,
                         .top = 161,
                         .width = 200,
                         .drop_down_count = static_cast<int>(tag_code_pages_.size())});
  for (const TagCodePageEntry& entry : tag_code_pages_) TagCodePageBox.Add(entry.text);
  TagCodePageBox.SetItemIndex(0);
  cbDblClick.SetChecked(true);  // as designed; the settings then set them all
  // Edit12Change: every change of the text is the path in use at once.
  Edit12.OnChange = [this] { winamp_path_ = Edit12.Text(); };
  // The next tag read or written uses the chosen code page; rows already in
  // the list keep what was read.
  TagCodePageBox.OnChange = [this] { SetTagCodePage(TagCodePageChoice()); };
  KeepDates.OnClick = [this] { SetKeepFileDates(KeepDates.Checked()); };
}

void OptionsPage::AttachBox(Option option, ui::CheckBox& box) {
  if (option == Option::WriteId3v2) write_id3v2_ = &box;
  if (option == Option::RemoveId3v2) remove_id3v2_ = &box;
}

unsigned OptionsPage::TagCodePageChoice() const {
  const int index = TagCodePageBox.ItemIndex();
  if (index < 0 || index >= static_cast<int>(tag_code_pages_.size())) return 0;
  return tag_code_pages_[static_cast<size_t>(index)].code_page;
}

void OptionsPage::SetTagCodePageChoice(unsigned code_page) {
  int index = 0;  // the default entry for a code page the list lacks
  for (size_t i = 0; i < tag_code_pages_.size(); ++i)
    if (tag_code_pages_[i].code_page == code_page) index = static_cast<int>(i);
  TagCodePageBox.SetItemIndex(index);
  SetTagCodePage(TagCodePageChoice());
}

ui::CheckBox* OptionsPage::Box(Option option) const {
  auto* self = const_cast<OptionsPage*>(this);
  switch (option) {
    case Option::ReadOnLoad:
      return &self->ReadOnLoad;
    case Option::AReadTag:
      return &self->AReadTag;
    case Option::AlphaBet:
      return &self->AlphaBet;
    case Option::MinOnLoad:
      return &self->MinOnLoad;
    case Option::MinOnWrite:
      return &self->MinOnWrite;
    case Option::UpdateAfterWrite:
      return &self->UpdateAfterWrite;
    case Option::cbDblClick:
      return &self->cbDblClick;
    case Option::Autosave:
      return &self->Autosave;
    case Option::KeepDates:
      return &self->KeepDates;
    case Option::WriteId3v2:
      return write_id3v2_;
    case Option::RemoveId3v2:
      return remove_id3v2_;
  }
  return nullptr;
}

bool OptionsPage::Checked(Option option) const {
  const ui::CheckBox* box = Box(option);
  return box && box->Checked();
}

void OptionsPage::SetChecked(Option option, bool checked) {
  if (ui::CheckBox* box = Box(option)) box->SetChecked(checked);
  if (option == Option::KeepDates) SetKeepFileDates(checked);
}

}  // namespace tarvolin
