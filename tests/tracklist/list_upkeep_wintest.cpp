// The list maintenance commands on real files in a temporary folder, with a
// progress bar in a hidden form and scripted dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tracklist/ui/list_upkeep.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;
using Texts = std::vector<std::string>;

// Scripted dialogs that also note each message box in the command's log,
// with whether the find dialog was still open then.
class LoggingDialogs : public ui::ScriptedDialogs {
 public:
  std::function<void(const std::string&)> log;
  ui::MessageResult ShowMessage(const ui::MessageBoxArgs& args) override {
    if (log) log(FindDialogOpen() ? "message, find dialog open" : "message");
    return ScriptedDialogs::ShowMessage(args);
  }
};

class ListUpkeepTest : public ::testing::Test, public ListUpkeepContext {
 protected:
  ListUpkeepTest() : upkeep(tracks, *this) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"Upkeep", 300, 60});
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);  // as the main window sets it
    TrackListHooks& hooks = tracks.Hooks();
    hooks.measure_text = [](const std::string& t) { return 6 * static_cast<int>(t.size()); };
    hooks.show_status = [this](const std::string& t) {
      status = t;
      progress_at_status = progress.Position();
      Log("status " + t);
    };
    hooks.click = [this] { Log("click " + std::to_string(tracks.Row())); };
    // Every change of the list repaints: notes whether the hourglass showed
    // and, under it, which positions the progress bar went through.
    hooks.repaint = [this] {
      if (!ui::Application::Waiting()) return;
      waited_during_change = true;
      const int position = progress.Position();
      if (positions.empty() || positions.back() != position) positions.push_back(position);
    };
    dialogs.log = [this](const std::string& what) { Log(what); };
  }

  // Each event notes whether the hourglass was showing then.
  void Log(const std::string& what) {
    events.push_back(what + (ui::Application::Waiting() ? " [hourglass]" : ""));
  }
  // Forgets what setting up the list did.
  void StartWatching() {
    events.clear();
    status.clear();
    waited_during_change = false;
    positions.clear();
  }

  std::string Mp3(const std::string& name, const std::string& artist = "",
                  const std::string& title = "") {
    std::string bytes = SilentFrames(2);
    if (!artist.empty() || !title.empty()) bytes += MakeTrailer({title, artist});
    return folder.Write(name, bytes);
  }
  void Delete(const std::string& path) { ASSERT_TRUE(DeleteFileA(path.c_str())) << path; }
  // Lists the paths with tag texts that the reload must replace.
  void List(const Texts& paths) {
    for (const std::string& path : paths) tracks.AppendTrack(path, "Stale", "Stale");
  }
  Texts Column(int c) const {
    Texts cells;
    for (int r = 1; r < tracks.RowCount() - 1; ++r) cells.push_back(tracks.Cell(c, r));
    return cells;
  }
  Texts Numbers(int n) const {
    Texts numbers;
    for (int i = 1; i <= n; ++i) numbers.push_back(std::to_string(i));
    return numbers;
  }
  void ExpectSpareRowEmpty() const {
    for (int c = 0; c < kTrackListColumns; ++c)
      EXPECT_EQ(tracks.Cell(c, tracks.RowCount() - 1), "") << "column " << c;
  }

  LoggingDialogs dialogs;  // fails the test on any prompt it was not told to expect
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TempFolder folder;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  bool read_on_load = true;
  Texts events;
  std::string status;
  int progress_at_status = -1;
  bool waited_during_change = false;
  std::vector<int> positions;
  ListUpkeep upkeep;

  // The main window, as the commands see it.
  ui::ProgressBar& Progress() override { return progress; }
  void ShowOptionsPage() override { Log("options page"); }
  bool ReadTagOnLoad() const override { return read_on_load; }
};

