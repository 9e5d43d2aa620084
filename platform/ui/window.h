// The base of every window and control of the window layer.
//
// One static window procedure serves all windows of our own classes; the
// object travels in lpCreateParams at WM_NCCREATE and is kept in
// GWLP_USERDATA. Native controls (buttons, edits, list views, ...) are
// subclassed with SetWindowSubclass and keep the object as the subclass's
// reference data. Both also carry it as a window property, through which
// FromHandle finds the object of any of our windows in O(1).
//
// The object knows its window from creation until WM_NCDESTROY, whoever
// destroys it (the object, the user, the system with a parent or owner):
// there the handle, the window property and the subclass or GWLP_USERDATA
// go, so a destroyed window's object holds a null Handle() at once, and
// its destructor then touches no window.
//
// Creation takes a struct of named fields; a window that cannot be created
// throws WindowError with the system's reason, so that no form goes on with
// a control missing (the unhandled-error handler, or the start-up's, shows
// it in the standard error box).
//
// WM_COMMAND and WM_NOTIFY that a parent receives from a child control are
// reflected to the child's own object (OnCommand, OnNotify), so a check box
// raises its own click event and a list view its own edit event; forms only
// assign handlers.
//
// No exception crosses a window procedure: one thrown by a handler is passed
// to the handler set with SetUnhandledErrorHandler (the program shows the
// standard error message box there) and the message counts as handled.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarvolin::ui {

// A window's place: left and top in the parent's client area (on the screen
// for a top-level window), then width and height, unlike RECT's right and
// bottom.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The arguments of a control that needs only its place (a folder tree, a
// list, a grid).
struct ControlArgs {
  HWND parent = nullptr;
  Rect bounds{};
};

// Everything CreateWindowEx takes that differs between our windows; the
// controls' Create functions fill it from their own arguments.
struct WindowArgs {
  const char* class_name = "";
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr;
  std::string text{};
  Rect bounds{};
  UINT class_style = CS_DBLCLKS;  // of a class of our own, at its registration
};

// A window could not be created: the class and the system's reason.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Null before creation and from WM_NCDESTROY on.
  HWND Handle() const { return hwnd_; }
  static Window* FromHandle(HWND hwnd);

  // Position and size relative to the parent's client area.
  RECT Bounds() const;
  void SetBounds(int left, int top, int width, int height);
  int Left() const { return Bounds().left; }
  int Top() const { return Bounds().top; }
  int Width() const;
  int Height() const;
  void SetVisible(bool visible);
  // Whether the window itself is set visible (its parents may not be).
  bool Visible() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  std::string Text() const;
  void SetText(const std::string& text);
  void SetFont(HFONT font);
  void Focus();
  bool Focused() const;
  // The control's ID (GWLP_ID): the name by which its form publishes it,
  // so that tests and tools find it in the window tree. 0 until set.
  void SetId(int id);
  int Id() const;

 protected:
  // Creates a window of a class of our own (registered on first use, with
  // the shared window procedure). Throws WindowError when it fails.
  void CreateOwn(const WindowArgs& args);
  // Creates a native control and subclasses it. Throws WindowError when it
  // fails.
  void CreateNative(const WindowArgs& args);

  // Every message of this window. The default passes it on (DefWindowProc for
  // own classes, the control's own procedure for native ones) after
  // reflecting WM_COMMAND and WM_NOTIFY to the sending child.
  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam);

  // A notification this control sent to its parent, reflected back to it.
  // Return true when handled (result then holds the answer of WM_NOTIFY).
  virtual bool OnCommand(WORD /*code*/) { return false; }
  virtual bool OnNotify(NMHDR* /*header*/, LRESULT* /*result*/) { return false; }

 private:
  static LRESULT CALLBACK OwnProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT Dispatch(UINT message, WPARAM wparam, LPARAM lparam);
  // Lets go of the window: subclass or GWLP_USERDATA, property, handle.
  void Detach();

  HWND hwnd_ = nullptr;
  bool native_ = false;
};

// Gives each window its ID; a form calls it once its controls are made.
void SetControlIds(std::initializer_list<std::pair<Window*, int>> ids);

// Called with an exception that a handler let out of a window procedure.
void SetUnhandledErrorHandler(std::function<void(const std::exception&)> handler);
// Runs action, passing an exception to the unhandled-error handler. For
// handlers run outside a window procedure (timers, tests).
void RunGuarded(const std::function<void()>& action);

// The program's instance handle.
HINSTANCE Instance();

}  // namespace tarvolin::ui
