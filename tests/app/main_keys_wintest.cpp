/*
 * Checks which action FormKeyDownAction returns for a key and a given window state, with no window
 * created. The tests start from Key, which puts the selection on a middle row, then change only
 * the fields their rule depends on. Fields left alone keep their defaults, so the flags for shift,
 * grid focus, a running copy and an open list must start false.
 */
#include <gtest/gtest.h>

#include "app/main_keys.h"

namespace tarvolin {
namespace {

MainKeyState Key(MainKey key) {
  MainKeyState s;
  s.key = key;
  // With row 0 above the files, they are rows 1 to 3 and the spare row is 4, so from row 2 both Up
  // and Down have somewhere to go.
  s.row = 2;
  s.row_count = 5;  // three files and the spare row
  return s;
}

TEST(FormKeyDown, KeysThatAlwaysAct) {
  const std::pair<MainKey, KeyAction> cases[] = {
      {MainKey::kF1, KeyAction::kHelp},
      {MainKey::kF9, KeyAction::kOptionsPage},
      {MainKey::kF10, KeyAction::kClose},
      {MainKey::kCtrlT, KeyAction::kAsciiTable},
      {MainKey::kCtrlU, KeyAction::kUpdateList},
      {MainKey::kCtrlM, KeyAction::kM3uPlaylist},
      {MainKey::kCtrlIns, KeyAction::kEnqueueList},
      {MainKey::kCtrlDel, KeyAction::kClearList},
      {MainKey::kOther, KeyAction::kNone},
  };
  for (const auto& [key, action] : cases) {
    MainKeyState s = Key(key);
    EXPECT_EQ(FormKeyDownAction(s), action);
    // The second pass changes focus and page together, to show that neither takes these keys over.
    s.grid_focused = true;
    s.page = MainPage::kOptions;
    EXPECT_EQ(FormKeyDownAction(s), action);
  }
}

TEST(FormKeyDown, EnterWritesTagsOnTheTagPagesOnly) {
  MainKeyState s = Key(MainKey::kEnter);
  const std::pair<MainPage, KeyAction> cases[] = {
      {MainPage::kFileInfo, KeyAction::kWriteFileTag},
      {MainPage::kTagWriter, KeyAction::kWriteAllTags},
      {MainPage::kBrowser, KeyAction::kNone},
      {MainPage::kOptions, KeyAction::kNone},
  };
  for (const auto& [page, action] : cases) {
    s.page = page;
    EXPECT_EQ(FormKeyDownAction(s), action) << static_cast<int>(page);
  }
}

TEST(FormKeyDown, EscapeAsksOnlyWhileACopyRuns) {
  MainKeyState s = Key(MainKey::kEscape);
  // The same state is asked twice, so the running copy alone accounts for the different answer.
  EXPECT_EQ(FormKeyDownAction(s), KeyAction::kNone);
  s.copy_running = true;
  EXPECT_EQ(FormKeyDownAction(s), KeyAction::kCancelQuestion);
}

TEST(FormKeyDown, UpAndDownMoveTheRowUnlessTheGridOrShiftHasThem) {
  struct Case {
    MainKey key;
    int row;
    bool shift, grid;
    KeyAction action;
  } cases[] = {
      {MainKey::kUp, 2, false, false, KeyAction::kRowUp},
      {MainKey::kUp, 1, false, false, KeyAction::kNone},  // the first file row
      {MainKey::kUp, 3, true, false, KeyAction::kNone},
      {MainKey::kUp, 3, false, true, KeyAction::kNone},
      {MainKey::kDown, 3, false, false, KeyAction::kRowDown},  // to the spare row 4
      {MainKey::kDown, 4, false, false, KeyAction::kNone},     // the spare row is last
      {MainKey::kDown, 2, true, false, KeyAction::kNone},
      {MainKey::kDown, 2, false, true, KeyAction::kNone},
  };
  for (const Case& c : cases) {
    MainKeyState s = Key(c.key);
    // Overrides the middle row from Key, since the limits lie at row 1 and at row_count - 1 = 4.
    s.row = c.row;
    s.shift = c.shift;
    s.grid_focused = c.grid;
    EXPECT_EQ(FormKeyDownAction(s), c.action) << c.row << c.shift << c.grid;
  }
}

TEST(FormKeyDown, UpAndDownLeaveTheRowToAnOpenList) {
  for (const MainKey key : {MainKey::kUp, MainKey::kDown}) {
    MainKeyState s = Key(key);
    s.row = 2;
    s.list_dropped_down = true;
    EXPECT_EQ(FormKeyDownAction(s), KeyAction::kNone) << static_cast<int>(key);
    s.list_dropped_down = false;
    // Closing the list must bring the action back, which proves that the open list, not the row,
    // had blocked the key.
    EXPECT_NE(FormKeyDownAction(s), KeyAction::kNone) << static_cast<int>(key);
  }
}

}  // namespace
}  // namespace tarvolin
