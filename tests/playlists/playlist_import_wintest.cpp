// "Open playlist" and the two readers on real files in a temporary folder,
// with scripted dialogs.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/ui/dialogs.h"
#include "platform/win32_file_system.h"
#include "playlists/ui/playlist_import.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;
using Texts = std::vector<std::string>;
using namespace std::string_literals;

// The title expected while the window is minimised for a load; Restore is expected to get the bare
// AppTitle instead.
const std::string kLoadingTitle = std::string(AppTitle) + " - Loading files...";

// Records what a command does to the main window, in order, and gives the
// options it is set to.
class RecordingWindow : public PlaylistImportContext {
 public:
  // Calls are kept in order and without counting nesting, so a reader's hourglass inside the
  // command's own shows up as a second "hourglass" and "arrow".
  Texts events;
  LoadOptions options;
  LoadOptions CurrentLoadOptions() const override { return options; }
  void ShowHourglass(bool on) override { events.push_back(on ? "hourglass" : "arrow"); }
  void Minimise(const std::string& title) override { events.push_back("minimise:" + title); }
  void Restore(const std::string& title) override { events.push_back("restore:" + title); }
  void RepaintWindow() override { events.push_back("repaint"); }
  void GridClick() override { events.push_back("click"); }
};

// MakeTrailer takes the title first and the artist second, the reverse of this helper's
// parameters. The trailer goes after the frames, at the end of the file.
std::string Tagged(const std::string& artist, const std::string& title) {
  return SilentFrames(2) + MakeTrailer({title, artist});
}

// Changes only a to z and leaves every other byte alone, so a test whose path has accented letters
// must spell out their upper case itself.
std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

ui::MessageBoxArgs Information(const std::string& text) {
  return {text, "Information", ui::MessageIcon::Information, ui::MessageButtons::Ok};
}

// A refusal has the caption "Error" but the warning icon. The format is given in capitals, "M3U"
// or "PLS", whatever the file's name looks like.
ui::MessageBoxArgs NotPlaylist(const std::string& format) {
  return {"Cannot read files from playlist.\rNot " + format + " playlist!", "Error",
          ui::MessageIcon::Warning, ui::MessageButtons::Ok};
}

class PlaylistImportTest : public ::testing::Test {
 protected:
  // The command works on the fixture's own list and window, so a test sees its effects by looking
  // at those two members.
  PlaylistImportTest() : import(tracks, window) {
    // Six units for each character make column widths predictable: a text of 20 characters
    // measures 120, and the tests expect the fitted column to be 3 wider, 123.
    tracks.Hooks().measure_text = [](const std::string& t) { return 6 * int(t.size()); };
    tracks.Hooks().show_status = [this](const std::string& t) { status = t; };
    one = dir.Write("music\\one.mp3", Tagged("Artist One", "Title One"));
    two = dir.Write("music\\two.mp3", Tagged("A Much Longer Artist", "Title Two"));
  }
  // Chooses the file in the open dialog and runs the command, which is to
  // show so many message boxes (each closed with OK).
  void Open(const std::string& path, int messages = 0) {
    // The answers are queued before the command runs, because the dialogs are shown and closed
    // inside the click handler.
    dialogs.ChooseOpen(path);
    for (int i = 0; i < messages; ++i) ExpectMessage();
    import.OnOpenPlaylistClick();
  }
  // The next prompt is a message box, closed with OK.
  void ExpectMessage() { dialogs.AnswerMessage(ui::MessageResult::Ok); }
  // Row 0 is the header and the last row is the spare one, so both are left out. With 2 rows in
  // all the list is empty and so is the result; with 6 rows it has 4 cells.
  Texts Column(int c) const {
    Texts cells;
    for (int r = 1; r < tracks.RowCount() - 1; ++r) cells.push_back(tracks.Cell(c, r));
    return cells;
  }

  // Fails the test on any prompt it was not told to expect.
  ui::ScriptedDialogs dialogs;
  // Declared after the dialogs it refers to, so that it is built after them and destroyed before
  // them.
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TempFolder dir;
  std::string one, two;
  TrackList tracks;
  RecordingWindow window;
  // A shorthand for the options inside the window: setting one here changes what
  // CurrentLoadOptions returns at the next command. It must stay declared after the window.
  LoadOptions& options = window.options;
  std::string status;
  // Has to stay below the list and the window, which are passed to its constructor; members are
  // built in the order of declaration and destroyed in reverse.
  PlaylistImport import;
};

