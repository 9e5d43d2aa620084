#include <gtest/gtest.h>

#include "app/help_form.h"
#include "app/main_form.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "resources/resource_ids.h"

namespace tarvolin {
namespace {

// A settings key of the tests' own, made anew for each test.
const char kTestKey[] = "SOFTWARE\\Tarvolin\\MainFormTest";

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
    help.Create(ui::LoadJpegResource(nullptr, IDR_SPLASH), main);
    main.SetHelpScreen(&help);
  }
  void TearDown() override { DeleteRegistryTree(kTestKey); }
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

TEST_F(MainFormTest, FirstStartShowsTheDefaultsAndWritesAllNineValues) {
  const OptionsPage& o = main.Options;
  EXPECT_TRUE(o.ReadOnLoad.Checked());
  EXPECT_TRUE(o.AReadTag.Checked());
  EXPECT_FALSE(o.AlphaBet.Checked());
  EXPECT_FALSE(o.MinOnLoad.Checked());
  EXPECT_FALSE(o.MinOnWrite.Checked());
  EXPECT_TRUE(o.UpdateAfterWrite.Checked());
  EXPECT_TRUE(o.cbDblClick.Checked());
  EXPECT_TRUE(o.Autosave.Checked());
  EXPECT_EQ(o.Edit12.Text(), "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(o.WinAmpPath(), "c:\\program files\\winamp\\winamp.exe");
  RegistryKey key = RegistryKey::OpenOrCreate(kTestKey);
  for (const Setting& setting : kSettings)
    EXPECT_TRUE(key.ReadString(setting.value_name).has_value()) << setting.value_name;
  EXPECT_EQ(key.ReadString("ReadTagOnClick"), "1");
  EXPECT_EQ(key.ReadString("Alpha"), "0");
}

TEST_F(MainFormTest, SaveConfigurationAndAutosaveAtClosing) {
  main.Options.AReadTag.SetChecked(false);
  main.Options.Edit12.SetText("D:\\Players\\Amp.EXE");
  EXPECT_EQ(main.Options.WinAmpPath(), "d:\\players\\amp.exe");  // lower case at once
  main.Options.SpeedButton9.Click();
  RegistryKey key = RegistryKey::OpenOrCreate(kTestKey);
  EXPECT_EQ(key.ReadString("ReadTagOnClick"), "0");
  EXPECT_EQ(key.ReadString("ReadTagOnFileLoad"), "1");
  EXPECT_EQ(key.ReadString("WinAmpPath"), "d:\\players\\amp.exe");

  // Changed but not saved: Autosave stores it when the window closes.
  main.Options.UpdateAfterWrite.SetChecked(false);
  main.Close();
  EXPECT_EQ(key.ReadString("UpdateListAfterTagWrite"), "0");

  TForm1 next;  // the next start shows what was saved
  next.Create(kTestKey);
  EXPECT_FALSE(next.Options.AReadTag.Checked());
  EXPECT_FALSE(next.Options.UpdateAfterWrite.Checked());
  EXPECT_EQ(next.Options.Edit12.Text(), "d:\\players\\amp.exe");
}

}  // namespace
}  // namespace tarvolin
