// The controls of a form, found as a user's tools find them: by the ID the
// form publishes (its ControlId enum), in the window tree under a window,
// and driven with the messages a user's actions send. Tests name the form's
// published IDs, never its members.
//
//   ui::CheckBox& box = ControlIn<ui::CheckBox>(main, FileInfoPage::kId3v1Check);
//   ClickControl(main, TagWriterPage::kSaveChangesButton);
//
// A control that is missing, found twice or of another class throws
// std::logic_error, which fails the test with its text.
#pragma once

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/window.h"

namespace tarvolin {

struct ControlSearch {
  int id;
  std::vector<HWND> found;
};

inline BOOL CALLBACK CollectWindowWithId(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<ControlSearch*>(data);
  if (GetWindowLongPtrW(hwnd, GWLP_ID) == search->id && ui::Window::FromHandle(hwnd))
    search->found.push_back(hwnd);
  return TRUE;
}

// The windows of our own window layer with the ID among root's descendants.
// The system's inner windows (a combo box's edit, a list view's header)
// carry IDs of their own and are not ours, so they never match.
inline std::vector<HWND> WindowsWithId(HWND root, int id) {
  ControlSearch search{id, {}};
  EnumChildWindows(root, CollectWindowWithId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The one window with the ID under root.
inline HWND ControlWindow(HWND root, int id) {
  const std::vector<HWND> found = WindowsWithId(root, id);
  if (found.size() != 1)
    throw std::logic_error((found.empty() ? "no control" : "more than one control") +
                           std::string(" with the ID ") + std::to_string(id));
  return found.front();
}

// The object of the control with the ID under root, as the class T.
template <class T>
T& ControlIn(HWND root, int id) {
  T* control = dynamic_cast<T*>(ui::Window::FromHandle(ControlWindow(root, id)));
  if (!control)
    throw std::logic_error("the control with the ID " + std::to_string(id) + " is not a " +
                           typeid(T).name());
  return *control;
}

template <class T>
T& ControlIn(const ui::Window& root, int id) {
  return ControlIn<T>(root.Handle(), id);
}

// A click of the button, check box or radio button with the ID under root,
// as the system sends it: BM_CLICK, then its BN_CLICKED through the parent.
inline void ClickControl(HWND root, int id) {
  SendMessageW(ControlWindow(root, id), BM_CLICK, 0, 0);
}

inline void ClickControl(const ui::Window& root, int id) { ClickControl(root.Handle(), id); }

// A click of the user on the index'th tab of the tab control with the ID
// under root: the control selects it and notifies its parent
// (TCN_SELCHANGING, TCN_SELCHANGE) as for a click with the mouse.
inline void ClickTab(HWND root, int id, int index) {
  HWND tabs = ControlWindow(root, id);
  RECT tab{};
  if (!SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab)))
    throw std::logic_error("no tab " + std::to_string(index) + " in the control with the ID " +
                           std::to_string(id));
  const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

inline void ClickTab(const ui::Window& root, int id, int index) {
  ClickTab(root.Handle(), id, index);
}

}  // namespace tarvolin
