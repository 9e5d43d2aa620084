// Deleting files from disk on real files: the selected rows' files with the
// warning, the stop at the first failure (by fault injection), and the
// Browser page's "Delete file(s)...".
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "fileops/ui/file_removal.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/application.h"
#include "platform/win32_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

// Tests compare the whole list of boxes with this value, so a changed word, icon or button fails
// them, and so does an extra box.
const ui::MessageBoxArgs kWarning{
    "Using this command will remove\rall selected files PERMANENTLY from disk.\r"
    "Are you sure want to do this?",
    "Warning", ui::MessageIcon::Warning, ui::MessageButtons::OkCancel};

// Member order matters here: the hook on the track list writes to status, which is declared
// earlier and so outlives it, and the dialog scope ends before the scripted dialogs it refers to.
class FileRemovalTest : public ::testing::Test {
 protected:
  FileRemovalTest() {
    tracks.Hooks().show_status = [this](const std::string& text) { status = text; };
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
      // Each file starts with its own name, so the three have different bytes and a hash
      // identifies one of them.
      paths.push_back(folder.Write(name, name + testing::SilentFrames(2)));
      tracks.AppendTrack(paths.back(), "Artist", name);
    }
    // A known starting text: a later "1 files in list." can then only come from the removal under
    // test.
    status = "3 files in list.";
  }
  // Read gives the text "<missing>" for a file that is not there, so existence is judged by
  // reading the content.
  bool Exists(const std::string& path) const { return TempFolder::Read(path) != "<missing>"; }

  TempFolder folder;
  std::vector<std::string> paths;
  std::string status;
  TrackList tracks;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
};

TEST_F(FileRemovalTest, AFailingFileKeepsItsRowIsNamedWithItsReasonAndTheOthersGo) {
  FaultyFileSystem faults(WindowsFiles());
  // The 1 lets one deletion pass before the fault fires. Rows are deleted from the top, so a goes,
  // b is refused and c comes after the failure.
  faults.Inject({FaultOp::kDelete, 1, 0, "Access is denied."});
  ScopedFileSystem scoped_files(faults);
  const uint64_t second = TempFolder::Hash(paths[1]);
  tracks.SetSelection(1, 3);
  // Two answers are needed: one for the warning, one for the error box that follows the run.
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  OnPhysicallyRemoveFilesClick(tracks);

  EXPECT_EQ(
      dialogs.Messages(),
      (std::vector<ui::MessageBoxArgs>{
          kWarning,
          {"Cannot delete 1 file(s):\r" + paths[1] + ": Access is denied.\r2 file(s) deleted.",
           "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok}}));
  EXPECT_FALSE(Exists(paths[0]));
  EXPECT_EQ(TempFolder::Hash(paths[1]), second);
  EXPECT_FALSE(Exists(paths[2])) << "the files after a failure are tried too";
  // Only the row of the file still on disk stays, renumbered and recounted.
  EXPECT_EQ(tracks.RowCount(), 3);
  // b was row 2; once a's row has left, it must be numbered 1.
  EXPECT_EQ(tracks.Cell(kNumColumn, 1), "1");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), paths[1]);
  EXPECT_EQ(tracks.Cell(kTitleColumn, 1), "b.mp3");
  EXPECT_EQ(status, "1 files in list.");
  EXPECT_FALSE(ui::Application::Waiting()) << "the hourglass has gone";
}

TEST_F(FileRemovalTest, AFileHeldOpenByAnotherProgramStaysListedAndIsNamed) {
  // Held open without delete sharing, as a player holds the file it plays.
  const HANDLE held = CreateFileA(paths[0].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without a held handle the deletion would succeed and the checks below would mean nothing, so
  // the test stops here.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  tracks.SetSelection(1, 2);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  OnPhysicallyRemoveFilesClick(tracks);
  // Released before the checks, because a failing ASSERT returns at once and would leave the
  // handle open.
  CloseHandle(held);

  EXPECT_TRUE(Exists(paths[0]));
  EXPECT_FALSE(Exists(paths[1]));
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  const std::string& text = dialogs.Messages()[1].text;
  EXPECT_EQ(text.find("Cannot delete 1 file(s):\r" + paths[0] + ": "), 0u) << text;
  // The wording of the system's reason varies with the language of Windows, so the test only asks
  // that the message be longer than the same text with an empty reason.
  EXPECT_GT(text.size(),
            ("Cannot delete 1 file(s):\r" + paths[0] + ": \r1 file(s) deleted.").size())
      << "the system's reason is given: " << text;
  EXPECT_EQ(tracks.FileCount(), 2);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), paths[0]);
  // c moves up from row 3 to row 2, as only b's row between them has left.
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), paths[2]);
  EXPECT_EQ(tracks.Cell(kNumColumn, 2), "2");
}

