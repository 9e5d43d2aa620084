#include "app/ui/main_form.h"

#include <algorithm>

#include "app/main_layout.h"
#include "app/ui/help_form.h"
#include "fileops/ui/file_removal.h"
#include "platform/app_title.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "tags/genres.h"
#include "tags/ui/file_sizes.h"

namespace tarvolin {

namespace {

constexpr int kPageControlHeight = 249;
constexpr int kProgressLeft = 216, kProgressTop = 231, kProgressHeight = 15;
constexpr int kPanel9Height = 23;
constexpr int kGridTop = 272;
constexpr int kStatusHeight = 19;
constexpr int kPlayerButtonWidth = 25, kPlayerButtonHeight = 16;
constexpr int kQuitWidth = 57, kQuitHeight = 19;

// The keys of the key table are exact: a key held with a modifier that the
// table does not name is another key (Shift+F10 is the menu key, AltGr+M
// types a letter). Up and Down come with Shift too: the table's rule for
// them is that Shift is not held.
MainKey KeyOf(WORD key, const ui::ShiftState& state) {
  constexpr ui::ShiftState kNone{}, kShift{true, false, false}, kCtrl{false, true, false};
  if ((key == VK_UP || key == VK_DOWN) && (state == kNone || state == kShift))
    return key == VK_UP ? MainKey::kUp : MainKey::kDown;
  if (state == kCtrl) {
    switch (key) {
      case 'T':
        return MainKey::kCtrlT;
      case 'U':
        return MainKey::kCtrlU;
      case 'M':
        return MainKey::kCtrlM;
      case VK_INSERT:
        return MainKey::kCtrlIns;
      case VK_DELETE:
        return MainKey::kCtrlDel;
      default:
        return MainKey::kOther;
    }
  }
  if (state != kNone) return MainKey::kOther;
  switch (key) {
    case VK_F1:
      return MainKey::kF1;
    case VK_F9:
      return MainKey::kF9;
    case VK_F10:
      return MainKey::kF10;
    case VK_RETURN:
      return MainKey::kEnter;
    case VK_ESCAPE:
      return MainKey::kEscape;
    default:
      return MainKey::kOther;
  }
}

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
    : Browser(tracks_, *this, [this] { return CurrentLoadOptions(); }),
      StringGrid1(tracks_),
      Upkeep(
          tracks_, ProgressBar1,
          [this] { PageControl1.SetActivePage(static_cast<int>(MainPage::kOptions)); },
          [this] { return Options.ReadOnLoad.Checked(); }),
      Playlists(tracks_, *this, [this] { return CurrentLoadOptions(); }),
      M3u(tracks_, ProgressBar1),
      Ascii(tracks_, ProgressBar1),
      Html(tracks_, ProgressBar1, [this] { return Options.HomePageEdit.Text(); }),
      Excel(tracks_),
      Copying(tracks_, ProgressBar1, nullptr, [this] { return Browser.BrowserFolderPath(); }) {}

TForm1::~TForm1() {
  // The menu bar goes before the window: off the window with it first.
  if (MainMenu1 && Handle()) SetMenu(nullptr);
}

void TForm1::Create(const std::string& settings_key) {
  settings_key_ = settings_key;
  ui::FormOptions options;
  options.caption = AppTitle;
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  ui::Form::Create(options);
  key_preview = true;
  SetCloseAction(ui::CloseAction::Destroy);  // closing the main window ends the program
  BuildMenus();

  PageControl1.Create(Handle(), 0, 0, kClientWidth, kPageControlHeight, ui::TabEdge::Bottom);
  // Narrow tabs, so that all four end left of the progress bar.
  PageControl1.SetTabPadding(3, 3);
  for (const char* caption : {"File Info", "Tag writer", "Browser", "Options"})
    PageControl1.AddPage(caption);
  auto page = [this](MainPage index) {
    return PageControl1.Page(static_cast<int>(index)).Handle();
  };
  const RECT r = PageControl1.PageRect();
  FileInfo.Create(page(MainPage::kFileInfo));
  TagWriter.Create(page(MainPage::kTagWriter));
  Browser.Create(page(MainPage::kBrowser));
  Options.Create(page(MainPage::kOptions), r.right - r.left, r.bottom - r.top);
  Options.SpeedButton9.OnClick = [this] { SaveSettings(Options, settings_key_); };
  PageControl1.OnChange = [this] { PageControl1Change(); };

  // In the tab row, right of the tabs (wherever this system's font makes
  // them end), above the page control.
  const int progress_left = std::max<int>(kProgressLeft, PageControl1.TabRect(3).right + 2);
  ProgressBar1.Create(Handle(), progress_left, kProgressTop, kClientWidth - progress_left,
                      kProgressHeight);
  ProgressBar1.SetRange(0, 100);
  ProgressBar1.SetStep(1);
  SetWindowPos(ProgressBar1.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  Panel9.Create(Handle(), 0, kPageControlHeight, kClientWidth, kPanel9Height, ui::Bevel::Lowered);
  using ui::Glyph;
  const Glyph glyphs[] = {Glyph::First, Glyph::Previous, Glyph::Play, Glyph::Pause,
                          Glyph::Stop,  Glyph::Next,     Glyph::Last};
  const int design_lefts[] = {344, 376, 405, 434, 463, 492, 520};
  const auto buttons = PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->Create(Panel9.Handle(), "", design_lefts[i], 2, kPlayerButtonWidth,
                       kPlayerButtonHeight, /*flat=*/true);
    buttons[i]->SetGlyph(glyphs[i]);
  }
  SpeedButton3.Create(Panel9.Handle(), "Quit", kClientWidth - kQuitWidth - 2, 0, kQuitWidth,
                      kQuitHeight, /*flat=*/true);
  SpeedButton3.OnClick = [this] { Close(); };

  StatusBar1.Create(Handle(), 3, kStatusHeight);
  Player = std::make_unique<PlayerPanel>(
      tracks_, Panel9, PlayerButtons(), StatusBar1, [this] { return Options.WinAmpPath(); },
      [this] { StringGrid1Click(); });
  StringGrid1.Create(Handle(), -2, kGridTop, kClientWidth,
                     kClientHeight - kGridTop - kStatusHeight);
  ui::AssignPopupMenu(StringGrid1.Handle(), PopupMenu1.get());
  // A right click or the menu key (Shift+F10) on the track list.
  StringGrid1.OnContextMenu = [this](POINT at) { PopupMenu1->Popup(Handle(), at); };
  StringGrid1.OnClick = [this] { StringGrid1Click(); };
  Exchange = std::make_unique<PlaylistExchange>(
      tracks_, Playlists, [this] { return Options.WinAmpPath(); },
      [this](const std::string& path) { Options.Edit12.SetText(path); },
      [this] { return Options.cbDblClick.Checked(); }, [this] { Player->SpeedButton24Click(); },
      [this] { StringGrid1Click(); }, Handle(), StringGrid1.Handle());
  Exchange->show_file_info = [this] {
    PageControl1.SetActivePage(static_cast<int>(MainPage::kFileInfo));
    PageControl1Change();
  };
  StringGrid1.OnDblClick = [this] { Exchange->StringGrid1DblClick(); };
  Options.SpeedButton11.OnClick = [this] { Exchange->SpeedButton11Click(); };
  tracks_.Hooks().show_status = [this](const std::string& text) {
    StatusBar1.SetPanelText(0, text);
  };

  commands.open_playlist = [this] { Playlists.SpeedButton8Click(); };
  commands.m3u_playlist = [this] { M3u.Savem3uplaylist1Click(); };
  commands.html_playlist = [this] { Html.HTMLplaylist1Click(); };
  commands.excel_table = [this] { Excel.ExcelTableClick(); };
  commands.ascii_table = [this] { Ascii.Savetextfile1Click(); };
  Copying.SetWindow(Handle());
  commands.copy_files = [this] { Copying.Copyfilesto1Click(); };
  commands.copy_running = [this] { return Copying.Running(); };
  commands.cancel_question = [this] { Copying.CancelQuestion(); };
  commands.physically_remove = [this] { Physicalydeletefromdisk1Click(tracks_); };
  commands.delete_list_files = [this] {
    Deletefiles1Click(Browser.BrowserFolderPath(), Browser.SelectedCaptions());
  };
  commands.wait_for_workers = [this] {
    // A copy stops after the file in hand rather than going on after the
    // window has gone.
    Copying.StopAndWait();
    M3u.WaitForWorker();
    Ascii.WaitForWorker();
    Exchange->WaitForWorker();
  };
  commands.enqueue_in_winamp = [this] { Exchange->EnqueueinWinamp1Click(); };
  commands.add_to_winamp = [this] { Exchange->AddselectedfilestoWinampplaylist1Click(); };
  commands.get_winamp_list = [this] { Exchange->Importcurrentplaylist1Click(); };
  commands.update_list = [this] { Upkeep.Update1Click(); };
  commands.clear_list = [this] { Upkeep.Clearlist1Click(); };
  commands.clear_selection = [this] { Upkeep.Clearselection1Click(); };
  commands.find_text = [this] { Upkeep.Find1Click(); };
  // "Save changes in listed files", also Enter on the Tag writer page.
  commands.write_all_tags = [this] {
    TagWriter.SpeedButton4Click({tracks_, ProgressBar1, Options.MinOnWrite.Checked(),
                                 Options.UpdateAfterWrite.Checked(),
                                 [this] { Upkeep.Update1Click(); }});
  };
  TagWriter.SpeedButton4.OnClick = [this] { Run(commands.write_all_tags); };
  // "Update" on the File Info page, also Enter there.
  commands.write_file_tag = [this] { FileInfo.SpeedButton12Click(tracks_); };
  FileInfo.SpeedButton12.OnClick = [this] { Run(commands.write_file_tag); };
  Browser.OnOpenPlaylist = [this] { Run(commands.open_playlist); };
  Browser.OnDeleteFiles = [this] { Run(commands.delete_list_files); };
  // "Alphabetical genres" reorders the File Info page's genre list, also
  // when the saved setting ticks it at start.
  Options.AlphaBet.OnClick = [this] {
    AlphabetClick(FileInfo.ComboBox1, Options.AlphaBet.Checked());
  };

  OnResize = [this] { FormResize(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { FormKeyDown(key, state); };
  OnClose = [this](ui::CloseAction&) { FormClose(); };
  FormCreate();
}

void TForm1::BuildMenus() {
  using ui::Ctrl;
  using ui::Item;
  using ui::Key;
  using ui::Separator;
  using ui::Shift;
  using ui::Submenu;
  auto run = [this](std::function<void()> MainCommands::*slot) {
    return [this, slot] { Run(commands.*slot); };
  };
  auto help = [this] { Help2Click(); };
  auto exit = [this] { Exit1Click(); };
  MainMenu1 = std::make_unique<ui::Menu>(
      ui::Menu::Kind::Bar,
      std::vector<ui::MenuItem>{
          Submenu("&File", {Item("Open playlist...", run(&MainCommands::open_playlist), Key(VK_F3)),
                            Item("Physically remove file(s) from disk",
                                 run(&MainCommands::physically_remove), Key(VK_F8)),
                            Item("Copy file(s) to...", run(&MainCommands::copy_files), Key(VK_F5)),
                            Item("Rename file...", run(&MainCommands::rename_file), Key(VK_F6)),
                            Separator(), Item("E&xit", exit, Key(VK_F10))}),
          Submenu(
              "List",
              {Item("Clear", run(&MainCommands::clear_list), Ctrl(VK_DELETE)),
               Item("Update", run(&MainCommands::update_list), Ctrl('U')),
               Item("Find text...", run(&MainCommands::find_text), Ctrl('F')), Separator(),
               Item("Get WinAmp playlist", run(&MainCommands::get_winamp_list), Shift(VK_INSERT)),
               Item("Enqueue current list in WinAmp", run(&MainCommands::enqueue_in_winamp),
                    Ctrl(VK_INSERT))}),
          Submenu("Generate",
                  {Item("Excel table", run(&MainCommands::excel_table), Ctrl('E')),
                   Item("ASCII table", run(&MainCommands::ascii_table), Ctrl('T')),
                   Item("M3U playlist", run(&MainCommands::m3u_playlist), Ctrl('M')),
                   Item("HTML playlist", run(&MainCommands::html_playlist), Ctrl('H'))}),
          Submenu("Utilites", {Item("Annotation maker", run(&MainCommands::annotation_maker)),
                               Item("File renamer", run(&MainCommands::file_renamer))}),
          Item("About Tarvolin 2.0 FE", help)});
  PopupMenu1 = std::make_unique<ui::Menu>(
      ui::Menu::Kind::Popup,
      std::vector<ui::MenuItem>{
          Item("About Tarvolin...", help), Separator(),
          Item("&Physically remove file(s)", run(&MainCommands::physically_remove), Key(VK_F8)),
          Separator(), Item("Clear list", run(&MainCommands::clear_list), Ctrl(VK_DELETE)),
          Item("Update list", run(&MainCommands::update_list), Ctrl('U')), Separator(),
          Item("Make ASCII table", run(&MainCommands::ascii_table), Ctrl('T')),
          Item("Make m3u playlist", run(&MainCommands::m3u_playlist), Ctrl('M')),
          Item("Make HTML playlist", run(&MainCommands::html_playlist), Ctrl('H')),
          Item("Enqueue list in Winamp", run(&MainCommands::enqueue_in_winamp), Ctrl(VK_INSERT)),
          Separator(), Item("Clear selection", run(&MainCommands::clear_selection), Key(VK_DELETE)),
          Item("Add file(s) to Winamp", run(&MainCommands::add_to_winamp), Key(VK_INSERT)),
          Item("Find text in list", run(&MainCommands::find_text), Ctrl('F')), Separator(),
          Item("&Exit", exit, Key(VK_F10))});
  SetMenu(MainMenu1.get());
}

void TForm1::FormCreate() {
  ui::Application::SetTitle(AppTitle);
  tracks_.WriteHeader();
  StringGrid1.SetBounds(-2, kGridTop, Width(), StringGrid1.Height());
  tracks_.FitColumn(kNumColumn);
  FileInfo.CheckBox1Click();
  TagWriter.CheckBox2Click();
  PageControl1.SetActivePage(static_cast<int>(MainPage::kBrowser));
  for (ui::ComboBox* box : {&FileInfo.ComboBox1, &TagWriter.ComboBox2, &FileInfo.ComboBox3})
    FillGenreBox(*box);  // ComboBox2 sorts: its empty entry stays first
  StatusBar1.SetPanelWidth(0, 90);
  StatusBar1.SetPanelWidth(1, 320);
  tarvolin::SetEnabled({&TagWriter.Edit6, &TagWriter.Edit7, &TagWriter.Edit8, &TagWriter.Edit9,
                        &TagWriter.ComboBox2, &TagWriter.Edit10},
                       false);
  TagWriter.CheckBox18Click();
  SetMinimumSize(Width() - 200, Height() - 200);
  tracks_.ShowFileCount();
  ui::Application::SetTitle(AppTitle);
  SetCaption(ui::Application::Title());
  Player->Start();  // the refresh of the player panel and the clock
  LoadSettings(Options, settings_key_);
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
  in.open_playlist_width = Browser.SpeedButton8.Width();
  in.add_selected_width = Browser.SpeedButton7.Width();
  in.add_directory_width = Browser.SpeedButton5.Width();
  in.edit11_left = FileInfo.Edit11.Left();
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
  FileInfo.Edit11.SetBounds(in.edit11_left, FileInfo.Edit11.Top(), out.edit_width,
                            FileInfo.Edit11.Height());
  TagWriter.Edit25.SetBounds(TagWriter.Edit25.Left(), TagWriter.Edit25.Top(), out.edit_width,
                             TagWriter.Edit25.Height());
  const auto buttons = PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->SetBounds(out.player_lefts[i], buttons[i]->Top(), buttons[i]->Width(),
                          buttons[i]->Height());
}

void TForm1::FormKeyDown(WORD& key, ui::ShiftState state) {
  MainKeyState s;
  s.key = KeyOf(key, state);
  if (s.key == MainKey::kOther) return;
  s.shift = state.shift;
  s.page = static_cast<MainPage>(PageControl1.ActivePage());
  s.grid_focused = StringGrid1.Focused();
  s.list_dropped_down = DroppedDownListHasFocus(Handle());
  s.copy_running = commands.copy_running && commands.copy_running();
  s.row = tracks_.Row();
  s.row_count = tracks_.RowCount();
  RunKeyAction(FormKeyDownAction(s));
}

void TForm1::RunKeyAction(KeyAction action) {
  switch (action) {
    case KeyAction::kNone:
      break;
    case KeyAction::kHelp:
      Help2Click();
      break;
    case KeyAction::kOptionsPage:
      PageControl1.SetActivePage(static_cast<int>(MainPage::kOptions));
      break;
    case KeyAction::kClose:
      Close();
      break;
    case KeyAction::kWriteFileTag:
      Run(commands.write_file_tag);
      break;
    case KeyAction::kWriteAllTags:
      Run(commands.write_all_tags);
      break;
    case KeyAction::kCancelQuestion:
      Run(commands.cancel_question);
      break;
    case KeyAction::kRowUp:
      tracks_.SetCurrentRow(tracks_.Row() - 1);
      break;
    case KeyAction::kRowDown:
      tracks_.SetCurrentRow(tracks_.Row() + 1);
      break;
    case KeyAction::kAsciiTable:
      Run(commands.ascii_table);
      break;
    case KeyAction::kUpdateList:
      Run(commands.update_list);
      break;
    case KeyAction::kM3uPlaylist:
      Run(commands.m3u_playlist);
      break;
    case KeyAction::kEnqueueList:
      Run(commands.enqueue_in_winamp);
      break;
    case KeyAction::kClearList:
      Run(commands.clear_list);
      break;
  }
}

void TForm1::FormClose() {
  Run(commands.wait_for_workers);
  if (Options.Autosave.Checked()) SaveSettings(Options, settings_key_);
}

void TForm1::Help2Click() {
  if (help_) help_->ShowHelp();
}

void TForm1::StringGrid1Click() {
  StatusBar1.SetPanelText(1, SizeSummaryText(tracks_));
  const auto page = static_cast<MainPage>(PageControl1.ActivePage());
  if (page == MainPage::kTagWriter)
    TagWriter.Edit25.SetText(tracks_.Cell(kFilenameColumn, tracks_.Row()));
  if (page == MainPage::kFileInfo) FileInfo.ShowCurrentRow(tracks_, Options.AReadTag.Checked());
}

void TForm1::PageControl1Change() {
  switch (static_cast<MainPage>(PageControl1.ActivePage())) {
    case MainPage::kFileInfo:
      StringGrid1Click();
      break;
    case MainPage::kTagWriter:
      TagWriter.Edit25.SetText(tracks_.Cell(kFilenameColumn, tracks_.Row()));
      if (!TagWriter.CheckBox7.Checked()) TagWriter.ComboBox2.SetItemIndex(0);
      break;
    default:
      break;
  }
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
