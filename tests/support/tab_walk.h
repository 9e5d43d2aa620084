// Tab and Shift+Tab as the message loop delivers them, and the published
// ID of the control that holds the focus after each: the tables of the
// keyboard tests.
#pragma once

// After windows.h, whose types it needs.
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/window.h"

namespace tarvolin {

// The ID of our own window that holds the focus: the focused window, or
// its nearest ancestor of ours (a combo box for its inner edit); 0 for none.
inline int FocusedControlId() {
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (ui::Window::FromHandle(h)) return static_cast<int>(GetWindowLongPtrW(h, GWLP_ID));
  return 0;
}

// Presses Tab (Shift+Tab with backwards) steps times on the focused window
// and gives the focused control's ID after each press.
inline std::vector<int> TabWalk(int steps, bool backwards = false) {
  std::vector<int> ids;
  for (int i = 0; i < steps; ++i) {
    ui::Application::DeliverKey(GetFocus(), VK_TAB, {.shift = backwards});
    ids.push_back(FocusedControlId());
  }
  return ids;
}

// Puts the focus on start, then presses Tab (Shift+Tab) until the focus is
// back on start, at most 200 times: the IDs in the order visited, start's
// last.
inline std::vector<int> TabCycle(HWND start, bool backwards = false) {
  ::SetFocus(start);
  const int start_id = FocusedControlId();
  std::vector<int> ids;
  for (int i = 0; i < 200; ++i) {
    ids.push_back(TabWalk(1, backwards).front());
    if (ids.back() == start_id) break;
  }
  return ids;
}

// The cycle that Shift+Tab gives from the same start: the forward cycle
// reversed, start's ID still last.
inline std::vector<int> Backward(const std::vector<int>& forward) {
  if (forward.empty()) return {};
  std::vector<int> ids(forward.rbegin() + 1, forward.rend());
  ids.push_back(forward.back());
  return ids;
}

// The order the other way round, as Shift+Tab gives it from the last stop:
// the forward cycle reversed.
inline std::vector<int> Reversed(std::vector<int> ids) {
  return std::vector<int>(ids.rbegin(), ids.rend());
}

// The IDs as text, whole (the test framework shows long lists cut short).
inline std::string Join(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : " ") + std::to_string(id);
  return text;
}

}  // namespace tarvolin
