// "Make m3u playlist" on real files in a temporary folder, with the progress
// bar in a hidden form and scripted dialogs; and the main window's closing
// while report jobs run.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "platform/win32_registry.h"
#include "playlists/ascii_table.h"
#include "playlists/ui/ascii_table.h"
#include "playlists/ui/m3u_writer.h"
#include "tests/playlists/write_failures.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

const std::string kFirst = "C:\\Music\\01 Intro.mp3";
// Blanks and letters outside ASCII, unquoted: the file holds their
// Windows-1252 bytes.
const std::string kSecond =
    TextFromUtf16(u"Z:\\tmp\\My Music\\Caf\u00E9 \u00C4rger - \"Live\".mp3");
const std::string kSecondInFile = "Z:\\tmp\\My Music\\Caf\xE9 \xC4rger - \"Live\".mp3";
const std::string kThird = "\\\\server\\share\\x.mp3";

class M3uWriterTest : public ::testing::Test {
 protected:
  M3uWriterTest() : command(tracks, progress) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"M3U", 400, 60});
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);  // as the main window sets it
  }
  void List(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) tracks.AppendTrack(path);
  }
  // The command as the menu runs it, then the wait at closing.
  void RunToTheEnd() {
    command.OnM3uPlaylistClick();
    command.WaitForWorker();
  }

  TempFolder folder;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  M3uCommand command;
};

TEST_F(M3uWriterTest, ThreeFilesGiveFourLinesEachEndedByCrLf) {
  List({kFirst, kSecond, kThird});
  const std::string file = folder / "list.m3u";
  dialogs.ChooseSave(file);
  RunToTheEnd();

  EXPECT_EQ(TempFolder::Read(file),
            "#EXTM3U\r\n" + kFirst + "\r\n" + kSecondInFile + "\r\n" + kThird + "\r\n");
  // The bar went from 1 to its maximum of N + 1, and is empty again.
  EXPECT_EQ(progress.Max(), 4);
  EXPECT_EQ(progress.Position(), progress.Min());
  EXPECT_FALSE(command.Running());

  ASSERT_EQ(dialogs.SaveDialogs().size(), 1u);
  const ui::FileDialogArgs& asked = dialogs.SaveDialogs()[0];
  EXPECT_EQ(asked.filter,
            "M3U playlist (*.m3u)|*.m3u|M3U8 playlist, UTF-8 (*.m3u8)|*.m3u8|"
            "M3U playlist, paths relative to its folder (*.m3u)|*.m3u|"
            "M3U8 playlist, UTF-8, paths relative to its folder (*.m3u8)|*.m3u8");
  EXPECT_EQ(asked.filter_index, 1);
  EXPECT_EQ(asked.default_extension, "m3u");
  EXPECT_EQ(asked.file_name, "");
  EXPECT_EQ(
      asked.options,
      (ui::FileDialogOptions{
          .overwrite_prompt = true, .hide_read_only = true, .resizable = true, .no_recent = true}));
}

TEST_F(M3uWriterTest, AnEmptyListStillAsksAndWritesTheHeaderLine) {
  const std::string file = folder / "empty.m3u";
  dialogs.ChooseSave(file);
  RunToTheEnd();
  EXPECT_EQ(TempFolder::Read(file), "#EXTM3U\r\n");
  EXPECT_EQ(progress.Max(), 1);
  EXPECT_EQ(progress.Position(), progress.Min());
}

TEST_F(M3uWriterTest, CancelOrAnEmptyNameWritesNothing) {
  List({kFirst, kSecond});
  const std::string file = folder.Write("kept.m3u", "old contents");
  dialogs.CancelSave();
  RunToTheEnd();
  EXPECT_EQ(TempFolder::Read(file), "old contents");
  EXPECT_EQ(progress.Position(), progress.Min()) << "the bar is empty after a cancelled dialog";

  dialogs.ChooseSave("");
  RunToTheEnd();
  EXPECT_EQ(TempFolder::Read(file), "old contents");
  EXPECT_EQ(dialogs.SaveDialogs().size(), 2u);
}

TEST_F(M3uWriterTest, TheNextRunOffersTheLastNameAndReplacesTheFile) {
  List({kFirst, kSecond, kThird});
  const std::string file = folder / "again.m3u";
  dialogs.ChooseSave(file);
  RunToTheEnd();

  tracks.ClearTrackList();
  List({kThird});
  dialogs.ChooseSave(file);  // the dialog has asked before replacing
  RunToTheEnd();
  ASSERT_EQ(dialogs.SaveDialogs().size(), 2u);
  EXPECT_EQ(dialogs.SaveDialogs()[1].file_name, file);
  // Replaced, not overwritten in part: nothing of the longer first list.
  EXPECT_EQ(TempFolder::Read(file), "#EXTM3U\r\n" + kThird + "\r\n");
}

