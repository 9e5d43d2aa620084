/*
 * Builds the main window and connects its parts. Create makes the controls, then the hooks and
 * handlers, and ends with FormCreate, which sets the starting state and loads the settings. After
 * that the window is driven by events: FormResize places the controls anew, and FormKeyDown
 * gathers the state, lets FormKeyDownAction decide and carries out the answer. The settings go
 * back to the store from the save button or at closing.
 */
#include "app/main_form.h"

#include "app/app_title.h"
#include "app/help_form.h"
#include "app/main_keys.h"
#include "platform/ui/application.h"

namespace tarvolin {

namespace {

constexpr int kPageControlHeight = 249;
constexpr int kPanel9Height = 23;
// The page control's height plus the panel's, 249 + 23; a change to either must be made here as
// well.
constexpr int kGridTop = 272;
constexpr int kStatusHeight = 19;

}  // namespace

void TForm1::Create(const std::string& settings_key) {
  // Kept in a member because the save button and the close handler need it long after Create has
  // returned.
  settings_key_ = settings_key;
  ui::FormOptions options;
  options.caption = AppTitle;
  options.client_width = kClientWidth;
  options.client_height = kClientHeight;
  ui::Form::Create(options);
  key_preview = true;
  SetCloseAction(ui::CloseAction::Destroy);  // closing the main window ends the program

  PageControl1.Create(Handle(), 0, 0, kClientWidth, kPageControlHeight, ui::TabEdge::Bottom);
  // The captions stand in the order of MainPage, whose values serve as page indexes below:
  // "Options" is the fourth, kOptions is 3.
  for (const char* caption : {"File Info", "Tag writer", "Browser", "Options"})
    PageControl1.AddPage(caption);
  const RECT page = PageControl1.PageRect();
  Options.Create(PageControl1.Page(static_cast<int>(MainPage::kOptions)).Handle(),
                 page.right - page.left, page.bottom - page.top);
  Options.SpeedButton9.OnClick = [this] { SaveSettings(Options, settings_key_); };
  StatusBar1.Create(Handle(), 3, kStatusHeight);
  StringGrid1.Create(Handle(), -2, kGridTop, kClientWidth,
                     kClientHeight - kGridTop - kStatusHeight);
  // Set before FormCreate, so that what the track list reports from then on reaches the first
  // panel.
  tracks_.Hooks().show_status = [this](const std::string& text) {
    StatusBar1.SetPanelText(0, text);
  };
  // The handlers come after the controls, since FormResize moves the page control, the grid and
  // the status bar.
  OnResize = [this] { FormResize(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState state) { FormKeyDown(key, state); };
  OnClose = [this](ui::CloseAction&) {
    // The box is read at the moment of closing, so a change made during the run counts even if it
    // was never saved.
    if (Options.Autosave.Checked()) SaveSettings(Options, settings_key_);
  };
  FormCreate();
}

void TForm1::FormCreate() {
  ui::Application::SetTitle(AppTitle);
  tracks_.WriteHeader();
  StringGrid1.SetBounds(-2, kGridTop, Width(), StringGrid1.Height());
  tracks_.FitColumn(kNumColumn);
  PageControl1.SetActivePage(static_cast<int>(MainPage::kBrowser));
  StatusBar1.SetPanelWidth(0, 90);
  StatusBar1.SetPanelWidth(1, 320);
  // Measured from the size the window has now: it can shrink by 200 pixels each way from there.
  SetMinimumSize(Width() - 200, Height() - 200);
  tracks_.ShowFileCount();
  ui::Application::SetTitle(AppTitle);
  SetCaption(ui::Application::Title());
  LoadSettings(Options, settings_key_);
}

void TForm1::FormResize() {
  const int client_width = ClientWidth(), client_height = ClientHeight();
  PageControl1.SetBounds(0, 0, client_width, kPageControlHeight);
  // A client height of 459 gives 459 - 249 - 23 - 19 + 3 = 171. From its top at 272 the grid then
  // ends at 443, three pixels below the status bar's top at 440.
  const int grid_height = client_height - kPageControlHeight - kPanel9Height - kStatusHeight + 3;
  StringGrid1.SetBounds(-2, kGridTop, Width() - 5, grid_height);
  StatusBar1.SetBounds(0, client_height - kStatusHeight, client_width, kStatusHeight);
}

void TForm1::FormKeyDown(WORD& key, ui::ShiftState state) {
  MainKeyState s;
  switch (key) {
    case VK_F1:
      s.key = MainKey::kF1;
      break;
    case VK_F9:
      s.key = MainKey::kF9;
      break;
    case VK_F10:
      s.key = MainKey::kF10;
      break;
    case VK_UP:
      s.key = MainKey::kUp;
      break;
    case VK_DOWN:
      s.key = MainKey::kDown;
      break;
    default:
      // Other keys leave before any of the window's state is read.
      return;
  }
  s.shift = state.shift;
  s.page = static_cast<MainPage>(PageControl1.ActivePage());
  s.grid_focused = StringGrid1.Focused();
  s.row = tracks_.Row();
  s.row_count = tracks_.RowCount();
  // The row steps below need no range check of their own: kRowUp comes only from a row above 1,
  // kRowDown only from one before the last.
  switch (FormKeyDownAction(s)) {
    case KeyAction::kHelp:
      Help2Click();
      break;
    case KeyAction::kOptionsPage:
      PageControl1.SetActivePage(static_cast<int>(MainPage::kOptions));
      break;
    case KeyAction::kClose:
      Close();
      break;
    case KeyAction::kRowUp:
      tracks_.SetCurrentRow(tracks_.Row() - 1);
      break;
    case KeyAction::kRowDown:
      tracks_.SetCurrentRow(tracks_.Row() + 1);
      break;
    default:
      break;
  }
}

void TForm1::Help2Click() {
  // Null until SetHelpScreen has been called; the command then does nothing.
  if (help_) help_->ShowHelp();
}

}  // namespace tarvolin
