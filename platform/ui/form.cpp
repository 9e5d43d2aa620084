/*
 * Wraps one top-level window, turning its messages into callbacks, menu commands and closing.
 * Create works out the outer size from the wanted client size and keeps the styles, because
 * SetClientSize needs the same ones later. HandleMessage receives the window's messages and hands
 * closing to Close and right clicks to ShowContextMenu. The flags resized_ and shown_ work
 * together so that the first Show runs OnResize only if no size message has done so since Create.
 * The menu bar is borrowed, so it is taken off the window before the window goes.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"

namespace tarvolin::ui {

Form::~Form() {
  // Once this destructor has run, messages no longer reach Form::HandleMessage, so its WM_DESTROY
  // branch cannot be relied on to take the bar off.
  if (Application::MainForm() == this) Application::SetMainForm(nullptr);
  // The bar belongs to its owner, not to the window.
  if (Handle()) ::SetMenu(Handle(), nullptr);
}

void Form::Create(const FormOptions& options) {
  switch (options.border) {
    case BorderStyle::Sizeable:
      style_ = WS_OVERLAPPEDWINDOW;
      break;
    case BorderStyle::Fixed:
      style_ = WS_CAPTION | WS_SYSMENU | (options.minimize_box ? WS_MINIMIZEBOX : 0);
      ex_style_ = WS_EX_DLGMODALFRAME;
      break;
    case BorderStyle::None:
      style_ = WS_POPUP;
      break;
  }
  style_ |= WS_CLIPCHILDREN;
  RECT r{0, 0, options.client_width, options.client_height};
  // The rectangle grows outwards from the client area, so left and top turn negative: with 8 pixel
  // borders a width of 400 becomes -8 to 408, thus 416. FALSE because no menu bar exists yet.
  AdjustWindowRectEx(&r, style_, FALSE, ex_style_);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  int left = options.left;
  int top = options.top;
  if (options.centred && !options.owner) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    left = work.left + (work.right - work.left - width) / 2;
    top = work.top + (work.bottom - work.top - height) / 2;
  }
  CreateOwn({.class_name = "TarvolinForm",
             .style = style_,
             .ex_style = ex_style_,
             .text = options.caption,
             .bounds = {left, top, width, height}});
  SetFont(DefaultFont());
  if (options.owner) {
    owner_ = options.owner;
    // For a top-level window this index sets the owner, not a parent, so the owner's window must
    // already exist.
    SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_->Handle()));
    if (options.centred) CentreOnOwner();
  }
  // Creation may have sized the window already; the first showing counts.
  resized_ = false;
}

Form* Form::Of(HWND hwnd) {
  if (!hwnd) return nullptr;
  // GA_ROOT climbs parents but not owners, so a control in an owned form yields that form. The
  // cast gives nullptr when the root window is not a Form.
  return dynamic_cast<Form*>(FromHandle(GetAncestor(hwnd, GA_ROOT)));
}

int Form::ClientWidth() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  return r.right;
}

int Form::ClientHeight() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  return r.bottom;
}

void Form::SetClientSize(int width, int height) {
  RECT r{0, 0, width, height};
  // menu_ must already be up to date here, since it decides whether room for a bar is added.
  AdjustWindowRectEx(&r, style_, menu_ != nullptr, ex_style_);
  RECT bounds = Bounds();
  SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void Form::SetMinimumSize(int width, int height) { minimum_ = SIZE{width, height}; }

void Form::Show() {
  ShowWindow(Handle(), SW_SHOW);
  if (!shown_) {
    shown_ = true;
    // ShowWindow may have sent WM_SIZE, which already ran OnResize; this avoids a second run.
    if (!resized_ && OnResize) OnResize();
  }
}

void Form::Hide() { ShowWindow(Handle(), SW_HIDE); }

void Form::Close() {
  // OnClose gets a copy, so its choice holds for this closing only and close_action_ stays as set.
  CloseAction action = close_action_;
  if (OnClose) OnClose(action);
  if (action == CloseAction::Hide) {
    Hide();
  } else if (action == CloseAction::Destroy) {
    DestroyWindow(Handle());
  }
}

void Form::SetMenu(Menu* menu) {
  // The client area keeps its size, as designed: the window grows or
  // shrinks by the menu bar, about its centre.
  const int width = ClientWidth(), height = ClientHeight();
  const RECT before = Bounds();
  if (menu_) menu_->AttachTo(nullptr);
  menu_ = menu;
  if (menu) menu->AttachTo(Handle());
  SetClientSize(width, height);
  const RECT after = Bounds();
  // A bar 20 pixels high makes the window 20 taller, so the shift is 10 and the top moves up by
  // 10. Removing it gives -10 and moves the top down again.
  const int shift = ((after.bottom - after.top) - (before.bottom - before.top)) / 2;
  if (shift != 0)
    SetWindowPos(Handle(), nullptr, before.left, before.top - shift, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Form::ShowContextMenu(HWND clicked, LPARAM position) {
  // The nearest window with a pop-up menu wins, from the clicked control up to the form itself.
  for (HWND h = clicked; h; h = GetParent(h)) {
    if (Menu* menu = PopupMenuOf(h)) {
      // The casts to short keep the sign: on a monitor left of the primary one, 0xFFF6 means -10,
      // not 65526.
      POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
      if (position == -1) {
        // From the keyboard: at the control's top left corner.
        RECT r{};
        GetWindowRect(h, &r);
        at = POINT{r.left, r.top};
      }
      menu->Popup(Handle(), at);
      return;
    }
    // GetParent can return the owner of a pop-up window, so without this stop the walk could leave
    // the form.
    if (h == Handle()) break;
  }
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      // The bar belongs to its owner, whoever destroys the window.
      if (menu_) ::SetMenu(Handle(), nullptr);
      if (Application::MainForm() == this) PostQuitMessage(0);
      break;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) {
        resized_ = true;
        if (OnResize) OnResize();
      }
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      if (minimum_.cx > 0) info->ptMinTrackSize.x = minimum_.cx;
      if (minimum_.cy > 0) info->ptMinTrackSize.y = minimum_.cy;
      return 0;
    }
    case WM_SETCURSOR:
      // Controls pass this message to their parent first by default, so the wait cursor also shows
      // over them. TRUE ends the handling, otherwise the ordinary cursor would be set again.
      if (Application::Waiting()) {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      ShowContextMenu(reinterpret_cast<HWND>(wparam), lparam);
      return 0;
    case WM_COMMAND:
      // A command of the menu bar (or of a pop-up menu shown for this form).
      if (lparam == 0 && HIWORD(wparam) == 0) {
        if (menu_ && menu_->RunCommand(LOWORD(wparam))) return 0;
      }
      break;
  }
  return Window::HandleMessage(message, wparam, lparam);
}

void Form::CentreOnOwner() {
  if (!owner_) return;
  const RECT main = owner_->Bounds();
  const RECT self = Bounds();
  const int width = self.right - self.left, height = self.bottom - self.top;
  int left = main.left + ((main.right - main.left) - width) / 2;
  int top = main.top + ((main.bottom - main.top) - height) / 2;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // A form 600 wide on an owner 400 wide at left 50 would start at 50 - 100 = -50, and is moved to
  // the work area's edge.
  if (left < work.left) left = work.left;
  if (top < work.top) top = work.top;
  SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

}  // namespace tarvolin::ui