TEST_F(ListUpkeepTest, UpdateOnAnEmptyListDoesNothing) {
  // A path left in the spare row does not make the list hold a file.
  tracks.AppendToColumn(kFilenameColumn, Mp3("left.mp3"));
  progress.SetRange(0, 100);
  progress.SetPosition(40);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  const HCURSOR before = GetCursor();
  StartWatching();

  upkeep.OnUpdateListClick();

  EXPECT_EQ(events, Texts{});
  EXPECT_FALSE(waited_during_change);
  EXPECT_EQ(GetCursor(), before);
  EXPECT_EQ(progress.Position(), 40);
  EXPECT_EQ(progress.Max(), 100);
  EXPECT_EQ(tracks.RowCount(), 2);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), folder / "left.mp3");
}

TEST_F(ListUpkeepTest, ReloadDropsDeletedFilesRenumbersAndCountsThem) {
  const Texts paths = {Mp3("a.mp3", "A", "1"), Mp3("b.mp3", "B", "2"), Mp3("c.mp3", "C", "3"),
                       Mp3("d.mp3", "D", "4"), Mp3("e.mp3", "E", "5")};
  List(paths);
  Delete(paths[1]);
  Delete(paths[3]);
  StartWatching();
  dialogs.AnswerMessage(ui::MessageResult::Ok);

  upkeep.OnUpdateListClick();

  EXPECT_EQ(Column(kFilenameColumn), (Texts{paths[0], paths[2], paths[4]}));
  EXPECT_EQ(Column(kNumColumn), Numbers(3));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"A", "C", "E"}));
  ExpectSpareRowEmpty();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(
      dialogs.Messages()[0],
      (ui::MessageBoxArgs{"List reloaded.\r2 files not found!\r" + paths[1] + "\r" + paths[3],
                          "Information", ui::MessageIcon::Information, ui::MessageButtons::Ok}));
  // Under the hourglass while the list changed; the count with the cursor
  // back and the bar full, then the message, then the bar back at 0.
  EXPECT_TRUE(waited_during_change);
  EXPECT_EQ(events, (Texts{"status 3 files in list.", "message"}));
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));  // one step per file
  EXPECT_EQ(progress_at_status, 3);
  EXPECT_EQ(progress.Min(), 0);
  EXPECT_EQ(progress.Max(), 3);
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_FALSE(ui::Application::Waiting());
}

TEST_F(ListUpkeepTest, ProgressBarRunsUpToTheNumberOfFilesOnAnyWidth) {
  // Many more files than the bar has pixels.
  const std::string path = Mp3("a.mp3");
  List(Texts(300, path));
  progress.SetBounds(0, 0, 20, 16);
  StartWatching();

  upkeep.OnUpdateListClick();

  EXPECT_EQ(tracks.FileCount(), 300);
  EXPECT_EQ(progress_at_status, 300);
  EXPECT_EQ(progress.Max(), 300);
  EXPECT_EQ(progress.Position(), 0);
  ASSERT_GE(positions.size(), 3u);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_EQ(positions.back(), 300);
  EXPECT_LT(positions[1], 300);  // on its way, not only at the end
}