TEST_F(M3uWriterTest, TheJobWorksOnTheListAsItWasWhenTheCommandStarted) {
  List({kFirst, kSecond});
  const std::string file = folder / "copy.m3u";
  dialogs.ChooseSave(file);
  command.OnM3uPlaylistClick();
  // The worker waits for its first hand-over: the user-interface thread has
  // not looked at its messages since.
  EXPECT_TRUE(command.Running());
  EXPECT_EQ(progress.Position(), 1);
  tracks.ClearTrackList();
  List({kThird});
  command.WaitForWorker();
  EXPECT_EQ(TempFolder::Read(file), "#EXTM3U\r\n" + kFirst + "\r\n" + kSecondInFile + "\r\n");
}

TEST_F(M3uWriterTest, TwoJobsRunBesideEachOther) {
  List({kFirst, kSecond, kThird});
  const std::string a = folder / "a.m3u", b = folder / "b.m3u";
  dialogs.ChooseSave(a);
  dialogs.ChooseSave(b);
  command.OnM3uPlaylistClick();
  const ui::WorkerThread* first = command.Worker();
  command.OnM3uPlaylistClick();
  EXPECT_NE(command.Worker(), first) << "the slot refers to the newer job";
  EXPECT_TRUE(command.Running());
  command.WaitForWorker();
  const std::string expected =
      "#EXTM3U\r\n" + kFirst + "\r\n" + kSecondInFile + "\r\n" + kThird + "\r\n";
  EXPECT_EQ(TempFolder::Read(a), expected);
  EXPECT_EQ(TempFolder::Read(b), expected);
  EXPECT_EQ(progress.Position(), progress.Min());
  EXPECT_EQ(command.Worker(), nullptr) << "released after their jobs";
}

TEST_F(M3uWriterTest, AFileThatCannotBeWrittenIsReportedAndNotLeftHalfWritten) {
  List({kFirst, kSecond, kThird});
  testing::ExpectWriteFailuresReported(dialogs, folder, "list.m3u", 20, [this] { RunToTheEnd(); });
}

// The main window wired as the program wires it: closing waits for the
// jobs still running, whose dialogs and writing go on meanwhile.
TEST(ReportJobsAtClosing, ClosingTheMainWindowWaitsForRunningJobs) {
  const char kKey[] = "SOFTWARE\\Tarvolin\\ReportClosingTest";
  DeleteRegistryTree(kKey);
  TempFolder folder;
  const std::string song =
      folder.Write("01 Song.mp3", testing::SilentFrames(2) +
                                      testing::MakeTrailer({.title = "Song", .artist = "Band"}));
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  {
    MainForm main;
    main.Create(kKey);
    // The main window's own jobs, started by their keys.
    main.Tracks().AppendTrack(song);
    main.Tracks().AppendTrack(kFirst);  // no such file: a row without a tag

    const std::string table = folder / "table.txt", playlist = folder / "list.m3u";
    dialogs.ChooseSave(table);     // the table's dialog comes before its job
    dialogs.ChooseSave(playlist);  // the playlist's, from its job
    const HWND grid = ControlWindow(main.Handle(), MainForm::kTrackGrid);
    ui::Application::DeliverKey(grid, 'T', {.ctrl = true});
    ui::Application::DeliverKey(grid, 'M', {.ctrl = true});
    EXPECT_TRUE(main.AsciiJobRunning());
    EXPECT_TRUE(main.M3uJobRunning());
    EXPECT_EQ(TempFolder::Read(playlist), "<missing>");

    main.Close();
    EXPECT_EQ(main.Handle(), nullptr);
    EXPECT_FALSE(main.AsciiJobRunning());
    EXPECT_FALSE(main.M3uJobRunning());
    EXPECT_EQ(TempFolder::Read(playlist), "#EXTM3U\r\n" + song + "\r\n" + kFirst + "\r\n");
    const std::string written = TempFolder::Read(table);
    EXPECT_NE(written.find("\r\n" + PadTo30("Band") + PadTo30("Song")), std::string::npos)
        << written;
    EXPECT_EQ(written.substr(written.size() - 99),
              "\r\n" + PadTo30("Unknown") + PadTo30("Untilted") + std::string(35, ' ') + "\r\n");
  }
  DeleteRegistryTree(kKey);
}

}  // namespace
}  // namespace tarvolin
