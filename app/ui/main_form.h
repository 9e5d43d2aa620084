// The main window MainForm: the four pages, the player panel, the track list,
// the status bar, the menus and the keys.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/main_commands.h"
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
#include "tracklist/ui/load_progress_view.h"
#include "tracklist/ui/track_grid.h"
#include "winamp/ui/player_panel.h"
#include "winamp/ui/playlist_exchange.h"

namespace tarvolin {

class FileRenamerForm;
class AnnotationMakerForm;
class HelpForm;
class RenameDialog;

// The window is the context of the commands and pages it holds.
class MainForm : public ui::Form,
                 private BrowserPageContext,
                 private PlaylistImportContext,
                 private ListUpkeepContext,
                 private PlayerPanelContext,
                 private PlaylistExchangeContext,
                 private HtmlPlaylistContext,
                 private CopyCommandContext {
  // First: the grid, built next, shows it and sets its hooks.
  TrackList tracks_;

 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kPageControl = 16400,
    kProgressBar,
    kNowPlayingPanel,
    kFirstTrackButton,
    kPreviousTrackButton,
    kPlayButton,
    kPauseButton,
    kStopButton,
    kNextTrackButton,
    kLastTrackButton,
    kQuitButton,
    kTrackGrid,
    kStatusBar,
  };

  static constexpr int kClientWidth = 610;
  static constexpr int kClientHeight = 459;

  MainForm();
  ~MainForm() override;

  // When the controls of the "File Info" and "Tag writer" pages, which are
  // not in front at start, are made: with the window, or when the page is
  // first brought to the front or a command first needs it (the program's
  // start: the window shows sooner, and looks and behaves the same).
  enum class PageCreation { kAtOnce, kWhenFirstShown };

  // Creates the window and runs OnFormCreate; the settings live under
  // settings_key of the current user.
  void Create(const std::string& settings_key = kSettingsKey,
              PageCreation pages = PageCreation::kAtOnce);
  // Shows the window at the place the last run kept (maximized when it
  // was), or at its designed place when none is kept or it lies off every
  // screen.
  void ShowAtKeptPlace();
  // Whether the page's controls are made yet.
  bool PageMade(MainPage page) const;
  // The forms that commands show, each given once it is made, or as a maker
  // that makes it when a command first needs it (the start-up leaves them
  // unmade until then: they are hidden until a command shows them); a
  // command whose form is not given does nothing.
  template <class F>
  class FormSlot {
   public:
    void Set(F* form) {
      form_ = form;
      maker_ = nullptr;
    }
    void SetMaker(std::function<F*()> maker) {
      form_ = nullptr;
      maker_ = std::move(maker);
    }
    F* Get() {
      if (!form_ && maker_) form_ = maker_();
      return form_;
    }

   private:
    F* form_ = nullptr;
    std::function<F*()> maker_;
  };
  void SetHelpScreen(HelpForm* help) { help_form_.Set(help); }
  void SetFileRenamer(FileRenamerForm* renamer) { file_renamer_form_.Set(renamer); }
  void SetAnnotationMaker(AnnotationMakerForm* annotation) {
    annotation_maker_form_.Set(annotation);
  }
  void SetRenameDialog(RenameDialog* rename) { rename_dialog_.Set(rename); }
  void SetHelpScreenMaker(std::function<HelpForm*()> make) { help_form_.SetMaker(std::move(make)); }
  void SetFileRenamerMaker(std::function<FileRenamerForm*()> make) {
    file_renamer_form_.SetMaker(std::move(make));
  }
  void SetAnnotationMakerMaker(std::function<AnnotationMakerForm*()> make) {
    annotation_maker_form_.SetMaker(std::move(make));
  }
  void SetRenameDialogMaker(std::function<RenameDialog*()> make) {
    rename_dialog_.SetMaker(std::move(make));
  }

  TrackList& Tracks() { return tracks_; }