TEST_F(ListUpkeepTest, ReloadKeepsTheRowOfTheSavedPathCurrent) {
  struct Case {
    const char* name;
    Texts listed;  // file names; the files exist unless deleted
    Texts deleted;
    int current_before;
    int current_after;
  } cases[] = {
      {"the last file, with a row above it gone", {"a", "b", "c", "d"}, {"b"}, 4, 3},
      {"several rows hold it: the last one", {"a", "d", "b", "d", "c"}, {}, 2, 4},
      {"only the exact text: not the same file in capitals", {"a", "A"}, {}, 1, 1},
      {"its file gone: row 1", {"a", "b", "c"}, {"c"}, 3, 1},
      {"the spare row was current: row 1", {"a", "b"}, {}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tracks.ClearTrackList();
    Texts paths;
    for (const std::string& name : c.listed) {
      // "A" names the file of "a" in capitals.
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      Mp3(lower + ".mp3");
      paths.push_back(name == lower ? folder / (name + ".mp3") : folder / (name + ".MP3"));
    }
    List(paths);
    for (const std::string& name : c.deleted) Delete(folder / (name + ".mp3"));
    tracks.SetCurrentRow(c.current_before);
    ASSERT_EQ(tracks.Row(), c.current_before);
    StartWatching();
    if (!c.deleted.empty()) dialogs.AnswerMessage(ui::MessageResult::Ok);

    upkeep.OnUpdateListClick();

    EXPECT_EQ(tracks.Row(), c.current_after);
    EXPECT_EQ(tracks.Selection().Top, c.current_after);
    EXPECT_EQ(tracks.Selection().Bottom, c.current_after);
    const std::string click = "click " + std::to_string(c.current_after) + " [hourglass]";
    const bool clicked = std::find(events.begin(), events.end(), click) != events.end();
    // Row 1 is current once the list is cleared: no click reaction then.
    EXPECT_EQ(clicked, c.current_after > 1);
    for (const std::string& name : c.deleted) Mp3(name + ".mp3");  // back for the next case
  }
}

TEST_F(ListUpkeepTest, ReloadReadsTheTagsAnewOrLeavesThemEmpty) {
  const std::string artist = "The Tribute Orchestra";  // wider than the column's header
  const std::string title = "Waterloo";
  const Texts paths = {Mp3("tagged.mp3", artist, title), Mp3("untagged.mp3")};
  struct Case {
    bool read_on_load;
    Texts artists, titles;
    int artist_width, title_width;  // fitted to the widest text, 6 pixels a character
  } cases[] = {
      {false, {"", ""}, {"", ""}, 6 * 6 + 3, 6 * 5 + 3},
      {true, {artist, " "}, {title, " "}, 6 * 21 + 3, 6 * 8 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read_on_load ? "read tag on file load" : "tags not read");
    tracks.ClearTrackList();
    List(paths);
    read_on_load = c.read_on_load;

    upkeep.OnUpdateListClick();

    EXPECT_EQ(Column(kFilenameColumn), paths);
    EXPECT_EQ(Column(kArtistColumn), c.artists);
    EXPECT_EQ(Column(kTitleColumn), c.titles);
    EXPECT_EQ(tracks.ColumnWidth(kArtistColumn), c.artist_width);
    EXPECT_EQ(tracks.ColumnWidth(kTitleColumn), c.title_width);
  }
}

TEST_F(ListUpkeepTest, ReloadDropsBlankRowsWithoutCountingThem) {
  const std::string a = Mp3("a.mp3"), b = Mp3("b.mp3"), c = Mp3("c.mp3"), d = Mp3("d.mp3");
  List({a, a, folder / "gone.mp3", b, b, c});
  // Rows blanked as an interrupted removal leaves them.
  tracks.SetCell(kFilenameColumn, 2, "   ");
  tracks.SetCell(kFilenameColumn, 5, std::string(" \0 \0", 4));
  // The reload looks at every row up to the spare row, so a path a loader
  // left there is listed too.
  tracks.AppendToColumn(kFilenameColumn, d);
  dialogs.AnswerMessage(ui::MessageResult::Ok);

  upkeep.OnUpdateListClick();

  EXPECT_EQ(Column(kFilenameColumn), (Texts{a, b, c, d}));
  EXPECT_EQ(Column(kNumColumn), Numbers(4));
  ExpectSpareRowEmpty();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            "List reloaded.\r1 files not found!\r" + (folder / "gone.mp3"));
}

