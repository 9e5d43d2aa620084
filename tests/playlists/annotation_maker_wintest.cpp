/*
 * Drives the annotation maker's form as a user would, by clicks, keys and changed boxes, and
 * checks the text it builds from a track list. A fixture makes a main form, a list with its header
 * and the annotation maker owned by the main form; the tests fill the list, change an option and
 * compare the memo's lines, joined by CR LF. A click or SetChecked runs the form's own rules,
 * which may set further boxes and rebuild the text, while SetQuietly sets a state without them. A
 * message hook, reached through one global pointer, records what the progress bar is sent.
 */
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/text_compare.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "playlists/ui/annotation_maker.h"
#include "tests/support/form_controls.h"
#include "tests/support/tab_walk.h"

namespace tarvolin {
namespace {

using enum AnnotationMakerForm::ControlId;

// The positions and ranges the progress bar is given, seen by a hook on the
// messages sent to it.
struct ProgressLog {
  // The hook sees the messages of all windows of the thread, so this handle picks out the bar's;
  // it must be set before the hook is installed.
  HWND bar = nullptr;
  std::vector<int> positions;
  std::vector<std::pair<int, int>> ranges;
  // Counts positions that arrive while the application is not in its waiting state. The closing
  // reset to 0 is a position too, so the hourglass has to last until after it.
  int steps_without_hourglass = 0;
};
// A hook procedure gets no pointer of its own from the caller, so the log is passed through this
// global. Null means nothing is recorded, and the test sets it back to null before its local log
// goes away.
ProgressLog* g_progress = nullptr;

// Called before the window procedure gets a sent message, so it records what the bar is told, not
// what the bar makes of it. For HC_ACTION lparam points to a CWPSTRUCT; with another code the test
// on `code` comes first and keeps the pointer from being read.
LRESULT CALLBACK WatchProgress(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && g_progress && message->hwnd == g_progress->bar) {
    if (message->message == PBM_SETPOS) {
      g_progress->positions.push_back(int(message->wParam));
      if (!ui::Application::Waiting()) ++g_progress->steps_without_hourglass;
    }
    if (message->message == PBM_SETRANGE32)
      g_progress->ranges.emplace_back(int(message->wParam), int(message->lParam));
  }
  // Passed on whatever the message was, so that other hooks of the thread still get it.
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The main form gets a fixed place instead of a centred one, so a form centred on the screen would
// not pass for one centred on its owner. It is created before the annotation maker, which takes
// its handle as owner.
class AnnotationFormTest : public ::testing::Test {
 protected:
  // Hidden, both: a form that was shown costs Wine seconds to take down.
  AnnotationFormTest() {
    ui::FormOptions options;
    options.caption = "main";
    options.client_width = 620;
    options.client_height = 460;
    options.centred = false;
    options.left = 40;
    options.top = 30;
    main.Create(options);
    tracks.WriteHeader();
    annotation.Create(tracks, main);
  }

