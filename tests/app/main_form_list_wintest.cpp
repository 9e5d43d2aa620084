// The main window's track list as the pages and keys see it: the pages
// follow the current row's file when the list changes under them (a rename
// of the file, or a removal of its row, shows the new path at once), and
// Ctrl+A in the list selects its files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/main_commands.h"
#include "app/ui/main_form.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/status_bar.h"
#include "platform/win32_registry.h"
#include "tags/ui/file_info_page.h"
#include "tags/ui/tag_writer_page.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

constexpr char kKey[] = "SOFTWARE\\Tarvolin\\MainFormListTest";

// Each test starts with two tagged files in rows 1 and 2, so paths[i] belongs to row i + 1 and the
// spare row is row 3.
class MainFormListTest : public ::testing::Test {
 protected:
  MainFormListTest() {
    // Settings left by an interrupted run would otherwise be there when Create is given this key.
    DeleteRegistryTree(kKey);
    main.Create(kKey);
    rename.Create(main.Tracks(), main);
    main.SetRenameDialog(&rename);
    for (const char* name : {"01 First.mp3", "02 Second.mp3"}) {
      // The file name also serves as the tag's title, which lets a test tell the tag's text from
      // the path.
      paths.push_back(dir.Write(name, testing::SilentFrames(2) +
                                          testing::MakeTrailer({.title = name, .artist = "Band"})));
      main.Tracks().AppendTrack(paths.back());
    }
  }
  ~MainFormListTest() override { DeleteRegistryTree(kKey); }

  std::string PathShown(int path_box) { return ControlIn<ui::Edit>(main, path_box).Text(); }
  void ShowPage(MainPage page) {
    ClickTab(main, MainForm::kPageControl, static_cast<int>(page));
    // Row 1 is made current after the tab click, so the page in front has the first file to show.
    main.Tracks().SetCurrentRow(1);
  }

  TempFolder dir;
  std::vector<std::string> paths;
  // Members are destroyed in reverse order: the rename dialog goes before the main window whose
  // track list it was given, and the scope before the dialogs it refers to.
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  MainForm main;
  RenameDialog rename;
};

TEST_F(MainFormListTest, FileInfoShowsTheNewNameAfterARename) {
  ShowPage(MainPage::kFileInfo);
  ASSERT_EQ(PathShown(FileInfoPage::kPathBox), paths[0]);
  main.RunCommand(MainCommand::kRenameFile);
  ControlIn<ui::Edit>(rename, RenameDialog::kNewNameBox).SetText("01 Renamed.mp3");
  ClickControl(rename, RenameDialog::kOkButton);
  const std::string renamed = dir / "01 Renamed.mp3";
  ASSERT_EQ(main.Tracks().Cell(kFilenameColumn, 1), renamed);
  EXPECT_EQ(PathShown(FileInfoPage::kPathBox), renamed);
  // Renaming leaves the tag alone, so the title still reads as the old name while the path is new.
  EXPECT_EQ(ControlIn<ui::Edit>(main, FileInfoPage::kId3v1TitleBox).Text(), "01 First.mp3");
}

TEST_F(MainFormListTest, TheTagWriterShowsTheNextFileAfterItsRowIsRemoved) {
  ShowPage(MainPage::kTagWriter);
  ASSERT_EQ(PathShown(TagWriterPage::kPathBox), paths[0]);
  main.RunCommand(MainCommand::kClearSelection);
  // The second file has moved up from row 2, so row 1 now stands for another file.
  ASSERT_EQ(main.Tracks().Cell(kFilenameColumn, 1), paths[1]);
  EXPECT_EQ(PathShown(TagWriterPage::kPathBox), paths[1]);
}

TEST_F(MainFormListTest, CtrlAInTheListSelectsEveryFileButNotTheSpareRow) {
  HWND grid = ControlWindow(main.Handle(), MainForm::kTrackGrid);
  // Without the focus in the grid, Ctrl+A maps to no command.
  SetFocus(grid);
  main.Tracks().SetCurrentRow(2);
  ui::Application::DeliverKey(grid, 'A', {.ctrl = true});
  EXPECT_EQ(main.Tracks().Selection().Top, 1);
  EXPECT_EQ(main.Tracks().Selection().Bottom, 2);
  EXPECT_EQ(main.Tracks().SelectedPaths(), paths);
  // Counting the spare row would make this 3 files.
  EXPECT_EQ(ControlIn<ui::StatusBar>(main, MainForm::kStatusBar).PanelText(1),
            "Current file size: 0 Kb (0 Mb in 2 selected files).");
}

}  // namespace
}  // namespace tarvolin
