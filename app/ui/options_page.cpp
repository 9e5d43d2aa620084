#include "app/ui/options_page.h"

namespace tarvolin {

void OptionsPage::Create(HWND parent, int width, int height) {
  GroupBox1.Create(parent, "Options", 0, 0, width, height);
  const HWND box = GroupBox1.Handle();
  const int w = 260;
  ReadOnLoad.Create(box, "Read tag on file load", 8, 16, w);
  AReadTag.Create(box, "Read tag on click", 8, 33, w);
  AlphaBet.Create(box, "Alphabetical genres", 8, 48, w);
  MinOnLoad.Create(box, "Minimize program on file load", 8, 65, w);
  Edit12.Create(box, 8, 84, 177, 21, ui::EditOptions{0, /*lower_case=*/true, false});
  SpeedButton11.Create(box, "Find Winamp", 184, 84, 105, 21, /*flat=*/true);
  MinOnWrite.Create(box, "Minimize program on tag write", 8, 106, w);
  UpdateAfterWrite.Create(box, "Update list after tag writing", 8, 122, w);
  cbDblClick.Create(box, "Play file in WinAmp on double click", 8, 136, w);
  // The address box runs from right of its label (as wide as this system's
  // font makes it) to the right edge of "Find Winamp".
  HomePageLabel.Create(box, "Home page", 8, 164);
  const int home_left = 8 + HomePageLabel.Width() + 6;
  HomePageEdit.Create(box, home_left, 161, 289 - home_left, 21);
  // As wide as the room left of "Save configuration".
  Autosave.Create(box, "Auto save configuration", 8, 194, 152 - 8);
  SpeedButton9.Create(box, "Save configuration", 152, 192, 137, 22);
  cbDblClick.SetChecked(true);  // as designed; the settings then set them all
  // Edit12Change: every change of the text is the path in use at once.
  Edit12.OnChange = [this] { winamp_path_ = Edit12.Text(); };
}

ui::CheckBox& OptionsPage::Box(Option option) {
  return const_cast<ui::CheckBox&>(static_cast<const OptionsPage*>(this)->Box(option));
}

const ui::CheckBox& OptionsPage::Box(Option option) const {
  switch (option) {
    case Option::ReadOnLoad:
      return ReadOnLoad;
    case Option::AReadTag:
      return AReadTag;
    case Option::AlphaBet:
      return AlphaBet;
    case Option::MinOnLoad:
      return MinOnLoad;
    case Option::MinOnWrite:
      return MinOnWrite;
    case Option::UpdateAfterWrite:
      return UpdateAfterWrite;
    case Option::cbDblClick:
      return cbDblClick;
    case Option::Autosave:
      break;
  }
  return Autosave;
}

bool OptionsPage::Checked(Option option) const { return Box(option).Checked(); }

void OptionsPage::SetChecked(Option option, bool checked) { Box(option).SetChecked(checked); }

}  // namespace tarvolin