  // Runs a command of the table (app/main_commands.h) as its menu item, key
  // or button does.
  void RunCommand(MainCommand id);
  // Puts handler in the place of the command's own (tests count the runs
  // of the commands so); an empty one does nothing.
  void SetCommandHandler(MainCommand id, std::function<void()> handler);
  // Whether a copy job runs, so that Esc asks to cancel it: the copy
  // command's answer unless a test puts another in its place.
  std::function<bool()> copy_running;

  // The background jobs as tests and tools wait for them: the copy job
  // (waited for, then whether its worker is still held), the Winamp
  // exchange's jobs, the M3U playlist's and the ASCII table's.
  void WaitForCopyJob() { copy_command_.WaitForWorker(); }
  bool CopyJobHeld() const { return copy_command_.Worker() != nullptr; }
  bool WinampJobRunning() const { return playlist_exchange_->Running(); }
  bool M3uJobRunning() const { return m3u_command_.Running(); }
  bool AsciiJobRunning() const { return ascii_command_.Running(); }
  // The Winamp program in use: the Options page's path, in lower case.
  std::string WinampPath() const override { return options_page_.WinampPath(); }

  // The seven player buttons from left to right.
  std::array<ui::SpeedButton*, 7> PlayerButtons() override {
    return {&first_track_button_, &previous_track_button_, &play_button_,      &pause_button_,
            &stop_button_,        &next_track_button_,     &last_track_button_};
  }

 private:
  void OnAboutClick();
  void OnExitClick() { Close(); }
  // The track list's click reaction: the size panel, the Tag writer's path
  // and, while it is in front, the File Info page.
  void OnTrackListClick();
  void OnPageChange();

  ui::PageControl page_control_;
  FileInfoPage file_info_page_;
  TagWriterPage tag_writer_page_;
  BrowserPage browser_page_;
  OptionsPage options_page_;
  ui::ProgressBar progress_bar_;
  ui::Panel now_playing_panel_;  // the Winamp status line and the player buttons
  ui::SpeedButton first_track_button_, previous_track_button_, play_button_, pause_button_,
      stop_button_, next_track_button_, last_track_button_;
  ui::SpeedButton quit_button_;  // "Quit"
  TrackGrid track_grid_;
  ui::StatusBar status_bar_;
  std::unique_ptr<ui::Menu> main_menu_, track_list_menu_;
  // "Update list", "Clear list", "Clear selection", "Find text in list".
  ListUpkeep list_upkeep_;
  // The Winamp status line, the player buttons and the clock; made with the
  // window, started at the end of OnFormCreate.
  std::unique_ptr<PlayerPanel> player_panel_;
  // Files to and from Winamp's playlist, play on double-click, "Find Winamp".
  std::unique_ptr<PlaylistExchange> playlist_exchange_;
  // progress_bar_, the file count and a repaint while a long load runs.
  std::unique_ptr<LoadProgressView> load_progress_view_;
  // "Open playlist" and the two playlist readers.
  PlaylistImport playlist_import_;
  // The worker jobs, one slot each: M3U playlist and ASCII table.
  M3uCommand m3u_command_;
  AsciiCommand ascii_command_;
  // The HTML playlist and the spreadsheet of the list.
  HtmlPlaylistCommand html_command_;
  ExcelTableCommand excel_command_;
  // "Copy file(s) to...", its workers, and Esc's question while one runs.
  CopyCommand copy_command_;

  void OnFormCreate();
  // Make the page's controls and bring them to their start state, once;
  // later calls do nothing.
  void MakeFileInfoPage();
  void MakeTagWriterPage();
  void OnFormResize();
  void OnFormKeyDown(WORD& key, ui::ShiftState state);
  void OnFormClose();
  // The options, the window's place and the tree's folder, as "Save
  // configuration" and closing with "Auto save configuration" keep them.
  void SaveAllSettings();
  // Puts back the window's normal bounds and the tree's folder that the
  // last run kept (the window is not shown yet).
  void RestoreKeptPlaceAndFolder();
  // The menu bar and the track list's pop-up menu, from the command table.
  void BuildMenus();
  // The command's own handler.
  std::function<void()> HandlerOf(MainCommand id);