// A listed file that is there but cannot be opened (another program holds
// it) ends the reload with the I/O error naming it, never a row without
// tags. The list is held nowhere else: that row and every row after it go
// back with the cells they had, so nothing is lost.
TEST_F(ListUpkeepTest, ReadErrorEndsTheReloadAndPutsBackTheRowsNotReloaded) {
  const std::string x = Mp3("x.mp3", "X", "x"), a = Mp3("a.mp3", "A", "a");
  const std::string gone = Mp3("gone.mp3", "G", "g");
  const std::string locked = Mp3("locked.mp3", "L", "l");
  const std::string c = Mp3("c.mp3", "C", "c"), d = Mp3("d.mp3", "D", "d");
  List({x, gone, a, locked, c, d});
  // Cells of their own, an empty one among them, to be given back exactly.
  tracks.SetCell(kArtistColumn, 4, "Locked's cell");
  tracks.SetCell(kTitleColumn, 5, "");
  tracks.SetCell(kArtistColumn, 6, "Last");
  tracks.SetCurrentRow(5);  // c.mp3, after the failing file
  Delete(gone);
  const std::string text = SystemErrorText(ERROR_SHARING_VIOLATION);
  FaultyFileSystem faulty(WindowsFiles());
  ScopedFileSystem scope(faulty);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, text, /*once=*/false, locked});
  StartWatching();

  try {
    upkeep.OnUpdateListClick();
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.what(), locked + "\r" + text);  // the message names the file
  }

  EXPECT_EQ(Column(kNumColumn), Numbers(5));
  EXPECT_EQ(Column(kFilenameColumn), (Texts{x, a, locked, c, d}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"X", "A", "Locked's cell", "Stale", "Last"}));
  EXPECT_EQ(Column(kTitleColumn), (Texts{"x", "a", "Stale", "", "Stale"}));
  ExpectSpareRowEmpty();
  EXPECT_EQ(tracks.Row(), 4);  // the saved path's row, put back
  EXPECT_FALSE(ui::Application::Waiting());
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_EQ(events, (Texts{"click 4 [hourglass]", "status 5 files in list."}));
  // The columns are not refitted, and no count of vanished files follows.
  EXPECT_EQ(tracks.ColumnWidth(kArtistColumn), kDesignColumnWidths[kArtistColumn]);
  EXPECT_EQ(tracks.ColumnWidth(kTitleColumn), kDesignColumnWidths[kTitleColumn]);
  EXPECT_TRUE(dialogs.Messages().empty());

  // With the file readable again, the next reload reads every row anew.
  ScopedFileSystem unlocked(WindowsFiles());
  upkeep.OnUpdateListClick();
  EXPECT_EQ(Column(kArtistColumn), (Texts{"X", "A", "L", "C", "D"}));
}

// The saved path's row stays current when the failure comes after it, and
// a failure at the first row gives every row back.
TEST_F(ListUpkeepTest, ReadErrorAtTheFirstRowGivesBackTheWholeList) {
  const std::string locked = Mp3("locked.mp3", "L", "l");
  const std::string b = Mp3("b.mp3", "B", "b");
  List({locked, b});
  tracks.SetCurrentRow(2);
  FaultyFileSystem faulty(WindowsFiles());
  ScopedFileSystem scope(faulty);
  faulty.Inject({FaultOp::kRead, 1, 0, "The device is not ready.", true, locked});
  EXPECT_THROW(upkeep.OnUpdateListClick(), IoError);
  EXPECT_TRUE(faulty.AllFired());
  EXPECT_EQ(Column(kFilenameColumn), (Texts{locked, b}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"Stale", "Stale"}));
  EXPECT_EQ(tracks.Row(), 2);
}

