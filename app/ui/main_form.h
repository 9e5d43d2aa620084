// The main window TForm1: the four pages, the player panel, the track list,
// the status bar, the menus and the keys.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/main_keys.h"
#include "app/ui/browser_page.h"
#include "app/ui/options_page.h"
#include "app/ui/settings.h"
#include "fileops/ui/copy_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/page_control.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"
#include "playlists/ui/ascii_table.h"
#include "playlists/ui/excel_table.h"
#include "playlists/ui/html_playlist.h"
#include "playlists/ui/m3u_writer.h"
#include "playlists/ui/playlist_import.h"
#include "tags/ui/file_info_page.h"
#include "tags/ui/tag_writer_page.h"
#include "tracklist/loading.h"
#include "tracklist/track_list.h"
#include "tracklist/ui/list_upkeep.h"
#include "tracklist/ui/track_grid.h"
#include "winamp/ui/player_panel.h"
#include "winamp/ui/playlist_exchange.h"

namespace tarvolin {

class TForm8;

// The commands that the menus, keys and buttons start and that other parts
// of the program supply. An empty slot does nothing.
struct MainCommands {
  std::function<void()> open_playlist;      // F3, "Open playlist"
  std::function<void()> physically_remove;  // F8, remove the selected files from disk
  std::function<void()> copy_files;         // F5
  std::function<void()> rename_file;        // F6
  std::function<void()> delete_list_files;  // F8 in the browser's file list
  std::function<void()> clear_list;         // Ctrl+Del
  std::function<void()> update_list;        // Ctrl+U
  std::function<void()> find_text;          // Ctrl+F
  std::function<void()> get_winamp_list;    // Shift+Ins
  std::function<void()> enqueue_in_winamp;  // Ctrl+Ins
  std::function<void()> add_to_winamp;      // Ins in the track list
  std::function<void()> clear_selection;    // Del in the track list
  std::function<void()> excel_table;        // Ctrl+E
  std::function<void()> ascii_table;        // Ctrl+T
  std::function<void()> m3u_playlist;       // Ctrl+M
  std::function<void()> html_playlist;      // Ctrl+H
  std::function<void()> annotation_maker;   // Utilites menu
  std::function<void()> file_renamer;       // Utilites menu
  std::function<void()> write_file_tag;     // Enter on "File Info": "Update"
  std::function<void()> write_all_tags;     // Enter on "Tag writer"
  std::function<bool()> copy_running;       // a copy job runs (Esc asks to cancel it)
  std::function<void()> cancel_question;    // Esc while a copy job runs
  std::function<void()> wait_for_workers;   // at closing, before the settings are saved
};

class TForm1 : public ui::Form, private LoadWindow {
  // First: the grid, built next, shows it and sets its hooks.
  TrackList tracks_;

 public:
  static constexpr int kClientWidth = 610;
  static constexpr int kClientHeight = 459;

  TForm1();
  ~TForm1() override;

  // Creates the window and runs FormCreate; the settings live under
  // settings_key of the current user.
  void Create(const std::string& settings_key = kSettingsKey);
  void SetHelpScreen(TForm8* help) { help_ = help; }

  TrackList& Tracks() { return tracks_; }
  MainCommands commands;

  void Help2Click();
  void Exit1Click() { Close(); }
  // The track list's click reaction: the size panel, the Tag writer's path
  // and, while it is in front, the File Info page.
  void StringGrid1Click();
  void PageControl1Change();

  ui::PageControl PageControl1;
  FileInfoPage FileInfo;    // TabSheet1
  TagWriterPage TagWriter;  // TabSheet2
  BrowserPage Browser;      // TabSheet4
  OptionsPage Options;      // TabSheet5
  ui::ProgressBar ProgressBar1;
  ui::Panel Panel9;  // the Winamp status line and the player buttons
  ui::SpeedButton SpeedButton23, SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton21,
      SpeedButton22, SpeedButton24;
  ui::SpeedButton SpeedButton3;  // "Quit"
  TrackGrid StringGrid1;
  ui::StatusBar StatusBar1;
  std::unique_ptr<ui::Menu> MainMenu1, PopupMenu1;
  // "Update list", "Clear list", "Clear selection", "Find text in list".
  ListUpkeep Upkeep;
  // The Winamp status line, the player buttons and the clock; made with the
  // window, started at the end of FormCreate.
  std::unique_ptr<PlayerPanel> Player;
  // Files to and from Winamp's playlist, play on double-click, "Find Winamp".
  std::unique_ptr<PlaylistExchange> Exchange;
  // "Open playlist" and the two playlist readers.
  PlaylistImport Playlists;
  // The worker jobs, one slot each: M3U playlist and ASCII table.
  M3uCommand M3u;
  AsciiCommand Ascii;
  // The HTML playlist and the spreadsheet of the list.
  HtmlPlaylistCommand Html;
  ExcelTableCommand Excel;
  // "Copy file(s) to...", its workers, and Esc's question while one runs.
  CopyCommand Copying;

  // The seven player buttons from left to right.
  std::array<ui::SpeedButton*, 7> PlayerButtons() {
    return {&SpeedButton23, &SpeedButton18, &SpeedButton19, &SpeedButton20,
            &SpeedButton21, &SpeedButton22, &SpeedButton24};
  }

 private:
  void FormCreate();
  void FormResize();
  void FormKeyDown(WORD& key, ui::ShiftState state);
  void FormClose();
  void BuildMenus();
  void RunKeyAction(KeyAction action);
  // Runs a command slot when it is filled.
  static void Run(const std::function<void()>& command) {
    if (command) command();
  }

  // The loaders' options as the Options page shows them now.
  LoadOptions CurrentLoadOptions() const;
  // What the loaders need of the window.
  void ShowHourglass(bool on) override;
  void Minimise(const std::string& title) override;
  void Restore(const std::string& title) override;
  void RepaintWindow() override;
  void GridClick() override { StringGrid1Click(); }

  TForm8* help_ = nullptr;
  std::string settings_key_;
};

}  // namespace tarvolin
