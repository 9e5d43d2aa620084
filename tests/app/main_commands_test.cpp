#include "app/main_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace tarvolin {
namespace {

using namespace keys;

// Row 2 lies between the first file row, 1, and the spare row, 4, so both Up and Down have
// somewhere to go until a test moves it. The fields not set here keep their defaults, which the
// tests take as no grid focus and no copy running.
MainKeyState Key(MainKey key) {
  MainKeyState s;
  s.key = key;
  s.row = 2;
  s.row_count = 5;  // three files and the spare row
  return s;
}

constexpr std::optional<MainCommand> kNone = std::nullopt;

TEST(FormKeyDown, KeysThatAlwaysAct) {
  const std::pair<MainKey, std::optional<MainCommand>> cases[] = {
      {Plain(kF1), MainCommand::kAbout},
      {Plain(kF9), MainCommand::kOptionsPage},
      {Plain(kF10), MainCommand::kExit},
      {CtrlKey('T'), MainCommand::kAsciiTable},
      {CtrlKey('U'), MainCommand::kUpdateList},
      {CtrlKey('M'), MainCommand::kM3uPlaylist},
      {CtrlKey(kInsert), MainCommand::kEnqueueInWinamp},
      {CtrlKey(kDelete), MainCommand::kClearList},
      {CtrlKey('Q'), kNone},
  };
  // Each key is asked twice, the second time with the grid focused and the Options page in front,
  // to show that neither changes the answer. Ctrl+Q is the counterexample: no command either time,
  // and FormTakesKey must refuse it.
  for (const auto& [key, command] : cases) {
    MainKeyState s = Key(key);
    EXPECT_EQ(FormKeyDownCommand(s), command) << key.code;
    s.grid_focused = true;
    s.page = MainPage::kOptions;
    EXPECT_EQ(FormKeyDownCommand(s), command) << key.code;
    EXPECT_EQ(FormTakesKey(key), command.has_value()) << key.code;
  }
}

TEST(FormKeyDown, EnterWritesTagsOnTheTagPagesOnly) {
  MainKeyState s = Key(Plain(kReturn));
  const std::pair<MainPage, std::optional<MainCommand>> cases[] = {
      {MainPage::kFileInfo, MainCommand::kWriteFileTag},
      {MainPage::kTagWriter, MainCommand::kWriteAllTags},
      {MainPage::kBrowser, kNone},
      {MainPage::kOptions, kNone},
  };
  for (const auto& [page, command] : cases) {
    s.page = page;
    EXPECT_EQ(FormKeyDownCommand(s), command) << static_cast<int>(page);
  }
}

TEST(FormKeyDown, EscapeAsksOnlyWhileACopyRuns) {
  MainKeyState s = Key(Plain(kEscape));
  EXPECT_EQ(FormKeyDownCommand(s), kNone);
  s.copy_running = true;
  EXPECT_EQ(FormKeyDownCommand(s), MainCommand::kCancelQuestion);
}

// Ctrl+A selects the list's rows only where the list has the focus; in a
// box it stays the box's own.
TEST(FormKeyDown, CtrlASelectsAllRowsFromTheTrackListOnly) {
  MainKeyState s = Key(CtrlKey('A'));
  EXPECT_EQ(FormKeyDownCommand(s), kNone);
  s.grid_focused = true;
  EXPECT_EQ(FormKeyDownCommand(s), MainCommand::kSelectAllRows);
  EXPECT_TRUE(FormTakesKey(CtrlKey('A')));
}

TEST(FormKeyDown, UpAndDownMoveTheRowUnlessTheGridOrShiftHasThem) {
  struct Case {
    uint16_t key;
    int row;
    bool shift, grid;
    std::optional<MainCommand> command;
  } cases[] = {
      {kUp, 2, false, false, MainCommand::kRowUp},
      {kUp, 1, false, false, kNone},  // the first file row
      {kUp, 3, true, false, kNone},
      {kUp, 3, false, true, kNone},
      {kDown, 3, false, false, MainCommand::kRowDown},  // to the spare row 4
      {kDown, 4, false, false, kNone},                  // the spare row is last
      {kDown, 2, true, false, kNone},
      {kDown, 2, false, true, kNone},
  };
  // The limits follow from row_count 5: Down from 3 reaches 4, the last row, while Down from 4
  // would give 5, past the end. Up from 1 would land on row 0, which holds no file.
  for (const Case& c : cases) {
    MainKeyState s = Key({c.key, c.shift});
    s.row = c.row;
    s.grid_focused = c.grid;
    EXPECT_EQ(FormKeyDownCommand(s), c.command) << c.row << c.shift << c.grid;
  }
}

TEST(FormKeyDown, UpAndDownLeaveTheRowToAnOpenList) {
  for (const uint16_t key : {kUp, kDown}) {
    MainKeyState s = Key(Plain(key));
    s.row = 2;
    // Row 2 can move both ways, so only the open list can explain the empty answer; closing it in
    // the same state brings a command back.
    s.list_dropped_down = true;
    EXPECT_EQ(FormKeyDownCommand(s), kNone) << key;
    s.list_dropped_down = false;
    EXPECT_NE(FormKeyDownCommand(s), kNone) << key;
  }
}

// Keys with a modifier that a row does not name are other keys.
TEST(FormKeyDown, OnlyTheExactKeyActs) {
  const MainKey cases[] = {
      ShiftKey(kF10),
      {kF10, false, false, true},
      CtrlKey(kF10),
      ShiftKey(kF1),
      ShiftKey(kF9),
      ShiftKey(kReturn),
      CtrlKey(kReturn),
      {'M', false, true, true},
      {'M', true, true},
      ShiftKey(kDelete),
      {kInsert, true, true},
      CtrlKey(kDown),
      {kUp, false, false, true},
  };
  for (const MainKey& key : cases) {
    MainKeyState s = Key(key);
    // On this page plain Enter writes the file's tag, so an empty answer for Shift+Enter and
    // Ctrl+Enter comes from the modifier and not from the page.
    s.page = MainPage::kFileInfo;
    s.copy_running = true;
    EXPECT_EQ(FormKeyDownCommand(s), kNone) << key.code << key.shift << key.ctrl << key.alt;
    EXPECT_FALSE(FormTakesKey(key)) << key.code << key.shift << key.ctrl << key.alt;
  }
}

// The table stays unambiguous as rows are added: every command has one row;
// a key names one command wherever it may be taken at once (the menu bar,
// the track list's menu and the key handler all see the key while the list
// has the focus); the pop-up menu's places are distinct.
TEST(MainCommandTable, EveryCommandOnceEveryKeyOnceEveryPlaceOnce) {
  // Inserting into a set reports a duplicate at the row that repeats it. The captions are kept as
  // std::string so that equal text counts as a duplicate, whatever its address.
  std::set<MainCommand> ids;
  std::set<std::pair<uint16_t, int>> keys_seen;
  std::set<int> orders;
  std::set<std::string> bar_captions, popup_captions;
  for (const MainCommandRow& row : MainCommandTable()) {
    EXPECT_TRUE(ids.insert(row.id).second) << static_cast<int>(row.id);
    // Code 0 marks a row without a key; several rows may have none, so they stay out of the
    // duplicate check.
    if (row.key.code != 0) {
      // Packs the modifiers into separate bits, shift 1, ctrl 2 and alt 4, so that Ctrl+Alt gives
      // 6 and no two combinations share a number.
      const int modifiers = row.key.shift | row.key.ctrl << 1 | row.key.alt << 2;
      // Enter is the one key with two rows, on two different pages.
      if (row.use != KeyUse::kFormOnFileInfo && row.use != KeyUse::kFormOnTagWriter) {
        EXPECT_TRUE(keys_seen.insert({row.key.code, modifiers}).second) << static_cast<int>(row.id);
      }
    }
    if (row.popup.caption) {
      EXPECT_GT(row.popup.order, 0) << row.popup.caption;
      EXPECT_TRUE(orders.insert(row.popup.order).second) << row.popup.caption;
      EXPECT_TRUE(popup_captions.insert(row.popup.caption).second) << row.popup.caption;
    }
    if (row.bar.caption) {
      EXPECT_TRUE(bar_captions.insert(row.bar.caption).second) << row.bar.caption;
    }
    const bool in_a_menu = row.bar.caption || row.popup.caption;
    if (row.use == KeyUse::kMenus && row.key.code != 0) {
      EXPECT_TRUE(in_a_menu) << "a menu key without a menu item: " << static_cast<int>(row.id);
    }
    if (row.use == KeyUse::kMenusThenForm) {
      EXPECT_TRUE(row.bar.caption) << "the bar takes it first: " << static_cast<int>(row.id);
    }
  }
  // The inserts above rule out repeated commands but not absent ones; a command without a row
  // would leave the set smaller than the count.
  EXPECT_EQ(ids.size(), static_cast<size_t>(kMainCommandCount));
}

}  // namespace
}  // namespace tarvolin