TEST_F(PlaylistImportTest, DialogOffersBothFormatsAndTheLastChosenNameAndCancelChangesNothing) {
  char documents[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents),
            S_OK);
  const std::string first = std::string(documents) + "\\1.m3u";
  EXPECT_EQ(FirstPlaylistName(), first);

  dialogs.CancelOpen();
  import.OnOpenPlaylistClick();
  EXPECT_TRUE(window.events.empty());
  EXPECT_EQ(status, "");
  // The header and the spare row are all that an empty list has.
  EXPECT_EQ(tracks.RowCount(), 2);

  const std::string list = dir.Write("a.m3u", "#EXTM3U\r\n" + one + "\r\n");
  Open(list);
  dialogs.CancelOpen();
  import.OnOpenPlaylistClick();
  // Three clicks, three dialogs: cancelled, answered with the list, cancelled again. The third
  // shows the name chosen in the second, which is how the remembered name can be seen.
  ASSERT_EQ(dialogs.OpenDialogs().size(), 3u);
  const ui::OpenDialogArgs expected{
      "", "m3u playlist|*.m3u;*.m3u8|pls playlist|*.pls", "", first, {}};
  EXPECT_EQ(dialogs.OpenDialogs()[0], expected);         // the typed file need not exist
  EXPECT_EQ(dialogs.OpenDialogs()[1].file_name, first);  // a cancel keeps the name
  EXPECT_EQ(dialogs.OpenDialogs()[2].file_name, list);
  EXPECT_EQ(tracks.FileCount(), 1);
}

TEST_F(PlaylistImportTest, OpenM3uAppendsWithTheCursorThenCountsAndFits) {
  // A row that is there beforehand shows that the playlist is appended, not put in place of the
  // list.
  tracks.AppendTrack("C:\\before.mp3");
  // The list has an #EXTINF line, a blank line and one file named twice. The first two add no row
  // and are not counted as missing, while the repeated file gets a row each time.
  const std::string list = dir.Write("a.m3u", "#EXTM3U\r\n#EXTINF:100,Artist One - Title One\r\n" +
                                                  one + "\r\n\r\n" + two + "\r\n" + one + "\r\n");
  Open(list);
  EXPECT_EQ(Column(0), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(1), (Texts{"C:\\before.mp3", one, two, one}));
  // The first row was appended directly, without its tags being read, so its artist stays empty.
  EXPECT_EQ(Column(2), (Texts{"", "Artist One", "A Much Longer Artist", "Artist One"}));
  // The command's hourglass, the reader's own within it, the click after it.
  EXPECT_EQ(window.events, (Texts{"hourglass", "hourglass", "arrow", "click", "arrow"}));
  EXPECT_EQ(status, "4 files in list.");
  // The longest artist has 20 characters, which gives 123; the titles have 9, which gives 57.
  EXPECT_EQ(tracks.ColumnWidth(kArtistColumn), 6 * 20 + 3);
  EXPECT_EQ(tracks.ColumnWidth(kTitleColumn), 6 * 9 + 3);
  EXPECT_TRUE(dialogs.Messages().empty());

  // Minimised instead, and without tags.
  window.events.clear();
  options.min_on_load = true;
  options.read_on_load = false;
  // The rows of the first load stay, so this entry becomes the fifth and is looked for at the end
  // of each column.
  Open(dir.Write("b.pls", "[playlist]\r\nFile1=" + two + "\r\nNumberOfEntries=1\r\n"));
  EXPECT_EQ(Column(1).back(), two);
  EXPECT_EQ(Column(2).back(), "");
  EXPECT_EQ(window.events,
            (Texts{"minimise:" + kLoadingTitle, "restore:" + std::string(AppTitle)}));
  EXPECT_EQ(status, "5 files in list.");
}

