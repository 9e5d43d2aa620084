#include "app/main_keys.h"

namespace tarvolin {

KeyAction FormKeyDownAction(const MainKeyState& s) {
  switch (s.key) {
    case MainKey::kF1:
      return KeyAction::kHelp;
    case MainKey::kF9:
      return KeyAction::kOptionsPage;
    case MainKey::kF10:
      return KeyAction::kClose;
    case MainKey::kCtrlT:
      return KeyAction::kAsciiTable;
    case MainKey::kCtrlU:
      return KeyAction::kUpdateList;
    case MainKey::kCtrlM:
      return KeyAction::kM3uPlaylist;
    case MainKey::kCtrlIns:
      return KeyAction::kEnqueueList;
    case MainKey::kCtrlDel:
      return KeyAction::kClearList;
    case MainKey::kEnter:
      if (s.page == MainPage::kFileInfo) return KeyAction::kWriteFileTag;
      if (s.page == MainPage::kTagWriter) return KeyAction::kWriteAllTags;
      return KeyAction::kNone;
    case MainKey::kEscape:
      return s.copy_running ? KeyAction::kCancelQuestion : KeyAction::kNone;
    case MainKey::kUp:
      // The grid moves its own current row when it has the focus; an open
      // list of a combo box takes the key for itself.
      if (s.shift || s.grid_focused || s.list_dropped_down || s.row <= 1) return KeyAction::kNone;
      return KeyAction::kRowUp;
    case MainKey::kDown:
      // The spare row can be reached.
      if (s.shift || s.grid_focused || s.list_dropped_down || s.row >= s.row_count - 1)
        return KeyAction::kNone;
      return KeyAction::kRowDown;
    case MainKey::kOther:
      break;
  }
  return KeyAction::kNone;
}

}  // namespace tarvolin
