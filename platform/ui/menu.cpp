#include "platform/ui/menu.h"

#include <map>

#include "platform/ui/window.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

namespace {

// Command ids are unique across all menus of the program, so that a form
// can hand any menu command of its bar to the right item.
UINT g_next_id = 0x1000;

// The map is made at the first call, so it is ready whenever a menu or control first asks for it.
std::map<HWND, Menu*>& PopupMenus() {
  static std::map<HWND, Menu*> menus;
  return menus;
}

std::string KeyName(WORD key) {
  if (key >= VK_F1 && key <= VK_F24) {
    std::string name = "F";
    // Function key codes are consecutive: VK_F5 is 0x74, VK_F1 is 0x70, so the number is 4 + 1 =
    // 5.
    name += std::to_string(key - VK_F1 + 1);
    return name;
  }
  // Virtual-key codes of digits and capital letters equal their ASCII codes, so the code itself is
  // the name.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  switch (key) {
    case VK_INSERT:
      return "Ins";
    case VK_DELETE:
      return "Del";
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Esc";
    case VK_BACK:
      return "BkSp";
    case VK_TAB:
      return "Tab";
    case VK_SPACE:
      return "Space";
    case VK_HOME:
      return "Home";
    case VK_END:
      return "End";
    case VK_PRIOR:
      return "PgUp";
    case VK_NEXT:
      return "PgDn";
    case VK_UP:
      return "Up";
    case VK_DOWN:
      return "Down";
    case VK_LEFT:
      return "Left";
    case VK_RIGHT:
      return "Right";
  }
  // A key without a name here is shown by its decimal code: VK_MULTIPLY, 0x6A, becomes "#106".
  std::string name = "#";
  name += std::to_string(key);
  return name;
}

}  // namespace

ShiftState CurrentShiftState() {
  ShiftState state;
  // GetKeyState sets the top bit of its SHORT while the key is down, which makes the value
  // negative; the low toggle bit does not matter.
  state.shift = GetKeyState(VK_SHIFT) < 0;
  state.ctrl = GetKeyState(VK_CONTROL) < 0;
  state.alt = GetKeyState(VK_MENU) < 0;
  return state;
}

std::string Shortcut::Text() const {
  if (!key) return {};
  std::string text;
  if (state.shift) text += "Shift+";
  if (state.ctrl) text += "Ctrl+";
  if (state.alt) text += "Alt+";
  return text + KeyName(key);
}

Shortcut Key(WORD key) { return Shortcut{key, {}}; }
Shortcut Ctrl(WORD key) { return Shortcut{key, {false, true, false}}; }
Shortcut Shift(WORD key) { return Shortcut{key, {true, false, false}}; }

MenuItem Item(std::string caption, std::function<void()> on_click, Shortcut shortcut) {
  MenuItem item;
  item.caption = std::move(caption);
  item.on_click = std::move(on_click);
  item.shortcut = shortcut;
  return item;
}

MenuItem Submenu(std::string caption, std::vector<MenuItem> items) {
  MenuItem item;
  item.caption = std::move(caption);
  item.items = std::move(items);
  return item;
}

MenuItem Separator() {
  MenuItem item;
  item.separator = true;
  return item;
}

Menu::Menu(Kind kind, std::vector<MenuItem> items) : kind_(kind) {
  // Build appends to entries_, so it runs in the body, once all members are constructed.
  menu_ = Build(items, kind == Kind::Bar);
}

Menu::~Menu() {
  // One menu may be assigned to several controls, so the whole map is searched; erase returns the
  // next valid position.
  for (auto it = PopupMenus().begin(); it != PopupMenus().end();)
    it = it->second == this ? PopupMenus().erase(it) : std::next(it);
  if (window_ && IsWindow(window_) && GetMenu(window_) == menu_) SetMenu(window_, nullptr);
  // Destroying a window also destroys the menu bar attached to it, so the handle may already be
  // gone.
  if (menu_ && IsMenu(menu_)) DestroyMenu(menu_);
}

void Menu::AttachTo(HWND window) {
  if (window_ && IsWindow(window_) && GetMenu(window_) == menu_) SetMenu(window_, nullptr);
  window_ = window;
  if (window) SetMenu(window, menu_);
}

HMENU Menu::Build(const std::vector<MenuItem>& items, bool bar) {
  HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
  for (const MenuItem& item : items) {
    if (item.separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item.items.empty()) {
      AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(Build(item.items, false)),
                  ToWide(item.caption).c_str());
    } else {
      UINT id = g_next_id++;
      std::string shown = item.caption;
      if (item.shortcut.key) shown += "\t" + item.shortcut.Text();
      AppendMenuW(menu, MF_STRING, id, ToWide(shown).c_str());
      entries_.push_back({id, item.caption, item.shortcut, item.on_click});
    }
  }
  return menu;
}

const Menu::Entry* Menu::Find(UINT id) const {
  for (const Entry& entry : entries_)
    if (entry.id == id) return &entry;
  return nullptr;
}

bool Menu::TakeShortcut(const Shortcut& shortcut) {
  if (!shortcut.key) return false;
  for (const Entry& entry : entries_) {
    if (!(entry.shortcut == shortcut)) continue;
    // The search by command also covers submenus. A disabled or greyed item returns false, just as
    // if no item had the shortcut.
    UINT state = GetMenuState(menu_, entry.id, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & (MF_DISABLED | MF_GRAYED))) return false;
    // Copied: the reaction may destroy this menu.
    auto on_click = entry.on_click;
    if (on_click) RunGuarded(on_click);
    return true;
  }
  return false;
}

bool Menu::RunCommand(UINT id) {
  const Entry* entry = Find(id);
  if (!entry) return false;
  // Copied for the same reason as in TakeShortcut: entry points into this menu, which the reaction
  // may destroy.
  auto on_click = entry->on_click;
  if (on_click) RunGuarded(on_click);
  return true;
}

void Menu::Popup(HWND owner, POINT screen) {
  // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending WM_COMMAND. Zero
  // means nothing was chosen; command ids start at 0x1000.
  UINT id = static_cast<UINT>(TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x,
                                             screen.y, 0, owner, nullptr));
  if (id) RunCommand(id);
}

std::string Menu::ShownCaption(UINT id) const {
  wchar_t buffer[256] = {};
  GetMenuStringW(menu_, id, buffer, sizeof(buffer) / sizeof(buffer[0]), MF_BYCOMMAND);
  return FromWide(buffer);
}

// Returns 0 when no item has the caption; separators and submenu titles have no entry and are not
// found.
UINT Menu::IdOf(const std::string& caption) const {
  for (const Entry& entry : entries_)
    if (entry.caption == caption) return entry.id;
  return 0;
}

void AssignPopupMenu(HWND control, Menu* menu) {
  if (menu)
    PopupMenus()[control] = menu;
  else
    PopupMenus().erase(control);
}

Menu* PopupMenuOf(HWND control) {
  auto it = PopupMenus().find(control);
  return it == PopupMenus().end() ? nullptr : it->second;
}

}  // namespace tarvolin::ui
