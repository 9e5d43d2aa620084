// "Make ASCII table" on real MP3 files in a temporary folder, with the
// progress bar in a hidden form, scripted dialogs and a fixed clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "playlists/ascii_table.h"
#include "playlists/ui/ascii_table.h"
#include "tags/id3v1.h"
#include "tests/playlists/write_failures.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;

// Each test drives the command from click to finished file and compares the bytes on disk, the
// dialogs shown and the progress bar with expected values. A test fills the track list and queues
// the dialog answers first, then clicks and waits for the worker before it reads the table. The
// field `now` is shared: the command's clock reads it and Stamp() formats it, so both follow the
// same time. Where file access is counted or made to fail, a substitute file system is installed
// for the length of the run.
constexpr LCID kEnglishUs = 0x0409;

// The weekday and the milliseconds stay zero, so this suits only formats that show neither.
SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

// Splits a file's bytes at CR LF; false when some line lacks it.
bool Lines(const std::string& text, std::vector<std::string>& lines) {
  // Cleared first, so a caller may pass the same vector again without keeping old lines.
  lines.clear();
  size_t at = 0;
  while (at < text.size()) {
    // For "A\r\nB\r\n" the search starts at 0 and then at 3, giving "A" and "B"; at 6 the text is
    // used up. A last line without its ending, as in "A\r\nB", returns false with "A" already
    // stored.
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return false;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // Empty text also ends here, with true and no lines, so callers check the number of lines as
  // well.
  return true;
}

// Members are built in the order they are declared, and the command comes last because it takes
// references to the track list and the bar. It is therefore destroyed first, while the list, the
// bar and the scripted dialogs still exist.
class AsciiTableTest : public ::testing::Test {
 protected:
  AsciiTableTest() : command(tracks, progress) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"ASCII", 400, 60});
    // The bar is a child of the hidden form, so the form's window has to be created before its
    // handle is asked for.
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);  // as the main window sets it
    // The lambda reads `now` when it is called, so a test can change the time between runs without
    // setting the clock again.
    command.clock = [this] { return now; };
  }
  // The tag goes behind the audio frames because an ID3v1 tag is found at the end of a file. The
  // result is the path to put in the track list.
  std::string Mp3(const std::string& name, const testing::TrailerText& tag) {
    return folder.Write(name, SilentFrames(2) + MakeTrailer(tag));
  }
  // Tests also call this when the dialog is cancelled and no job starts, so the wait has to accept
  // that there is no worker.
  void RunToTheEnd() {
    command.OnAsciiTableClick();
    command.WaitForWorker();
  }
  // The date text comes from the same function the command is tested with; its exact form is
  // checked against literal texts in the test of the regional settings.
  std::string Stamp() const {
    return "Table was created : " + RegionalDateTime(now) + " by Tarvolin v.2.0 Freeware Edition";
  }

  SYSTEMTIME now = At(2024, 3, 5, 14, 7, 9);
  TempFolder folder;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  AsciiCommand command;
};

