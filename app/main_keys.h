// What the main window's own key handler (FormKeyDown) does with a key that
// no menu took. The menus see every key first; this is the rest.
#pragma once

namespace tarvolin {

enum class MainKey {
  kF1,
  kF9,
  kF10,
  kEnter,
  kEscape,
  kUp,
  kDown,
  kCtrlT,
  kCtrlU,
  kCtrlM,
  kCtrlIns,
  kCtrlDel,
  kOther
};

enum class MainPage { kFileInfo = 0, kTagWriter = 1, kBrowser = 2, kOptions = 3 };

struct MainKeyState {
  MainKey key = MainKey::kOther;
  bool shift = false;
  MainPage page = MainPage::kBrowser;  // the page in front
  bool grid_focused = false;           // StringGrid1 has the focus
  bool list_dropped_down = false;      // the focused combo box shows its list
  bool copy_running = false;           // a copy job is running
  int row = 1;                         // the track list's current row
  int row_count = 2;                   // the track list's RowCount
};

enum class KeyAction {
  kNone,
  kHelp,            // Help2Click
  kOptionsPage,     // F9: bring the "Options" page to the front
  kClose,           // close the main window
  kWriteFileTag,    // SpeedButton12Click ("File Info" page)
  kWriteAllTags,    // SpeedButton4Click ("Tag writer" page)
  kCancelQuestion,  // pause the copy job and ask "Cancel operation?"
  kRowUp,           // SetCurrentRow(row - 1)
  kRowDown,         // SetCurrentRow(row + 1)
  kAsciiTable,
  kUpdateList,
  kM3uPlaylist,
  kEnqueueList,
  kClearList,
};

KeyAction FormKeyDownAction(const MainKeyState& state);

}  // namespace tarvolin
