#include "platform/ui/application.h"

#include "platform/ui/form.h"
#include "platform/ui/win32_dialogs.h"

namespace tarvolin::ui {

namespace {

Form* g_main_form = nullptr;
std::string g_title;
int g_wait_depth = 0;
HCURSOR g_cursor_before_wait = nullptr;

// The pump takes and hands on messages in UTF-16: a typed character beyond
// ASCII then reaches an edit box whole. Through the narrow functions it
// would pass as bytes of the active code page, which under UTF-8 the
// controls take one by one, each a "?".
void Dispatch(MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void PumpOne(MSG& message) {
  // The modeless find dialog takes its own Tab, Enter and Esc.
  if (SystemDialogs().PreTranslateMessage(&message)) return;
  if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
      Application::ProcessKey(message))
    return;
  Dispatch(message);
}

}  // namespace

void Application::SetMainForm(Form* form) {
  g_main_form = form;
  if (form) form->SetCaption(g_title);
}

Form* Application::MainForm() { return g_main_form; }

void Application::SetTitle(const std::string& title) {
  g_title = title;
  if (g_main_form) g_main_form->SetCaption(title);
}

std::string Application::Title() { return g_main_form ? g_main_form->Caption() : g_title; }

void Application::Minimize() {
  if (g_main_form) ShowWindow(g_main_form->Handle(), SW_MINIMIZE);
}

void Application::Restore() {
  if (g_main_form) ShowWindow(g_main_form->Handle(), SW_RESTORE);
}

bool Application::Minimized() { return g_main_form && IsIconic(g_main_form->Handle()); }

void Application::BeginWait() {
  if (g_wait_depth++ == 0) g_cursor_before_wait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void Application::EndWait() {
  if (g_wait_depth == 0) return;
  if (--g_wait_depth == 0)
    SetCursor(g_cursor_before_wait ? g_cursor_before_wait : LoadCursor(nullptr, IDC_ARROW));
}

bool Application::Waiting() { return g_wait_depth > 0; }

int Application::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) PumpOne(message);
  return static_cast<int>(message.wParam);
}

void Application::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    PumpOne(message);
  }
}

bool Application::ProcessKey(MSG& message) { return ProcessKey(message, CurrentShiftState()); }

bool Application::ProcessKey(MSG& message, ShiftState state) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  Form* form = Form::Of(message.hwnd);
  if (!form) return false;
  Shortcut shortcut{static_cast<WORD>(message.wParam), state};
  for (HWND h = message.hwnd; h; h = GetParent(h)) {
    if (Menu* menu = PopupMenuOf(h); menu && menu->TakeShortcut(shortcut)) return true;
    if (h == form->Handle()) break;
  }
  if (Menu* bar = form->MenuBar(); bar && bar->TakeShortcut(shortcut)) return true;
  if (form->key_preview && form->OnKeyDown) {
    WORD key = static_cast<WORD>(message.wParam);
    RunGuarded([&] { form->OnKeyDown(key, state); });
    if (key == 0) return true;
    message.wParam = key;
  }
  return false;
}

void Application::DeliverKey(HWND target, WORD key, ShiftState state) {
  MSG message{};
  message.hwnd = target;
  message.message = state.alt || key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
  message.wParam = key;
  message.lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16);
  if (ProcessKey(message, state)) return;
  Dispatch(message);
}

}  // namespace tarvolin::ui
