// The main window from the keyboard: on each page, Tab and Shift+Tab walk
// the page's controls, the track grid and the player row in reading order,
// round at the ends; Enter and Esc keep the meanings the command table
// gives them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/ui/browser_page.h"
#include "app/ui/help_form.h"
#include "app/ui/main_form.h"
#include "app/ui/options_page.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "resources/resource_ids.h"
#include "tags/ui/file_info_page.h"
#include "tags/ui/tag_writer_page.h"
#include "tests/support/form_controls.h"
#include "tests/support/main_window_parts.h"
#include "tests/support/tab_walk.h"

namespace tarvolin {
namespace {

const char kTestKey[] = "SOFTWARE\\Tarvolin\\MainKeyboardTest";

// The player's buttons in their row, left to right, and a mark for their
// place in a page's table.
constexpr int kPlayerButtons[] = {MainForm::kFirstTrackButton, MainForm::kPreviousTrackButton,
                                  MainForm::kPlayButton,       MainForm::kPauseButton,
                                  MainForm::kStopButton,       MainForm::kNextTrackButton,
                                  MainForm::kLastTrackButton,  MainForm::kQuitButton};
constexpr int kPlayerRow = -1;

class MainKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
    main.Show();
    SetForegroundWindow(main.Handle());
    ui::Application::ProcessMessages();
  }
  void TearDown() override { DeleteRegistryTree(kTestKey); }

  MainForm main;
};

TEST_F(MainKeyboardTest, TabWalksEachPageAndThePlayerRowInReadingOrder) {
  struct Case {
    int page;
    std::vector<int> forward;  // from the page tabs, back to them
  };
  const Case cases[] = {
      // With no file loaded the tag boxes are disabled and left out.
      {0,
       {FileInfoPage::kPathBox, FileInfoPage::kId3v1Check, FileInfoPage::kId3v1TrackBox,
        FileInfoPage::kId3v2Check, FileInfoPage::kUpdateButton, FileInfoPage::kCopyToId3v2Button,
        FileInfoPage::kCopyToId3v1Button, kPlayerRow, MainForm::kTrackGrid,
        MainForm::kPageControl}},
      // The tag boxes wait for "Allow tag changes".
      {1,
       {TagWriterPage::kPathBox, TagWriterPage::kAllowTagChangesCheck,
        TagWriterPage::kSaveChangesButton, kPlayerRow, MainForm::kTrackGrid,
        MainForm::kPageControl}},
      {2,
       {BrowserPage::kFolderTree, BrowserPage::kFileList, BrowserPage::kAddDirectoryButton,
        BrowserPage::kAddAllFilesButton, BrowserPage::kAddSelectedButton,
        BrowserPage::kOpenPlaylistButton, kPlayerRow, MainForm::kTrackGrid,
        MainForm::kPageControl}},
      // Two columns, read row by row.
      {3,
       {OptionsPage::kReadTagOnLoadCheck, OptionsPage::kReadTagOnClickCheck,
        OptionsPage::kAlphabeticalGenresCheck, OptionsPage::kMinimizeOnLoadCheck,
        OptionsPage::kWinampPathBox, OptionsPage::kFindWinampButton,
        OptionsPage::kMinimizeOnWriteCheck, OptionsPage::kKeepFileDatesCheck,
        OptionsPage::kUpdateAfterWriteCheck, OptionsPage::kPlayOnDoubleClickCheck,
        OptionsPage::kHomePageBox, OptionsPage::kTagCodePageList, OptionsPage::kAutoSaveCheck,
        OptionsPage::kSaveSettingsButton, OptionsPage::kId3v2Latin1List, kPlayerRow,
        MainForm::kTrackGrid, MainForm::kPageControl}},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.page);
    // The player row, left to right, between the page and the grid.
    const auto row = std::find(c.forward.begin(), c.forward.end(), kPlayerRow);
    c.forward.insert(c.forward.erase(row), std::begin(kPlayerButtons), std::end(kPlayerButtons));
    ClickTab(main, MainForm::kPageControl, c.page);
    ui::Application::ProcessMessages();
    const HWND tabs = ControlWindow(main.Handle(), MainForm::kPageControl);
    EXPECT_EQ(Join(TabCycle(tabs)), Join(c.forward));
    EXPECT_EQ(Join(TabCycle(tabs, true)), Join(Backward(c.forward)));
  }
}

}  // namespace
}  // namespace tarvolin