TEST_F(PlaylistImportTest, AnM3u8PlaylistIsReadAsAnM3uOneInUtf8) {
  // Legacy bytes in a .m3u8 file name no file: the name says UTF-8.
  const std::string bjork = dir.Write(TextFromUtf16(u"music\\Bj\u00F6rk.mp3"), Tagged("B", "J"));
  const std::string folder = dir / "music\\";
  Open(dir.Write("a.m3u8", "#EXTM3U\r\n" + folder + "Bj\xC3\xB6rk.mp3\r\n" + one + "\r\n"));
  EXPECT_EQ(Column(1), (Texts{bjork, one}));
  EXPECT_EQ(Column(2), (Texts{"B", "Artist One"}));
  EXPECT_EQ(window.events, (Texts{"hourglass", "hourglass", "arrow", "click", "arrow"}));
  EXPECT_EQ(status, "2 files in list.");
  // A lone F6 byte is the letter in Windows-1252 but is not valid UTF-8. Under this extension it
  // is not taken as legacy text, so the entry counts as missing although the file exists.
  Open(dir.Write("b.m3u8", "#EXTM3U\r\n" + folder + "Bj\xF6rk.mp3\r\n"), 1);
  EXPECT_EQ(tracks.FileCount(), 2);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            AsciiUpper(dir / "b.m3u8") + " playlist loaded.\r1 file(s) not found!");
}

TEST_F(PlaylistImportTest, OnlyTheExactLowerCaseExtensionsAreRead) {
  const std::string m3u = "#EXTM3U\r\n" + one + "\r\n";
  // The content is a good M3U list each time, so only the name can be the cause of nothing being
  // read. In the last one the dot belongs to the folder, and the file itself has no extension.
  for (const char* name :
       {"LIST.M3U", "list.Pls", "LIST.M3U8", "list.m3u.txt", "list", "x.m3u\\list"}) {
    const std::string path = dir.Write(name, m3u);
    window.events.clear();
    status.clear();
    // A width that no fitting would give, so that the check below proves the column was fitted
    // again.
    tracks.SetColumnWidth(kArtistColumn, 1);
    Open(path);
    EXPECT_EQ(tracks.FileCount(), 0) << name;
    EXPECT_EQ(window.events, (Texts{"hourglass", "arrow"})) << name;  // no reader, no click
    EXPECT_EQ(status, "0 files in list.") << name;
    EXPECT_EQ(tracks.ColumnWidth(kArtistColumn), 6 * 6 + 3) << name;  // fitted to the header
  }
  Open("");  // an empty name: no extension either
  EXPECT_EQ(tracks.FileCount(), 0);
}

TEST_F(PlaylistImportTest, MissingFilesAreReportedOnceWithEachReadersWording) {
  // Never written to the folder; only its path is used.
  const std::string gone = dir / "music\\gone.mp3";
  // Two of these lines count as missing: the absent file and the line of three spaces. Unlike an
  // empty line, a line of blanks is taken as an entry.
  const std::string m3u =
      dir.Write("lists\\mixed.m3u", "#EXTM3U\n" + gone + "\n" + one + "\n   \n");
  Open(m3u, 1);
  EXPECT_EQ(Column(1), (Texts{one}));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0],
            Information(AsciiUpper(m3u) + " playlist loaded.\r2 file(s) not found!"));
  EXPECT_NE(AsciiUpper(m3u), m3u);  // the folder's name has lower-case letters
  EXPECT_EQ(window.events, (Texts{"hourglass", "hourglass", "arrow", "click", "arrow"}));

  // File3 has no equals sign and so no path, yet it counts as missing, which makes two with File1.
  const std::string pls =
      dir.Write("lists\\mixed.pls", "[playlist]\nFile1=" + gone + "\nFile2=" + two + "\nFile3\n");
  Open(pls, 1);
  EXPECT_EQ(Column(1), (Texts{one, two}));
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  // The PLS reader gives the path as it stands and says "files", where the M3U reader puts the
  // path in upper case and says "file(s)".
  EXPECT_EQ(dialogs.Messages()[1], Information(pls + " playlist loaded.\r2 files not found!"));

  // Every file found: no message.
  Open(dir.Write("lists\\all.m3u", "#EXTM3U\n" + one + "\n"));
  Open(dir.Write("lists\\all.pls", "[playlist]\nFile1=" + one + "\n"));
  EXPECT_EQ(dialogs.Messages().size(), 2u);
  // One row from each of the four playlists loaded in this test.
  EXPECT_EQ(tracks.FileCount(), 4);
}

TEST_F(PlaylistImportTest, M3uMessageUpperCasesThePathByTheUsersLocale) {
  // The division binds tighter than the plus signs, so the folder and the name are joined into a
  // path before the text is put together.
  const std::string m3u =
      dir.Write(TextFromUtf16(u"caf\u00E9.m3u"), "#EXTM3U\r\n" + dir / "gone.mp3" + "\r\n");
  Open(m3u, 1);
  // The accented letter is expected in upper case too, which a conversion of a to z alone would
  // not give.
  const std::string upper = AsciiUpper(dir.Path()) + TextFromUtf16(u"\\CAF\u00C9.M3U");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, upper + " playlist loaded.\r1 file(s) not found!");
}

