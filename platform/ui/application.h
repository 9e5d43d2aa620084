// The application as a whole: its main form, title, minimising, the
// hourglass cursor and the message loop with the key path of the forms.
//
// The title is the text of the taskbar button. With one main window and no
// hidden owner window, that button is the main form's, so the title is the
// main form's caption: setting one sets the other.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/menu.h"

namespace tarvolin::ui {

class Form;

class Application {
 public:
  static void SetMainForm(Form* form);
  static Form* MainForm();

  static void SetTitle(const std::string& title);
  static std::string Title();

  static void Minimize();
  static void Restore();
  static bool Minimized();

  // The hourglass cursor; calls nest, the normal cursor returns with the
  // last EndWait.
  static void BeginWait();
  static void EndWait();
  static bool Waiting();

  // Runs the message loop until the main form is closed; returns the exit
  // code.
  static int Run();
  // Handles the messages waiting in the queue, then returns.
  static void ProcessMessages();

  // The key path of a key message (WM_KEYDOWN, WM_SYSKEYDOWN) before it is
  // dispatched: the pop-up menus of the focused control and its parents, the
  // form's menu bar, then the form's OnKeyDown, then Tab and Shift+Tab,
  // which move the focus through the form's controls in reading order
  // (unless the focused control asks for Tab, or a name is being edited in
  // a list). Enter and Esc stay with the form's OnKeyDown (the default and
  // cancel buttons of a form that has them) and then the focused control.
  // True when the key was taken and must not be dispatched.
  static bool ProcessKey(MSG& message);
  static bool ProcessKey(MSG& message, ShiftState state);
  // A key as the message loop delivers it: ProcessKey, then translation and
  // dispatch to the window when not taken. For tests and the loop alike.
  static void DeliverKey(HWND target, WORD key, ShiftState state);
};

// Shows the hourglass for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { Application::BeginWait(); }
  ~WaitCursor() { Application::EndWait(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tarvolin::ui
