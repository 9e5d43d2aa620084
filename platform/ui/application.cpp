#include "platform/ui/application.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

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

// The tab stops of a form in the order Tab visits them: depth first through
// the window tree, the children of each window in reading order (rows top
// to bottom, a row left to right), so that the controls of a group or a
// page come together. Only our own visible, enabled windows with
// WS_TABSTOP count; the system's inner windows (a combo box's edit) do not.
constexpr int kRowTolerance = 8;  // tops this close are one row

void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
  std::vector<std::pair<RECT, HWND>> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    children.emplace_back(r, child);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return a.first.top < b.first.top; });
  for (size_t row = 0; row < children.size();) {
    size_t end = row + 1;
    while (end < children.size() &&
           children[end].first.top - children[row].first.top <= kRowTolerance)
      ++end;
    std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(row),
                     children.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const auto& a, const auto& b) { return a.first.left < b.first.left; });
    row = end;
  }
  for (const auto& [r, child] : children) {
    if (!Window::FromHandle(child)) continue;
    if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
    CollectTabStops(child, stops);
  }
}

// Tab and Shift+Tab: the focus moves to the next or previous tab stop of
// the form, round at the ends. A control that asks for Tab itself
// (WM_GETDLGCODE), or an editor opened inside a list (a name being edited
// in a grid) keeps it. The focus rectangle is shown from the first Tab on.
bool MoveFocusByTab(Form& form, bool backwards) {
  HWND focus = GetFocus();
  if (focus && (SendMessageW(focus, WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTTAB)) return false;
  std::vector<HWND> stops;
  CollectTabStops(form.Handle(), stops);
  if (stops.empty()) return false;
  // The stop that holds the focus: the focused window or its nearest
  // ancestor among the stops.
  auto current = stops.end();
  for (HWND h = focus; h && h != form.Handle(); h = GetParent(h)) {
    current = std::find(stops.begin(), stops.end(), h);
    if (current != stops.end()) {
      if (h != focus && !Window::FromHandle(focus)) {
        wchar_t name[32]{};
        GetClassNameW(h, name, 32);
        if (lstrcmpiW(name, WC_LISTVIEWW) == 0 || lstrcmpiW(name, WC_TREEVIEWW) == 0) return false;
      }
      break;
    }
  }
  HWND next;
  if (current == stops.end()) {
    next = backwards ? stops.back() : stops.front();
  } else if (backwards) {
    next = current == stops.begin() ? stops.back() : *(current - 1);
  } else {
    next = current + 1 == stops.end() ? stops.front() : *(current + 1);
  }
  SendMessageW(form.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  SetFocus(next);
  // An edit box takes its whole text, as in a dialog.
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(next, EM_SETSEL, 0, -1);
  return true;
}

}  // namespace

void Application::SetMainForm(Form* form) {
  g_main_form = form;
  // A title set before there was a main form reaches it here.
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
  // Waits nest: only the outermost BeginWait saves the cursor, as an inner one would save the wait
  // cursor itself.
  if (g_wait_depth++ == 0) g_cursor_before_wait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void Application::EndWait() {
  // A surplus EndWait is ignored; a negative depth would keep the next BeginWait from showing the
  // cursor.
  if (g_wait_depth == 0) return;
  if (--g_wait_depth == 0)
    SetCursor(g_cursor_before_wait ? g_cursor_before_wait : LoadCursor(nullptr, IDC_ARROW));
}

bool Application::Waiting() { return g_wait_depth > 0; }

int Application::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) PumpOne(message);
  // The loop ends on WM_QUIT, whose wParam carries the exit code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

void Application::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Taken out of the queue here, the quit message would never reach Run, so it is posted again
      // for the outer loop.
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
  // Keys the form's own OnKeyDown leaves: Tab walks the controls.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && !state.ctrl && !state.alt)
    return MoveFocusByTab(*form, state.shift);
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
