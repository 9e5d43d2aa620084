// The file commands in the main window as the program wires them: F5 copies
// into the folder chosen on the Browser page, F8 removes files from disk,
// and closing the window stops a copy after the file in hand.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

class FileCommandsInMainWindowTest : public ::testing::Test {
 protected:
  static constexpr char kKey[] = "SOFTWARE\\Tarvolin\\FileCommandsTest";

  FileCommandsInMainWindowTest() {
    DeleteRegistryTree(kKey);
    main.Create(kKey);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
      paths.push_back(source.Write(name, name + testing::SilentFrames(40)));
      main.Tracks().AppendTrack(paths.back());
    }
  }
  ~FileCommandsInMainWindowTest() override { DeleteRegistryTree(kKey); }

  // The Browser page's folder tree, whose folder the copies go to.
  ui::ShellTree& FolderTree() { return ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree); }

  TempFolder source, target;
  std::vector<std::string> paths;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  MainForm main;
};

TEST_F(FileCommandsInMainWindowTest, F5CopiesTheSelectionIntoTheBrowserFolder) {
  ASSERT_TRUE(FolderTree().SelectPath(target.Path()));
  main.Tracks().SetCurrentRow(2);
  main.Tracks().SetSelection(2, 3);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ui::Application::DeliverKey(ControlWindow(main.Handle(), MainForm::kTrackGrid), VK_F5, {});
  main.WaitForCopyJob();

  EXPECT_EQ(dialogs.Messages().at(0).text, "Copy 2 file(s) to " + target.Path() + " ?");
  EXPECT_EQ(TempFolder::Read(target / "a.mp3"), "<missing>");
  EXPECT_EQ(TempFolder::Read(target / "b.mp3"), TempFolder::Read(paths[1]));
  EXPECT_EQ(TempFolder::Read(target / "c.mp3"), TempFolder::Read(paths[2]));
  EXPECT_EQ(ControlIn<ui::ProgressBar>(main, MainForm::kProgressBar).Position(), 2);
}

TEST_F(FileCommandsInMainWindowTest, F8InTheGridRemovesTheSelectedFilesAndTheirRows) {
  const uint64_t kept = TempFolder::Hash(paths[2]);
  main.Tracks().SetSelection(1, 2);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ui::Application::DeliverKey(ControlWindow(main.Handle(), MainForm::kTrackGrid), VK_F8, {});

  EXPECT_EQ(dialogs.Messages().at(0).caption, "Warning");
  EXPECT_EQ(TempFolder::Read(paths[0]), "<missing>");
  EXPECT_EQ(TempFolder::Read(paths[1]), "<missing>");
  EXPECT_EQ(TempFolder::Hash(paths[2]), kept);
  EXPECT_EQ(main.Tracks().FileCount(), 1);
  EXPECT_EQ(ControlIn<ui::StatusBar>(main, MainForm::kStatusBar).PanelText(0), "1 files in list.");
}

TEST_F(FileCommandsInMainWindowTest, ClosingDuringACopyStopsItAndAsksNothingMore) {
  ASSERT_TRUE(FolderTree().SelectPath(target.Path()));
  // The first copy cannot be made (its target exists), so a job that ran
  // to its end would say "Can not copy file(s)!".
  target.Write("a.mp3", "kept");
  main.Tracks().SetSelection(1, 3);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  main.RunCommand(MainCommand::kCopyFiles);
  main.Close();  // at once: the job has not got past its first files

  EXPECT_EQ(main.Handle(), nullptr);
  EXPECT_FALSE(main.CopyJobHeld()) << "waited for and released";
  EXPECT_EQ(TempFolder::Read(target / "a.mp3"), "kept");
  // Its steps wait for the window's thread, which first asks the job to stop.
  EXPECT_EQ(TempFolder::Read(target / "b.mp3"), "<missing>");
  EXPECT_EQ(dialogs.Messages().size(), 1u) << dialogs.Messages().back();
}

}  // namespace
}  // namespace tarvolin