// An empty or cut-off file has no tag: it is reloaded like an untagged one.
TEST_F(ListUpkeepTest, FileTooShortForATrailerIsReloadedWithoutTags) {
  const std::string x = Mp3("x.mp3", "X", "x");
  const std::string shorter = folder.Write("short.mp3", std::string(60, 'x'));
  const std::string empty = folder.Write("empty.mp3", "");
  const std::string c = Mp3("c.mp3", "C", "c");
  List({x, shorter, empty, c});
  StartWatching();
  upkeep.OnUpdateListClick();
  EXPECT_EQ(Column(kFilenameColumn), (Texts{x, shorter, empty, c}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"X", " ", " ", "C"}));
  EXPECT_EQ(status, "4 files in list.");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ListUpkeepTest, ClearListEmptiesItAndShowsTheOptionsPage) {
  List({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"});
  tracks.SetCurrentRow(3);
  StartWatching();

  upkeep.OnClearListClick();

  EXPECT_EQ(tracks.RowCount(), 2);
  EXPECT_EQ(tracks.Row(), 1);
  ExpectSpareRowEmpty();
  EXPECT_EQ(events, (Texts{"options page", "status 0 file in list."}));
  EXPECT_FALSE(waited_during_change);
}

TEST_F(ListUpkeepTest, ClearSelectionRemovesTheSelectedRowsAndRenumbers) {
  Texts paths;
  for (int i = 1; i <= 10; ++i) paths.push_back("C:\\Music\\" + std::to_string(i) + ".mp3");
  List(paths);
  tracks.SetCurrentRow(2);
  tracks.SetSelection(2, 4);
  StartWatching();

  upkeep.OnClearSelectionClick();

  EXPECT_EQ(Column(kFilenameColumn),
            (Texts{paths[0], paths[4], paths[5], paths[6], paths[7], paths[8], paths[9]}));
  EXPECT_EQ(Column(kNumColumn), Numbers(7));
  ExpectSpareRowEmpty();
  EXPECT_EQ(tracks.Row(), 2);  // now the row that followed the removed ones
  EXPECT_TRUE(waited_during_change);
  EXPECT_EQ(events, Texts{"status 7 files in list."});
  EXPECT_FALSE(ui::Application::Waiting());
}

TEST_F(ListUpkeepTest, ClearSelectionOnAnEmptyListOnlyShowsTheCount) {
  StartWatching();

  upkeep.OnClearSelectionClick();

  EXPECT_EQ(tracks.RowCount(), 2);
  EXPECT_FALSE(waited_during_change);
  EXPECT_EQ(events, Texts{"status 0 files in list."});
}

// Five files whose paths, artists and titles hold no "3", and a text left in
// the spare row.
class FindTextTest : public ListUpkeepTest {
 protected:
  FindTextTest() {
    tracks.AppendTrack("C:\\Music\\Intro.mpa", "Various", "Opening");
    tracks.AppendTrack("C:\\Music\\Alpha.mpa", "ABBA", "Waterloo");
    tracks.AppendTrack("C:\\Music\\Beta.mpa", "Queen", "Bohemian Rhapsody");
    tracks.AppendTrack("C:\\Music\\Gamma.mpa", "abba tribute", "Dancing");
    tracks.AppendTrack("C:\\Music\\Omega.mpa", "Nobody", "Only Here");
    tracks.AppendToColumn(kTitleColumn, "Leftover");
  }
};

TEST_F(FindTextTest, FindsTheFirstRowBelowTheCurrentOneThatHoldsTheText) {
  constexpr int kNotFound = 0;
  struct Case {
    int current;
    const char* text;
    bool match_case;
    int found;
  } cases[] = {
      {1, "abba", false, 2},  // capitals in the artist, case ignored
      {1, "abba", true, 4},   // with match case only the row in small letters
      {1, "ABBA", true, 2},
      {1, "3", false, 3},                  // the "Num" cell counts
      {1, "only here", false, 5},          // the last file row
      {5, "only here", false, kNotFound},  // the current row is not searched
      {3, "waterloo", false, kNotFound},   // no wrap to the top
      {6, "intro", false, kNotFound},      // from the spare row: nothing below
      {1, "leftover", false, kNotFound},   // the spare row is no file
      {1, "mpaqueen", false, kNotFound},   // cells do not run into each other
      {1, "beta.mpa\r\nqueen", false, 3},  // each cell ends with CR LF
      {1, "", false, kNotFound},           // an empty text occurs nowhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from row " << c.current << ", \"" << c.text << "\""
                                      << (c.match_case ? " match case" : ""));
    tracks.SetCurrentRow(c.current);
    ASSERT_EQ(tracks.Row(), c.current);
    upkeep.OnFindTextClick();
    const size_t messages = dialogs.Messages().size();
    if (c.found == kNotFound) dialogs.AnswerMessage(ui::MessageResult::Ok);
    StartWatching();

    dialogs.UserFinds(c.text, c.match_case);

    if (c.found != kNotFound) {
      EXPECT_EQ(tracks.Row(), c.found);
      EXPECT_EQ(events, Texts{"click " + std::to_string(c.found)});
      EXPECT_TRUE(dialogs.FindDialogOpen());
      EXPECT_EQ(dialogs.Messages().size(), messages);
    } else {
      EXPECT_EQ(tracks.Row(), c.current);
      EXPECT_EQ(events, Texts{"message"});  // the dialog was closed first
      EXPECT_FALSE(dialogs.FindDialogOpen());
      ASSERT_EQ(dialogs.Messages().size(), messages + 1);
      EXPECT_EQ(dialogs.Messages().back(),
                (ui::MessageBoxArgs{"Search string not found", AppTitle, ui::MessageIcon::None,
                                    ui::MessageButtons::Ok}));
    }
  }
}

TEST_F(FindTextTest, EachSearchGoesOnBelowTheLastMatchUntilNoneIsLeft) {
  upkeep.OnFindTextClick();
  dialogs.UserFinds("abba", false);
  EXPECT_EQ(tracks.Row(), 2);
  dialogs.UserFinds("abba", false);
  EXPECT_EQ(tracks.Row(), 4);
  EXPECT_TRUE(dialogs.FindDialogOpen());

  dialogs.AnswerMessage(ui::MessageResult::Ok);
  dialogs.UserFinds("abba", false);
  EXPECT_EQ(tracks.Row(), 4);
  EXPECT_FALSE(dialogs.FindDialogOpen());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "Search string not found");
}

