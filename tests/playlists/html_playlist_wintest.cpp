// The HTML playlist command on real files in a temporary folder, with a
// progress bar in a hidden form, scripted dialogs and a fixed clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/text_codec.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "playlists/ui/html_playlist.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

// The tests build the whole expected page as text and compare it with the saved bytes. A page is
// Head(), one line for each track and kLastLine, joined by Page(). The fixture itself plays the
// main window for the command, handing it the progress bar and the home page through two
// overrides. The command works within the click, so the file is read straight afterwards. Head()
// has this address and the time of FivePastNine() built in, so a test that changes the address
// must replace that line.
constexpr char kHomePage[] = "http://www.example.org/tarvolin";

// Tuesday 5 March 2024, five past nine in the morning.
SYSTEMTIME FivePastNine() {
  SYSTEMTIME time{};
  time.wYear = 2024;
  time.wMonth = 3;
  time.wDay = 5;
  // Days count from Sunday as 0, so Tuesday is 2.
  time.wDayOfWeek = 2;
  time.wHour = 9;
  time.wMinute = 5;
  // Not zero, so a page that showed seconds would not match "9:05".
  time.wSecond = 42;
  return time;
}

// The date is formatted with the user's own settings, so the expected page follows the machine the
// test runs on and no fixed text is assumed.
std::string LongDateOf(const SYSTEMTIME& time) {
  char text[256];
  int length =
      GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, text, sizeof text);
  // The length returned includes the closing null, hence the minus one. A failed call returns 0
  // and gives an empty text.
  return length > 0 ? std::string(text, length - 1) : "";
}

// The ending follows the last line too: "a" and "b" become "a\r\nb\r\n".
std::string Page(const std::vector<std::string>& lines) {
  std::string page;
  for (const std::string& line : lines) page += line + "\r\n";
  return page;
}

// The seven head lines for the fixed clock and the test's home page.
std::vector<std::string> Head() {
  return {
      "<HTML><HEAD><TITLE> Tarvolin v.2.0 FrEd generated PlayList</TITLE>",
      "<BODY text=#ffffff bgColor=#000080 link=#ffbf00 vlink=#ffbf00 alink=\"blue\" leftMargin=0 "
      "topMargin=0>",
      "<P><FONT face=Tahoma color=#ffbf00><BIG> <a href=http://www.example.org/tarvolin> Tarvolin "
      "v2.0</a> FrEd generated playlist</BIG></FONT>",
      "  <BR><FONT face=Tahoma color=#ffbf00><SMALL> Date: " + LongDateOf(FivePastNine()) +
          "  9:05</SMALL></FONT>",
      "  <P><FONT face=Tahoma color=#ffbf00><BIG>Playlist files:</BIG></FONT>",
      "  <UL><FONT face=Tahoma color=#ffffff>",
      "  <SMALL>",
  };
}

constexpr char kLastLine[] = "</FONT></UL></BLOCKQUOTE></SMALL></BODY></HTML>";

// The fixture is also the command's context, so a test changes what the command sees by setting
// the members below. The command is declared last: the bar, the list and the address exist before
// it and outlive it.
class HtmlPlaylistTest : public ::testing::Test, public HtmlPlaylistContext {
 protected:
  HtmlPlaylistTest() : command(tracks, *this) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"Html", 300, 60});
    // Needs the form's handle, so the form is created first.
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);  // as the main window sets it
    command.SetClock(FivePastNine);
  }

  ui::ScriptedDialogs dialogs;  // fails the test on any prompt it was not told to expect
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TempFolder folder;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  // Kept as a member so that a test can put in another address before it clicks.
  std::string home_page = kHomePage;
  HtmlPlaylistCommand command;

  // The main window, as the command sees it.
  ui::ProgressBar& Progress() override { return progress; }
  std::string HomePage() const override { return home_page; }
};