TEST_F(AsciiTableTest, OneLinePerFileUnderTheStampAndTheHeading) {
  const std::string artist30 = "The Thirty Character Band Name";
  // Exactly 30 characters fill the column, so the title must follow the artist with no space
  // between them.
  ASSERT_EQ(artist30.size(), 30u);
  const std::string pop =
      Mp3("01.mp3", {.title = "Daylight", .artist = "Abba", .year = "1999", .genre = 13});
  const std::string untagged = folder.Write("02.mp3", SilentFrames(3));
  // Only the path is made up here; no file is written, and the row must look like that of a file
  // without a tag.
  const std::string missing = folder / "03 gone.mp3";
  const std::string blues =
      Mp3("04.mp3", {.title = "Song", .artist = artist30, .album = "Live", .genre = 0});
  // Reading a tag leaves the file's attributes as they are, read-only included.
  SetFileAttributesA(pop.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  for (const std::string& path : {pop, untagged, missing, blues}) tracks.AppendTrack(path);
  // The track list's own artist and title columns are not used.
  tracks.SetCell(kArtistColumn, 1, "Not this");

  const std::string file = folder / "table.txt";
  dialogs.ChooseSave(file);
  RunToTheEnd();

  const std::string written = TempFolder::Read(file);
  std::vector<std::string> lines;
  ASSERT_TRUE(Lines(written, lines)) << "a line without CR LF";
  // The 35 blanks are an empty 30-character album and the five spaces before the genre; the empty
  // year and genre add nothing.
  const std::string no_tag = PadTo30("Unknown") + PadTo30("Untilted") + std::string(35, ' ');
  const std::vector<std::string> expected = {
      Stamp(),
      "",
      AsciiTableHeading(),
      "",
      "Abba" + std::string(26, ' ') + "Daylight" + std::string(22, ' ') + std::string(30, ' ') +
          "1999     Pop",
      no_tag,
      no_tag,
      artist30 + PadTo30("Song") + PadTo30("Live") + "     Blues",
  };
  EXPECT_EQ(lines, expected);
  // The four extra lines are the stamp, a blank, the heading and another blank.
  EXPECT_EQ(lines.size(), tracks.FileCount() + 4u);
  EXPECT_EQ(lines[2].size(), 103u);
  // An untagged row is 30 + 30 + 30 + 5 = 95 characters: trailing blanks are written, not trimmed.
  EXPECT_EQ(lines[5].size(), 95u);
  EXPECT_EQ(written.substr(0, 20), "Table was created : ") << "no byte-order mark";

  // The mask leaves out other bits, such as the archive bit, which the system may set by itself.
  EXPECT_EQ(GetFileAttributesA(pop.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN});
  // The bar runs from 1 to the number of files plus one: four files with one step each take it
  // from 1 to 5, and the missing file counts as a step too.
  EXPECT_EQ(progress.Max(), 5);
  EXPECT_EQ(progress.Position(), 5);

  ASSERT_EQ(dialogs.SaveDialogs().size(), 1u);
  const ui::FileDialogArgs& asked = dialogs.SaveDialogs()[0];
  EXPECT_EQ(asked.filter, "ASCII text file|*.txt");
  EXPECT_EQ(asked.default_extension, "txt");
  // Nothing has been chosen before, so no name is offered.
  EXPECT_EQ(asked.file_name, "");
  EXPECT_EQ(asked.options, (ui::FileDialogOptions{.overwrite_prompt = true,
                                                  .hide_read_only = true,
                                                  .path_must_exist = true,
                                                  .resizable = true}));
}

// Each listed file is opened once for its tag, and asked for only when it
// cannot be opened; the lines are those of reading each tag by path.
TEST_F(AsciiTableTest, EachListedFileIsOpenedOnceAndAskedForOnlyWhenMissing) {
  const std::string tagged =
      Mp3("01.mp3", {.title = "Daylight", .artist = "Abba", .year = "1999", .genre = 13});
  const std::string untagged = folder.Write("02.mp3", SilentFrames(3));
  const std::string missing = folder / "03 gone.mp3";
  // An ID3v1 tag takes 128 bytes, so 50 bytes cannot hold one.
  const std::string cut = folder.Write("04 short.mp3", std::string(50, 'x'));
  const std::string hidden = Mp3("05.mp3", {.title = "Song", .artist = "Band", .genre = 0});
  SetFileAttributesA(hidden.c_str(),
                     FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const std::vector<std::string> listed = {tagged, untagged, missing, cut, hidden};
  for (const std::string& path : listed) tracks.AppendTrack(path);
  // The lines reading by path gives.
  std::vector<std::string> expected = {Stamp(), "", AsciiTableHeading(), ""};
  // These readings happen before the counting file system is installed, so they do not add to its
  // counts.
  for (const std::string& path : listed) expected.push_back(AsciiTableRow(ReadId3v1Tag(path)));

  const std::string file = folder / "counted.txt";
  dialogs.ChooseSave(file);
  CountingFileSystem counting(WindowsFiles());
  {
    // The scope closes before the table is read back, which keeps that opening out of the counts
    // too.
    ScopedFileSystem scoped_files(counting);
    RunToTheEnd();
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(Lines(TempFolder::Read(file), lines));
  EXPECT_EQ(lines, expected);
  // One opening per listed file (the missing one's fails), and the table
  // file's creation.
  EXPECT_EQ(counting.opens, static_cast<int>(listed.size()) + 1);
  // Five files are listed, but only the one whose opening fails leads to the question whether it
  // exists.
  EXPECT_EQ(counting.exists, 1);
  // No attribute asked or set: the hidden file keeps its three bits.
  EXPECT_EQ(counting.attributes + counting.handle_queries, 0);
  EXPECT_EQ(GetFileAttributesA(hidden.c_str()) &
                (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});
  // A missing or cut-off file is not an error here; it only gives an untagged row.
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The user's own regional formats while it lives, as the Region settings
// store them; the formats before are put back afterwards.
class ScopedRegionalFormats {
 public:
  ScopedRegionalFormats(const char* short_date, const char* long_time) {
    // Bound by reference, so the old formats are stored in `kept_` itself. Both are read before
    // either one is changed.
    for (auto& [type, before] : kept_) {
      char text[80] = "";
      GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
      before = text;
    }
    // These settings belong to the user's account, not to this process alone, so the destructor
    // has to run for the old formats to return.
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, short_date);
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, long_time);
  }
  ~ScopedRegionalFormats() {
    for (const auto& [type, before] : kept_)
      SetLocaleInfoA(LOCALE_USER_DEFAULT, type, before.c_str());
  }

 private:
  std::pair<LCTYPE, std::string> kept_[2] = {{LOCALE_SSHORTDATE, ""}, {LOCALE_STIMEFORMAT, ""}};
};

TEST_F(AsciiTableTest, TheDateAndTimeAsTheRegionalSettingsWriteThem) {
  const struct {
    SYSTEMTIME time;
    const char* text;
  } english[] = {
      {At(2024, 3, 5, 14, 7, 9), "3/5/2024 2:07:09 PM"},
      // At exactly midnight the date stands alone.
      {At(2024, 12, 31, 0, 0, 0), "12/31/2024"},
      {At(2024, 12, 31, 0, 0, 1), "12/31/2024 12:00:01 AM"},
      {At(2024, 12, 31, 0, 1, 0), "12/31/2024 12:01:00 AM"},
  };
  // Midnight is recognised by the whole time, not by the hour: 0:00:01 and 0:01:00 still show a
  // time, though their hour is 0.
  for (const auto& c : english) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RegionalDateTime(c.time, kEnglishUs), c.text);
  }

  // The user's own formats count, and the table's first line takes the
  // command's clock.
  ScopedRegionalFormats formats("yyyy-MM-dd", "HH.mm.ss");
  EXPECT_EQ(RegionalDateTime(At(2024, 3, 5, 14, 7, 9)), "2024-03-05 14.07.09");
  // The file need not exist. The list only has to hold an entry for the command to run, and the
  // first line does not depend on tags.
  tracks.AppendTrack(folder / "none.mp3");
  const struct {
    SYSTEMTIME time;
    const char* line;
  } tables[] = {
      {At(2031, 11, 2, 9, 5, 0),
       "Table was created : 2031-11-02 09.05.00 by Tarvolin v.2.0 Freeware Edition"},
      {At(2030, 1, 2, 0, 0, 0),
       "Table was created : 2030-01-02 by Tarvolin v.2.0 Freeware Edition"},
  };
  for (const auto& c : tables) {
    SCOPED_TRACE(c.line);
    // Must be set before the run, since the command asks its clock for the stamp.
    now = c.time;
    const std::string file = folder / "stamped.txt";
    dialogs.ChooseSave(file);
    RunToTheEnd();
    const std::string written = TempFolder::Read(file);
    // Both rounds write the same file, but the expected lines differ, so a table left from the
    // first round would fail the second.
    EXPECT_EQ(written.substr(0, written.find("\r\n")), c.line);
  }
}