TEST_F(FileRemovalTest, ASelectionWithTheSpareRowDeletesOnlyListedFilesAndRenumbers) {
  const uint64_t first = TempFolder::Hash(paths[0]);
  tracks.SetCurrentRow(2);
  tracks.SetSelection(2, 4);  // the spare row is row 4
  // A single answer is enough: the spare row names no file, so it must not count as a failure and
  // bring up an error box.
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  OnPhysicallyRemoveFilesClick(tracks);

  EXPECT_EQ(TempFolder::Hash(paths[0]), first);
  EXPECT_FALSE(Exists(paths[1]));
  EXPECT_FALSE(Exists(paths[2]));
  EXPECT_EQ(tracks.RowCount(), 3);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), paths[0]);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), "") << "the empty spare row stays last";
  EXPECT_EQ(status, "1 files in list.");
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{kWarning}));
}

TEST_F(FileRemovalTest, BlankRowsLeftByAnEarlierFailureArePassedOverAndThenRemoved) {
  // The earlier run blanked row 1 and stopped at row 2.
  for (int column = 0; column < kTrackListColumns; ++column) tracks.SetCell(column, 1, "");
  // The selection takes in the blank row 1 and b in row 2. Both leave, so c rises from row 3 to
  // row 1.
  tracks.SetSelection(1, 2);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  OnPhysicallyRemoveFilesClick(tracks);
  EXPECT_FALSE(Exists(paths[1]));
  EXPECT_TRUE(Exists(paths[2]));
  EXPECT_EQ(tracks.FileCount(), 1);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), paths[2]);
  EXPECT_EQ(tracks.Cell(kNumColumn, 1), "1");
}

// Counts the deletions asked of the file system.
class CountedDeletes : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  FileOpResult Delete(const std::string& path) override {
    // Noted before the call is passed on, so an attempt that fails is recorded as well.
    asked.push_back(path);
    return inner_.Delete(path);
  }
  std::vector<std::string> asked;
};

TEST_F(FileRemovalTest, AFileListedTwiceIsDeletedOnceAndBothRowsGo) {
  tracks.AppendTrack(paths[0], "Artist", "a again");
  tracks.AppendTrack(paths[1], "Artist", "b again");
  // Cleared so that the text checked at the end must have been set by the removal, not by the two
  // rows just added.
  status.clear();
  CountedDeletes counted(WindowsFiles());
  ScopedFileSystem scoped_files(counted);
  // Rows 1 to 5 hold a, b, c, a and b again.
  tracks.SetSelection(1, 5);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  OnPhysicallyRemoveFilesClick(tracks);

  // Only the warning appears. Asking for a or b a second time would find no file, and that failure
  // would add an error box.
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{kWarning}));
  // Five rows lead to three requests, in the order in which the files are first listed.
  EXPECT_EQ(counted.asked, paths);
  for (const std::string& path : paths) EXPECT_FALSE(Exists(path)) << path;
  EXPECT_EQ(tracks.FileCount(), 0);
  // With no file left, row 1 is the empty spare row.
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), "");
  EXPECT_EQ(status, "0 files in list.");
}

TEST_F(FileRemovalTest, AnythingButOkOrAnEmptyListDeletesNothing) {
  const uint64_t hashes[] = {TempFolder::Hash(paths[0]), TempFolder::Hash(paths[1]),
                             TempFolder::Hash(paths[2])};
  tracks.SetSelection(1, 3);
  // Cancel must end the run before the first deletion; the hashes below show that the files are
  // untouched.
  dialogs.AnswerMessage(ui::MessageResult::Cancel);
  OnPhysicallyRemoveFilesClick(tracks);
  EXPECT_EQ(tracks.FileCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TempFolder::Hash(paths[i]), hashes[i]);

  TrackList empty;
  OnPhysicallyRemoveFilesClick(empty);  // asks nothing
  // The one warning recorded comes from the cancelled run above; the empty list added none.
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{kWarning}));
}

