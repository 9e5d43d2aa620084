// The "Options" page: the settings as check boxes, the Winamp path, the
// home page's address and the tag code page; the check boxes of other pages
// that are saved with the settings are attached to it.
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
  // Makes box, on another page, the control of option (the tag writer's
  // ID3v2 boxes). Until one is attached, such an option reads as off and
  // ignores what is put into it.
  void AttachBox(Option option, ui::CheckBox& box);

  bool Checked(Option option) const override;
  // Also applies "Keep file dates when writing tags" whether its state
  // changes or not, so that loading the settings applies it at start.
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
  // "Keep file dates when writing tags": ticking or unticking it makes
  // every tag write from then on keep, or set, the files' modification
  // times.
  ui::CheckBox KeepDates;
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
  // The option's check box; null for an attached one not yet attached.
  ui::CheckBox* Box(Option option) const;
  ui::CheckBox* write_id3v2_ = nullptr;   // the tag writer's "Write ID3v2 too"
  ui::CheckBox* remove_id3v2_ = nullptr;  // the tag writer's "Remove ID3v2 tags too"
  std::string winamp_path_;
  std::vector<TagCodePageEntry> tag_code_pages_;  // TagCodePageBox's entries
};

}  // namespace tarvolin
