// The rename dialog RenameDialog on real files: opening it for the current row,
// "Ok" within the file's own folder, the refusals, Enter and Esc.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "fileops/file_renamer.h"
#include "fileops/rename_dialog.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/tab_walk.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::CurrentFolder;
using testing::TempFolder;

// The message of a refused rename.
ui::MessageBoxArgs Refusal(const std::string& path, const std::string& target,
                           const std::string& reason) {
  // Holds text, caption, icon and buttons, so comparing with it checks the whole message box and
  // not just its wording.
  return {"Cannot rename file " + path + " to " + target + ": " + reason, "Error",
          ui::MessageIcon::Error, ui::MessageButtons::Ok};
}

class RenameDialogTest : public ::testing::Test {
 protected:
  // Fills rows 1 and 2 with real files whose first bytes differ, so that a test can tell by
  // content or hash which file ended up under which name.
  RenameDialogTest() {
    owner.Create({"Main", 400, 300});
    dialog.Create(tracks, owner);
    first = folder.Write("01 First.mp3", "first" + testing::SilentFrames(2));
    second = folder.Write("02 Second.mp3", "second" + testing::SilentFrames(2));
    tracks.AppendTrack(first, "Artist 1", "Title 1");
    tracks.AppendTrack(second, "Artist 2", "Title 2");
  }

  ui::Edit& NewNameBox() { return ControlIn<ui::Edit>(dialog, RenameDialog::kNewNameBox); }

  // Members are destroyed in reverse order, so the folder outlives everything that works with the
  // files in it.
  TempFolder folder;
  std::string first, second;
  ui::Form owner;  // hidden, as the dialog needs no shown owner
  TrackList tracks;
  // Declared after the owner and the track list given to it in Create, so it is destroyed before
  // both.
  RenameDialog dialog;
  ui::ScriptedDialogs dialogs;
  // Message boxes go to the script while this lives. A test that expects one queues its answer
  // before the click that brings it up.
  ui::ScopedDialogs scoped{dialogs};
};

// Follows a successful rename from the current row through the dialog to the disk and back into
// the row.
TEST_F(RenameDialogTest, OkRenamesWithinTheFileFolderUnderTheTypedNamesLastPart) {
  // Read before the rename, as the old path names no file afterwards.
  const std::string bytes = TempFolder::Read(second);
  tracks.SetCurrentRow(2);
  dialog.OnRenameFileClick();
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.Caption(), "Rename file");
  EXPECT_EQ(NewNameBox().Text(), "02 Second.mp3");
  EXPECT_EQ(dialog.RememberedRow(), 2);

  // A folder part typed by the user is dropped.
  NewNameBox().SetText("D:\\Elsewhere\\02 Renamed.mp3");
  ClickControl(dialog, RenameDialog::kOkButton);

  const std::string renamed = folder / "02 Renamed.mp3";
  EXPECT_EQ(TempFolder::Read(renamed), bytes);
  EXPECT_EQ(TempFolder::Read(second), "<missing>");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), renamed);
  // Only the file name cell may change: number, artist and title stay as they were, and so does
  // the other row.
  EXPECT_EQ(tracks.Cell(kNumColumn, 2), "2");
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), "Artist 2");
  EXPECT_EQ(tracks.Cell(kTitleColumn, 2), "Title 2");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), first);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Row 1 is the one being renamed, so the cases cover its own present name as well as the other
// file's, the latter also in different case.
TEST_F(RenameDialogTest, ARefusedNameIsReportedWithItsReasonAndTheDialogStaysOpen) {
  // Taken before the first try, so the comparison after the loop covers all the refused names
  // together.
  const uint64_t first_hash = TempFolder::Hash(first), second_hash = TempFolder::Hash(second);
  const struct {
    const char* typed;
    const char* target;  // in the file's folder
    const char* reason;
  } cases[] = {
      {"01 First.mp3", "01 First.mp3", kNameExistsReason},
      {"02 Second.mp3", "02 Second.mp3", kNameExistsReason},
      {"02 SECOND.MP3", "02 SECOND.MP3", kNameExistsReason},
      // ".." names a folder, not a file: no name, as an empty one.
      {"", "", kNoFileNameReason},
      {"C:\\Music\\", "", kNoFileNameReason},
      {"sub/..", "", kNoFileNameReason},
      // Characters no file name holds, whatever the host would take.
      {": ?", " ?", kBadCharacterReason},
      {"a<b>.mp3", "a<b>.mp3", kBadCharacterReason},
  };
  tracks.SetCurrentRow(1);
  // The dialog is opened once for all cases, so each one also shows that the refusal before it
  // left the dialog usable.
  dialog.OnRenameFileClick();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    NewNameBox().SetText(c.typed);
    // Queued first because the message is asked for and answered inside the click.
    dialogs.AnswerMessage(ui::MessageResult::Ok);
    ClickControl(dialog, RenameDialog::kOkButton);
    // Messages pile up over the loop, so the last one belongs to this case. The target shows the
    // name after cutting: ": ?" loses everything up to the colon and is reported as " ?".
    EXPECT_EQ(dialogs.Messages().back(), Refusal(first, folder / c.target, c.reason));
    EXPECT_TRUE(dialog.Visible()) << "open for another try";
    EXPECT_EQ(NewNameBox().Text(), c.typed);
    EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), first);
    EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), second);
  }
  EXPECT_EQ(TempFolder::Hash(first), first_hash);
  EXPECT_EQ(TempFolder::Hash(second), second_hash);
  EXPECT_EQ(TempFolder::Read(folder / " ?"), "<missing>");

  // The next try with a good name renames and closes.
  NewNameBox().SetText("01 Better.mp3");
  ClickControl(dialog, RenameDialog::kOkButton);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), folder / "01 Better.mp3");
  EXPECT_EQ(TempFolder::Hash(folder / "01 Better.mp3"), first_hash);
}