TEST_F(AsciiTableTest, AnEmptyListShowsNoDialogAndStartsNoJob) {
  // An arbitrary position away from the start: a run that prepared the bar would move it to 1.
  progress.SetPosition(37);
  command.OnAsciiTableClick();  // a dialog would fail the test
  EXPECT_EQ(command.Worker(), nullptr);
  EXPECT_EQ(progress.Position(), 37);
  EXPECT_TRUE(dialogs.SaveDialogs().empty());
}

TEST_F(AsciiTableTest, CancelOrAnEmptyNameLeavesTheEarlierTableAlone) {
  tracks.AppendTrack(Mp3("01.mp3", {.title = "One", .artist = "A"}));
  const std::string file = folder / "first.txt";
  dialogs.ChooseSave(file);
  RunToTheEnd();
  const std::string first = TempFolder::Read(file);
  // Makes sure a real table was written; otherwise the later comparison could match two missing
  // files.
  ASSERT_NE(first.find("One"), std::string::npos);

  tracks.AppendTrack(Mp3("02.mp3", {.title = "Two", .artist = "B"}));
  // The list and the clock have both changed by now, so any rewriting of the file would give other
  // bytes.
  now = At(2025, 6, 7, 8, 9, 10);
  dialogs.CancelSave();
  RunToTheEnd();
  // Unlike a cancel, this dialog is accepted, but with no name.
  dialogs.ChooseSave("");
  RunToTheEnd();
  EXPECT_EQ(TempFolder::Read(file), first);
  EXPECT_EQ(command.Worker(), nullptr) << "no job was started";
  ASSERT_EQ(dialogs.SaveDialogs().size(), 3u);
  EXPECT_EQ(dialogs.SaveDialogs()[1].file_name, file) << "the last chosen name offered again";
  EXPECT_EQ(progress.Position(), 1) << "the bar was set to 1 before the dialog";
}