// Letters beyond ASCII are matched without regard to case by the user's
// locale, on whole characters.
TEST_F(FindTextTest, UpperCasesLettersBeyondAsciiUnderTheUsersLocale) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  tracks.SetCell(kArtistColumn, 2, TextFromUtf16(u"\u0417\u0432\u0435\u0440\u0438"));
  tracks.SetCell(kTitleColumn, 3, TextFromUtf16(u"\u00C4rger \u00FCber Alles"));
  tracks.SetCell(kArtistColumn, 4, TextFromUtf16(u"\u041A\u0438\u043D\u043E"));
  tracks.SetCell(kTitleColumn, 4, TextFromUtf16(u"\u65E5\u672C\u8A9E\u306E\u6B4C"));
  const struct {
    std::u16string typed;
    int row;  // 0: not found
  } cases[] = {
      {u"\u00E4rger \u00DCBER", 3},
      {u"\u043A\u0438\u043D\u043E", 4},  // "кино" finds "Кино"
      {u"\u041A\u0418\u041D\u041E", 4},
      {u"\u8A9E\u306E", 4},
      {u"\u0437\u0432\u0435\u0440\u0438", 2},
      {u"\u0437\u0432\u0451\u0440\u0438", 0},  // "ё" is a letter of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TextFromUtf16(c.typed));
    tracks.SetCurrentRow(1);
    upkeep.OnFindTextClick();
    if (c.row == 0) dialogs.AnswerMessage(ui::MessageResult::Ok);
    dialogs.UserFinds(TextFromUtf16(c.typed), false);
    EXPECT_EQ(tracks.Row(), c.row == 0 ? 1 : c.row);
  }
  // With "Match case" the letters count as typed.
  tracks.SetCurrentRow(1);
  upkeep.OnFindTextClick();
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  dialogs.UserFinds(TextFromUtf16(u"\u043A\u0438\u043D\u043E"), true);
  EXPECT_EQ(tracks.Row(), 1);
}

TEST_F(ListUpkeepTest, FindInAnEmptyListDoesNothingAndKeepsTheDialogOpen) {
  tracks.AppendToColumn(kArtistColumn, "Leftover");
  upkeep.OnFindTextClick();
  StartWatching();

  dialogs.UserFinds("leftover", false);
  dialogs.UserFinds("", false);

  EXPECT_EQ(events, Texts{});
  EXPECT_TRUE(dialogs.FindDialogOpen());
  EXPECT_EQ(tracks.Row(), 1);
}

}  // namespace
}  // namespace tarvolin
