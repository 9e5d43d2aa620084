// The "Options" page: the settings as check boxes, the Winamp path, the
// home page's address and the tag code page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"

namespace tarvolin {

// A combo box without an edit part: only its entries can be chosen, and
// choosing one runs OnChange.
class DropDownList : public ui::ComboBox {
 public:
  void Create(const ui::ComboBoxArgs& args);
};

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
  unsigned TagCodePageChoice() const override;
  // Selects the entry and makes its code page the tag code page at once.
  void SetTagCodePageChoice(unsigned code_page) override;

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
  // The code page of ID3v1 tags and ID3v2 text in encoding 0: choosing an
  // entry makes it the tag code page for every tag read or written next.
  ui::Label TagCodePageLabel;
  DropDownList TagCodePageBox;

 private:
  ui::CheckBox& Box(Option option);
  const ui::CheckBox& Box(Option option) const;
  std::string winamp_path_;
  std::vector<TagCodePageEntry> tag_code_pages_;  // TagCodePageBox's entries
};

}  // namespace tarvolin