TEST_F(AsciiTableTest, ATagThatCannotBeReadEndsTheJobAndSaysWhichFile) {
  tracks.AppendTrack(Mp3("01.mp3", {.title = "One", .artist = "A"}));
  const std::string locked = Mp3("02 locked.mp3", {.title = "Two", .artist = "B"});
  tracks.AppendTrack(locked);
  tracks.AppendTrack(Mp3("03.mp3", {.title = "Three", .artist = "C"}));
  const std::string file = folder / "stopped.txt";
  dialogs.ChooseSave(file);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  // The second file cannot be opened, as one that another program holds.
  FaultyFileSystem faults(WindowsFiles());
  // The 1 picks the second opening for reading, counted from 0, and files are read in list order,
  // so it hits the locked file.
  faults.Inject({FaultOp::kOpenRead, 1, 0, SystemErrorText(ERROR_SHARING_VIOLATION)});
  ScopedFileSystem scoped_files(faults);
  // Shown on the user-interface thread, as the job's other messages are.
  const DWORD ui_thread = GetCurrentThreadId();
  std::vector<DWORD> shown_on;
  dialogs.while_shown = [&](const ui::MessageBoxArgs&) {
    shown_on.push_back(GetCurrentThreadId());
  };
  RunToTheEnd();
  // Shows that the job really reached the injected failure.
  EXPECT_TRUE(faults.AllFired());
  // The text "<missing>" is what Read gives for a file that is not there.
  EXPECT_EQ(TempFolder::Read(file), "<missing>");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0],
            (ui::MessageBoxArgs{"Can not read the tag of " + locked + ":\r" +
                                    SystemErrorText(ERROR_SHARING_VIOLATION) +
                                    "\rThe table was not written.",
                                "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  // One entry with this thread's number shows both where the message appeared and that it appeared
  // once.
  EXPECT_EQ(shown_on, (std::vector<DWORD>{ui_thread}));
  // From 1, the readable file and the failing one each add a step: 1 + 2 = 3. The third file is
  // not reached, so the bar stays short of 4.
  EXPECT_EQ(progress.Position(), 3) << "stepped for the first two files";
  EXPECT_EQ(progress.Max(), 4);
}

// An empty or cut-off file has no tag: its row is an untagged file's, and
// the table is written.
TEST_F(AsciiTableTest, AFileTooShortForATrailerGivesAnUntaggedRow) {
  tracks.AppendTrack(folder.Write("01 short.mp3", std::string(50, 'x')));
  tracks.AppendTrack(Mp3("02.mp3", {.title = "Two", .artist = "B"}));
  const std::string file = folder / "short.txt";
  dialogs.ChooseSave(file);
  RunToTheEnd();
  std::vector<std::string> lines;
  ASSERT_TRUE(Lines(TempFolder::Read(file), lines));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], PadTo30("Unknown") + PadTo30("Untilted") + std::string(35, ' '));
  // This tag has only an artist and a title, so the row ends in the same 35 blanks as an untagged
  // one.
  EXPECT_EQ(lines[5], PadTo30("B") + PadTo30("Two") + std::string(35, ' '));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(AsciiTableTest, ATableThatCannotBeWrittenIsReportedAndNotLeftHalfWritten) {
  tracks.AppendTrack(Mp3("01.mp3", {.title = "One", .artist = "A"}));
  // The run is passed as a callback that clicks and also waits, so the job is over when it returns
  // and its results can be examined.
  testing::ExpectWriteFailuresReported(dialogs, folder, "table.txt", 100,
                                       [this] { RunToTheEnd(); });
}

TEST_F(AsciiTableTest, TheJobReadsTagsFromACopyOfTheList) {
  tracks.AppendTrack(Mp3("01.mp3", {.title = "Worker", .artist = "Job"}));
  const std::string file = folder / "own.txt";
  dialogs.ChooseSave(file);
  // Clicked without waiting, so that the list can be changed while the job is still running.
  command.OnAsciiTableClick();
  EXPECT_TRUE(command.Running());  // waiting for its first hand-over
  // A job that used the live list would find it empty; the row checked below can only come from
  // entries taken at the click.
  tracks.ClearTrackList();
  command.WaitForWorker();
  std::vector<std::string> lines;
  ASSERT_TRUE(Lines(TempFolder::Read(file), lines));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], PadTo30("Job") + PadTo30("Worker") + std::string(35, ' '));
}

}  // namespace
}  // namespace tarvolin