  // What the loaders need of the window.
  void ShowHourglass(bool on) override;
  void Minimise(const std::string& title) override;
  void Restore(const std::string& title) override;
  void RepaintWindow() override;
  void GridClick() override { OnTrackListClick(); }
  // What the pages and commands read of the window and its Options page.
  LoadOptions CurrentLoadOptions() const override;
  bool ReadTagOnLoad() const override { return options_page_.Checked(Option::kReadTagOnLoad); }
  void SetWinampPath(const std::string& path) override { options_page_.SetWinampPathText(path); }
  bool PlayOnDoubleClick() const override {
    return options_page_.Checked(Option::kPlayOnDoubleClick);
  }
  std::string HomePage() const override { return options_page_.HomePageText(); }
  std::string CopyFolder() const override { return browser_page_.BrowserFolderPath(); }
  ui::ProgressBar& Progress() override { return progress_bar_; }
  ui::Panel& NowPlayingPanel() override { return now_playing_panel_; }
  ui::StatusBar& Status() override { return status_bar_; }
  HWND MainWindow() const override { return Handle(); }
  HWND GridWindow() const override { return track_grid_.Handle(); }
  // What they do to it.
  void ShowOptionsPage() override;
  void ReadM3uPlaylist(const std::string& path) override {
    LoadProgress progress(tracks_, 0);  // a playlist does not say how many files come
    playlist_import_.ReadM3uPlaylist(path, PlaylistWriter::kWinamp);
  }
  void ShowFileInfo() override;
  void PlayLast() override { player_panel_->OnLastTrackClick(); }
  void OpenPlaylist() override { RunCommand(MainCommand::kOpenPlaylist); }
  void DeleteFiles() override { RunCommand(MainCommand::kDeleteListFiles); }

  std::array<std::function<void()>, kMainCommandCount> handlers_;
  FormSlot<HelpForm> help_form_;
  FormSlot<FileRenamerForm> file_renamer_form_;
  FormSlot<AnnotationMakerForm> annotation_maker_form_;
  FormSlot<RenameDialog> rename_dialog_;
  std::string settings_key_;
  bool start_maximized_ = false;  // the kept place was maximized

  // The options as the settings load and save them: the Options page's,
  // and the tag writer's "Write ID3v2 too", whose state waits here until
  // that page is made.
  class SettingsControls final : public OptionsControls {
   public:
    explicit SettingsControls(MainForm& form) : form_(form) {}
    bool Checked(Option option) const override;
    void SetChecked(Option option, bool checked) override;
    std::string WinampPathText() const override { return form_.options_page_.WinampPathText(); }
    void SetWinampPathText(const std::string& text) override {
      form_.options_page_.SetWinampPathText(text);
    }
    std::string HomePageText() const override { return form_.options_page_.HomePageText(); }
    void SetHomePageText(const std::string& text) override {
      form_.options_page_.SetHomePageText(text);
    }
    unsigned TagCodePageChoice() const override { return form_.options_page_.TagCodePageChoice(); }
    void SetTagCodePageChoice(unsigned code_page) override {
      form_.options_page_.SetTagCodePageChoice(code_page);
    }
    unsigned Id3v2Latin1Choice() const override { return form_.options_page_.Id3v2Latin1Choice(); }
    void SetId3v2Latin1Choice(unsigned code_page) override {
      form_.options_page_.SetId3v2Latin1Choice(code_page);
    }

   private:
    // The state of an option whose box is on the unmade tag writer page;
    // null otherwise.
    bool* Waiting(Option option) const;
    MainForm& form_;
  };
  SettingsControls settings_{*this};
  bool file_info_made_ = false, tag_writer_made_ = false;
  // The tag writer's "Write ID3v2 too" before the page is made.
  bool write_id3v2_ = false;
  // The paths' width from the last layout, for a page made after it.
  std::optional<int> path_width_;
  // The current row's path when the pages last showed it (OnTrackListClick).
  std::string shown_path_;
  // The last "Alphabetical genres" reaction, for a File Info page made
  // after it.
  std::optional<bool> alphabetical_;
};

}  // namespace tarvolin
