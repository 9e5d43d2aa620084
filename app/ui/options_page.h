// The "Options" page: the settings as check boxes, the Winamp path, the
// home page's address, the tag code page and the code page of ID3v2 Latin-1
// texts; the check boxes of other pages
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
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kOptionsGroup = 16600,
    kReadTagOnLoadCheck,
    kReadTagOnClickCheck,
    kAlphabeticalGenresCheck,
    kMinimizeOnLoadCheck,
    kMinimizeOnWriteCheck,
    kUpdateAfterWriteCheck,
    kPlayOnDoubleClickCheck,
    kAutoSaveCheck,
    kKeepFileDatesCheck,
    kWinampPathBox,
    kFindWinampButton,
    kSaveSettingsButton,
    kHomePageLabel,
    kHomePageBox,
    kTagCodePageLabel,
    kTagCodePageList,
    kId3v2Latin1Label,
    kId3v2Latin1List,
  };

  // Builds the page's controls on parent (the "Options" tab).
  void Create(HWND parent, int width, int height);
  // Makes box, on another page, the control of option (the tag writer's
  // "Write ID3v2 too"). Until one is attached, such an option reads as off and
  // ignores what is put into it.
  void AttachBox(Option option, ui::CheckBox& box);

  bool Checked(Option option) const override;
  // Also applies "Keep file dates when writing tags" whether its state
  // changes or not, so that loading the settings applies it at start.
  void SetChecked(Option option, bool checked) override;
  std::string WinampPathText() const override { return winamp_path_box_.Text(); }
  void SetWinampPathText(const std::string& text) override { winamp_path_box_.SetText(text); }
  std::string HomePageText() const override { return home_page_box_.Text(); }
  void SetHomePageText(const std::string& text) override { home_page_box_.SetText(text); }
  unsigned TagCodePageChoice() const override;
  // Selects the entry and makes its code page the tag code page at once.
  void SetTagCodePageChoice(unsigned code_page) override;
  unsigned Id3v2Latin1Choice() const override;
  // Selects the entry and makes its code page the one ID3v2 Latin-1 texts
  // are read in at once.
  void SetId3v2Latin1Choice(unsigned code_page) override;

  // The Winamp program path in use: winamp_path_box_'s text, always lower case.
  const std::string& WinampPath() const { return winamp_path_; }

  // What the main window does on the page's two buttons, and when
  // "Alphabetical genres" or "Auto save configuration" changes.
  std::function<void()> OnSaveSettingsClick;  // "Save configuration"
  std::function<void()> OnFindWinampClick;    // "Find Winamp"
  std::function<void()> OnAlphabeticalGenresClick;
  std::function<void()> OnAutoSaveClick;

 private:
  ui::GroupBox options_group_;
  ui::CheckBox read_tag_on_load_check_, read_tag_on_click_check_, alphabetical_genres_check_,
      minimize_on_load_check_, minimize_on_write_check_, update_after_write_check_,
      play_on_double_click_check_, auto_save_check_;
  // "Keep file dates when writing tags": ticking or unticking it makes
  // every tag write from then on keep, or set, the files' modification
  // times.
  ui::CheckBox keep_file_dates_check_;
  ui::Edit winamp_path_box_;
  ui::SpeedButton find_winamp_button_;    // "Find Winamp"
  ui::SpeedButton save_settings_button_;  // "Save configuration"
  // The address the HTML playlist links to, read when a page is written.
  ui::Label home_page_label_;
  ui::Edit home_page_box_;
  // The code page of ID3v1 tags and ID3v2 text in encoding 0: choosing an
  // entry makes it the tag code page for every tag read or written next.
  ui::Label tag_code_page_label_;
  DropDownList tag_code_page_list_;
  // "ID3v2 Latin-1 texts": the standard's ISO-8859-1, or the legacy code
  // page that older taggers wrote into encoding 0; choosing an entry makes
  // it the one for every ID3v2 tag read or written next.
  ui::Label id3v2_latin1_label_;
  DropDownList id3v2_latin1_list_;

  // The option's check box; null for an attached one not yet attached.
  ui::CheckBox* Box(Option option) const;
  ui::CheckBox* write_id3v2_ = nullptr;  // the tag writer's "Write ID3v2 too"
  std::string winamp_path_;
  std::vector<TagCodePageEntry> tag_code_pages_;           // tag_code_page_list_'s entries
  std::vector<TagCodePageEntry> id3v2_latin1_code_pages_;  // id3v2_latin1_list_'s entries
};

}  // namespace tarvolin