TEST_F(HtmlPlaylistTest, ThreeFilesGiveElevenLinesEndedByCrLf) {
  tracks.AppendTrack("C:\\m\\1.mp3", "The Lantern Mice", "Copper Tide");
  tracks.AppendTrack("C:\\m\\2.mp3", "Odessa Vantree", "Harbour Lights");
  tracks.AppendTrack("C:\\m\\3.mp3", "x", TextFromUtf16(u"Noerdlicht \u00FCber Caf\u00E9"));
  tracks.SetCell(kArtistColumn, 3, "");  // an empty artist: the separators meet
  // A range and position left over from other work: the command has to set its own, from 1 to 4
  // for three files.
  progress.SetRange(0, 100);
  progress.SetPosition(1);
  const std::string path = folder / "list.htm";
  dialogs.ChooseSave(path);

  command.OnHtmlPlaylistClick();

  std::vector<std::string> lines = Head();
  lines.push_back("       1. The Lantern Mice - Copper Tide<BR>");
  lines.push_back("       2. Odessa Vantree - Harbour Lights<BR>");
  // Letters outside ASCII are written as decimal references, so the page does not depend on a
  // character set: U+00FC is 252 and U+00E9 is 233.
  lines.push_back("       3.  - Noerdlicht &#252;ber Caf&#233;<BR>");
  lines.push_back(kLastLine);
  // Seven head lines, three rows and the closing line.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(TempFolder::Read(path), Page(lines));  // no byte-order mark, CR LF after each line
  // The expected date would be empty if formatting failed, and a page with the same gap would
  // still match; this rules that out.
  EXPECT_NE(LongDateOf(FivePastNine()).find("2024"), std::string::npos);
  // From 1 to N + 1 one step per file: full after the last.
  EXPECT_EQ(progress.Min(), 1);
  EXPECT_EQ(progress.Max(), 4);
  EXPECT_EQ(progress.Position(), 4);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(HtmlPlaylistTest, MarkupInTagsAndAddressIsEscaped) {
  tracks.AppendTrack("C:\\a.mp3", "Tom & <b>Jerry</b>", "\"Quoted\" <script>alert(1)</script>");
  // Holds the characters that need care in a link: "=" becomes "&#61;", "&" becomes "&amp;" and
  // the space "%20". The page writes href without quotes, so a bare space would end the address
  // early.
  home_page = "http://example.org/?a=1&b=2 x";
  const std::string path = folder / "escaped.htm";
  dialogs.ChooseSave(path);

  command.OnHtmlPlaylistClick();

  std::vector<std::string> lines = Head();
  // Only the third head line carries the address, so the rest of Head() stays as it is.
  lines[2] =
      "<P><FONT face=Tahoma color=#ffbf00><BIG> <a "
      "href=http://example.org/?a&#61;1&amp;b&#61;2%20x> "
      "Tarvolin v2.0</a> FrEd generated playlist</BIG></FONT>";
  lines.push_back(
      "       1. Tom &amp; &lt;b&gt;Jerry&lt;/b&gt; - &quot;Quoted&quot; "
      "&lt;script&gt;alert(1)&lt;/script&gt;<BR>");
  lines.push_back(kLastLine);
  EXPECT_EQ(TempFolder::Read(path), Page(lines));
}

TEST_F(HtmlPlaylistTest, TheHourHasNoLeadingZeroAtAnyTime) {
  tracks.AppendTrack("C:\\a.mp3", "A", "T");
  struct Case {
    WORD hour, minute;
    const char* shown;
  } cases[] = {{0, 0, "  0:00"}, {9, 5, "  9:05"}, {13, 7, "  13:07"}, {23, 59, "  23:59"}};
  for (const Case& c : cases) {
    // A fresh copy for each case; the date stays the same and only the hour and minute change.
    SYSTEMTIME time = FivePastNine();
    time.wHour = c.hour;
    time.wMinute = c.minute;
    // Captured by value because the command keeps the clock after this round's variable is gone.
    command.SetClock([time] { return time; });
    // Each hour has its own file, so a page from an earlier round cannot satisfy the search.
    const std::string path = folder / ("at" + std::to_string(c.hour) + ".htm");
    dialogs.ChooseSave(path);
    command.OnHtmlPlaylistClick();
    // The closing tag is part of the search, so seconds or an AM/PM mark after the minutes would
    // fail. Minutes keep two digits: 5 is shown as "05".
    const std::string expected = "Date: " + LongDateOf(time) + c.shown + "</SMALL>";
    EXPECT_NE(TempFolder::Read(path).find(expected), std::string::npos) << expected;
  }
}

TEST_F(HtmlPlaylistTest, AnEmptyListShowsNoDialogAndWritesNothing) {
  tracks.AppendToColumn(kFilenameColumn, "C:\\pending.mp3");  // the spare row is no file
  // A run would set the lower end to 1, so 0 shows that the bar was not touched.
  progress.SetRange(0, 100);
  progress.SetPosition(30);

  command.OnHtmlPlaylistClick();

  EXPECT_TRUE(dialogs.SaveDialogs().empty());
  EXPECT_EQ(progress.Min(), 0);
  EXPECT_EQ(progress.Position(), 30);
}

TEST_F(HtmlPlaylistTest, SaveDialogArgumentsAndTheLastNameOfferedAgain) {
  tracks.AppendTrack("C:\\a.mp3", "A", "T");
  const std::string first = folder / "first.htm";
  dialogs.ChooseSave(first);
  command.OnHtmlPlaylistClick();
  const std::string written = TempFolder::Read(first);
  // Makes sure a page was really written before its bytes serve as the reference.
  ASSERT_EQ(written.substr(0, 6), "<HTML>");

  // A cancelled dialog and an empty name touch nothing.
  tracks.AppendTrack("C:\\b.mp3", "B", "U");
  dialogs.CancelSave();
  command.OnHtmlPlaylistClick();
  dialogs.ChooseSave("");
  command.OnHtmlPlaylistClick();
  EXPECT_EQ(TempFolder::Read(first), written);

  ui::SaveDialogArgs expected;
  expected.filter = "HTML file|*.htm";
  expected.default_extension = "htm";
  expected.options.overwrite_prompt = true;
  expected.options.hide_read_only = true;
  expected.options.resizable = true;
  // This dialog differs from those of the ASCII and Excel tables: it sets no_recent and leaves
  // path_must_exist at its default.
  expected.options.no_recent = true;
  ASSERT_EQ(dialogs.SaveDialogs().size(), 3u);
  EXPECT_EQ(dialogs.SaveDialogs()[0], expected);
  expected.file_name = first;
  EXPECT_EQ(dialogs.SaveDialogs()[1], expected);
  EXPECT_EQ(dialogs.SaveDialogs()[2], expected);  // a cancel keeps the last name
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(HtmlPlaylistTest, AnExistingFileIsReplaced) {
  tracks.AppendTrack("C:\\a.mp3", "A", "T");
  // Far longer than the new page, so any old bytes left behind the new end would show up in the
  // comparison.
  const std::string path = folder.Write("old.htm", std::string(100000, 'x'));
  dialogs.ChooseSave(path);
  command.OnHtmlPlaylistClick();
  std::vector<std::string> lines = Head();
  lines.push_back("       1. A - T<BR>");
  lines.push_back(kLastLine);
  EXPECT_EQ(TempFolder::Read(path), Page(lines));
}

// Failures: the standard error message box with the system's text, and no
// half-written file left.
TEST_F(HtmlPlaylistTest, WriteFailuresAreReportedAndStopTheWriting) {
  // Enough rows for several pieces of 64 KB.
  for (int i = 0; i < 3000; ++i)
    tracks.AppendTrack("C:\\m\\" + std::to_string(i) + ".mp3", "Artist " + std::to_string(i),
                       "A title long enough to fill the pieces " + std::to_string(i));
  // Kept outside the block because the sizes are checked, and the number of writes used, after the
  // counting file system is gone.
  std::string whole;
  int pieces = 0;
  {
    CountingFileSystem counting(WindowsFiles());
    ScopedFileSystem scoped(counting);
    const std::string path = folder / "full.htm";
    dialogs.ChooseSave(path);
    command.OnHtmlPlaylistClick();
    whole = TempFolder::Read(path);
    pieces = counting.writes;
  }
  // More than 196608 bytes, so a page written in pieces has a second and a last piece for the
  // cases below to fail at.
  ASSERT_GT(whole.size(), 3u * 65536);
  // Written in pieces of at least 64 KB, not line by line.
  EXPECT_GE(pieces, 3);
  // Rounded up, since only the last piece may be shorter than 64 KB: for 200000 bytes the limit is
  // 265535 / 65536 = 4 writes.
  EXPECT_LE(pieces, static_cast<int>((whole.size() + 65535) / 65536));

  constexpr char kFull[] = "There is not enough space on the disk.";
  struct Case {
    const char* what;
    std::string path;
    // A fault names the call it hits, counted from 0: 1 is the second write and pieces - 1 the
    // last one. That last number comes from the run above, so the list must not change in between.
    std::vector<Fault> faults;
    std::string message;
  } cases[] = {
      {"folder missing", folder / "missing\\list.htm", {}, SystemErrorText(ERROR_PATH_NOT_FOUND)},
      {"open refused",
       folder / "refused.htm",
       {{FaultOp::kOpenWrite, 0, 0, "Access is denied."}},
       "Access is denied."},
      {"disk full at once", folder / "first.htm", {{FaultOp::kWrite, 0, 0, kFull}}, kFull},
      // A piece is the lines gathered until they reach 64 KB.
      {"disk full in the second piece",
       folder / "second.htm",
       {{FaultOp::kWrite, 1, 100, kFull}},
       kFull},
      {"disk full at the close",
       folder / "last.htm",
       {{FaultOp::kWrite, pieces - 1, 0, kFull}},
       kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each case, so the calls are counted from 0 again.
    FaultyFileSystem faulty(WindowsFiles());
    ScopedFileSystem scoped(faulty);
    for (const Fault& f : c.faults) faulty.Inject(f);
    ui::ScriptedDialogs local;
    // Takes the place of the fixture's dialogs for one case, so the message list starts empty and
    // exactly one entry can be expected.
    ui::ScopedDialogs scoped_dialogs(local);
    local.ChooseSave(c.path);
    local.AnswerMessage(ui::MessageResult::Ok);

    command.OnHtmlPlaylistClick();

    EXPECT_TRUE(faulty.AllFired());
    // One message although thousands of rows are listed: the first failure ends the work.
    ASSERT_EQ(local.Messages().size(), 1u);
    EXPECT_EQ(local.Messages()[0],
              (ui::MessageBoxArgs{WithFullStop(c.message), AppTitle, ui::MessageIcon::Error,
                                  ui::MessageButtons::Ok}));
    // Covers both kinds of failure: files that could not be opened at all and files that had been
    // started and had to be removed.
    EXPECT_EQ(TempFolder::Read(c.path), "<missing>");
  }
}

}  // namespace
}  // namespace tarvolin