// The name part ends at "\\", "/" or ":": whatever folder is typed before it,
// with either slash or "..", the file stays in its own folder (the table of
// typed names is TypedFileNameTest's).
TEST_F(RenameDialogTest, AFolderTypedWithSlashesOrDotsIsDroppedAndTheFileStaysInItsFolder) {
  const std::string bytes = TempFolder::Read(first);
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"../01 Up.mp3", "01 Up.mp3"},
      {"C:/x\\y/01 Mixed.mp3", "01 Mixed.mp3"},
  };
  // The folder part of the temp folder's own path is its parent, ending in a separator, so a name
  // can be added to it directly.
  const std::string above = FolderPart(folder.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Row 1 holds the name the case before gave it, and a successful "Ok" closed the dialog, so
    // each case opens it anew.
    tracks.SetCurrentRow(1);
    dialog.OnRenameFileClick();
    NewNameBox().SetText(c.typed);
    ClickControl(dialog, RenameDialog::kOkButton);
    const std::string renamed = folder / c.name;
    EXPECT_EQ(TempFolder::Read(renamed), bytes);
    EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), renamed);
    // Whatever left the folder is put back for the next case.
    const std::string up = above + c.name;
    if (TempFolder::Read(up) != "<missing>") {
      // Records the failure without leaving the test, so the file is still moved back on the next
      // line.
      ADD_FAILURE() << "moved up a folder: " << up;
      MoveFileA(up.c_str(), renamed.c_str());
      tracks.SetCell(kFilenameColumn, 1, renamed);
    }
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

