#include "platform/ui/window.h"

#include <commctrl.h>

#include <set>
#include <stdexcept>

#include "platform/win32_file_system.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

namespace {

std::function<void(const std::exception&)> g_error_handler;

constexpr UINT_PTR kSubclassId = 0x7A71;

// The object of a window, as a window property: GetWindowSubclass, which
// could give it back from the subclass, is exported by ordinal only and
// missing from mingw's import library.
const wchar_t kObjectProperty[] = L"TarvolinWindow";

// step: what failed after the window was made; null for the making itself.
[[noreturn]] void ThrowCreationError(const char* class_name, const char* step = nullptr) {
  const DWORD code = GetLastError();
  std::string text = std::string("Cannot create a window of class ") + class_name;
  if (step) text += std::string(": ") + step;
  // A window procedure that refuses creation leaves no error code.
  if (code != 0) text += ": " + SystemErrorText(code);
  throw WindowError(text);
}

}  // namespace

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void SetUnhandledErrorHandler(std::function<void(const std::exception&)> handler) {
  g_error_handler = std::move(handler);
}

void RunGuarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    if (g_error_handler) g_error_handler(e);
  } catch (...) {
    if (g_error_handler) g_error_handler(std::runtime_error("Unknown error"));
  }
}

Window::~Window() {
  // Copied because Detach clears hwnd_. Detaching before DestroyWindow keeps the messages of the
  // destruction from an object whose derived part is already gone; they go to DefWindowProcA or
  // the control's own procedure.
  HWND hwnd = hwnd_;
  Detach();
  if (hwnd) DestroyWindow(hwnd);
}

void Window::Detach() {
  if (!hwnd_) return;
  if (native_)
    RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
  else
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  RemovePropW(hwnd_, kObjectProperty);
  hwnd_ = nullptr;
}

Window* Window::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  return static_cast<Window*>(GetPropW(hwnd, kObjectProperty));
}

void Window::CreateOwn(const WindowArgs& args) {
  static std::set<std::string> registered;
  if (!registered.count(args.class_name)) {
    const std::wstring class_name = ToWide(args.class_name);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = args.class_style;
    window_class.lpfnWndProc = OwnProc;
    window_class.hInstance = Instance();
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = class_name.c_str();
    if (!RegisterClassExW(&window_class)) ThrowCreationError(args.class_name);
    registered.insert(args.class_name);
  }
  native_ = false;
  // WM_NCCREATE sets hwnd_; a window that fails after it has had its
  // WM_NCDESTROY, which cleared it again.
  SetLastError(0);  // so that a refusal shows no older error
  if (!CreateWindowExW(args.ex_style, ToWide(args.class_name).c_str(), ToWide(args.text).c_str(),
                       args.style, args.bounds.left, args.bounds.top, args.bounds.width,
                       args.bounds.height, args.parent, nullptr, Instance(), this))
    ThrowCreationError(args.class_name);
}

void Window::CreateNative(const WindowArgs& args) {
  native_ = true;
  SetLastError(0);
  hwnd_ = CreateWindowExW(args.ex_style, ToWide(args.class_name).c_str(), ToWide(args.text).c_str(),
                          args.style, args.bounds.left, args.bounds.top, args.bounds.width,
                          args.bounds.height, args.parent, nullptr, Instance(), nullptr);
  if (!hwnd_) ThrowCreationError(args.class_name);
  SetPropW(hwnd_, kObjectProperty, this);
  if (!SetWindowSubclass(hwnd_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    // Without its subclass the control would run without the object's
    // handlers: it goes, and the caller learns why.
    const DWORD code = GetLastError();
    RemovePropW(hwnd_, kObjectProperty);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    SetLastError(code);
    ThrowCreationError(args.class_name, "the window's messages cannot be routed to its object");
  }
}

LRESULT CALLBACK Window::OwnProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Window*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    SetPropW(hwnd, kObjectProperty, self);
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->Dispatch(message, wparam, lparam);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<Window*>(data);
  if (!self) return DefSubclassProc(hwnd, message, wparam, lparam);
  return self->Dispatch(message, wparam, lparam);
}

// Answers 0 when HandleMessage throws. At WM_NCCREATE 0 refuses the window, so CreateOwn then
// throws as well. The object must outlive its handling of WM_NCDESTROY, because Detach still runs
// on it afterwards.
LRESULT Window::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  bool handled = false;
  RunGuarded([&] {
    result = HandleMessage(message, wparam, lparam);
    handled = true;
  });
  // The last message the window gets: from here on the object has none.
  if (message == WM_NCDESTROY) Detach();
  return handled ? result : 0;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // lparam is the control's handle, and 0 for menu and accelerator commands, which go on to
  // Default. So does a command whose child returns false from OnCommand.
  if (message == WM_COMMAND && lparam) {
    if (Window* child = FromHandle(reinterpret_cast<HWND>(lparam)))
      if (child != this && child->OnCommand(HIWORD(wparam))) return 0;
  } else if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    if (Window* child = FromHandle(header->hwndFrom)) {
      LRESULT result = 0;
      if (child != this && child->OnNotify(header, &result)) return result;
    }
  }
  return Default(message, wparam, lparam);
}

LRESULT Window::Default(UINT message, WPARAM wparam, LPARAM lparam) {
  if (native_) return DefSubclassProc(hwnd_, message, wparam, lparam);
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

RECT Window::Bounds() const {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  HWND parent = GetParent(hwnd_);
  if (parent && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int Window::Width() const {
  RECT r = Bounds();
  return r.right - r.left;
}

int Window::Height() const {
  RECT r = Bounds();
  return r.bottom - r.top;
}

void Window::SetBounds(int left, int top, int width, int height) {
  MoveWindow(hwnd_, left, top, width, height, TRUE);
}

void Window::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
// The window's own flag: a control set visible on a hidden form counts as
// visible, as it shows when the form does.
bool Window::Visible() const {
  return hwnd_ && (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}
void Window::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
bool Window::Enabled() const { return IsWindowEnabled(hwnd_); }

std::string Window::Text() const {
  int length = GetWindowTextLengthW(hwnd_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  length = GetWindowTextW(hwnd_, text.data(), length + 1);
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return FromWide(text);
}

void Window::SetText(const std::string& text) { SetWindowTextW(hwnd_, ToWide(text).c_str()); }
void Window::SetFont(HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
void Window::Focus() { SetFocus(hwnd_); }
bool Window::Focused() const { return GetFocus() == hwnd_; }

void Window::SetId(int id) { SetWindowLongPtrW(hwnd_, GWLP_ID, id); }

int Window::Id() const { return static_cast<int>(GetWindowLongPtrW(hwnd_, GWLP_ID)); }

void SetControlIds(std::initializer_list<std::pair<Window*, int>> ids) {
  for (const auto& [window, id] : ids) window->SetId(id);
}

}  // namespace tarvolin::ui
