// The "Excel table" command on real files in a temporary folder, with
// scripted dialogs. The workbook format itself is checked, cell by cell, by
// the native tests of its writer; here the track list's cells must arrive in
// it as numbers and as their texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/text_codec.h"
#include "platform/win32_file_system.h"
#include "playlists/ui/excel_table.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

// The tests click the command and then examine the saved bytes, the arguments the save dialog
// received and the messages shown. No wait is needed, since the file is complete when the click
// returns. Dialog answers have to be queued before the click. The command holds a reference to the
// track list, so the list is declared before it and outlives it. Failures come either from a
// folder that does not exist or from a substitute file system installed for one case.
class ExcelTableTest : public ::testing::Test {
 protected:
  ExcelTableTest() : command(tracks) {}

  ui::ScriptedDialogs dialogs;  // fails the test on any prompt it was not told to expect
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TempFolder folder;
  TrackList tracks;
  ExcelTableCommand command;
};

TEST_F(ExcelTableTest, RowsWithMarkupAndLettersOfEveryScriptAreWrittenAsTheirTexts) {
  // The rows mix Latin, Cyrillic and Japanese letters with an emoji, which no single older code
  // page can hold, so the test makes sense only with UTF-8.
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  tracks.AppendTrack(TextFromUtf16(u"C:\\Music\\Caf\u00e9 & Bar\\01 <Intro>.mp3"),
                     TextFromUtf16(u"Zo\u00eb \"Z\" & Co"), TextFromUtf16(u"A < B > C \u20ac"));
  tracks.AppendTrack("C:\\Music\\02.mp3", "", "");  // the list holds a blank for each
  tracks.AppendTrack(TextFromUtf16(u"C:\\Music\\\u65e5\u672c.mp3"), "Brassmoth",
                     TextFromUtf16(u"\u041a\u0438\u043d\u043e N\u00f6rdlicht \U0001F3B5"));
  // Set afterwards because adding a track with an empty text stores a blank. Row 3 thus has a
  // truly empty artist, while row 2 has " ", and the workbook must keep the two apart.
  tracks.SetCell(kArtistColumn, 3, "");
  const std::string path = folder / "tracks.xls";
  dialogs.ChooseSave(path);

  command.OnExcelTableClick();

  // In the first column the text is empty and the number carries the value, so a row number
  // written as the text "1" would not match.
  XlsTable expected{{u"Num", u"Filename", u"Artist", u"Title"},
                    {
                        {{u"", 1},
                         {u"C:\\Music\\Caf\u00e9 & Bar\\01 <Intro>.mp3"},
                         {u"Zo\u00eb \"Z\" & Co"},
                         {u"A < B > C \u20ac"}},
                        {{u"", 2}, {u"C:\\Music\\02.mp3"}, {u" "}, {u" "}},
                        {{u"", 3},
                         {u"C:\\Music\\\u65e5\u672c.mp3"},
                         {u""},
                         {u"\u041a\u0438\u043d\u043e N\u00f6rdlicht \U0001F3B5"}},
                    }};
  const std::string book = TempFolder::Read(path);
  EXPECT_EQ(book.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  // Compared inside EXPECT_TRUE so that a failure prints this sentence rather than two binary
  // files.
  EXPECT_TRUE(book == XlsWorkbook(expected, u"Track list")) << "the file is not the workbook of "
                                                               "the expected cells";
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ExcelTableTest, AnEmptyListShowsNoDialogAndWritesNothing) {
  tracks.AppendToColumn(kFilenameColumn, "C:\\pending.mp3");  // the spare row is no file
  command.OnExcelTableClick();
  EXPECT_TRUE(dialogs.SaveDialogs().empty());
}

TEST_F(ExcelTableTest, SaveDialogArgumentsAndTheLastNameOfferedAgain) {
  tracks.AppendTrack("C:\\a.mp3", "A", "T");
  const std::string first = folder / "first.xls";
  dialogs.ChooseSave(first);
  command.OnExcelTableClick();
  const std::string written = TempFolder::Read(first);
  // Makes sure a real workbook was saved; the short text that stands for a missing file would fail
  // here, not pass the comparison below.
  ASSERT_GE(written.size(), 512u + 4096u);

  // With a second track in the list, a book written by either of the next two clicks would differ
  // from the first.
  tracks.AppendTrack("C:\\b.mp3", "B", "U");
  dialogs.CancelSave();
  command.OnExcelTableClick();
  dialogs.ChooseSave("");
  command.OnExcelTableClick();
  EXPECT_EQ(TempFolder::Read(first), written);

  ui::SaveDialogArgs expected;
  expected.filter = "MS Excel book|*.xls";
  expected.default_extension = "xls";
  expected.options.overwrite_prompt = true;
  expected.options.hide_read_only = true;
  expected.options.path_must_exist = true;
  expected.options.resizable = true;
  ASSERT_EQ(dialogs.SaveDialogs().size(), 3u);
  EXPECT_EQ(dialogs.SaveDialogs()[0], expected);
  // Only the name changes from here on. Neither the cancel nor the empty name replaces the last
  // one chosen, so the third dialog offers it as well.
  expected.file_name = first;
  EXPECT_EQ(dialogs.SaveDialogs()[1], expected);
  EXPECT_EQ(dialogs.SaveDialogs()[2], expected);
}

TEST_F(ExcelTableTest, WriteFailuresAreReportedWithTheSystemsText) {
  tracks.AppendTrack("C:\\a.mp3", "A", "T");
  constexpr char kFull[] = "There is not enough space on the disk.";
  struct Case {
    const char* what;
    std::string path;
    // Empty for the missing folder, where the real file system supplies the error itself.
    std::vector<Fault> faults;
    std::string message;
  } cases[] = {
      {"folder missing", folder / "missing\\tracks.xls", {}, SystemErrorText(ERROR_PATH_NOT_FOUND)},
      {"disk full", folder / "full.xls", {{FaultOp::kWrite, 0, 1000, kFull}}, kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyFileSystem faulty(WindowsFiles());
    // Declared after the substitute it installs, so it is undone first and the substitute is not
    // in use when it is destroyed.
    ScopedFileSystem scoped(faulty);
    for (const Fault& f : c.faults) faulty.Inject(f);
    dialogs.ChooseSave(c.path);
    dialogs.AnswerMessage(ui::MessageResult::Ok);
    // The fixture's dialogs gather messages over both cases, so each case checks for one more than
    // before: 0 to 1, then 1 to 2.
    const size_t before = dialogs.Messages().size();

    command.OnExcelTableClick();

    // Holds trivially for the case without faults; for the full disk it shows that the write was
    // attempted.
    EXPECT_TRUE(faulty.AllFired());
    ASSERT_EQ(dialogs.Messages().size(), before + 1);
    EXPECT_EQ(dialogs.Messages().back(),
              (ui::MessageBoxArgs{WithFullStop(c.message), AppTitle, ui::MessageIcon::Error,
                                  ui::MessageButtons::Ok}));
  }
  EXPECT_EQ(TempFolder::Read(folder / "full.xls"), "<missing>");  // no half-written book
}

}  // namespace
}  // namespace tarvolin