TEST_F(FileRemovalTest, BrowserDeleteAsksAlsoForNoFileAndNamesTheFilesItCannotDelete) {
  const uint64_t hashes[] = {TempFolder::Hash(paths[0]), TempFolder::Hash(paths[1]),
                             TempFolder::Hash(paths[2])};
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  // An empty selection still brings up the question, with a count of 0, and OK then deletes
  // nothing and reports nothing.
  OnDeleteBrowserFilesClick(folder.Path(), {});
  EXPECT_EQ(dialogs.Messages().back(),
            (ui::MessageBoxArgs{"Delete 0 file(s) ?", "Confirm operation",
                                ui::MessageIcon::Question, ui::MessageButtons::OkCancel}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TempFolder::Hash(paths[i]), hashes[i]);

  dialogs.AnswerMessage(ui::MessageResult::Cancel);
  OnDeleteBrowserFilesClick(folder.Path(), {"a.mp3"});
  EXPECT_TRUE(Exists(paths[0]));

  // Two selected, the first refused: the second is still deleted, and the
  // first is named with the system's reason.
  FaultyFileSystem faults(WindowsFiles());
  // With 0 to skip, the very first deletion fails, which is a.mp3; c.mp3 then goes through.
  faults.Inject({FaultOp::kDelete, 0, 0, "Access is denied."});
  ScopedFileSystem scoped_files(faults);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  // The folder ends in a backslash here and had none in the earlier calls. The message checked
  // below shows one backslash before a.mp3, so the join must not double it.
  OnDeleteBrowserFilesClick(folder.Path() + "\\", {"a.mp3", "c.mp3"});
  // Three questions, for 0, 1 and 2 files, and then one error report.
  ASSERT_EQ(dialogs.Messages().size(), 4u);
  EXPECT_EQ(dialogs.Messages()[2].text, "Delete 2 file(s) ?");
  EXPECT_EQ(dialogs.Messages()[3],
            (ui::MessageBoxArgs{"Cannot delete 1 file(s):\r" + folder.Path() + "\\a.mp3" +
                                    ": Access is denied.\r1 file(s) deleted.",
                                "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  EXPECT_EQ(TempFolder::Hash(paths[0]), hashes[0]);
  EXPECT_EQ(TempFolder::Hash(paths[1]), hashes[1]);
  EXPECT_FALSE(Exists(paths[2]));
  // c.mp3 is gone from disk, yet its row stays: deleting from the Browser page does not touch the
  // track list.
  EXPECT_EQ(tracks.FileCount(), 3) << "the track list keeps its rows";
}

TEST_F(FileRemovalTest, BrowserDeleteWithoutAFolderDeletesNothing) {
  // Bare names joined to no folder would name files in the current drive's
  // root: one is put there to show that it stays.
  char previous[MAX_PATH];
  // The current folder belongs to the whole process, so it is saved here and put back at the end
  // for the tests that run later.
  GetCurrentDirectoryA(MAX_PATH, previous);
  // With the root as current folder, both the bare name and the name behind a lone backslash would
  // reach the file planted there.
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  // The process ID keeps test runs going on at the same time from using the same file.
  const std::string name = "tarvolin-delete-" + std::to_string(GetCurrentProcessId()) + ".mp3";
  const std::string root_file = "C:\\" + name;
  HANDLE file = CreateFileA(root_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Closed before the deletion is asked for: a file open without sharing could not be deleted
  // anyway, and its survival would prove nothing.
  CloseHandle(file);

  dialogs.AnswerMessage(ui::MessageResult::Ok);
  OnDeleteBrowserFilesClick("", {name});
  EXPECT_TRUE(Exists(root_file));
  // The question is still the last box, so no error report followed the OK.
  EXPECT_EQ(dialogs.Messages().back().text, "Delete 1 file(s) ?");
  // The file lies outside the temp folder, so the test removes it itself. The checks above are
  // EXPECTs, which do not return on failure, so this cleanup still runs.
  DeleteFileA(root_file.c_str());
  SetCurrentDirectoryA(previous);
}

}  // namespace
}  // namespace tarvolin
