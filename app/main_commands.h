// The main window's commands in one table: where each sits on the menu bar
// and on the track list's pop-up menu, its key, and who takes that key. The
// menus and the window's key handler are made from it; the handlers are the
// window's (app/ui/main_form.cpp). Adding a command is a row here, its
// identifier and its handler.
//
// Keys: the menus see every key first. The menu bar takes its items' keys
// wherever the focus is; the track list's pop-up menu takes its items' keys
// while the list (or a child of it) has the focus. The window's key handler
// (OnFormKeyDown) gets what no menu took, and runs a command only for its
// exact key (a key held with a modifier that the row does not name is
// another key: Shift+F10 is the menu key, AltGr+M types a letter), and only
// when the row's rule allows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tarvolin {

enum class MainCommand {
  kOpenPlaylist,
  kPhysicallyRemove,
  kCopyFiles,
  kRenameFile,
  kExit,
  kClearList,
  kUpdateList,
  kFindText,
  kGetWinampList,
  kEnqueueInWinamp,
  kExcelTable,
  kAsciiTable,
  kM3uPlaylist,
  kHtmlPlaylist,
  kAnnotationMaker,
  kFileRenamer,
  kAbout,  // the help screen
  kClearSelection,
  kAddToWinamp,
  kOptionsPage,      // bring the "Options" page to the front
  kWriteFileTag,     // "Update" on the "File Info" page
  kWriteAllTags,     // "Save changes in listed files" on the "Tag writer" page
  kCancelQuestion,   // pause the copy job and ask "Cancel operation?"
  kRowUp,            // the track list's row above becomes current
  kRowDown,          // the row below
  kDeleteListFiles,  // the Browser page's "Delete file(s)..."
  kWaitForWorkers,   // at closing, before the settings are saved
  kSelectAllRows,    // every file row of the track list selected
  kCount
};
inline constexpr int kMainCommandCount = static_cast<int>(MainCommand::kCount);

enum class MainPage { kFileInfo = 0, kTagWriter = 1, kBrowser = 2, kOptions = 3 };

// The system's virtual-key codes of the keys the table names.
namespace keys {
inline constexpr uint16_t kReturn = 0x0D, kEscape = 0x1B, kUp = 0x26, kDown = 0x28, kInsert = 0x2D,
                          kDelete = 0x2E, kF1 = 0x70, kF3 = 0x72, kF5 = 0x74, kF6 = 0x75,
                          kF8 = 0x77, kF9 = 0x78, kF10 = 0x79;
}  // namespace keys

// A key with its modifiers; code 0 is no key.
struct MainKey {
  uint16_t code = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const MainKey&) const = default;
};
constexpr MainKey Plain(uint16_t code) { return {code}; }
constexpr MainKey CtrlKey(uint16_t code) { return {code, false, true}; }
constexpr MainKey ShiftKey(uint16_t code) { return {code, true}; }

// Who takes a command's key, and when the window's key handler runs it.
enum class KeyUse : uint8_t {
  kMenus,             // the menus that hold the command show the key and take it
  kMenusThenForm,     // as kMenus; the key handler also runs it, whatever has the focus
  kForm,              // the key handler only, whatever has the focus; no menu shows it
  kFormOnFileInfo,    // the key handler, with the "File Info" page in front
  kFormOnTagWriter,   // the key handler, with the "Tag writer" page in front
  kFormWhileCopying,  // the key handler, while a copy job runs
  kFormOnGrid,        // the key handler, while the track list has the focus
  // The key handler moves the current row when the track list has not the
  // focus (it moves its own row then), no combo box shows its list (Up and
  // Down move in the list then), and the row is not the first file row
  // (up) or the spare row (down: the spare row can be reached). Shift+Up
  // and Shift+Down are other keys, and so move nothing.
  kFormRowUp,
  kFormRowDown,
};

// A place on the menu bar: the item caption in the submenu with the title
// menu (the bar's submenus stand in the order of their first item), or on
// the bar itself when menu is null. No caption: not on the bar.
struct BarPlace {
  const char* menu = nullptr;
  const char* caption = nullptr;
  bool separator_before = false;
};

// A place on the track list's pop-up menu: its items stand by order. No
// caption: not on the pop-up menu.
struct PopupPlace {
  int order = 0;
  const char* caption = nullptr;
  bool separator_before = false;
};

struct MainCommandRow {
  MainCommand id;
  BarPlace bar;
  PopupPlace popup;
  MainKey key;  // code 0: none
  KeyUse use = KeyUse::kMenus;
};

// Every command once, menu bar order first.
std::span<const MainCommandRow> MainCommandTable();

// What the window's key handler knows when a key arrives.
struct MainKeyState {
  MainKey key;
  MainPage page = MainPage::kBrowser;  // the page in front
  bool grid_focused = false;           // the track list has the focus
  bool list_dropped_down = false;      // the focused combo box shows its list
  bool copy_running = false;           // a copy job is running
  int row = 1;                         // the track list's current row
  int row_count = 2;                   // the track list's RowCount
};

// Whether the key handler takes the key on some rule (the window only
// gathers the rest of the state then).
bool FormTakesKey(const MainKey& key);
// The command that the key handler runs for a key no menu took, if any.
std::optional<MainCommand> FormKeyDownCommand(const MainKeyState& state);

}  // namespace tarvolin
