// Menu bars and pop-up menus built from a description: captions with "&",
// shortcut keys shown beside the caption, separators, submenus and a click
// reaction per item. A menu takes its shortcut keys before the form and the
// focused control (see Application::ProcessKey).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvolin::ui {

struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const ShiftState&) const = default;
};

// The state of the modifier keys now, as the thread's key state says.
ShiftState CurrentShiftState();

struct Shortcut {
  WORD key = 0;  // virtual-key code; 0: none
  ShiftState state;
  bool operator==(const Shortcut&) const = default;
  // "F3", "Ctrl+Del", "Shift+Ins", "Ctrl+U".
  std::string Text() const;
};

Shortcut Key(WORD key);
Shortcut Ctrl(WORD key);
Shortcut Shift(WORD key);

struct MenuItem {
  std::string caption;
  Shortcut shortcut;
  std::function<void()> on_click;
  std::vector<MenuItem> items;  // a submenu when not empty
  bool separator = false;
};

MenuItem Item(std::string caption, std::function<void()> on_click, Shortcut shortcut = {});
MenuItem Submenu(std::string caption, std::vector<MenuItem> items);
MenuItem Separator();

class Menu {
 public:
  enum class Kind { Bar, Popup };
  Menu(Kind kind, std::vector<MenuItem> items);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  HMENU Handle() const { return menu_; }
  // Makes a bar the menu bar of a window (nullptr: of none). A bar that goes
  // before its window takes itself off the window first.
  void AttachTo(HWND window);
  Kind MenuKind() const { return kind_; }
  // Runs the item whose shortcut this is; false when no item has it.
  bool TakeShortcut(const Shortcut& shortcut);
  // Runs the item of a menu command id; false when the id is not ours.
  bool RunCommand(UINT id);
  // Shows the pop-up menu at a screen position and runs the chosen item.
  void Popup(HWND owner, POINT screen);
  // The caption of the item with the command id, as shown (with the
  // shortcut text after a tab).
  std::string ShownCaption(UINT id) const;
  // The command id of the first item with this caption (without shortcut).
  UINT IdOf(const std::string& caption) const;

 private:
  struct Entry {
    UINT id;
    std::string caption;
    Shortcut shortcut;
    std::function<void()> on_click;
  };
  HMENU Build(const std::vector<MenuItem>& items, bool bar);
  const Entry* Find(UINT id) const;

  Kind kind_;
  HMENU menu_ = nullptr;
  HWND window_ = nullptr;
  std::vector<Entry> entries_;
};

// The pop-up menu of a control: shown on a right click of it, and the first
// to take keys while the control or one of its children has the focus.
void AssignPopupMenu(HWND control, Menu* menu);
Menu* PopupMenuOf(HWND control);

}  // namespace tarvolin::ui
