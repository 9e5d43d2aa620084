#include <gtest/gtest.h>

#include "app/help_texts.h"
#include "app/ui/help_form.h"
#include "platform/ui/application.h"
#include "resources/resource_ids.h"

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
  ui::Form main;
  HelpForm help;
};

TEST_F(HelpScreenTest, BuiltAsDesigned) {
  EXPECT_EQ(help.Caption(), "Help screen");
  EXPECT_EQ(help.ClientWidth(), 373);
  EXPECT_EQ(help.ClientHeight(), 401);
  EXPECT_EQ(help.Bounds().left, 248);
  EXPECT_EQ(help.Bounds().top, 100);
  EXPECT_EQ(help.page_control_.PageCaption(0), "   About Tarvolin   ");
  EXPECT_EQ(help.page_control_.PageCaption(1), " Keyboard shortcuts ");
  EXPECT_EQ(help.page_control_.ActivePage(), 0);
  EXPECT_EQ(help.shortcut_label_.Caption(), ShortcutText());
  EXPECT_EQ(help.about_text_label_.Caption(), AboutText());
  EXPECT_EQ(help.shortcut_label_.Left(),
            help.shortcut_panel_.Width() / 2 - help.shortcut_label_.Width() / 2 + 10);
  // Every line of the shortcuts shows: the label ends within its panel.
  EXPECT_LE(help.shortcut_label_.Top() + help.shortcut_label_.Height(),
            help.shortcut_panel_.Height());
  EXPECT_EQ(help.about_picture_.GetBitmap().Width(), 400);  // the splash picture, copied
  EXPECT_EQ(help.back_button_.Text(), "Back to main (Esc)");
}

TEST_F(HelpScreenTest, ShowingHidesTheMainWindowAndEscBringsItBack) {
  help.ShowHelp();
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(help.Visible());
  help.page_control_.SetActivePage(1);
  ui::Application::DeliverKey(help.back_button_.Handle(), VK_ESCAPE, {});
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(help.Visible());
  help.ShowHelp();  // on the page last in front
  EXPECT_EQ(help.page_control_.ActivePage(), 1);
  help.Close();  // by its border: the main window comes back, the screen stays
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(help.Visible());
  EXPECT_NE(help.Handle(), nullptr);
}

}  // namespace
}  // namespace tarvolin
