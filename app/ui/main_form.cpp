#include "app/ui/main_form.h"

#include <algorithm>

#include "app/main_layout.h"
#include "app/ui/help_form.h"
#include "fileops/ui/file_removal.h"
#include "fileops/ui/file_renamer.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "playlists/ui/annotation_maker.h"
#include "tags/file_sizes.h"
#include "tags/genres.h"
#include "tags/ui/genre_box.h"

namespace tarvolin {

namespace {

constexpr int kPageControlHeight = 249;
constexpr int kProgressLeft = 216, kProgressTop = 231, kProgressHeight = 15;
constexpr int kNowPlayingPanelHeight = 23;
constexpr int kGridTop = 272;
constexpr int kStatusHeight = 19;
constexpr int kPlayerButtonWidth = 25, kPlayerButtonHeight = 16;
constexpr int kQuitWidth = 57, kQuitHeight = 19;

// The command table's key codes must equal the Windows ones, because ShortcutOf and FormKeyDown
// pass codes across without translating them.
static_assert(keys::kReturn == VK_RETURN && keys::kEscape == VK_ESCAPE && keys::kUp == VK_UP &&
              keys::kDown == VK_DOWN && keys::kInsert == VK_INSERT && keys::kDelete == VK_DELETE &&
              keys::kF1 == VK_F1 && keys::kF3 == VK_F3 && keys::kF5 == VK_F5 &&
              keys::kF6 == VK_F6 && keys::kF8 == VK_F8 && keys::kF9 == VK_F9 &&
              keys::kF10 == VK_F10);

// The table's key as the window layer spells it.
ui::Shortcut ShortcutOf(const MainKey& key) { return {key.code, {key.shift, key.ctrl, key.alt}}; }

// A combo box whose list is open has the focus (in its edit part or
// itself): Up and Down then move in that list.
bool DroppedDownListHasFocus(HWND form) {
  // Climbs from the focused window towards the form, since the focus may be in a combo box's edit
  // child. The nearest combo box decides; with no focus the loop does not run.
  for (HWND h = GetFocus(); h && h != form; h = GetParent(h))
    if (auto* box = dynamic_cast<ui::ComboBox*>(ui::Window::FromHandle(h)))
      return box->DroppedDown();
  return false;
}

}  // namespace

MainForm::MainForm()
    : browser_page_(tracks_, *this),
      track_grid_(tracks_),
      list_upkeep_(tracks_, *this),
      playlist_import_(tracks_, *this),
      m3u_command_(tracks_, progress_bar_),
      ascii_command_(tracks_, progress_bar_),
      html_command_(tracks_, *this),
      excel_command_(tracks_),
      copy_command_(tracks_, *this) {
  for (int i = 0; i < kMainCommandCount; ++i) handlers_[i] = HandlerOf(static_cast<MainCommand>(i));
  copy_running = [this] { return copy_command_.Running(); };
}

MainForm::~MainForm() {
  // The menu bar goes before the window: off the window with it first.
  if (main_menu_ && Handle()) SetMenu(nullptr);
}

void MainForm::Create(const std::string& settings_key, PageCreation pages) {
  settings_key_ = settings_key;
  ui::FormOptions options;
  options.caption = AppTitle;
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  ui::Form::Create(options);
  key_preview = true;
  SetCloseAction(ui::CloseAction::Destroy);  // closing the main window ends the program
  BuildMenus();

  page_control_.Create({.parent = Handle(),
                        .bounds = {0, 0, kClientWidth, kPageControlHeight},
                        .edge = ui::TabEdge::Bottom});
  // Narrow tabs, so that all four end left of the progress bar.
  page_control_.SetTabPadding(3, 3);
  for (const char* caption : {"File Info", "Tag writer", "Browser", "Options"})
    page_control_.AddPage(caption);
  auto page = [this](MainPage index) {
    return page_control_.Page(static_cast<int>(index)).Handle();
  };
  const RECT r = page_control_.PageRect();
  if (pages == PageCreation::kAtOnce) {
    MakeFileInfoPage();
    MakeTagWriterPage();
  }
  page_control_.OnPageShowing = [this](int index) {
    if (index == static_cast<int>(MainPage::kFileInfo)) MakeFileInfoPage();
    if (index == static_cast<int>(MainPage::kTagWriter)) MakeTagWriterPage();
  };
  browser_page_.Create(page(MainPage::kBrowser));
  options_page_.Create(page(MainPage::kOptions), r.right - r.left, r.bottom - r.top);
  options_page_.OnSaveSettingsClick = [this] { SaveAllSettings(); };
  page_control_.OnChange = [this] { OnPageChange(); };

  // In the tab row, right of the tabs (wherever this system's font makes
  // them end), above the page control.
  const int progress_left = std::max<int>(kProgressLeft, page_control_.TabRect(3).right + 2);
  progress_bar_.Create(
      {.parent = Handle(),
       .bounds = {progress_left, kProgressTop, kClientWidth - progress_left, kProgressHeight}});
  progress_bar_.SetRange(0, 100);
  progress_bar_.SetStep(1);
  SetWindowPos(progress_bar_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  now_playing_panel_.Create(
      {.parent = Handle(),
       .bounds = {0, kPageControlHeight, kClientWidth, kNowPlayingPanelHeight},
       .bevel = ui::Bevel::Lowered});
  using ui::Glyph;
  const Glyph glyphs[] = {Glyph::First, Glyph::Previous, Glyph::Play, Glyph::Pause,
                          Glyph::Stop,  Glyph::Next,     Glyph::Last};
  const int design_lefts[] = {344, 376, 405, 434, 463, 492, 520};
  const auto buttons = PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->Create({.parent = now_playing_panel_.Handle(),
                        .bounds = {design_lefts[i], 2, kPlayerButtonWidth, kPlayerButtonHeight},
                        .flat = true});
    buttons[i]->SetGlyph(glyphs[i]);
  }
  quit_button_.Create({.parent = now_playing_panel_.Handle(),
                       .text = "Quit",
                       .bounds = {kClientWidth - kQuitWidth - 2, 0, kQuitWidth, kQuitHeight},
                       .flat = true});
  quit_button_.OnClick = [this] { Close(); };

  status_bar_.Create({.parent = Handle(), .panels = 3, .height = kStatusHeight});
  player_panel_ = std::make_unique<PlayerPanel>(tracks_, static_cast<PlayerPanelContext&>(*this));
  track_grid_.Create(
      {.parent = Handle(),
       .bounds = {-2, kGridTop, kClientWidth, kClientHeight - kGridTop - kStatusHeight}});
  // The grid's bottom edge lies under the status bar (the layout overlaps
  // them by a few pixels): the bar goes over it, and the grid clips it out.
  SetWindowPos(status_bar_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ui::AssignPopupMenu(track_grid_.Handle(), track_list_menu_.get());
  // A right click or the menu key (Shift+F10) on the track list.
  track_grid_.OnContextMenu = [this](POINT at) { track_list_menu_->Popup(Handle(), at); };
  track_grid_.OnClick = [this] { OnTrackListClick(); };
  // A change of the list that gives the current row another file (a rename,
  // a removal, an update of the list) refreshes the pages as a click does.
  tracks_.Hooks().repaint = [this, redraw = tracks_.Hooks().repaint] {
    if (redraw) redraw();
    if (tracks_.Cell(kFilenameColumn, tracks_.Row()) != shown_path_) OnTrackListClick();
  };
  playlist_exchange_ =
      std::make_unique<PlaylistExchange>(tracks_, static_cast<PlaylistExchangeContext&>(*this));
  track_grid_.OnDblClick = [this] { playlist_exchange_->OnGridDoubleClick(); };
  options_page_.OnFindWinampClick = [this] { playlist_exchange_->OnFindWinampClick(); };
  tracks_.Hooks().show_status = [this](const std::string& text) {
    status_bar_.SetPanelText(0, text);
  };
  load_progress_view_ = std::make_unique<LoadProgressView>(
      tracks_, LoadProgressViewArgs{.bar = &progress_bar_,
                                    .status_text = [this] { return status_bar_.PanelText(0); },
                                    .window = Handle(),
                                    .status = status_bar_.Handle()});

  // "Alphabetical genres" reorders the File Info page's genre list, also
  // when the saved setting ticks it at start (before the page is made, when
  // it is made).
  options_page_.OnAlphabeticalGenresClick = [this] {
    alphabetical_ = options_page_.Checked(Option::kAlphabeticalGenres);
    if (file_info_made_) file_info_page_.SetGenresAlphabetical(*alphabetical_);
  };

  OnResize = [this] { OnFormResize(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { OnFormKeyDown(key, state); };
  OnClose = [this](ui::CloseAction&) { OnFormClose(); };
  OnFormCreate();
  ui::SetControlIds({
      {&page_control_, kPageControl},
      {&progress_bar_, kProgressBar},
      {&now_playing_panel_, kNowPlayingPanel},
      {&first_track_button_, kFirstTrackButton},
      {&previous_track_button_, kPreviousTrackButton},
      {&play_button_, kPlayButton},
      {&pause_button_, kPauseButton},
      {&stop_button_, kStopButton},
      {&next_track_button_, kNextTrackButton},
      {&last_track_button_, kLastTrackButton},
      {&quit_button_, kQuitButton},
      {&track_grid_, kTrackGrid},
      {&status_bar_, kStatusBar},
  });
}

bool MainForm::PageMade(MainPage page) const {
  if (page == MainPage::kFileInfo) return file_info_made_;
  if (page == MainPage::kTagWriter) return tag_writer_made_;
  return true;
}

void MainForm::MakeFileInfoPage() {
  if (file_info_made_) return;
  file_info_made_ = true;
  file_info_page_.Create(page_control_.Page(static_cast<int>(MainPage::kFileInfo)).Handle());
  file_info_page_.OnUpdateButtonClick = [this] { RunCommand(MainCommand::kWriteFileTag); };
  if (path_width_) file_info_page_.SetPathWidth(*path_width_);
  file_info_page_.ShowStartState();
  file_info_page_.FillGenreLists();
  if (alphabetical_) file_info_page_.SetGenresAlphabetical(*alphabetical_);
}

void MainForm::MakeTagWriterPage() {
  if (tag_writer_made_) return;
  tag_writer_made_ = true;
  tag_writer_page_.Create(page_control_.Page(static_cast<int>(MainPage::kTagWriter)).Handle());
  tag_writer_page_.OnSaveChangesButtonClick = [this] { RunCommand(MainCommand::kWriteAllTags); };
  if (path_width_) tag_writer_page_.SetPathWidth(*path_width_);
  tag_writer_page_.FillGenreList();
  tag_writer_page_.ShowStartState();
  options_page_.AttachBox(Option::kWriteId3v2, tag_writer_page_.WriteId3v2Box());
  // The state the settings gave it before the page was made.
  if (write_id3v2_) tag_writer_page_.WriteId3v2Box().SetChecked(true);
}

bool* MainForm::SettingsControls::Waiting(Option option) const {
  if (form_.tag_writer_made_) return nullptr;
  if (option == Option::kWriteId3v2) return &form_.write_id3v2_;
  return nullptr;
}

bool MainForm::SettingsControls::Checked(Option option) const {
  if (const bool* state = Waiting(option)) return *state;
  return form_.options_page_.Checked(option);
}

void MainForm::SettingsControls::SetChecked(Option option, bool checked) {
  if (bool* state = Waiting(option))
    *state = checked;
  else
    form_.options_page_.SetChecked(option, checked);
}

std::function<void()> MainForm::HandlerOf(MainCommand id) {
  switch (id) {
    case MainCommand::kOpenPlaylist:
      return [this] {
        LoadProgress progress(tracks_, 0);  // a playlist does not say how many files come
        playlist_import_.OnOpenPlaylistClick();
      };
    case MainCommand::kPhysicallyRemove:
      return [this] { OnPhysicallyRemoveFilesClick(tracks_); };
    case MainCommand::kCopyFiles:
      return [this] { copy_command_.OnCopyFilesClick(); };
    case MainCommand::kRenameFile:
      return [this] {
        if (RenameDialog* rename = rename_dialog_.Get()) rename->OnRenameFileClick();
      };
    case MainCommand::kExit:
      return [this] { OnExitClick(); };
    case MainCommand::kClearList:
      return [this] { list_upkeep_.OnClearListClick(); };
    case MainCommand::kUpdateList:
      return [this] { list_upkeep_.OnUpdateListClick(); };
    case MainCommand::kFindText:
      return [this] { list_upkeep_.OnFindTextClick(); };
    case MainCommand::kGetWinampList:
      return [this] { playlist_exchange_->OnImportWinampPlaylistClick(); };
    case MainCommand::kEnqueueInWinamp:
      return [this] { playlist_exchange_->OnEnqueueInWinampClick(); };
    case MainCommand::kExcelTable:
      return [this] { excel_command_.OnExcelTableClick(); };
    case MainCommand::kAsciiTable:
      return [this] { ascii_command_.OnAsciiTableClick(); };
    case MainCommand::kM3uPlaylist:
      return [this] { m3u_command_.OnM3uPlaylistClick(); };
    case MainCommand::kHtmlPlaylist:
      return [this] { html_command_.OnHtmlPlaylistClick(); };
    case MainCommand::kAnnotationMaker:
      return [this] {
        if (AnnotationMakerForm* annotation = annotation_maker_form_.Get())
          annotation->OnMakeAnnotationClick();
      };
    case MainCommand::kFileRenamer:
      return [this] {
        if (FileRenamerForm* renamer = file_renamer_form_.Get())
          renamer->OnRenameListedFilesClick();
      };
    case MainCommand::kAbout:
      return [this] { OnAboutClick(); };
    case MainCommand::kClearSelection:
      return [this] { list_upkeep_.OnClearSelectionClick(); };
    case MainCommand::kAddToWinamp:
      return [this] { playlist_exchange_->OnAddSelectedFilesToWinampClick(); };
    case MainCommand::kOptionsPage:
      return [this] { ShowOptionsPage(); };
    case MainCommand::kWriteFileTag:
      return [this] {
        MakeFileInfoPage();
        file_info_page_.OnUpdateClick(tracks_);
      };
    case MainCommand::kWriteAllTags:
      return [this] {
        MakeTagWriterPage();
        tag_writer_page_.OnSaveChangesClick({tracks_, progress_bar_,
                                             options_page_.Checked(Option::kMinimizeOnWrite),
                                             options_page_.Checked(Option::kUpdateListAfterWrite),
                                             [this] { list_upkeep_.OnUpdateListClick(); }});
      };
    case MainCommand::kCancelQuestion:
      return [this] { copy_command_.CancelQuestion(); };
    case MainCommand::kRowUp:
      return [this] { tracks_.SetCurrentRow(tracks_.Row() - 1); };
    case MainCommand::kRowDown:
      return [this] { tracks_.SetCurrentRow(tracks_.Row() + 1); };
    case MainCommand::kDeleteListFiles:
      return [this] {
        OnDeleteBrowserFilesClick(browser_page_.BrowserFolderPath(),
                                  browser_page_.SelectedCaptions());
      };
    case MainCommand::kWaitForWorkers:
      return [this] {
        // A copy stops after the file in hand rather than going on after the
        // window has gone.
        copy_command_.StopAndWait();
        m3u_command_.WaitForWorker();
        ascii_command_.WaitForWorker();
        playlist_exchange_->WaitForWorker();
      };
    case MainCommand::kSelectAllRows:
      return [this] {
        // The file rows only: the spare row after them holds no file. The
        // status bar then sums them, as after a selection with the mouse.
        if (tracks_.RowCount() <= 2) return;
        tracks_.SetSelection(1, tracks_.RowCount() - 2);
        OnTrackListClick();
      };
    case MainCommand::kCount:
      break;
  }
  return nullptr;
}

void MainForm::RunCommand(MainCommand id) {
  if (const auto& handler = handlers_[static_cast<int>(id)]) handler();
}

void MainForm::SetCommandHandler(MainCommand id, std::function<void()> handler) {
  handlers_[static_cast<int>(id)] = std::move(handler);
}

void MainForm::BuildMenus() {
  auto item = [this](const MainCommandRow& row, const char* caption) {
    const ui::Shortcut shortcut = row.use == KeyUse::kMenus || row.use == KeyUse::kMenusThenForm
                                      ? ShortcutOf(row.key)
                                      : ui::Shortcut{};
    return ui::Item(
        caption, [this, id = row.id] { RunCommand(id); }, shortcut);
  };
  std::vector<ui::MenuItem> bar;
  std::vector<const MainCommandRow*> popup_rows;
  for (const MainCommandRow& row : MainCommandTable()) {
    if (row.popup.caption) popup_rows.push_back(&row);
    if (!row.bar.caption) continue;
    std::vector<ui::MenuItem>* items = &bar;
    if (row.bar.menu) {
      auto menu = std::find_if(bar.begin(), bar.end(), [&](const ui::MenuItem& m) {
        return !m.items.empty() && m.caption == row.bar.menu;
      });
      if (menu == bar.end()) menu = bar.insert(bar.end(), ui::Submenu(row.bar.menu, {}));
      items = &menu->items;
    }
    if (row.bar.separator_before) items->push_back(ui::Separator());
    items->push_back(item(row, row.bar.caption));
  }
  std::stable_sort(popup_rows.begin(), popup_rows.end(),
                   [](const auto* a, const auto* b) { return a->popup.order < b->popup.order; });
  std::vector<ui::MenuItem> popup;
  for (const MainCommandRow* row : popup_rows) {
    if (row->popup.separator_before) popup.push_back(ui::Separator());
    popup.push_back(item(*row, row->popup.caption));
  }
  main_menu_ = std::make_unique<ui::Menu>(ui::Menu::Kind::Bar, std::move(bar));
  track_list_menu_ = std::make_unique<ui::Menu>(ui::Menu::Kind::Popup, std::move(popup));
  SetMenu(main_menu_.get());
}

void MainForm::OnFormCreate() {
  ui::Application::SetTitle(AppTitle);
  tracks_.WriteHeader();
  track_grid_.SetBounds(-2, kGridTop, Width(), track_grid_.Height());
  tracks_.FitColumn(kNumColumn);
  page_control_.SetActivePage(static_cast<int>(MainPage::kBrowser));
  status_bar_.SetPanelWidth(0, 90);
  status_bar_.SetPanelWidth(1, 320);
  SetMinimumSize(Width() - 200, Height() - 200);
  tracks_.ShowFileCount();
  ui::Application::SetTitle(AppTitle);
  SetCaption(ui::Application::Title());
  player_panel_->Start();  // the refresh of the player panel and the clock
  LoadSettings(settings_, settings_key_);
  RestoreKeptPlaceAndFolder();
  // Saving on close is what the box turns off: its own state is kept at
  // once (after the load, which writes every value back anyway).
  options_page_.OnAutoSaveClick = [this] {
    SaveSetting(settings_, Option::kAutoSave, settings_key_);
  };
}

void MainForm::OnFormResize() {
  MainLayoutInput in;
  in.client_width = ClientWidth();
  in.client_height = ClientHeight();
  in.outer_width = Width();
  in.progress_left = progress_bar_.Left();
  in.now_playing_panel_top = now_playing_panel_.Top();
  in.now_playing_panel_height = now_playing_panel_.Height();
  in.status_height = status_bar_.Height();
  in.quit_width = quit_button_.Width();
  browser_page_.MeasureForLayout(in);
  in.path_box_left = FileInfoPage::kPathLeft;
  in.player_button_width = previous_track_button_.Width();
  for (int c = 0; c < kTrackListColumns; ++c) in.column_widths[c] = tracks_.ColumnWidth(c);

  // The page control spans the window; its page size gives W.
  page_control_.SetBounds(0, 0, in.client_width, kPageControlHeight);
  const RECT page = page_control_.PageRect();
  in.page_width = page.right - page.left;
  const MainLayout out = ComputeMainLayout(in);

  progress_bar_.SetBounds(in.progress_left, progress_bar_.Top(), out.progress_width,
                          progress_bar_.Height());
  now_playing_panel_.SetBounds(0, in.now_playing_panel_top, in.client_width,
                               in.now_playing_panel_height);
  track_grid_.SetBounds(-2, track_grid_.Top(), out.grid_width, out.grid_height);
  tracks_.SetColumnWidth(kFilenameColumn, out.filename_column_width);
  status_bar_.SetBounds(0, out.status_top, in.client_width, in.status_height);
  quit_button_.SetBounds(out.quit_left, quit_button_.Top(), in.quit_width, quit_button_.Height());
  browser_page_.ApplyLayout(out);
  path_width_ = out.edit_width;
  if (file_info_made_) file_info_page_.SetPathWidth(out.edit_width);
  if (tag_writer_made_) tag_writer_page_.SetPathWidth(out.edit_width);
  const auto buttons = PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->SetBounds(out.player_lefts[i], buttons[i]->Top(), buttons[i]->Width(),
                          buttons[i]->Height());
}

void MainForm::OnFormKeyDown(WORD& key, ui::ShiftState state) {
  MainKeyState s;
  s.key = {key, state.shift, state.ctrl, state.alt};
  if (!FormTakesKey(s.key)) return;
  s.page = static_cast<MainPage>(page_control_.ActivePage());
  s.grid_focused = track_grid_.Focused();
  s.list_dropped_down = DroppedDownListHasFocus(Handle());
  s.copy_running = copy_running && copy_running();
  s.row = tracks_.Row();
  s.row_count = tracks_.RowCount();
  if (const auto command = FormKeyDownCommand(s)) RunCommand(*command);
}

void MainForm::OnFormClose() {
  RunCommand(MainCommand::kWaitForWorkers);
  if (options_page_.Checked(Option::kAutoSave)) SaveAllSettings();
}

void MainForm::SaveAllSettings() {
  SaveSettings(settings_, settings_key_);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(Handle(), &placement)) {
    // The normal bounds, also while maximized or minimized; a window
    // minimized from maximized comes back maximized.
    const RECT& r = placement.rcNormalPosition;
    const bool maximized =
        placement.showCmd == SW_SHOWMAXIMIZED ||
        (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
    SaveWindowPlace({r.left, r.top, r.right - r.left, r.bottom - r.top, maximized}, settings_key_);
  }
  SaveBrowserFolder(browser_page_.BrowserFolderPath(), settings_key_);
}

void MainForm::RestoreKeptPlaceAndFolder() {
  // The placement's bounds are relative to the main screen's work area;
  // the screens' areas are in screen pixels.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const std::optional<WindowPlace> place = LoadWindowPlace(settings_key_);
  WindowPlace on_screen = place.value_or(WindowPlace{});
  on_screen.left += work.left;
  on_screen.top += work.top;
  if (place && ReachableOnScreens(on_screen, ScreenWorkAreas())) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(Handle(), &placement);
    placement.showCmd = SW_HIDE;  // shown later, by ShowAtKeptPlace
    placement.rcNormalPosition = {place->left, place->top, place->left + place->width,
                                  place->top + place->height};
    SetWindowPlacement(Handle(), &placement);
    start_maximized_ = place->maximized;
  }
  // A folder that is gone leaves the tree at its top entry.
  if (const std::optional<std::string> folder = LoadBrowserFolder(settings_key_);
      folder && Files().FolderExists(*folder))
    browser_page_.ShowFolder(*folder);
}

void MainForm::ShowAtKeptPlace() {
  Show();
  if (start_maximized_) ShowWindow(Handle(), SW_MAXIMIZE);
}

void MainForm::OnAboutClick() {
  if (HelpForm* help = help_form_.Get()) help->ShowHelp();
}

void MainForm::OnTrackListClick() {
  shown_path_ = tracks_.Cell(kFilenameColumn, tracks_.Row());
  status_bar_.SetPanelText(
      1, SizeSummaryText(tracks_.Cell(kFilenameColumn, tracks_.Row()), tracks_.SelectedPaths()));
  const auto page = static_cast<MainPage>(page_control_.ActivePage());
  if (page == MainPage::kFileInfo) MakeFileInfoPage();
  if (page == MainPage::kTagWriter) MakeTagWriterPage();
  if (page == MainPage::kTagWriter)
    tag_writer_page_.ShowPath(tracks_.Cell(kFilenameColumn, tracks_.Row()));
  if (page == MainPage::kFileInfo)
    file_info_page_.ShowCurrentRow(tracks_, options_page_.Checked(Option::kReadTagOnClick));
}

void MainForm::OnPageChange() {
  switch (static_cast<MainPage>(page_control_.ActivePage())) {
    case MainPage::kFileInfo:
      OnTrackListClick();
      break;
    case MainPage::kTagWriter:
      MakeTagWriterPage();
      tag_writer_page_.BroughtToFront(tracks_.Cell(kFilenameColumn, tracks_.Row()));
      break;
    default:
      break;
  }
}

void MainForm::ShowOptionsPage() {
  page_control_.SetActivePage(static_cast<int>(MainPage::kOptions));
}

void MainForm::ShowFileInfo() {
  page_control_.SetActivePage(static_cast<int>(MainPage::kFileInfo));
  OnPageChange();
}

LoadOptions MainForm::CurrentLoadOptions() const {
  return LoadOptions{options_page_.Checked(Option::kReadTagOnLoad),
                     options_page_.Checked(Option::kMinimizeOnLoad)};
}

void MainForm::ShowHourglass(bool on) {
  if (on)
    ui::Application::BeginWait();
  else
    ui::Application::EndWait();
}

void MainForm::Minimise(const std::string& title) {
  ui::Application::Minimize();
  ui::Application::SetTitle(title);
}

void MainForm::Restore(const std::string& title) {
  ui::Application::Restore();
  ui::Application::SetTitle(title);
}

void MainForm::RepaintWindow() {
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace tarvolin
