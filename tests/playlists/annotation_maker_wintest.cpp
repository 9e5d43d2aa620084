#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/text_compare.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "playlists/ui/annotation_maker.h"

namespace tarvolin {
namespace {

// The positions and ranges the progress bar is given, seen by a hook on the
// messages sent to it.
struct ProgressLog {
  HWND bar = nullptr;
  std::vector<int> positions;
  std::vector<std::pair<int, int>> ranges;
  int steps_without_hourglass = 0;
};
ProgressLog* g_progress = nullptr;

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
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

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

  void Add(const std::string& path, const std::string& artist, const std::string& title) {
    tracks.AppendTrack(path, artist, title);
    tracks.SetCell(kArtistColumn, tracks.FileCount(), artist);  // exactly, even when empty
  }
  // The user's click on a button or box.
  static void Click(ui::Window& control) { SendMessageA(control.Handle(), BM_CLICK, 0, 0); }
  std::string Text() const { return annotation.text_memo_.Text(); }

  ui::Form main;  // the owner outlives the annotation maker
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
  EXPECT_NEAR((self.left + self.right) / 2, (outer.left + outer.right) / 2, 1);
  EXPECT_NEAR((self.top + self.bottom) / 2, (outer.top + outer.bottom) / 2, 1);

  EXPECT_TRUE(GetWindowLongA(annotation.text_memo_.Handle(), GWL_STYLE) & ES_MULTILINE);
  EXPECT_TRUE(GetWindowLongA(annotation.text_memo_.Handle(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(annotation.text_memo_.ReadOnly());
  EXPECT_EQ(annotation.progress_bar_.Min(), 0);
  EXPECT_EQ(annotation.progress_bar_.Max(), 100);
  EXPECT_EQ(annotation.progress_bar_.Step(), 1);
  EXPECT_TRUE(GetWindowLongA(annotation.progress_bar_.Handle(), GWL_STYLE) & PBS_SMOOTH);
  EXPECT_EQ(annotation.options_group_.Text(), "Options");
  EXPECT_EQ(annotation.each_artist_once_radio_.Text(), "Short - each artist once (MP3 CD)");
  EXPECT_EQ(annotation.titles_only_radio_.Text(), "Short - titles only (cassette)");
  EXPECT_EQ(annotation.artist_and_title_radio_.Text(), "Detailed - artist and title");
  EXPECT_EQ(annotation.add_number_check_.Text(), "Add number");
  EXPECT_EQ(annotation.number_from_file_name_check_.Text(), "Get from filename");
  EXPECT_EQ(annotation.sort_by_name_check_.Text(), "Sort by name");
  EXPECT_EQ(annotation.refresh_button_.Text(), "Refresh");
  EXPECT_EQ(annotation.cancel_button_.Text(), "Cancel");
  // The states at start.
  EXPECT_FALSE(annotation.each_artist_once_radio_.Checked());
  EXPECT_FALSE(annotation.titles_only_radio_.Checked());
  EXPECT_TRUE(annotation.artist_and_title_radio_.Checked());
  EXPECT_TRUE(annotation.add_number_check_.Checked());
  EXPECT_TRUE(annotation.number_from_file_name_check_.Checked());
  EXPECT_TRUE(annotation.number_from_file_name_check_.Enabled());
  EXPECT_FALSE(annotation.sort_by_name_check_.Checked());
  EXPECT_EQ(Text(), "");  // nothing built yet
}

TEST_F(AnnotationFormTest, RefreshBuildsByTheChosenModeFromTheListAsItIsNow) {
  Add("C:\\m\\01 One.mp3", "X", "First");
  Add("C:\\m\\02 Two.mp3", "Y", "Second");
  Add("C:\\m\\03 Three.mp3", "x", "Third");
  Click(annotation.refresh_button_);
  EXPECT_EQ(Text(), "01. X - First\r\n02. Y - Second\r\n03. x - Third");

  Click(annotation.titles_only_radio_);  // rebuilds
  EXPECT_EQ(Text(), "01. First\r\n02. Second\r\n03. Third");

  // X, Y, x: each artist once, at its last row, letter case ignored.
  Click(annotation.each_artist_once_radio_);
  EXPECT_EQ(Text(), "1. Y\r\n2. x");
  Click(annotation.add_number_check_);
  EXPECT_EQ(Text(), "Y\r\nx");

  // The list changed while the window is open: "Refresh" reads it anew.
  tracks.RemoveRows(1, 1);
  Add("C:\\m\\04 Four.mp3", "Z", "Fourth");
  annotation.text_memo_.SetText("typed by the user");
  annotation.OnRefreshClick();
  EXPECT_EQ(Text(), "Y\r\nx\r\nZ");

  tracks.ClearTrackList();
  annotation.OnRefreshClick();
  EXPECT_EQ(Text(), "");
}

TEST_F(AnnotationFormTest, EachArtistOnceUpperCasesByTheUsersLocale) {
  // A and a with diaeresis.
  const auto text = [](const char16_t* wide) { return TextFromUtf16(wide); };
  EXPECT_EQ(UpperCase(text(u"\u00E4rzte \u00E9t\u00E9")), text(u"\u00C4RZTE \u00C9T\u00C9"));
  Add("C:\\m\\a.mp3", text(u"\u00C4rzte"), "t");
  Add("C:\\m\\b.mp3", "Other", "t");
  Add("C:\\m\\c.mp3", text(u"\u00E4RZTE"), "t");
  Add("C:\\m\\d.mp3", text(u"\u00C4rzte "), "t");  // a trailing blank makes another artist
  annotation.each_artist_once_radio_.SetChecked(true);
  EXPECT_EQ(Text(), "1. Other\r\n2. " + text(u"\u00E4RZTE") + "\r\n3. " + text(u"\u00C4rzte "));
}

TEST_F(AnnotationFormTest, EachArtistOnceUpperCasesCyrillicAndGreekToo) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const auto text = [](const char16_t* wide) { return TextFromUtf16(wide); };
  Add("C:\\m\\a.mp3", text(u"\u043A\u0438\u043D\u043E"), "t");  // lower-case
  Add("C:\\m\\b.mp3", text(u"\u03B1\u03B2\u03B3"), "t");
  Add("C:\\m\\c.mp3", text(u"\u041A\u0418\u041D\u041E"), "t");  // the same, upper-case
  Add("C:\\m\\d.mp3", text(u"\u0391\u0392\u0393"), "t");
  annotation.each_artist_once_radio_.SetChecked(true);
  EXPECT_EQ(Text(),
            "1. " + text(u"\u041A\u0418\u041D\u041E") + "\r\n2. " + text(u"\u0391\u0392\u0393"));
}

TEST_F(AnnotationFormTest, EveryRowStepsTheProgressBarSkippedOnesToo) {
  Add("C:\\m\\01 a.mp3", "A", "One");
  Add("C:\\m\\02 b.mp3", "", "");  // skipped by the detailed mode
  tracks.SetCell(kTitleColumn, 2, "");
  Add("C:\\m\\03 c.mp3", "A", "Three");  // and A's first row by the artist mode
  ProgressLog log;
  log.bar = annotation.progress_bar_.Handle();
  g_progress = &log;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchProgress, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  annotation.OnRefreshClick();
  const std::vector<int> steps{1, 2, 3, 0};  // one step a row, then back to the minimum
  EXPECT_EQ(log.positions, steps);
  EXPECT_EQ(log.ranges, (std::vector<std::pair<int, int>>{{0, 3}}));
  log.positions.clear();
  annotation.each_artist_once_radio_.SetChecked(true);  // rebuilt through "Get from filename"
  EXPECT_EQ(log.positions, steps);
  UnhookWindowsHookEx(hook);
  g_progress = nullptr;
  EXPECT_EQ(log.steps_without_hourglass, 0);
  EXPECT_FALSE(ui::Application::Waiting());
  EXPECT_EQ(Text(), "1. A");
  EXPECT_EQ(annotation.progress_bar_.Max(), 3);
  EXPECT_EQ(annotation.progress_bar_.Position(), 0);
}

// The option rules, each from a given state: what the boxes become and the
// text that results ("stale" when the text is not rebuilt).
TEST_F(AnnotationFormTest, OptionRulesAndTheirChaining) {
  Add("C:\\m\\12 Zeta.mp3", "Zed", "Zeta");
  Add("C:\\m\\Alpha.mp3", "Al", "alpha");
  enum Mode { kArtists, kTitles, kDetailed };
  struct State {
    Mode mode;
    bool number, from_name, from_name_enabled, sort;
  };
  struct Case {
    const char* what;
    State before;
    std::function<void(AnnotationMakerForm&)> action;
    State after;
    const char* text;
  } cases[] = {
      {"artists mode from the detailed one: the file name's box goes, rebuilt by its rule",
       {kDetailed, true, true, true, false},
       [](AnnotationMakerForm& f) { Click(f.each_artist_once_radio_); },
       {kArtists, true, false, false, false},
       "1. Zed\r\n2. Al"},
      {"artists mode with the sort on: unsorted by the sort box's rule",
       {kDetailed, true, false, true, true},
       [](AnnotationMakerForm& f) { Click(f.each_artist_once_radio_); },
       {kArtists, true, false, false, false},
       "1. Zed\r\n2. Al"},
      {"artists mode with neither box checked: the text stays",
       {kTitles, true, false, true, false},
       [](AnnotationMakerForm& f) { Click(f.each_artist_once_radio_); },
       {kArtists, true, false, false, false},
       "stale"},
      {"titles mode: the file name's box enabled and checked, the sort going with it",
       {kArtists, true, false, false, true},
       [](AnnotationMakerForm& f) { Click(f.titles_only_radio_); },
       {kTitles, true, true, true, false},
       "12. Zeta\r\n. alpha"},
      {"detailed mode: the file name's box enabled, its check kept",
       {kArtists, true, false, false, false},
       [](AnnotationMakerForm& f) { Click(f.artist_and_title_radio_); },
       {kDetailed, true, false, true, false},
       "1. Zed - Zeta\r\n2. Al - alpha"},
      {"detailed mode from the titles one keeps an unchecked file name's box",
       {kTitles, true, false, true, false},
       [](AnnotationMakerForm& f) { Click(f.artist_and_title_radio_); },
       {kDetailed, true, false, true, false},
       "1. Zed - Zeta\r\n2. Al - alpha"},
      {"detailed mode keeps a checked file name's box too",
       {kTitles, true, true, true, false},
       [](AnnotationMakerForm& f) { Click(f.artist_and_title_radio_); },
       {kDetailed, true, true, true, false},
       "12. Zed - Zeta\r\n. Al - alpha"},
      {"numbers off: the file name's box disabled and checked",
       {kDetailed, true, false, true, false},
       [](AnnotationMakerForm& f) { Click(f.add_number_check_); },
       {kDetailed, false, true, false, false},
       "Zed - Zeta\r\nAl - alpha"},
      {"numbers on: the file name's box enabled and checked, unsorting by the chain",
       {kDetailed, false, false, true, true},
       [](AnnotationMakerForm& f) { Click(f.add_number_check_); },
       {kDetailed, true, true, true, false},
       "12. Zed - Zeta\r\n. Al - alpha"},
      {"the file name's box changed with the sort on: the sort goes",
       {kTitles, true, false, true, true},
       [](AnnotationMakerForm& f) { Click(f.number_from_file_name_check_); },
       {kTitles, true, true, true, false},
       "12. Zeta\r\n. alpha"},
      {"the file name's box unchecked: rebuilt with the rows' numbers",
       {kTitles, true, true, true, false},
       [](AnnotationMakerForm& f) { Click(f.number_from_file_name_check_); },
       {kTitles, true, false, true, false},
       "1. Zeta\r\n2. alpha"},
      {"sort on: the file name's box goes, the sort stays, renumbered with two blanks",
       {kTitles, true, true, true, false},
       [](AnnotationMakerForm& f) { Click(f.sort_by_name_check_); },
       {kTitles, true, false, true, true},
       "1.  alpha\r\n2.  Zeta"},
      {"sort on without numbers: whole lines",
       {kDetailed, false, true, false, false},
       [](AnnotationMakerForm& f) { Click(f.sort_by_name_check_); },
       {kDetailed, false, false, false, true},
       "Al - alpha\r\nZed - Zeta"},
      {"sort off: rebuilt in list order",
       {kTitles, true, false, true, true},
       [](AnnotationMakerForm& f) { Click(f.sort_by_name_check_); },
       {kTitles, true, false, true, false},
       "1. Zeta\r\n2. alpha"},
      {"refresh sorts when the sort is on",
       {kArtists, true, false, false, true},
       [](AnnotationMakerForm& f) { Click(f.refresh_button_); },
       {kArtists, true, false, false, true},
       "1.  Al\r\n2.  Zed"},
  };
  ui::RadioButton* modes[] = {&annotation.each_artist_once_radio_, &annotation.titles_only_radio_,
                              &annotation.artist_and_title_radio_};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state before, set with no rule running.
    for (ui::CheckBox* box : std::initializer_list<ui::CheckBox*>{
             modes[0], modes[1], modes[2], &annotation.add_number_check_,
             &annotation.number_from_file_name_check_, &annotation.sort_by_name_check_})
      box->OnClick = nullptr;
    modes[c.before.mode]->SetChecked(true);
    annotation.add_number_check_.SetChecked(c.before.number);
    annotation.number_from_file_name_check_.SetChecked(c.before.from_name);
    annotation.number_from_file_name_check_.SetEnabled(c.before.from_name_enabled);
    annotation.sort_by_name_check_.SetChecked(c.before.sort);
    annotation.each_artist_once_radio_.OnClick = [this] { annotation.OnEachArtistOnceClick(); };
    annotation.titles_only_radio_.OnClick = [this] { annotation.OnTitlesOnlyClick(); };
    annotation.artist_and_title_radio_.OnClick = [this] { annotation.OnArtistAndTitleClick(); };
    annotation.add_number_check_.OnClick = [this] { annotation.OnAddNumberClick(); };
    annotation.number_from_file_name_check_.OnClick = [this] {
      annotation.OnNumberFromFileNameClick();
    };
    annotation.sort_by_name_check_.OnClick = [this] { annotation.OnSortByNameClick(); };
    annotation.text_memo_.SetText("stale");

    c.action(annotation);
    EXPECT_TRUE(modes[c.after.mode]->Checked());
    EXPECT_EQ(annotation.each_artist_once_radio_.Checked() +
                  annotation.titles_only_radio_.Checked() +
                  annotation.artist_and_title_radio_.Checked(),
              1);
    EXPECT_EQ(annotation.add_number_check_.Checked(), c.after.number);
    EXPECT_EQ(annotation.number_from_file_name_check_.Checked(), c.after.from_name);
    EXPECT_EQ(annotation.number_from_file_name_check_.Enabled(), c.after.from_name_enabled);
    EXPECT_EQ(annotation.sort_by_name_check_.Checked(), c.after.sort);
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(AnnotationFormTest, SortKeepsEqualLinesAndRenumbersWhateverTheOldNumbers) {
  Add("C:\\m\\a.mp3", "A", "beta");
  Add("C:\\m\\b.mp3", "A", "Beta");
  Add("C:\\m\\c.mp3", "A", "alpha");
  Add("C:\\m\\d.mp3", "A", "beta");
  annotation.titles_only_radio_.SetChecked(true);
  annotation.number_from_file_name_check_.SetChecked(false);
  annotation.sort_by_name_check_.SetChecked(true);
  EXPECT_EQ(Text(), "1.  alpha\r\n2.  beta\r\n3.  Beta\r\n4.  beta");
}

TEST_F(AnnotationFormTest, OpeningShowsAnEmptyTextAndTheOptionsAsTheyWereLeft) {
  Add("C:\\m\\07 Song.mp3", "Art", "Song");
  annotation.titles_only_radio_.SetChecked(true);
  annotation.add_number_check_.SetChecked(false);
  annotation.OnRefreshClick();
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
  Click(annotation.cancel_button_);  // "Cancel" only hides it
  EXPECT_FALSE(annotation.Visible());
  EXPECT_NE(annotation.Handle(), nullptr);
  annotation.Close();  // by its border: hidden, never destroyed
  EXPECT_FALSE(annotation.Visible());
  EXPECT_NE(annotation.Handle(), nullptr);

  annotation.OnMakeAnnotationClick();
  EXPECT_TRUE(annotation.titles_only_radio_.Checked());
  EXPECT_FALSE(annotation.add_number_check_.Checked());
  EXPECT_TRUE(annotation.number_from_file_name_check_.Checked());
  EXPECT_FALSE(annotation.number_from_file_name_check_.Enabled());
  EXPECT_FALSE(annotation.sort_by_name_check_.Checked());
  annotation.OnRefreshClick();
  EXPECT_EQ(Text(), "Song");
}

}  // namespace
}  // namespace tarvolin
