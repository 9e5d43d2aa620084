#include <gtest/gtest.h>

#include "app/help_texts.h"
#include "app/ui/help_form.h"
#include "platform/ui/application.h"
#include "resources/resource_ids.h"
#include "tests/support/form_controls.h"
#include "tests/support/tab_walk.h"

namespace tarvolin {
namespace {

class HelpScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::FormOptions options;
    options.caption = "main";
    main.Create(options);
    main.Show();
    help.Create(ui::LoadJpegResource(nullptr, IDR_SPLASH), main);
  }
  // The help screen's controls, found by their IDs.
  template <class T>
  T& Control(int id) const {
    return ControlIn<T>(help, id);
  }
  ui::PageControl& Pages() const { return Control<ui::PageControl>(HelpForm::kPageControl); }

  ui::Form main;
  HelpForm help;
};

TEST_F(HelpScreenTest, BuiltAsDesigned) {
  EXPECT_EQ(help.Caption(), "Help screen");
  EXPECT_EQ(help.ClientWidth(), 373);
  EXPECT_EQ(help.ClientHeight(), 401);
  EXPECT_EQ(help.Bounds().left, 248);
  EXPECT_EQ(help.Bounds().top, 100);
  EXPECT_EQ(Pages().PageCaption(0), "   About Tarvolin   ");
  EXPECT_EQ(Pages().PageCaption(1), " Keyboard shortcuts ");
  EXPECT_EQ(Pages().ActivePage(), 0);
  const ui::Label& shortcuts = Control<ui::Label>(HelpForm::kShortcutLabel);
  const ui::Panel& shortcut_panel = Control<ui::Panel>(HelpForm::kShortcutPanel);
  EXPECT_EQ(shortcuts.Caption(), ShortcutText());
  EXPECT_EQ(Control<ui::Label>(HelpForm::kAboutTextLabel).Caption(), AboutText());
  EXPECT_EQ(shortcuts.Left(), shortcut_panel.Width() / 2 - shortcuts.Width() / 2 + 10);
  // Every line of the shortcuts shows: the label ends within its panel.
  EXPECT_LE(shortcuts.Top() + shortcuts.Height(), shortcut_panel.Height());
  // The splash picture, copied.
  EXPECT_EQ(Control<ui::Picture>(HelpForm::kAboutPicture).GetBitmap().Width(), 400);
  EXPECT_EQ(Control<ui::SpeedButton>(HelpForm::kBackButton).Text(), "Back to main (Esc)");
}

TEST_F(HelpScreenTest, ShowingHidesTheMainWindowAndEscBringsItBack) {
  help.ShowHelp();
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(help.Visible());
  ClickTab(help, HelpForm::kPageControl, 1);
  ASSERT_EQ(Pages().ActivePage(), 1);
  ui::Application::DeliverKey(ControlWindow(help.Handle(), HelpForm::kBackButton), VK_ESCAPE, {});
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(help.Visible());
  help.ShowHelp();  // on the page last in front
  EXPECT_EQ(Pages().ActivePage(), 1);
  help.Close();  // by its border: the main window comes back, the screen stays
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(help.Visible());
  EXPECT_NE(help.Handle(), nullptr);
}

// Tab and Shift+Tab: the page tabs and "Back"; Esc goes back (above).
TEST_F(HelpScreenTest, TabWalksThePageTabsAndTheBackButton) {
  help.ShowHelp();
  SetForegroundWindow(help.Handle());
  ::SetFocus(ControlWindow(help.Handle(), HelpForm::kBackButton));
  EXPECT_EQ(TabWalk(2), (std::vector<int>{HelpForm::kPageControl, HelpForm::kBackButton}));
  EXPECT_EQ(TabWalk(2, true), (std::vector<int>{HelpForm::kPageControl, HelpForm::kBackButton}));
  help.Close();
}

}  // namespace
}  // namespace tarvolin
