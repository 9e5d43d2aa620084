/*
 * Lets menus, a form and its controls write to one shared log, to check which of them gets a key
 * and in what order. Press focuses a control, empties the log and hands the key to
 * Application::DeliverKey; whatever the key reaches appends a line, so comparing the whole log
 * also shows that nothing else ran. Other tests send a menu command or right clicks to the same
 * form, and the MenuTest cases check a bar's lifetime and the captions of items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "tests/support/popup_menu_watch.h"

namespace tarvolin::ui {
namespace {

// A control that records the key-downs it receives.
class KeyRecorder : public Control {
 public:
  KeyRecorder(HWND parent, std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {
    CreateOwnControl({.class_name = "TarvolinKeyRecorder",
                      .style = WS_TABSTOP,
                      .parent = parent,
                      .bounds = {0, 0, 100, 100}});
  }

 protected:
  // Returns 0 without calling the base class, so a key logged here gets no default handling, such
  // as F10 activating the menu bar. The line holds the bare key: Ctrl+U is logged as "plain U",
  // since wparam carries no shift state.
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
      log_->push_back(name_ + " " + Key(static_cast<WORD>(wparam)).Text());
      return 0;
    }
    return Control::HandleMessage(message, wparam, lparam);
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Filled by position, Shift first and Ctrl second; swapped flags would still compile.
constexpr ShiftState kNone{};
constexpr ShiftState kCtrl{false, true, false};
constexpr ShiftState kShift{true, false, false};

// A main window with a menu bar, a grid-like control with its own pop-up
// menu, a panel with a pop-up menu holding a control, and a plain control.
class KeyPathTest : public ::testing::Test {
 protected:
  // Ctrl+T and Ctrl+Del stand in both the bar and grid_menu, so the log can tell which menu won.
  // Shift+Ins is in the bar only, while grid_menu has the bare Ins.
  KeyPathTest()
      : bar(Menu::Kind::Bar,
            {Submenu("&File", {Item("Open playlist...", Log("bar F3"), Key(VK_F3)), Separator(),
                               Item("E&xit", Log("bar F10"), Key(VK_F10))}),
             Submenu("List", {Item("Clear", Log("bar Ctrl+Del"), Ctrl(VK_DELETE)),
                              Item("Get WinAmp playlist", Log("bar Shift+Ins"), Shift(VK_INSERT))}),
             Submenu("Generate", {Item("ASCII table", Log("bar Ctrl+T"), Ctrl('T'))})}),
        grid_menu(Menu::Kind::Popup,
                  {Item("Clear list", Log("grid Ctrl+Del"), Ctrl(VK_DELETE)), Separator(),
                   Item("Make ASCII table", Log("grid Ctrl+T"), Ctrl('T')),
                   Item("Clear selection", Log("grid Del"), Key(VK_DELETE)),
                   Item("Add file(s) to Winamp", Log("grid Ins"), Key(VK_INSERT))}),
        panel_menu(Menu::Kind::Popup,
                   {Submenu("View", {Item("List view", Log("panel F7"), Key(VK_F7))})}) {
    form.Create({"Keys", 610, 459});
    form.SetMenu(&bar);
    form.key_preview = true;
    // The key comes by reference: setting it to 0 ends its way, so Esc is logged here but does not
    // reach the control, while other keys travel on.
    form.OnKeyDown = [this](WORD& key, ShiftState state) {
      log.push_back("form " + Shortcut{key, state}.Text());
      if (key == VK_ESCAPE) key = 0;
    };
    panel.Create({.parent = form.Handle(), .bounds = {0, 200, 300, 100}});
    grid = std::make_unique<KeyRecorder>(form.Handle(), &log, "grid");
    inner = std::make_unique<KeyRecorder>(panel.Handle(), &log, "inner");
    plain = std::make_unique<KeyRecorder>(form.Handle(), &log, "plain");
    // inner gets no menu of its own and has to use the one of its parent panel.
    AssignPopupMenu(grid->Handle(), &grid_menu);
    AssignPopupMenu(panel.Handle(), &panel_menu);
  }
  std::function<void()> Log(std::string text) {
    return [this, text] { log.push_back(text); };
  }
  // Clears the log after focusing, so only what the key causes is compared. A failed ASSERT_TRUE
  // leaves just this function: the test goes on with the log of the step before.
  void Press(Window& target, WORD key, ShiftState state = kNone) {
    target.Focus();
    ASSERT_TRUE(target.Focused());
    log.clear();
    Application::DeliverKey(target.Handle(), key, state);
  }
  using Log_ = std::vector<std::string>;

  // Members are destroyed in reverse order: the recorders first, then the panel, the menus and the
  // form. The log their callbacks write to goes last.
  std::vector<std::string> log;
  Form form;
  Menu bar, grid_menu, panel_menu;
  Panel panel;
  std::unique_ptr<KeyRecorder> grid, inner, plain;
};

TEST_F(KeyPathTest, TheFocusedControlsMenuTakesAKeyFirstAndOnlyOnce) {
  Press(*grid, 'T', kCtrl);
  EXPECT_EQ(log, Log_{"grid Ctrl+T"});
  Press(*grid, VK_DELETE, kCtrl);
  EXPECT_EQ(log, Log_{"grid Ctrl+Del"});
  Press(*grid, VK_DELETE);
  EXPECT_EQ(log, Log_{"grid Del"});
}

TEST_F(KeyPathTest, TheMenuBarTakesWhatNoPopupMenuTakes) {
  Press(*plain, 'T', kCtrl);
  EXPECT_EQ(log, Log_{"bar Ctrl+T"});
  // The bare Ins of grid_menu must not match Shift+Ins, so the shift state counts in the search
  // and the key goes on to the bar.
  Press(*grid, VK_INSERT, kShift);
  EXPECT_EQ(log, Log_{"bar Shift+Ins"});
  Press(*grid, VK_F10);
  EXPECT_EQ(log, Log_{"bar F10"});
  Press(*inner, VK_F3);
  EXPECT_EQ(log, Log_{"bar F3"});
}

TEST_F(KeyPathTest, AParentsPopupMenuServesItsChildren) {
  Press(*inner, VK_F7);
  EXPECT_EQ(log, Log_{"panel F7"});
  Press(*plain, VK_F7);
  EXPECT_EQ(log, (Log_{"form F7", "plain F7"}));
}

TEST_F(KeyPathTest, OtherKeysReachTheFormThenTheFocusedControl) {
  Press(*plain, VK_DELETE);
  EXPECT_EQ(log, (Log_{"form Del", "plain Del"}));
  Press(*grid, VK_F1);
  EXPECT_EQ(log, (Log_{"form F1", "grid F1"}));
  Press(*grid, VK_RETURN);
  EXPECT_EQ(log, (Log_{"form Enter", "grid Enter"}));
  Press(*plain, 'U', kCtrl);
  EXPECT_EQ(log, (Log_{"form Ctrl+U", "plain U"}));
}

TEST_F(KeyPathTest, TheFormCanKeepAKeyFromTheControl) {
  Press(*grid, VK_ESCAPE);
  EXPECT_EQ(log, Log_{"form Esc"});
}

TEST_F(KeyPathTest, WithoutKeyPreviewTheFormSeesNothing) {
  form.key_preview = false;
  Press(*plain, VK_F1);
  EXPECT_EQ(log, Log_{"plain F1"});
}

TEST_F(KeyPathTest, AMenuBarCommandRunsItsItem) {
  log.clear();
  UINT id = bar.IdOf("ASCII table");
  ASSERT_NE(id, 0u);
  // No key is pressed here: the logged text is just the item's label, and the zero high word marks
  // the command as coming from a menu.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_EQ(log, Log_{"bar Ctrl+T"});
}

TEST_F(KeyPathTest, ADisabledItemTakesNoKey) {
  // Grayed by a Win32 call, not through the Menu class, so the key search has to respect the
  // native state.
  EnableMenuItem(grid_menu.Handle(), grid_menu.IdOf("Clear selection"), MF_BYCOMMAND | MF_GRAYED);
  Press(*grid, VK_DELETE);
  EXPECT_EQ(log, (Log_{"form Del", "grid Del"}));
}

TEST_F(KeyPathTest, ARightClickShowsTheMenuOfTheControlOrItsParent) {
  tarvolin::testing::PopupMenuWatch menus;
  const std::pair<Window*, bool> cases[] = {
      {grid.get(), true}, {inner.get(), true}, {plain.get(), false}};
  for (const auto& [control, has_menu] : cases) {
    menus.Reset();
    SendMessageA(control->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    SendMessageA(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                 MAKELPARAM(50, 250));
    EXPECT_EQ(menus.Opened(), has_menu);
  }
  EXPECT_TRUE(log.empty()) << "closing the menu chooses nothing";
}

TEST(MenuTest, ABarGoingBeforeItsFormTakesItselfOff) {
  Form form;
  form.Create({"Bar", 300, 200});
  {
    Menu bar(Menu::Kind::Bar, {Submenu("&File", {Item("E&xit", nullptr, Key(VK_F10))})});
    form.SetMenu(&bar);
    EXPECT_EQ(GetMenu(form.Handle()), bar.Handle());
    form.SetMenu(nullptr);
    form.SetMenu(&bar);
    form.SetMenu(nullptr);
    EXPECT_EQ(GetMenu(form.Handle()), nullptr);
    // Left attached when the block ends, so destroying the bar has to clear the form's menu.
    form.SetMenu(&bar);
  }
  EXPECT_EQ(GetMenu(form.Handle()), nullptr);
}

TEST(MenuTest, ItemsShowTheirShortcutText) {
  Menu menu(Menu::Kind::Popup,
            {Item("&Physically remove file(s)", nullptr, Key(VK_F8)), Separator(),
             Item("Clear list", nullptr, Ctrl(VK_DELETE)),
             Item("Enqueue list in Winamp", nullptr, Ctrl(VK_INSERT)),
             Item("Get WinAmp playlist", nullptr, Shift(VK_INSERT)),
             Item("Add file(s) to Winamp", nullptr, Key(VK_INSERT)),
             Item("About Tarvolin...", nullptr), Submenu("View", {Item("Small icons", nullptr)})});
  const std::pair<const char*, const char*> cases[] = {
      {"&Physically remove file(s)", "&Physically remove file(s)\tF8"},
      {"Clear list", "Clear list\tCtrl+Del"},
      {"Enqueue list in Winamp", "Enqueue list in Winamp\tCtrl+Ins"},
      {"Get WinAmp playlist", "Get WinAmp playlist\tShift+Ins"},
      {"Add file(s) to Winamp", "Add file(s) to Winamp\tIns"},
      {"About Tarvolin...", "About Tarvolin..."},
      {"Small icons", "Small icons"},
  };
  for (const auto& [caption, shown] : cases) {
    UINT id = menu.IdOf(caption);
    ASSERT_NE(id, 0u) << caption;
    EXPECT_EQ(menu.ShownCaption(id), shown);
  }
  // Top-level entries only: six items, the separator and the View submenu. "Small icons" lies
  // inside View, yet IdOf finds it.
  EXPECT_EQ(GetMenuItemCount(menu.Handle()), 8);
  EXPECT_EQ(Ctrl('M').Text(), "Ctrl+M");
  EXPECT_EQ(Key(VK_F10).Text(), "F10");
}

}  // namespace
}  // namespace tarvolin::ui