TEST_F(PlaylistImportTest, WrongFirstLineIsRefusedWithNothingAppendedAndNoCount) {
  // Holds one file that exists and one that does not, for either format. Reading on after a bad
  // first line would therefore show up as a row or as a second message.
  const std::string body = "\r\n" + one + "\r\nFile1=" + dir / "gone.mp3" + "\r\n";
  struct Case {
    const char* name;
    std::string first;
    const char* format;
  } cases[] = {
      {"blank.m3u", "#EXTM3U ", "M3U"}, {"lower.m3u", "#extm3u", "M3U"},
      {"empty.m3u", "", "M3U"},         {"capital.pls", "[Playlist]", "PLS"},
      {"empty.pls", "", "PLS"},
  };
  for (const Case& c : cases) {
    // An empty first line stands for a file of no bytes at all, so the body is left out as well.
    const std::string path = dir.Write(c.name, c.first.empty() ? "" : c.first + body);
    const size_t before = dialogs.Messages().size();
    Open(path, 1);
    ASSERT_EQ(dialogs.Messages().size(), before + 1) << c.name;
    EXPECT_EQ(dialogs.Messages().back(), NotPlaylist(c.format)) << c.name;
  }
  EXPECT_EQ(tracks.FileCount(), 0);
  // The refusal does not keep the command from refreshing the status text.
  EXPECT_EQ(status, "0 files in list.");
}

