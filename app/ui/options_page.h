// The "Options" page: the settings as check boxes, the Winamp path and the
// home page's address.
#pragma once

#include <functional>
#include <string>

#include "app/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"

namespace tarvolin {

class OptionsPage : public OptionsControls {
 public:
  // Builds the page's controls on parent (TabSheet5).
  void Create(HWND parent, int width, int height);

  bool Checked(Option option) const override;
  void SetChecked(Option option, bool checked) override;
  std::string WinampPathText() const override { return Edit12.Text(); }
  void SetWinampPathText(const std::string& text) override { Edit12.SetText(text); }
  std::string HomePageText() const override { return HomePageEdit.Text(); }
  void SetHomePageText(const std::string& text) override { HomePageEdit.SetText(text); }

  // The Winamp program path in use: Edit12's text, always lower case.
  const std::string& WinAmpPath() const { return winamp_path_; }

  ui::GroupBox GroupBox1;
  ui::CheckBox ReadOnLoad, AReadTag, AlphaBet, MinOnLoad, MinOnWrite, UpdateAfterWrite, cbDblClick,
      Autosave;
  ui::Edit Edit12;
  ui::SpeedButton SpeedButton11;  // "Find Winamp"
  ui::SpeedButton SpeedButton9;   // "Save configuration"
  // The address the HTML playlist links to, read when a page is written.
  ui::Label HomePageLabel;
  ui::Edit HomePageEdit;

 private:
  ui::CheckBox& Box(Option option);
  const ui::CheckBox& Box(Option option) const;
  std::string winamp_path_;
};

}  // namespace tarvolin
