// A top-level window of our own class: the forms of the program.
//
// Keys: Application::ProcessKey offers a key first to the pop-up menu of the
// focused control or of one of its parents, then to the form's menu bar; a
// key that no menu takes reaches the form's OnKeyDown (when KeyPreview is on),
// then Tab and Shift+Tab walk the form's controls, and any other key reaches
// the focused control.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/menu.h"

namespace tarvolin::ui {

enum class BorderStyle { Sizeable, Fixed, None };
enum class CloseAction { None, Hide, Destroy };

struct FormOptions {
  std::string caption;
  int client_width = 400;
  int client_height = 300;
  BorderStyle border = BorderStyle::Sizeable;
  bool minimize_box = true;
  bool centred = true;  // on the desktop's work area (or the owner); else at left, top
  int left = 0;
  int top = 0;
  // A window that owns the form: the form stays above it, is minimised with
  // it, has no taskbar button of its own, and is centred on it.
  const Window* owner = nullptr;
};

class Form : public Window {
 public:
  ~Form() override;
  // Creates the form hidden. Throws WindowError when it cannot be created.
  void Create(const FormOptions& options);

  void SetCaption(const std::string& caption) { SetText(caption); }
  std::string Caption() const { return Text(); }
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  // The smallest outer size the user can drag the form to; 0: no limit.
  void SetMinimumSize(int width, int height);
  SIZE MinimumSize() const { return minimum_; }

  void Show();
  void Hide();
  // The owner given at creation, or null.
  const Window* Owner() const { return owner_; }
  // Centres the form on its owner (nothing without one), but never above or
  // left of the work area, so that its caption stays in reach.
  void CentreOnOwner();
  // Asks the form to close: OnClose decides what happens (its default is
  // the form's close action), then the form hides or is destroyed (its
  // Handle() is then null).
  void Close();
  void SetCloseAction(CloseAction action) { close_action_ = action; }

  // Gives the form a menu bar (nullptr: none); the client area keeps its
  // size. The bar stays its owner's: a destroyed form leaves it whole.
  void SetMenu(Menu* menu);
  Menu* MenuBar() const { return menu_; }

  bool key_preview = false;
  std::function<void(CloseAction& action)> OnClose;
  // Runs when the size changes, and when the form is first shown.
  std::function<void()> OnResize;
  // Runs for a key pressed anywhere in the form when key_preview is on,
  // before the focused control; setting key to 0 keeps it from the control.
  std::function<void(WORD& key, ShiftState state)> OnKeyDown;

  // The form a window belongs to, or nullptr.
  static Form* Of(HWND hwnd);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void ShowContextMenu(HWND clicked, LPARAM position);
  DWORD style_ = 0;
  DWORD ex_style_ = 0;
  SIZE minimum_{0, 0};
  CloseAction close_action_ = CloseAction::Hide;
  Menu* menu_ = nullptr;
  const Window* owner_ = nullptr;
  bool shown_ = false;
  bool resized_ = false;
};

}  // namespace tarvolin::ui
