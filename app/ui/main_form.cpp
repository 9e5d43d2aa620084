#include "app/ui/main_form.h"

#include <algorithm>

#include "app/main_layout.h"
#include "app/ui/help_form.h"
#include "fileops/ui/file_removal.h"
#include "fileops/ui/file_renamer.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/app_title.h"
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
constexpr int kPanel9Height = 23;
constexpr int kGridTop = 272;
constexpr int kStatusHeight = 19;
constexpr int kPlayerButtonWidth = 25, kPlayerButtonHeight = 16;
constexpr int kQuitWidth = 57, kQuitHeight = 19;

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
  for (HWND h = GetFocus(); h && h != form; h = GetParent(h))
    if (auto* box = dynamic_cast<ui::ComboBox*>(ui::Window::FromHandle(h)))
      return box->DroppedDown();
  return false;
}

}  // namespace

TForm1::TForm1()
    : Browser(tracks_, *this),
      StringGrid1(tracks_),
      Upkeep(tracks_, *this),
      Playlists(tracks_, *this),
      M3u(tracks_, ProgressBar1),
      Ascii(tracks_, ProgressBar1),
      Html(tracks_, *this),
      Excel(tracks_),
      Copying(tracks_, *this) {
  for (int i = 0; i < kMainCommandCount; ++i) handlers_[i] = HandlerOf(static_cast<MainCommand>(i));
  copy_running = [this] { return Copying.Running(); };
}

TForm1::~TForm1() {
  // The menu bar goes before the window: off the window with it first.
  if (MainMenu1 && Handle()) SetMenu(nullptr);
}