  // Appends a row, then overwrites its artist cell. The header takes row 0, so the count of files
  // is also the number of the row just added: after the first Add the cell is in row 1.
  void Add(const std::string& path, const std::string& artist, const std::string& title) {
    tracks.AppendTrack(path, artist, title);
    tracks.SetCell(kArtistColumn, tracks.FileCount(), artist);  // exactly, even when empty
  }
  // The annotation maker's controls, found by the IDs it gives them.
  ui::CheckBox& Box(int id) { return ControlIn<ui::CheckBox>(annotation, id); }
  ui::Memo& TextMemo() { return ControlIn<ui::Memo>(annotation, kTextMemo); }
  ui::ProgressBar& Bar() { return ControlIn<ui::ProgressBar>(annotation, kProgressBar); }
  // The user's click on a button or box.
  void Click(int id) { ClickControl(annotation, id); }
  std::string Text() { return TextMemo().Text(); }
  // A box's check set as the window holds it, with no reaction run.
  void SetQuietly(int id, bool checked) {
    // BM_SETCHECK changes the mark but sends the parent no BN_CLICKED, so no option rule runs. It
    // does not clear the other radio buttons of a group either; a caller has to set all three.
    SendMessageW(ControlWindow(annotation.Handle(), id), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  ui::Form main;  // the owner outlives the annotation maker
  // Declared between the two forms: members go in reverse order, so the annotation maker is
  // destroyed before the list it was created with.
  TrackList tracks;
  AnnotationMakerForm annotation;
};

TEST_F(AnnotationFormTest, BuiltAsDesignedHiddenOwnedAndCentredOnTheMainWindow) {
  EXPECT_EQ(annotation.Caption(), "Annotation maker");
  EXPECT_FALSE(annotation.Visible());
  EXPECT_EQ(annotation.ClientWidth(), AnnotationMakerForm::kClientWidth);
  EXPECT_EQ(annotation.ClientHeight(), AnnotationMakerForm::kClientHeight);
  const LONG style = GetWindowLongA(annotation.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(GetWindow(annotation.Handle(), GW_OWNER), main.Handle());
  const RECT outer = main.Bounds(), self = annotation.Bounds();
  // Centres are compared, not corners, as the two windows differ in size; halving whole pixels can
  // round by one, hence the tolerance.
  EXPECT_NEAR((self.left + self.right) / 2, (outer.left + outer.right) / 2, 1);
  EXPECT_NEAR((self.top + self.bottom) / 2, (outer.top + outer.bottom) / 2, 1);

  EXPECT_TRUE(GetWindowLongA(TextMemo().Handle(), GWL_STYLE) & ES_MULTILINE);
  EXPECT_TRUE(GetWindowLongA(TextMemo().Handle(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(TextMemo().ReadOnly());
  EXPECT_EQ(Bar().Min(), 0);
  EXPECT_EQ(Bar().Max(), 100);
  EXPECT_EQ(Bar().Step(), 1);
  EXPECT_TRUE(GetWindowLongA(Bar().Handle(), GWL_STYLE) & PBS_SMOOTH);
  EXPECT_EQ(ControlIn<ui::GroupBox>(annotation, kOptionsGroup).Text(), "Options");
  EXPECT_EQ(Box(kEachArtistOnceRadio).Text(), "Short - each artist once (MP3 CD)");
  EXPECT_EQ(Box(kTitlesOnlyRadio).Text(), "Short - titles only (cassette)");
  EXPECT_EQ(Box(kArtistAndTitleRadio).Text(), "Detailed - artist and title");
  EXPECT_EQ(Box(kAddNumberCheck).Text(), "Add number");
  EXPECT_EQ(Box(kNumberFromFileNameCheck).Text(), "Get from filename");
  EXPECT_EQ(Box(kSortByNameCheck).Text(), "Sort by name");
  EXPECT_EQ(ControlIn<ui::SpeedButton>(annotation, kRefreshButton).Text(), "Refresh");
  EXPECT_EQ(ControlIn<ui::SpeedButton>(annotation, kCancelButton).Text(), "Cancel");
  // The states at start.
  EXPECT_FALSE(Box(kEachArtistOnceRadio).Checked());
  EXPECT_FALSE(Box(kTitlesOnlyRadio).Checked());
  EXPECT_TRUE(Box(kArtistAndTitleRadio).Checked());
  EXPECT_TRUE(Box(kAddNumberCheck).Checked());
  EXPECT_TRUE(Box(kNumberFromFileNameCheck).Checked());
  EXPECT_TRUE(Box(kNumberFromFileNameCheck).Enabled());
  EXPECT_FALSE(Box(kSortByNameCheck).Checked());
  EXPECT_EQ(Text(), "");  // nothing built yet
}

TEST_F(AnnotationFormTest, RefreshBuildsByTheChosenModeFromTheListAsItIsNow) {
  Add("C:\\m\\01 One.mp3", "X", "First");
  Add("C:\\m\\02 Two.mp3", "Y", "Second");
  Add("C:\\m\\03 Three.mp3", "x", "Third");
  Click(kRefreshButton);
  // The numbers are the digits the file names begin with, "01" from "01 One.mp3", kept with their
  // leading zero.
  EXPECT_EQ(Text(), "01. X - First\r\n02. Y - Second\r\n03. x - Third");

  Click(kTitlesOnlyRadio);  // rebuilds
  EXPECT_EQ(Text(), "01. First\r\n02. Second\r\n03. Third");

  // X, Y, x: each artist once, at its last row, letter case ignored.
  Click(kEachArtistOnceRadio);
  // Numbers count the lines written, not the list's rows: Y is in row 2 but gets 1. Choosing this
  // mode has also unchecked "Get from filename", or Y would be "02".
  EXPECT_EQ(Text(), "1. Y\r\n2. x");
  Click(kAddNumberCheck);
  EXPECT_EQ(Text(), "Y\r\nx");

  // The list changed while the window is open: "Refresh" reads it anew.
  tracks.RemoveRows(1, 1);
  Add("C:\\m\\04 Four.mp3", "Z", "Fourth");
  // Text typed into the memo is not kept: a rebuild replaces all of it.
  TextMemo().SetText("typed by the user");
  Click(kRefreshButton);
  // Removing row 1 took X away, but x had already stood for that artist, so the first two lines
  // are unchanged and Z is added. Numbers are still off from the click above.
  EXPECT_EQ(Text(), "Y\r\nx\r\nZ");

  tracks.ClearTrackList();
  Click(kRefreshButton);
  EXPECT_EQ(Text(), "");
}

TEST_F(AnnotationFormTest, EachArtistOnceUpperCasesByTheUsersLocale) {
  // A and a with diaeresis.
  const auto text = [](const char16_t* wide) { return TextFromUtf16(wide); };
  // Checks the conversion by itself first, so that a failure below can be told from a fault in how
  // artists are compared.
  EXPECT_EQ(UpperCase(text(u"\u00E4rzte \u00E9t\u00E9")), text(u"\u00C4RZTE \u00C9T\u00C9"));
  Add("C:\\m\\a.mp3", text(u"\u00C4rzte"), "t");
  Add("C:\\m\\b.mp3", "Other", "t");
  Add("C:\\m\\c.mp3", text(u"\u00E4RZTE"), "t");
  Add("C:\\m\\d.mp3", text(u"\u00C4rzte "), "t");  // a trailing blank makes another artist
  Box(kEachArtistOnceRadio).SetChecked(true);
  // Rows 1 and 3 are the same artist in upper case, so row 1 is dropped. The line shows row 3's
  // own spelling, not the upper-case form used to compare.
  EXPECT_EQ(Text(), "1. Other\r\n2. " + text(u"\u00E4RZTE") + "\r\n3. " + text(u"\u00C4rzte "));
}

TEST_F(AnnotationFormTest, EachArtistOnceUpperCasesCyrillicAndGreekToo) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const auto text = [](const char16_t* wide) { return TextFromUtf16(wide); };
  Add("C:\\m\\a.mp3", text(u"\u043A\u0438\u043D\u043E"), "t");  // lower-case
  Add("C:\\m\\b.mp3", text(u"\u03B1\u03B2\u03B3"), "t");
  Add("C:\\m\\c.mp3", text(u"\u041A\u0418\u041D\u041E"), "t");  // the same, upper-case
  Add("C:\\m\\d.mp3", text(u"\u0391\u0392\u0393"), "t");
  Box(kEachArtistOnceRadio).SetChecked(true);
  // The names are in upper case because rows 3 and 4 hold them so, not because the form converts
  // them; rows 1 and 2 gave way to them.
  EXPECT_EQ(Text(),
            "1. " + text(u"\u041A\u0418\u041D\u041E") + "\r\n2. " + text(u"\u0391\u0392\u0393"));
}

TEST_F(AnnotationFormTest, EveryRowStepsTheProgressBarSkippedOnesToo) {
  Add("C:\\m\\01 a.mp3", "A", "One");
  Add("C:\\m\\02 b.mp3", "", "");  // skipped by the detailed mode
  // Add rewrites the artist cell alone, so the title has to be emptied here for the row to have
  // nothing to show.
  tracks.SetCell(kTitleColumn, 2, "");
  Add("C:\\m\\03 c.mp3", "A", "Three");  // and A's first row by the artist mode
  ProgressLog log;
  log.bar = Bar().Handle();
  g_progress = &log;
  // Limited to this thread, which also runs the form; as the procedure is in this process, no
  // module handle is needed.
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchProgress, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  Click(kRefreshButton);
  const std::vector<int> steps{1, 2, 3, 0};  // one step a row, then back to the minimum
  EXPECT_EQ(log.positions, steps);
  EXPECT_EQ(log.ranges, (std::vector<std::pair<int, int>>{{0, 3}}));
  // Clears the first build's positions, so the comparison below also proves that the chained rules
  // rebuild the text once: a second build would add another 1, 2, 3, 0.
  log.positions.clear();
  Box(kEachArtistOnceRadio).SetChecked(true);  // rebuilt through "Get from filename"
  EXPECT_EQ(log.positions, steps);
  // The hook is removed before the pointer is cleared and the local log ends, so no later message
  // can reach a log that is gone.
  UnhookWindowsHookEx(hook);
  g_progress = nullptr;
  EXPECT_EQ(log.steps_without_hourglass, 0);
  EXPECT_FALSE(ui::Application::Waiting());
  // Row 1 gives way to row 3, the same artist, and row 2 has no artist, so three steps leave one
  // line, numbered 1.
  EXPECT_EQ(Text(), "1. A");
  // The range of the last build stays, one unit a row, in place of the 0 to 100 the bar starts
  // with.
  EXPECT_EQ(Bar().Max(), 3);
  EXPECT_EQ(Bar().Position(), 0);
}

// The option rules, each from a given state: what the boxes become and the
// text that results ("stale" when the text is not rebuilt).
TEST_F(AnnotationFormTest, OptionRulesAndTheirChaining) {
  // One file name begins with digits and the next has none. With "Get from filename" on, the lines
  // start "12." and ".", with the rows' numbers "1." and "2.", so the text tells which source was
  // used.
  Add("C:\\m\\12 Zeta.mp3", "Zed", "Zeta");
  Add("C:\\m\\Alpha.mp3", "Al", "alpha");
  // The values index `modes` below, so both must keep the same order.
  enum Mode { kArtists, kTitles, kDetailed };
  struct State {
    Mode mode;
    // The file name's box has its check and its enabled state apart, since rules change one
    // without the other: switching numbers off leaves it checked but disabled.
    bool number, from_name, from_name_enabled, sort;
  };
  struct Case {
    const char* what;
    State before;
    int click;  // the button or box the user clicks
    State after;
    // Two blanks after a number mark lines renumbered by the sort, one blank those in list order,
    // so "1.  alpha" and "1. Zeta" come from different steps.
    const char* text;
  } cases[] = {
      {"artists mode from the detailed one: the file name's box goes, rebuilt by its rule",
       {kDetailed, true, true, true, false},
       kEachArtistOnceRadio,
       {kArtists, true, false, false, false},
       "1. Zed\r\n2. Al"},
      {"artists mode with the sort on: unsorted by the sort box's rule",
       {kDetailed, true, false, true, true},
       kEachArtistOnceRadio,
       {kArtists, true, false, false, false},
       "1. Zed\r\n2. Al"},
      {"artists mode with neither box checked: the text stays",
       {kTitles, true, false, true, false},
       kEachArtistOnceRadio,
       {kArtists, true, false, false, false},
       "stale"},
      {"titles mode: the file name's box enabled and checked, the sort going with it",
       {kArtists, true, false, false, true},
       kTitlesOnlyRadio,
       {kTitles, true, true, true, false},
       "12. Zeta\r\n. alpha"},
      {"detailed mode: the file name's box enabled, its check kept",
       {kArtists, true, false, false, false},
       kArtistAndTitleRadio,
       {kDetailed, true, false, true, false},
       "1. Zed - Zeta\r\n2. Al - alpha"},
      {"detailed mode from the titles one keeps an unchecked file name's box",
       {kTitles, true, false, true, false},
       kArtistAndTitleRadio,
       {kDetailed, true, false, true, false},
       "1. Zed - Zeta\r\n2. Al - alpha"},
      {"detailed mode keeps a checked file name's box too",
       {kTitles, true, true, true, false},
       kArtistAndTitleRadio,
       {kDetailed, true, true, true, false},
       "12. Zed - Zeta\r\n. Al - alpha"},
      {"numbers off: the file name's box disabled and checked",
       {kDetailed, true, false, true, false},
       kAddNumberCheck,
       {kDetailed, false, true, false, false},
       "Zed - Zeta\r\nAl - alpha"},
      {"numbers on: the file name's box enabled and checked, unsorting by the chain",
       {kDetailed, false, false, true, true},
       kAddNumberCheck,
       {kDetailed, true, true, true, false},
       "12. Zed - Zeta\r\n. Al - alpha"},
      {"the file name's box changed with the sort on: the sort goes",
       {kTitles, true, false, true, true},
       kNumberFromFileNameCheck,
       {kTitles, true, true, true, false},
       "12. Zeta\r\n. alpha"},
      {"the file name's box unchecked: rebuilt with the rows' numbers",
       {kTitles, true, true, true, false},
       kNumberFromFileNameCheck,
       {kTitles, true, false, true, false},
       "1. Zeta\r\n2. alpha"},
      {"sort on: the file name's box goes, the sort stays, renumbered with two blanks",
       {kTitles, true, true, true, false},
       kSortByNameCheck,
       {kTitles, true, false, true, true},
       "1.  alpha\r\n2.  Zeta"},
      {"sort on without numbers: whole lines",
       {kDetailed, false, true, false, false},
       kSortByNameCheck,
       {kDetailed, false, false, false, true},
       "Al - alpha\r\nZed - Zeta"},
      {"sort off: rebuilt in list order",
       {kTitles, true, false, true, true},
       kSortByNameCheck,
       {kTitles, true, false, true, false},
       "1. Zeta\r\n2. alpha"},
      {"refresh sorts when the sort is on",
       {kArtists, true, false, false, true},
       kRefreshButton,
       {kArtists, true, false, false, true},
       "1.  Al\r\n2.  Zed"},
  };
  // Indexed by Mode, to turn the table's modes into control IDs.
  const int modes[] = {kEachArtistOnceRadio, kTitlesOnlyRadio, kArtistAndTitleRadio};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state before, set in the window with no rule running; the rules
    // are the ones the form wired itself.
    for (int mode = kArtists; mode <= kDetailed; ++mode)
      SetQuietly(modes[mode], mode == c.before.mode);
    // All parts of the state are set anew for each case, so nothing is carried over from the case
    // before and the cases can be reordered.
    SetQuietly(kAddNumberCheck, c.before.number);
    SetQuietly(kNumberFromFileNameCheck, c.before.from_name);
    Box(kNumberFromFileNameCheck).SetEnabled(c.before.from_name_enabled);
    SetQuietly(kSortByNameCheck, c.before.sort);
    // A marker no build produces. In the artists case with neither box checked nothing gets
    // unchecked, so no rule rebuilds the text and the marker must survive.
    TextMemo().SetText("stale");

    // A real click, so the rules chain. Switching numbers on, for example, checks the file name's
    // box, and that change in turn drops the sort, giving "12." first again.
    Click(c.click);
    EXPECT_TRUE(Box(modes[c.after.mode]).Checked());
    // The checks add up as 0 or 1 each; a sum of 1 shows that the click cleared the mode set
    // before.
    EXPECT_EQ(Box(kEachArtistOnceRadio).Checked() + Box(kTitlesOnlyRadio).Checked() +
                  Box(kArtistAndTitleRadio).Checked(),
              1);
    EXPECT_EQ(Box(kAddNumberCheck).Checked(), c.after.number);
    EXPECT_EQ(Box(kNumberFromFileNameCheck).Checked(), c.after.from_name);
    EXPECT_EQ(Box(kNumberFromFileNameCheck).Enabled(), c.after.from_name_enabled);
    EXPECT_EQ(Box(kSortByNameCheck).Checked(), c.after.sort);
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(AnnotationFormTest, SortKeepsEqualLinesAndRenumbersWhateverTheOldNumbers) {
  Add("C:\\m\\a.mp3", "A", "beta");
  Add("C:\\m\\b.mp3", "A", "Beta");
  Add("C:\\m\\c.mp3", "A", "alpha");
  Add("C:\\m\\d.mp3", "A", "beta");
  Box(kTitlesOnlyRadio).SetChecked(true);
  Box(kNumberFromFileNameCheck).SetChecked(false);
  Box(kSortByNameCheck).SetChecked(true);
  // Before the sort the lines are 1. beta, 2. Beta, 3. alpha, 4. beta. Had the old numbers been
  // compared, that order would stay. Letter case does not count and equal lines keep their order,
  // so Beta remains between the two betas.
  EXPECT_EQ(Text(), "1.  alpha\r\n2.  beta\r\n3.  Beta\r\n4.  beta");
}

TEST_F(AnnotationFormTest, OpeningShowsAnEmptyTextAndTheOptionsAsTheyWereLeft) {
  Add("C:\\m\\07 Song.mp3", "Art", "Song");
  Box(kTitlesOnlyRadio).SetChecked(true);
  // By its rule this also disables "Get from filename" and leaves it checked, the state looked for
  // after the second opening.
  Box(kAddNumberCheck).SetChecked(false);
  Click(kRefreshButton);
  ASSERT_EQ(Text(), "Song");
  // The main window moved since: the annotation maker opens centred on it.
  SetWindowPos(main.Handle(), nullptr, 200, 120, 0, 0, SWP_NOZORDER | SWP_NOSIZE);

  annotation.OnMakeAnnotationClick();
  EXPECT_TRUE(annotation.Visible());
  EXPECT_EQ(Text(), "");  // not built on opening
  const RECT outer = main.Bounds(), self = annotation.Bounds();
  EXPECT_NEAR((self.left + self.right) / 2, (outer.left + outer.right) / 2, 1);
  EXPECT_NEAR((self.top + self.bottom) / 2, (outer.top + outer.bottom) / 2, 1);

  // Each hiding of a shown window costs Wine about 2 s: one "Cancel", and
  // the border's close tried on the hidden window.
  Click(kCancelButton);  // "Cancel" only hides it
  EXPECT_FALSE(annotation.Visible());
  // The handle must outlive the hiding, as the options are kept in the window's own controls and
  // the next opening shows the same window.
  EXPECT_NE(annotation.Handle(), nullptr);
  annotation.Close();  // by its border: hidden, never destroyed
  EXPECT_FALSE(annotation.Visible());
  EXPECT_NE(annotation.Handle(), nullptr);

  // Opened again after both ways of closing, with no option touched in between, so what the boxes
  // show now was kept through them.
  annotation.OnMakeAnnotationClick();
  EXPECT_TRUE(Box(kTitlesOnlyRadio).Checked());
  EXPECT_FALSE(Box(kAddNumberCheck).Checked());
  EXPECT_TRUE(Box(kNumberFromFileNameCheck).Checked());
  EXPECT_FALSE(Box(kNumberFromFileNameCheck).Enabled());
  EXPECT_FALSE(Box(kSortByNameCheck).Checked());
  Click(kRefreshButton);
  EXPECT_EQ(Text(), "Song");
}

// The keyboard: Tab and Shift+Tab walk the controls in reading order, Esc
// is "Cancel".
TEST_F(AnnotationFormTest, TabWalksTheControlsInReadingOrderAndEscCancels) {
  annotation.OnMakeAnnotationClick();
  // Tab and Esc go to the window with the keyboard focus, so the form has to be in front before
  // the walks.
  SetForegroundWindow(annotation.Handle());
  // The group's two columns are read row by row.
  const std::vector<int> forward{kEachArtistOnceRadio,     kAddNumberCheck,      kTitlesOnlyRadio,
                                 kNumberFromFileNameCheck, kArtistAndTitleRadio, kSortByNameCheck,
                                 kRefreshButton,           kCancelButton,        kTextMemo};
  // The walk starts in the memo, so the list begins with the control after it and ends with the
  // memo. All three radio buttons are stops, not just the checked one as is usual in a dialog.
  EXPECT_EQ(TabCycle(TextMemo().Handle()), forward);
  EXPECT_EQ(TabCycle(TextMemo().Handle(), true), Backward(forward));

  // The key goes to whichever control has the focus, not to the form, so Esc has to work from
  // inside a control.
  ui::Application::DeliverKey(GetFocus(), VK_ESCAPE, {});
  EXPECT_FALSE(annotation.Visible());
}

}  // namespace
}  // namespace tarvolin
