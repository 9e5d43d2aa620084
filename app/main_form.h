// The main window TForm1: the pages, the track list and the status bar.
#pragma once

#include "app/options_page.h"
#include "app/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/page_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/string_grid.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class TForm8;

class TForm1 : public ui::Form {
  // First: the grid, built next, shows it and sets its hooks.
  TrackList tracks_;

 public:
  static constexpr int kClientWidth = 610;
  static constexpr int kClientHeight = 459;

  TForm1() : StringGrid1(tracks_) {}

  // Creates the window and runs FormCreate; the settings live under
  // settings_key of the current user.
  void Create(const std::string& settings_key = kSettingsKey);
  void SetHelpScreen(TForm8* help) { help_ = help; }

  TrackList& Tracks() { return tracks_; }
  void Help2Click();

  ui::PageControl PageControl1;
  ui::StringGrid StringGrid1;
  ui::StatusBar StatusBar1;
  OptionsPage Options;  // TabSheet5

 private:
  void FormCreate();
  void FormResize();
  void FormKeyDown(WORD& key, ui::ShiftState state);

  TForm8* help_ = nullptr;
  std::string settings_key_;
};

}  // namespace tarvolin
