// The selection counts the rows that hold files: End and Ctrl+End go to the
// last file's row, and a selection that takes in the spare row below it
// counts (and copies) the files alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileops/ui/copy_files.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tags/file_sizes.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tracklist/ui/track_grid.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

class SelectionCountTest : public ::testing::Test, public CopyCommandContext {
 protected:
  SelectionCountTest() : grid(tracks), command(tracks, *this) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"Selection", 700, 500});
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    grid.Create({.parent = host.Handle(), .bounds = {0, 20, 640, 400}});
    grid.OnClick = [this] { ++clicks; };
  }

  // n files of 1 MiB in the source folder, listed.
  void ListFiles(int n) {
    for (int i = 1; i <= n; ++i)
      tracks.AppendTrack(source.Write(std::to_string(i) + ".mp3", std::string(1 << 20, 'x')));
  }
  // A key as the user presses it, with Ctrl and Shift held or not.
  void PressKey(UINT key, bool ctrl, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(grid.Handle(), WM_KEYDOWN, key, 1);
    SendMessageW(grid.Handle(), WM_KEYUP, key, 0xC0000001);
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  int Focused() const { return ListView_GetNextItem(grid.Handle(), -1, LVNI_FOCUSED); }
  int SelectedCount() const { return ListView_GetSelectedCount(grid.Handle()); }
  std::string StatusText() const {
    return SizeSummaryText(tracks.Cell(kFilenameColumn, tracks.Row()), tracks.SelectedPaths());
  }
  // The question F5 asks; answered Cancel, so nothing is copied.
  std::string CopyQuestion() {
    dialogs.AnswerMessage(ui::MessageResult::Cancel);
    command.OnCopyFilesClick();
    return dialogs.Messages().empty() ? "" : dialogs.Messages().back().text;
  }

  TempFolder source, target;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  TrackGrid grid;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  ScopedFileSystem files{WindowsFiles()};
  CopyCommand command;
  int clicks = 0;

  ui::ProgressBar& Progress() override { return progress; }
  HWND MainWindow() const override { return host.Handle(); }
  std::string CopyFolder() const override { return target.Path(); }
};

TEST_F(SelectionCountTest, EndAndCtrlEndGoToTheLastFilesRow) {
  ListFiles(20);
  struct Case {
    const char* name;
    bool ctrl, shift;
    int top, bottom;  // the selection after the key, from row 3
  } cases[] = {
      {"End", false, false, 20, 20},
      {"Ctrl+End", true, false, 20, 20},
      {"Shift+End", false, true, 3, 20},
      {"Ctrl+Shift+End", true, true, 3, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tracks.SetCurrentRow(3);
    clicks = 0;
    PressKey(VK_END, c.ctrl, c.shift);
    EXPECT_EQ(tracks.Row(), 20);
    EXPECT_EQ(tracks.Selection().Top, c.top);
    EXPECT_EQ(tracks.Selection().Bottom, c.bottom);
    // The control shows what the model holds, and the reaction ran once.
    EXPECT_EQ(Focused(), 19);
    EXPECT_EQ(SelectedCount(), c.bottom - c.top + 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ListView_GetTopIndex(grid.Handle()) + 1, tracks.TopRow());
    PressKey(VK_END, c.ctrl, c.shift);  // already there: no second reaction
    EXPECT_EQ(clicks, 1);
  }
  // An empty list: End stays on its one (spare) row.
  tracks.ClearTrackList();
  PressKey(VK_END, true, false);
  EXPECT_EQ(tracks.Row(), 1);
}

TEST_F(SelectionCountTest, ASelectionDownIntoTheSpareRowCountsTheFilesAlone) {
  ListFiles(20);
  // Ctrl+Home, then Shift+Ctrl+End and Shift+Down: every row, the spare one too.
  tracks.SetCurrentRow(2);
  PressKey(VK_HOME, true, false);
  PressKey(VK_END, true, true);
  EXPECT_EQ(StatusText(), "Current file size: 1024 Kb (20 Mb in 20 selected files).");
  EXPECT_EQ(CopyQuestion(), "Copy 20 file(s) to " + target.Path() + " ?");
  PressKey(VK_DOWN, false, true);
  ASSERT_EQ(tracks.Selection().Bottom, 21);  // the spare row
  EXPECT_EQ(StatusText(), " (20 Mb in 20 selected files).");
  EXPECT_EQ(CopyQuestion(), "Copy 20 file(s) to " + target.Path() + " ?");
  EXPECT_TRUE(dialogs.AllAnswered());
}

}  // namespace
}  // namespace tarvolin