// Called directly, the M3U reader returns quietly when there is no file: no hourglass, no message
// and no row. The PLS reader in the next test throws instead.
TEST_F(PlaylistImportTest, M3uReaderWithoutAFileDoesNothingAtAll) {
  import.ReadM3uPlaylist(dir / "none.m3u");
  import.ReadM3uPlaylist("");
  EXPECT_TRUE(window.events.empty());
  EXPECT_EQ(tracks.RowCount(), 2);
  // A typed name of no file through the command: only the count and the
  // columns are refreshed.
  Open(dir / "typed.m3u");
  // Only the command's own pair; the reader left before showing its hourglass.
  EXPECT_EQ(window.events, (Texts{"hourglass", "arrow"}));
  EXPECT_EQ(status, "0 files in list.");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistImportTest, PlsNamingNoFileFailsWithTheWindowPutBack) {
  options.min_on_load = true;
  dialogs.ChooseOpen(dir / "typed.pls");
  try {
    import.OnOpenPlaylistClick();
    // Reached only if the command returns normally; without it the test would pass when nothing is
    // thrown.
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    // The path first, then the system's text.
    EXPECT_EQ(std::string(e.what()),
              dir / "typed.pls" + "\r" + SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
  // The title is restored although the error leaves the command, so a failed load does not leave
  // the window minimised.
  EXPECT_EQ(window.events,
            (Texts{"minimise:" + kLoadingTitle, "restore:" + std::string(AppTitle)}));
  EXPECT_EQ(status, "0 files in list.");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// A file too short for a trailer is listed without tags; one that is there
// but cannot be opened stops the load, and the error names it.
TEST_F(PlaylistImportTest, UnreadableTagStopsTheLoadKeepingTheRowsBeforeIt) {
  // Four bytes, where an ID3v1 trailer alone takes 128.
  const std::string tiny = dir.Write("music\\tiny.mp3", "tiny");  // no ID3v2, no room for ID3v1
  const std::string locked = dir.Write("music\\locked.mp3", SilentFrames(2) + MakeTrailer({"L"}));
  const std::string gone = dir / "music\\gone.mp3";
  const std::string text = SystemErrorText(ERROR_SHARING_VIOLATION);
  FaultyFileSystem faulty(WindowsFiles());
  ScopedFileSystem scope(faulty);
  // The fault is tied to this one path and is not used up by its first hit, so both playlists
  // below run into it while the other files open normally.
  faulty.Inject({FaultOp::kOpenRead, 0, 0, text, /*once=*/false, locked});
  struct Case {
    const char* name;
    std::string text;
    bool minimise;
    Texts events;
  } cases[] = {
      {"a.m3u",
       "#EXTM3U\n" + gone + "\n" + one + "\n" + tiny + "\n" + locked + "\n" + two + "\n",
       false,
       {"hourglass", "hourglass", "arrow", "arrow"}},
      {"a.pls",
       "[playlist]\nFile1=" + gone + "\nFile2=" + one + "\nFile3=" + tiny + "\nFile4=" + locked +
           "\nFile5=" + two,
       true,
       {"minimise:" + kLoadingTitle, "restore:" + std::string(AppTitle)}},
  };
  for (const Case& c : cases) {
    // The fixture's list lives through both cases, so the rows of the first must go before the
    // second is read.
    tracks.ClearTrackList();
    window.events.clear();
    options.min_on_load = c.minimise;
    tracks.SetColumnWidth(kArtistColumn, 1);
    try {
      Open(dir.Write(c.name, c.text));
      ADD_FAILURE() << "no error: " << c.name;
    } catch (const IoError& e) {
      EXPECT_EQ(e.what(), locked + "\r" + text) << c.name;
    }
    // The missing file gives no row, and the entry after the locked one is never reached.
    EXPECT_EQ(Column(1), (Texts{one, tiny})) << c.name;
    // A file whose tags were looked for and not found shows a single blank, not the empty cell of
    // a row loaded without reading tags.
    EXPECT_EQ(Column(2), (Texts{"Artist One", " "})) << c.name;
    EXPECT_EQ(window.events, c.events) << c.name;  // put back; no click
    // The count is brought up to date even when the load fails, but the column widths are not.
    EXPECT_EQ(status, "2 files in list.") << c.name;
    EXPECT_EQ(tracks.ColumnWidth(kArtistColumn), 1) << c.name;  // not refitted
  }
  // The absent first entry goes unreported as well, since the message with the missing count would
  // come only at the end of a full read.
  EXPECT_TRUE(dialogs.Messages().empty());  // no count after an error
}

TEST_F(PlaylistImportTest, RelativeEntriesAreFoundInTheCurrentDirectoryAndKeptAsWritten) {
  char saved[MAX_PATH];
  // The current directory belongs to the whole process, so it is saved here and put back before
  // the results are checked.
  GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.Path().c_str()));
  const std::string list =
      dir.Write("rel.m3u", "#EXTM3U\r\nmusic\\one.mp3\r\n.\\music\\two.mp3\r\none.mp3\r\n");
  dir.Write("rel.pls", "[playlist]\r\nFile1=music\\two.mp3\r\n");
  // One answer is enough for both readers: the M3U list has one missing entry and the PLS list has
  // none.
  ExpectMessage();
  import.ReadM3uPlaylist("rel.m3u");
  import.ReadPlsPlaylist("rel.pls");
  // Windows does not remove a folder that is a process's current directory, so the process must
  // leave the temporary one before the fixture goes.
  SetCurrentDirectoryA(saved);
  // The paths are neither made absolute nor tidied; even the leading dot stays.
  EXPECT_EQ(Column(1), (Texts{"music\\one.mp3", ".\\music\\two.mp3", "music\\two.mp3"}));
  EXPECT_EQ(Column(2), (Texts{"Artist One", "A Much Longer Artist", "A Much Longer Artist"}));
  ASSERT_EQ(dialogs.Messages().size(), 1u);  // "one.mp3" is not in the playlist's folder
  EXPECT_EQ(dialogs.Messages()[0].text, "REL.M3U playlist loaded.\r1 file(s) not found!");
}

TEST_F(PlaylistImportTest, HugeLinesAndNulsAreEntriesThatNameNoFile) {
  const std::string huge(10 * 1024 * 1024, 'a');
  // Of the four entries only the last names a file. The huge line, the path followed by a NUL and
  // more text, and the three odd bytes are the missing ones. The s suffix keeps the NUL from
  // ending the literal, and a path cut at the NUL would wrongly find the file.
  const std::string list = dir.Write(
      "big.m3u", "#EXTM3U\n" + huge + "\n" + one + "\0junk\n"s + "\xff\xfe\x01\r\n" + one + "\n");
  ExpectMessage();
  import.ReadM3uPlaylist(list);
  EXPECT_EQ(Column(1), (Texts{one}));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            AsciiUpper(list) + " playlist loaded.\r3 file(s) not found!");
}

}  // namespace
}  // namespace tarvolin