// A row kept relative names its file from the current folder, also one with
// only a drive ("C:name", the drive's current folder): the new name stays
// there, never in the drive's root.
TEST_F(RenameDialogTest, ARelativeRowIsRenamedInTheFolderItIsOpenedFrom) {
  const std::string bytes = TempFolder::Read(second);
  // The drive letter and its colon, such as "C:", which put before a bare name makes it relative
  // to that drive's current folder.
  const std::string drive = folder.Path().substr(0, 2);
  const std::string in_root = drive + "\\02 Renamed.mp3";
  {
    // Makes the temp folder the current one, so that drive plus "02 Second.mp3" finds the file.
    // The block ends this before the checks, which use full paths, and before the folder is
    // removed.
    CurrentFolder current(folder.Path());
    tracks.SetCell(kFilenameColumn, 2, drive + "02 Second.mp3");
    tracks.SetCurrentRow(2);
    dialog.OnRenameFileClick();
    EXPECT_EQ(NewNameBox().Text(), "02 Second.mp3");
    NewNameBox().SetText("02 Renamed.mp3");
    ClickControl(dialog, RenameDialog::kOkButton);
  }
  // Deleting succeeds only if the file is there, so this one call both detects a rename into the
  // root and clears it away.
  const bool went_to_root = DeleteFileA(in_root.c_str());
  EXPECT_FALSE(went_to_root);
  EXPECT_EQ(TempFolder::Read(folder / "02 Renamed.mp3"), bytes);
  // The row keeps its relative form, drive and name with no backslash between them.
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), drive + "02 Renamed.mp3");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// A row number alone does not identify the file: the dialog opened for the first file in row 1,
// and after the removal that row holds the second one.
TEST_F(RenameDialogTest, ARowThatNoLongerHoldsItsFileIsNotRenamed) {
  const uint64_t second_hash = TempFolder::Hash(second);
  tracks.SetCurrentRow(1);
  dialog.OnRenameFileClick();
  tracks.RemoveRows(1, 1);  // row 1 now holds the second file
  NewNameBox().SetText("03 Other.mp3");
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ClickControl(dialog, RenameDialog::kOkButton);

  EXPECT_EQ(dialogs.Messages().back(),
            (ui::MessageBoxArgs{"The track list has changed: the file is no longer in its row.",
                                "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  EXPECT_EQ(TempFolder::Hash(second), second_hash);
  EXPECT_NE(TempFolder::Read(first), "<missing>");
  EXPECT_EQ(TempFolder::Read(folder / "03 Other.mp3"), "<missing>");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), second);
  // Unlike a refused name, this closes the dialog, as no other name could bring the file back into
  // its row.
  EXPECT_FALSE(dialog.Visible());
}

TEST_F(RenameDialogTest, ARenameTheFileSystemRefusesIsReportedWithTheSystemsReason) {
  FaultyFileSystem faults(WindowsFiles());
  // The move itself fails with this text, which must reach the message unchanged.
  faults.Inject({FaultOp::kMove, 0, 0, "Access is denied."});
  // Declared after the faulty file system, so that one is out of use again before it is destroyed.
  ScopedFileSystem scoped_files(faults);
  tracks.SetCurrentRow(1);
  dialog.OnRenameFileClick();
  NewNameBox().SetText("01 New.mp3");
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ClickControl(dialog, RenameDialog::kOkButton);
  // Shows that the refusal came from the move and not from a check made before it.
  EXPECT_TRUE(faults.AllFired());
  EXPECT_NE(TempFolder::Read(first), "<missing>");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), first);
  // Comparing the whole list also proves that there was just one message.
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{
                                    Refusal(first, folder / "01 New.mp3", "Access is denied.")}));
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(RenameDialogTest, AFileHeldOpenByAnotherProgramIsNotRenamedAndTheMessageSaysWhy) {
  // Held open without delete sharing, which a rename needs.
  const HANDLE held = CreateFileA(first.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without the open handle the rename would go through and the test would check nothing.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  tracks.SetCurrentRow(1);
  dialog.OnRenameFileClick();
  NewNameBox().SetText("01 New.mp3");
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ClickControl(dialog, RenameDialog::kOkButton);
  // Closed before the checks, so that a failing ASSERT cannot leave the file held and keep the
  // temp folder from being removed.
  CloseHandle(held);
  EXPECT_NE(TempFolder::Read(first), "<missing>");
  EXPECT_EQ(TempFolder::Read(folder / "01 New.mp3"), "<missing>");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), first);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // The reason's wording comes from Windows and can differ by language, so only the part before it
  // is compared, and the length shows that something follows.
  const std::string prefix =
      "Cannot rename file " + first + " to " + (folder / "01 New.mp3") + ": ";
  const std::string& text = dialogs.Messages()[0].text;
  EXPECT_EQ(text.find(prefix), 0u) << text;
  EXPECT_GT(text.size(), prefix.size()) << "the system's reason follows";
  EXPECT_TRUE(dialog.Visible());
}

// With two files in the list, row 3 is the empty one after them and has no file to rename.
TEST_F(RenameDialogTest, TheSpareRowOpensNothingAndEnterAndEscAnswerTheDialog) {
  tracks.SetCurrentRow(3);  // the spare row
  dialog.OnRenameFileClick();
  EXPECT_FALSE(dialog.Visible());

  // Esc: "Cancel", nothing renamed.
  tracks.SetCurrentRow(1);
  dialog.OnRenameFileClick();
  NewNameBox().SetText("01 Escaped.mp3");
  // Sent to the name box, which has the focus while typing, so the dialog has to take the key from
  // there.
  ui::Application::DeliverKey(NewNameBox().Handle(), VK_ESCAPE, {});
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), first);

  // Enter: "Ok". Opening again replaces the name in the box.
  dialog.OnRenameFileClick();
  // The file's present name is back, not the "01 Escaped.mp3" left in the box when the dialog was
  // cancelled.
  EXPECT_EQ(NewNameBox().Text(), "01 First.mp3");
  NewNameBox().SetText("01 Entered.mp3");
  ui::Application::DeliverKey(NewNameBox().Handle(), VK_RETURN, {});
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), folder / "01 Entered.mp3");
  EXPECT_NE(TempFolder::Read(folder / "01 Entered.mp3"), "<missing>");
}

// Tab and Shift+Tab: the name box, "Ok", "Cancel", round.
TEST_F(RenameDialogTest, TabWalksTheNameBoxAndTheButtons) {
  tracks.SetCurrentRow(1);
  dialog.OnRenameFileClick();
  // Both walks count their steps from the focused control, so the start has to be certain.
  ASSERT_EQ(FocusedControlId(), RenameDialog::kNewNameBox);
  const std::vector<int> forward{RenameDialog::kOkButton, RenameDialog::kCancelButton,
                                 RenameDialog::kNewNameBox};
  // Three steps lead round to the name box again, which is where the backward walk then starts.
  EXPECT_EQ(TabWalk(3), forward);
  EXPECT_EQ(TabWalk(3, true),
            (std::vector<int>{RenameDialog::kCancelButton, RenameDialog::kOkButton,
                              RenameDialog::kNewNameBox}));
  dialog.Close();
}

}  // namespace
}  // namespace tarvolin
