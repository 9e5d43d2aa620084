// The parts of the main window that many tests use, found as a user's tools
// find them: its controls by the IDs it publishes, its menu bar and the
// track list's pop-up menu through the system's menu calls.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "app/ui/main_form.h"
#include "platform/ui/menu.h"
#include "tests/support/form_controls.h"

namespace tarvolin {

inline ui::PageControl& PagesOf(const MainForm& main) {
  return ControlIn<ui::PageControl>(main, MainForm::kPageControl);
}
inline TrackGrid& GridOf(const MainForm& main) {
  return ControlIn<TrackGrid>(main, MainForm::kTrackGrid);
}
inline HWND GridWindow(const MainForm& main) {
  return ControlWindow(main.Handle(), MainForm::kTrackGrid);
}
inline ui::StatusBar& StatusOf(const MainForm& main) {
  return ControlIn<ui::StatusBar>(main, MainForm::kStatusBar);
}
inline ui::ProgressBar& ProgressOf(const MainForm& main) {
  return ControlIn<ui::ProgressBar>(main, MainForm::kProgressBar);
}

// The text of a menu's item with the command ID, as shown (with the
// shortcut after a tab); empty when no item has the ID.
inline std::string MenuItemText(HMENU menu, UINT id) {
  char text[256] = {};
  GetMenuStringA(menu, id, text, sizeof(text), MF_BYCOMMAND);
  return text;
}

// The command ID of the first item, in the menu or its submenus in the
// order shown, whose caption before the shortcut is caption; 0 for none.
inline UINT MenuItemId(HMENU menu, const std::string& caption) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (const UINT id = MenuItemId(sub, caption)) return id;
      continue;
    }
    char text[256] = {};
    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    const std::string shown = text;
    if (shown.substr(0, shown.find('\t')) == caption) return GetMenuItemID(menu, i);
  }
  return 0;
}

// A user's choice of the bar's item with the caption: the WM_COMMAND that
// the system sends the window. False when the bar has no such item.
inline bool ChooseFromMenuBar(const MainForm& main, const std::string& caption) {
  const UINT id = MenuItemId(GetMenu(main.Handle()), caption);
  if (!id) return false;
  SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return true;
}

// The track list's pop-up menu, as its right click shows it.
inline ui::Menu& TrackListMenuOf(const MainForm& main) {
  ui::Menu* menu = ui::PopupMenuOf(GridWindow(main));
  if (!menu) throw std::logic_error("the track list has no pop-up menu");
  return *menu;
}

}  // namespace tarvolin
