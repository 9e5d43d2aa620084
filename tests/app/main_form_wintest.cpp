#include <gtest/gtest.h>

#include "app/help_form.h"
#include "app/main_form.h"
#include "platform/ui/application.h"
#include "resources/resource_ids.h"

namespace tarvolin {
namespace {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main.Create();
    help.Create(ui::LoadJpegResource(nullptr, IDR_SPLASH), main);
    main.SetHelpScreen(&help);
  }
  TForm1 main;
  TForm8 help;
};

TEST_F(MainFormTest, StateAtStart) {
  EXPECT_EQ(main.Caption(), "Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(ui::Application::Title(), "Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(main.ClientWidth(), 610);
  EXPECT_EQ(main.ClientHeight(), 459);
  EXPECT_EQ(main.PageControl1.PageCount(), 4);
  EXPECT_EQ(main.PageControl1.PageCaption(0), "File Info");
  EXPECT_EQ(main.PageControl1.PageCaption(3), "Options");
  EXPECT_EQ(main.PageControl1.ActivePage(), 2);  // "Browser"
  EXPECT_EQ(main.StatusBar1.PanelText(0), "0 files in list.");
  EXPECT_EQ(main.StatusBar1.PanelWidth(0), 90);
  EXPECT_EQ(main.StatusBar1.PanelWidth(1), 320);
  EXPECT_EQ(main.Tracks().Cell(1, 0), "Filename");
  EXPECT_EQ(main.Tracks().RowCount(), 2);
  // At most 200 pixels smaller than at creation, each way.
  EXPECT_EQ(main.MinimumSize().cx, main.Width() - 200);
  EXPECT_EQ(main.MinimumSize().cy, main.Height() - 200);
}

TEST_F(MainFormTest, KeysOfTheMainWindow) {
  for (const char* path : {"C:\\a.mp3", "C:\\b.mp3"}) main.Tracks().AppendTrack(path);
  // Up and Down move the current row while the grid has not the focus.
  main.PageControl1.Focus();
  ui::Application::DeliverKey(main.PageControl1.Handle(), VK_DOWN, {});
  EXPECT_EQ(main.Tracks().Row(), 2);
  ui::Application::DeliverKey(main.PageControl1.Handle(), VK_DOWN, {});
  EXPECT_EQ(main.Tracks().Row(), 3);  // the spare row
  ui::Application::DeliverKey(main.PageControl1.Handle(), VK_DOWN, {});
  EXPECT_EQ(main.Tracks().Row(), 3);
  ui::Application::DeliverKey(main.PageControl1.Handle(), VK_UP, {true, false, false});
  EXPECT_EQ(main.Tracks().Row(), 3);  // not with Shift

  ui::Application::DeliverKey(main.PageControl1.Handle(), VK_F9, {});
  EXPECT_EQ(main.PageControl1.ActivePage(), 3);  // "Options"

  main.Show();
  ui::Application::DeliverKey(main.PageControl1.Handle(), VK_F1, {});
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(help.Visible());
  ui::Application::DeliverKey(help.SpeedButton13.Handle(), VK_ESCAPE, {});
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(help.Visible());
}

}  // namespace
}  // namespace tarvolin