void TForm1::Create(const std::string& settings_key, PageCreation pages) {
  settings_key_ = settings_key;
  ui::FormOptions options;
  options.caption = AppTitle;
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  ui::Form::Create(options);
  key_preview = true;
  SetCloseAction(ui::CloseAction::Destroy);  // closing the main window ends the program
  BuildMenus();

  PageControl1.Create({.parent = Handle(),
                       .bounds = {0, 0, kClientWidth, kPageControlHeight},
                       .edge = ui::TabEdge::Bottom});
  // Narrow tabs, so that all four end left of the progress bar.
  PageControl1.SetTabPadding(3, 3);
  for (const char* caption : {"File Info", "Tag writer", "Browser", "Options"})
    PageControl1.AddPage(caption);
  auto page = [this](MainPage index) {
    return PageControl1.Page(static_cast<int>(index)).Handle();
  };
  const RECT r = PageControl1.PageRect();
  if (pages == PageCreation::kAtOnce) {
    MakeFileInfoPage();
    MakeTagWriterPage();
  }
  PageControl1.OnPageShowing = [this](int index) {
    if (index == static_cast<int>(MainPage::kFileInfo)) MakeFileInfoPage();
    if (index == static_cast<int>(MainPage::kTagWriter)) MakeTagWriterPage();
  };
  Browser.Create(page(MainPage::kBrowser));
  Options.Create(page(MainPage::kOptions), r.right - r.left, r.bottom - r.top);
  Options.SpeedButton9.OnClick = [this] { SaveSettings(settings_, settings_key_); };
  PageControl1.OnChange = [this] { PageControl1Change(); };

  // In the tab row, right of the tabs (wherever this system's font makes
  // them end), above the page control.
  const int progress_left = std::max<int>(kProgressLeft, PageControl1.TabRect(3).right + 2);
  ProgressBar1.Create(
      {.parent = Handle(),
       .bounds = {progress_left, kProgressTop, kClientWidth - progress_left, kProgressHeight}});
  ProgressBar1.SetRange(0, 100);
  ProgressBar1.SetStep(1);
  SetWindowPos(ProgressBar1.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  Panel9.Create({.parent = Handle(),
                 .bounds = {0, kPageControlHeight, kClientWidth, kPanel9Height},
                 .bevel = ui::Bevel::Lowered});
  using ui::Glyph;
  const Glyph glyphs[] = {Glyph::First, Glyph::Previous, Glyph::Play, Glyph::Pause,
                          Glyph::Stop,  Glyph::Next,     Glyph::Last};
  const int design_lefts[] = {344, 376, 405, 434, 463, 492, 520};
  const auto buttons = PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->Create({.parent = Panel9.Handle(),
                        .bounds = {design_lefts[i], 2, kPlayerButtonWidth, kPlayerButtonHeight},
                        .flat = true});
    buttons[i]->SetGlyph(glyphs[i]);
  }
  SpeedButton3.Create({.parent = Panel9.Handle(),
                       .text = "Quit",
                       .bounds = {kClientWidth - kQuitWidth - 2, 0, kQuitWidth, kQuitHeight},
                       .flat = true});
  SpeedButton3.OnClick = [this] { Close(); };

  StatusBar1.Create({.parent = Handle(), .panels = 3, .height = kStatusHeight});
  Player = std::make_unique<PlayerPanel>(tracks_, static_cast<PlayerPanelContext&>(*this));
  StringGrid1.Create(
      {.parent = Handle(),
       .bounds = {-2, kGridTop, kClientWidth, kClientHeight - kGridTop - kStatusHeight}});
  ui::AssignPopupMenu(StringGrid1.Handle(), PopupMenu1.get());
  // A right click or the menu key (Shift+F10) on the track list.
  StringGrid1.OnContextMenu = [this](POINT at) { PopupMenu1->Popup(Handle(), at); };
  StringGrid1.OnClick = [this] { StringGrid1Click(); };
  Exchange =
      std::make_unique<PlaylistExchange>(tracks_, static_cast<PlaylistExchangeContext&>(*this));
  StringGrid1.OnDblClick = [this] { Exchange->StringGrid1DblClick(); };
  Options.SpeedButton11.OnClick = [this] { Exchange->SpeedButton11Click(); };
  tracks_.Hooks().show_status = [this](const std::string& text) {
    StatusBar1.SetPanelText(0, text);
  };
  LoadView = std::make_unique<LoadProgressView>(
      tracks_, LoadProgressViewArgs{.bar = &ProgressBar1,
                                    .status_text = [this] { return StatusBar1.PanelText(0); },
                                    .window = Handle(),
                                    .status = StatusBar1.Handle()});

  // "Alphabetical genres" reorders the File Info page's genre list, also
  // when the saved setting ticks it at start (before the page is made, when
  // it is made).
  Options.AlphaBet.OnClick = [this] {
    alphabetical_ = Options.AlphaBet.Checked();
    if (file_info_made_) AlphabetClick(FileInfo.id3v1_genre_list_, *alphabetical_);
  };

  OnResize = [this] { FormResize(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { FormKeyDown(key, state); };
  OnClose = [this](ui::CloseAction&) { FormClose(); };
  FormCreate();
}

bool TForm1::PageMade(MainPage page) const {
  if (page == MainPage::kFileInfo) return file_info_made_;
  if (page == MainPage::kTagWriter) return tag_writer_made_;
  return true;
}

void TForm1::MakeFileInfoPage() {
  if (file_info_made_) return;
  file_info_made_ = true;
  FileInfo.Create(PageControl1.Page(static_cast<int>(MainPage::kFileInfo)).Handle());
  FileInfo.update_button_.OnClick = [this] { RunCommand(MainCommand::kWriteFileTag); };
  if (path_width_) FileInfo.SetPathWidth(*path_width_);
  FileInfo.OnId3v1CheckClick();
  FillGenreBox(FileInfo.id3v1_genre_list_);
  FillGenreBox(FileInfo.id3v2_genre_list_);
  if (alphabetical_) AlphabetClick(FileInfo.id3v1_genre_list_, *alphabetical_);
}

void TForm1::MakeTagWriterPage() {
  if (tag_writer_made_) return;
  tag_writer_made_ = true;
  TagWriter.Create(PageControl1.Page(static_cast<int>(MainPage::kTagWriter)).Handle());
  TagWriter.save_changes_button_.OnClick = [this] { RunCommand(MainCommand::kWriteAllTags); };
  if (path_width_) TagWriter.SetPathWidth(*path_width_);
  FillGenreBox(TagWriter.genre_list_);  // it sorts: its empty entry stays first
  TagWriter.ShowStartState();
  Options.AttachBox(Option::WriteId3v2, TagWriter.write_id3v2_check_);
  Options.AttachBox(Option::RemoveId3v2, TagWriter.remove_id3v2_check_);
  // The states the settings gave them before the page was made.
  if (write_id3v2_) TagWriter.write_id3v2_check_.SetChecked(true);
  if (remove_id3v2_) TagWriter.remove_id3v2_check_.SetChecked(true);
}

bool* TForm1::SettingsControls::Waiting(Option option) const {
  if (form_.tag_writer_made_) return nullptr;
  if (option == Option::WriteId3v2) return &form_.write_id3v2_;
  if (option == Option::RemoveId3v2) return &form_.remove_id3v2_;
  return nullptr;
}

bool TForm1::SettingsControls::Checked(Option option) const {
  if (const bool* state = Waiting(option)) return *state;
  return form_.Options.Checked(option);
}

void TForm1::SettingsControls::SetChecked(Option option, bool checked) {
  if (bool* state = Waiting(option))
    *state = checked;
  else
    form_.Options.SetChecked(option, checked);
}

std::function<void()> TForm1::HandlerOf(MainCommand id) {
  switch (id) {
    case MainCommand::kOpenPlaylist:
      return [this] {
        LoadProgress progress(tracks_, 0);  // a playlist does not say how many files come
        Playlists.SpeedButton8Click();
      };
    case MainCommand::kPhysicallyRemove:
      return [this] { Physicalydeletefromdisk1Click(tracks_); };
    case MainCommand::kCopyFiles:
      return [this] { Copying.Copyfilesto1Click(); };
    case MainCommand::kRenameFile:
      return [this] {
        if (TForm11* rename = rename_.Get()) rename->Movefilesto1Click();
      };
    case MainCommand::kExit:
      return [this] { Exit1Click(); };
    case MainCommand::kClearList:
      return [this] { Upkeep.Clearlist1Click(); };
    case MainCommand::kUpdateList:
      return [this] { Upkeep.Update1Click(); };
    case MainCommand::kFindText:
      return [this] { Upkeep.Find1Click(); };
    case MainCommand::kGetWinampList:
      return [this] { Exchange->Importcurrentplaylist1Click(); };
    case MainCommand::kEnqueueInWinamp:
      return [this] { Exchange->EnqueueinWinamp1Click(); };
    case MainCommand::kExcelTable:
      return [this] { Excel.ExcelTableClick(); };
    case MainCommand::kAsciiTable:
      return [this] { Ascii.Savetextfile1Click(); };
    case MainCommand::kM3uPlaylist:
      return [this] { M3u.Savem3uplaylist1Click(); };
    case MainCommand::kHtmlPlaylist:
      return [this] { Html.HTMLplaylist1Click(); };
    case MainCommand::kAnnotationMaker:
      return [this] {
        if (TForm6* annotation = annotation_.Get()) annotation->Makeannotation1Click();
      };
    case MainCommand::kFileRenamer:
      return [this] {
        if (TForm5* renamer = renamer_.Get()) renamer->Rebamelistedfiles1Click();
      };
    case MainCommand::kAbout:
      return [this] { Help2Click(); };
    case MainCommand::kClearSelection:
      return [this] { Upkeep.Clearselection1Click(); };
    case MainCommand::kAddToWinamp:
      return [this] { Exchange->AddselectedfilestoWinampplaylist1Click(); };
    case MainCommand::kOptionsPage:
      return [this] { ShowOptionsPage(); };
    case MainCommand::kWriteFileTag:
      return [this] {
        MakeFileInfoPage();
        FileInfo.OnUpdateClick(tracks_);
      };
    case MainCommand::kWriteAllTags:
      return [this] {
        MakeTagWriterPage();
        TagWriter.OnSaveChangesClick({tracks_, ProgressBar1, Options.MinOnWrite.Checked(),
                                      Options.UpdateAfterWrite.Checked(),
                                      [this] { Upkeep.Update1Click(); }});
      };
    case MainCommand::kCancelQuestion:
      return [this] { Copying.CancelQuestion(); };
    case MainCommand::kRowUp:
      return [this] { tracks_.SetCurrentRow(tracks_.Row() - 1); };
    case MainCommand::kRowDown:
      return [this] { tracks_.SetCurrentRow(tracks_.Row() + 1); };
    case MainCommand::kDeleteListFiles:
      return [this] { Deletefiles1Click(Browser.BrowserFolderPath(), Browser.SelectedCaptions()); };
    case MainCommand::kWaitForWorkers:
      return [this] {
        // A copy stops after the file in hand rather than going on after the
        // window has gone.
        Copying.StopAndWait();
        M3u.WaitForWorker();
        Ascii.WaitForWorker();
        Exchange->WaitForWorker();
      };
    case MainCommand::kCount:
      break;
  }
  return nullptr;
}

void TForm1::RunCommand(MainCommand id) {
  if (const auto& handler = handlers_[static_cast<int>(id)]) handler();
}

void TForm1::SetCommandHandler(MainCommand id, std::function<void()> handler) {
  handlers_[static_cast<int>(id)] = std::move(handler);
}

void TForm1::BuildMenus() {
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
  MainMenu1 = std::make_unique<ui::Menu>(ui::Menu::Kind::Bar, std::move(bar));
  PopupMenu1 = std::make_unique<ui::Menu>(ui::Menu::Kind::Popup, std::move(popup));
  SetMenu(MainMenu1.get());
}

void TForm1::FormCreate() {
  ui::Application::SetTitle(AppTitle);
  tracks_.WriteHeader();
  StringGrid1.SetBounds(-2, kGridTop, Width(), StringGrid1.Height());
  tracks_.FitColumn(kNumColumn);
  PageControl1.SetActivePage(static_cast<int>(MainPage::kBrowser));
  StatusBar1.SetPanelWidth(0, 90);
  StatusBar1.SetPanelWidth(1, 320);
  SetMinimumSize(Width() - 200, Height() - 200);
  tracks_.ShowFileCount();
  ui::Application::SetTitle(AppTitle);
  SetCaption(ui::Application::Title());
  Player->Start();  // the refresh of the player panel and the clock
  LoadSettings(settings_, settings_key_);
}

void TForm1::FormResize() {
  MainLayoutInput in;
  in.client_width = ClientWidth();
  in.client_height = ClientHeight();
  in.outer_width = Width();
  in.progress_left = ProgressBar1.Left();
  in.panel9_top = Panel9.Top();
  in.panel9_height = Panel9.Height();
  in.status_height = StatusBar1.Height();
  in.quit_width = SpeedButton3.Width();
  Browser.MeasureForLayout(in);
  in.edit11_left = FileInfoPage::kPathLeft;
  in.player_button_width = SpeedButton18.Width();
  for (int c = 0; c < kTrackListColumns; ++c) in.column_widths[c] = tracks_.ColumnWidth(c);

  // The page control spans the window; its page size gives W.
  PageControl1.SetBounds(0, 0, in.client_width, kPageControlHeight);
  const RECT page = PageControl1.PageRect();
  in.page_width = page.right - page.left;
  const MainLayout out = ComputeMainLayout(in);

  ProgressBar1.SetBounds(in.progress_left, ProgressBar1.Top(), out.progress_width,
                         ProgressBar1.Height());
  Panel9.SetBounds(0, in.panel9_top, in.client_width, in.panel9_height);
  StringGrid1.SetBounds(-2, StringGrid1.Top(), out.grid_width, out.grid_height);
  tracks_.SetColumnWidth(kFilenameColumn, out.filename_column_width);
  StatusBar1.SetBounds(0, out.status_top, in.client_width, in.status_height);
  SpeedButton3.SetBounds(out.quit_left, SpeedButton3.Top(), in.quit_width, SpeedButton3.Height());
  Browser.ApplyLayout(out);
  path_width_ = out.edit_width;
  if (file_info_made_) FileInfo.SetPathWidth(out.edit_width);
  if (tag_writer_made_) TagWriter.SetPathWidth(out.edit_width);
  const auto buttons = PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->SetBounds(out.player_lefts[i], buttons[i]->Top(), buttons[i]->Width(),
                          buttons[i]->Height());
}

void TForm1::FormKeyDown(WORD& key, ui::ShiftState state) {
  MainKeyState s;
  s.key = {key, state.shift, state.ctrl, state.alt};
  if (!FormTakesKey(s.key)) return;
  s.page = static_cast<MainPage>(PageControl1.ActivePage());
  s.grid_focused = StringGrid1.Focused();
  s.list_dropped_down = DroppedDownListHasFocus(Handle());
  s.copy_running = copy_running && copy_running();
  s.row = tracks_.Row();
  s.row_count = tracks_.RowCount();
  if (const auto command = FormKeyDownCommand(s)) RunCommand(*command);
}

void TForm1::FormClose() {
  RunCommand(MainCommand::kWaitForWorkers);
  if (Options.Autosave.Checked()) SaveSettings(settings_, settings_key_);
}

void TForm1::Help2Click() {
  if (TForm8* help = help_.Get()) help->ShowHelp();
}

void TForm1::StringGrid1Click() {
  StatusBar1.SetPanelText(
      1, SizeSummaryText(tracks_.Cell(kFilenameColumn, tracks_.Row()), tracks_.SelectedPaths()));
  const auto page = static_cast<MainPage>(PageControl1.ActivePage());
  if (page == MainPage::kFileInfo) MakeFileInfoPage();
  if (page == MainPage::kTagWriter) MakeTagWriterPage();
  if (page == MainPage::kTagWriter)
    TagWriter.ShowPath(tracks_.Cell(kFilenameColumn, tracks_.Row()));
  if (page == MainPage::kFileInfo) FileInfo.ShowCurrentRow(tracks_, Options.AReadTag.Checked());
}

void TForm1::PageControl1Change() {
  switch (static_cast<MainPage>(PageControl1.ActivePage())) {
    case MainPage::kFileInfo:
      StringGrid1Click();
      break;
    case MainPage::kTagWriter:
      MakeTagWriterPage();
      TagWriter.BroughtToFront(tracks_.Cell(kFilenameColumn, tracks_.Row()));
      break;
    default:
      break;
  }
}

void TForm1::ShowOptionsPage() { PageControl1.SetActivePage(static_cast<int>(MainPage::kOptions)); }

void TForm1::ShowFileInfo() {
  PageControl1.SetActivePage(static_cast<int>(MainPage::kFileInfo));
  PageControl1Change();
}

LoadOptions TForm1::CurrentLoadOptions() const {
  return LoadOptions{Options.ReadOnLoad.Checked(), Options.MinOnLoad.Checked()};
}

void TForm1::ShowHourglass(bool on) {
  if (on)
    ui::Application::BeginWait();
  else
    ui::Application::EndWait();
}

void TForm1::Minimise(const std::string& title) {
  ui::Application::Minimize();
  ui::Application::SetTitle(title);
}

void TForm1::Restore(const std::string& title) {
  ui::Application::Restore();
  ui::Application::SetTitle(title);
}

void TForm1::RepaintWindow() {
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace tarvolin
