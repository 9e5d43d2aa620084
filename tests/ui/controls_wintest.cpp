/*
 * Creates real Win32 controls under a form, plays the user with window messages and compares the
 * wrappers' state with what the reactions saw. A click travels from the message through the
 * control to the OnClick lambda set by the test, which counts it; SetChecked from the program ends
 * in the same lambda when the state changes. The counts therefore tell a change from a repeat. The
 * form stays hidden except where hovering or focus matters. Tooltips appear after a delay that
 * runs on messages, so HoverAndRest has to keep handling them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace tarvolin::ui {
namespace {

class ControlsTest : public ::testing::Test {
 protected:
  // Hidden: a form that was shown costs Wine seconds to take down.
  ControlsTest() { form.Create({"Controls", 400, 300}); }
  Form form;
};

TEST_F(ControlsTest, CheckBoxReactsToUserClickAndProgramChangeButNotToSameState) {
  CheckBox box;
  box.Create({.parent = form.Handle(), .text = "Genre", .bounds = {8, 8, 100, 17}});
  int clicks = 0;
  // Starts false, so a true value can only have come from inside the reaction.
  bool seen_state = false;
  box.OnClick = [&] {
    ++clicks;
    seen_state = box.Checked();
  };

  SendMessageA(box.Handle(), BM_CLICK, 0, 0);  // the user's click
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(seen_state) << "the reaction sees the new state";

  box.SetChecked(true);  // already checked
  EXPECT_EQ(clicks, 1);
  // A change by the program runs OnClick as the user's click does, but setting the state it
  // already has does not. Two boxes whose reactions set each other therefore come to rest.
  box.SetChecked(false);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(seen_state);
  box.SetChecked(false);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ChainedCheckBoxReactionsRunOnceEach) {
  // One box's reaction sets another, whose reaction enables an edit.
  CheckBox first, second;
  first.Create({.parent = form.Handle(), .text = "First", .bounds = {8, 8, 100, 17}});
  second.Create({.parent = form.Handle(), .text = "Second", .bounds = {8, 30, 100, 17}});
  int second_clicks = 0;
  // Passes on the state after the click, so the second box follows in both directions. Its own
  // count goes to 1 with the click and to 2 when the first box is unchecked by the program.
  first.OnClick = [&] { second.SetChecked(first.Checked()); };
  second.OnClick = [&] { ++second_clicks; };
  SendMessageA(first.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(second.Checked());
  EXPECT_EQ(second_clicks, 1);
  first.SetChecked(false);
  EXPECT_FALSE(second.Checked());
  EXPECT_EQ(second_clicks, 2);
}

TEST_F(ControlsTest, DisabledCheckBoxKeepsItsStateAndCanStillBeSetByTheProgram) {
  CheckBox box;
  box.Create(
      {.parent = form.Handle(), .text = "Recurse subdirectories", .bounds = {8, 8, 150, 17}});
  box.SetChecked(true);
  box.SetEnabled(false);
  EXPECT_FALSE(box.Enabled());
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  EXPECT_TRUE(box.Checked());
  // Disabling keeps the user out, not the program: the state changes and OnClick runs as for an
  // enabled box.
  box.SetChecked(false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, RadioButtonsOfAGroupUncheckEachOther) {
  // Creation order forms the groups: one starts at a button with first_in_group and takes in those
  // created after it, up to the next such button. A, B and C are one group here, and Other starts
  // the second.
  RadioButton a, b, c, other;
  a.Create(
      {.parent = form.Handle(), .text = "A", .bounds = {8, 8, 80, 17}, .first_in_group = true});
  b.Create({.parent = form.Handle(), .text = "B", .bounds = {8, 28, 80, 17}});
  c.Create({.parent = form.Handle(), .text = "C", .bounds = {8, 48, 80, 17}});
  other.Create({.parent = form.Handle(),
                .text = "Other",
                .bounds = {8, 68, 80, 17},
                .first_in_group = true});
  int a_clicks = 0, b_clicks = 0;
  a.OnClick = [&] { ++a_clicks; };
  b.OnClick = [&] { ++b_clicks; };
  other.SetChecked(true);

  // The count for A covers losing the mark as well as getting it: 1 when the program checks it, 2
  // when the click on B unchecks it.
  a.SetChecked(true);
  EXPECT_EQ(a_clicks, 1);
  SendMessageA(b.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(b.Checked());
  EXPECT_FALSE(a.Checked());
  EXPECT_EQ(a_clicks, 2) << "a's state changed";
  EXPECT_EQ(b_clicks, 1);
  SendMessageA(b.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(b_clicks, 1) << "clicking a checked radio button changes nothing";
  c.SetChecked(true);
  EXPECT_FALSE(b.Checked());
  EXPECT_TRUE(other.Checked()) << "another group is left alone";
}

// Windows reports a button's click to its direct parent, here the panel or the group box and not
// the form. The click must find its way from there to the OnClick of the right control.
TEST_F(ControlsTest, ButtonsInPanelsAndGroupBoxesRaiseTheirOwnClick) {
  Panel panel;
  panel.Create({.parent = form.Handle(), .bounds = {0, 0, 300, 23}, .bevel = Bevel::Lowered});
  GroupBox group;
  group.Create({.parent = form.Handle(), .text = "Options", .bounds = {0, 30, 300, 100}});
  Button quit;
  quit.Create({.parent = panel.Handle(), .text = "Quit", .bounds = {200, 2, 60, 18}, .flat = true});
  SpeedButton find;
  find.Create({.parent = group.Handle(),
               .text = "Find Winamp",
               .bounds = {184, 20, 105, 21},
               .flat = true});
  CheckBox option;
  option.Create(
      {.parent = group.Handle(), .text = "Auto save configuration", .bounds = {8, 50, 160, 17}});
  int quit_clicks = 0, find_clicks = 0, option_clicks = 0;
  quit.OnClick = [&] { ++quit_clicks; };
  find.OnClick = [&] { ++find_clicks; };
  option.OnClick = [&] { ++option_clicks; };

  SendMessageA(quit.Handle(), BM_CLICK, 0, 0);
  SendMessageA(find.Handle(), BM_CLICK, 0, 0);
  SendMessageA(option.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(quit_clicks, 1);
  EXPECT_EQ(find_clicks, 1);
  EXPECT_EQ(option_clicks, 1);
  // Flat and Lowered are read back as window style bits, so the check does not rest on the
  // wrappers' own record.
  EXPECT_TRUE(GetWindowLongA(quit.Handle(), GWL_STYLE) & BS_FLAT);
  EXPECT_TRUE(GetWindowLongA(panel.Handle(), GWL_EXSTYLE) & WS_EX_STATICEDGE);
}

TEST_F(ControlsTest, PanelCaptionAndClick) {
  Panel panel;
  panel.Create({.parent = form.Handle(), .bounds = {0, 0, 300, 23}, .bevel = Bevel::Lowered});
  panel.SetText("Winamp is not running");
  int clicks = 0;
  panel.OnClick = [&] { ++clicks; };
  // Pressing and releasing at the same point make one click, so the count is 1 for the two
  // messages.
  SendMessageA(panel.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(panel.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel.Text(), "Winamp is not running");
}

TEST_F(ControlsTest, GroupBoxFillsItsOwnBackground) {
  GroupBox group;
  group.Create({.parent = form.Handle(), .text = "ID3v1", .bounds = {8, 8, 120, 80}});
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // A bitmap of the group box's size takes the place of the screen, which lets the painting be
  // checked while the form is hidden.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 80);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 120, 80};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);  // what an earlier page left there
  // A nonzero answer tells Windows that the background is done and needs no further erasing.
  EXPECT_NE(SendMessageA(group.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
  // The middle of the 120 by 80 box, clear of the frame and the caption.
  EXPECT_EQ(GetPixel(dc, 60, 40), GetSysColor(COLOR_BTNFACE));
  // The first bitmap goes back before the clean-up, since a bitmap cannot be deleted while it is
  // selected into a device context.
  SelectObject(dc, old);
  DeleteObject(red);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(ControlsTest, HintsAreHeldByTheSharedTooltipAndCanBeChangedOrRemoved) {
  CheckBox box;
  box.Create({.parent = form.Handle(), .text = "Genre", .bounds = {8, 8, 100, 17}});
  SpeedButton button;
  button.Create({.parent = form.Handle(), .text = "Play", .bounds = {8, 30, 25, 16}});
  EXPECT_EQ(box.ShownHint(), "");
  box.SetHint("If this box is unchecked field will not be changed");
  button.SetHint("Play");
  EXPECT_EQ(box.ShownHint(), "If this box is unchecked field will not be changed");
  EXPECT_EQ(button.ShownHint(), "Play");
  // The controls share a tooltip, so a change for one must leave the other's text alone. The
  // button's hint is read again after the box's is removed for that reason.
  button.SetHint("Play\rtrack 3");
  EXPECT_EQ(button.ShownHint(), "Play\rtrack 3");
  box.SetHint("");
  EXPECT_EQ(box.ShownHint(), "");
  EXPECT_EQ(button.ShownHint(), "Play\rtrack 3");
}

// Puts the pointer on the control, moves it there a few times, calling
// on_move after each move as a mouse-move reaction would, and lets it rest
// until the tooltip shows something for the control (or 3 s have passed).
std::string HoverAndRest(const Control& control, const std::function<void()>& on_move) {
  RECT r{};
  GetWindowRect(control.Handle(), &r);
  // Moves the real pointer to the middle of the control. The messages sent below carry their own
  // client coordinates, (4, 5) to (6, 5), and do not move it.
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  for (int x = 4; x < 7; ++x) {
    SendMessageA(control.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
    on_move();
  }
  using Clock = std::chrono::steady_clock;
  // Messages are handled in each round because the tooltip's delay runs on timer messages. The
  // wait then ends on new input or after 20 ms, so the loop neither spins nor misses the 3 s limit
  // by much.
  for (auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end;) {
    Application::ProcessMessages();
    if (!control.VisibleHint().empty()) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return control.VisibleHint();
}

TEST_F(ControlsTest, AHintRebuiltOnEveryMouseMoveShowsOnScreen) {
  SpeedButton fixed, built;
  fixed.Create({.parent = form.Handle(), .text = "Play", .bounds = {8, 30, 25, 16}});
  built.Create({.parent = form.Handle(), .text = "Next", .bounds = {40, 30, 25, 16}});
  fixed.SetHint("Play");
  form.Show();
  // Rebuilt on every move, as the player buttons' hints are.
  int entry = 2;
  EXPECT_EQ(HoverAndRest(built, [&] { built.SetHint("Next track: " + std::to_string(entry)); }),
            "Next track: 2");
  // Rebuilt with another text while it shows: the tooltip shows the new one.
  entry = 3;
  SendMessageA(built.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(7, 5));
  built.SetHint("Next track: " + std::to_string(entry));
  Application::ProcessMessages();
  // VisibleHint is what is on the screen now, while ShownHint is the text held for the control,
  // which can be read with no pointer near it. Both must follow the change.
  EXPECT_EQ(built.VisibleHint(), "Next track: 3");
  EXPECT_EQ(built.ShownHint(), "Next track: 3");
  // A fixed hint beside it.
  EXPECT_EQ(HoverAndRest(fixed, [] {}), "Play");
  // Moving to the other button takes this one's tooltip off the screen.
  EXPECT_EQ(built.VisibleHint(), "");
  form.Hide();
}

TEST_F(ControlsTest, SpeedButtonLeavesTheFocusWhereItWas) {
  CheckBox focused;
  focused.Create({.parent = form.Handle(), .text = "Focused", .bounds = {8, 8, 100, 17}});
  SpeedButton button;
  button.Create({.parent = form.Handle(), .text = "Play", .bounds = {8, 40, 25, 16}});
  form.Show();
  focused.Focus();
  // Without the focus here at the start, the last check would say nothing about the button, so the
  // test stops if it is missing.
  ASSERT_TRUE(focused.Focused());
  // An ordinary push button takes the focus when it is pressed; this one must not.
  SendMessageA(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_TRUE(focused.Focused());
}

TEST_F(ControlsTest, LabelBreaksLinesAtCarriageReturnsAndSizesItself) {
  Label one, three, crlf;
  one.Create(
      {.parent = form.Handle(), .text = "F1 - Display this help screen", .left = 8, .top = 8});
  three.Create({.parent = form.Handle(),
                .text = "F1 - Display this help screen\r\rF10 - Quit program",
                .left = 8,
                .top = 40});
  crlf.Create({.parent = form.Handle(), .text = "a\r\nb\r\nc", .left = 8, .top = 120});
  EXPECT_EQ(three.Caption(), "F1 - Display this help screen\r\rF10 - Quit program");
  // The caption has three lines, the middle one empty. Its first line is the longest and is the
  // text of the other label, hence equal widths and three times the height, give or take a pixel.
  EXPECT_EQ(three.Width(), one.Width());
  EXPECT_GE(three.Height(), 3 * one.Height() - 1);
  EXPECT_LE(three.Height(), 3 * one.Height() + 1);
  // Counting CR and LF apart would give five lines instead of three.
  EXPECT_EQ(crlf.Height(), three.Height()) << "CRLF counts as one break";
  crlf.SetText("single line");
  EXPECT_EQ(crlf.Caption(), "single line");
  EXPECT_EQ(crlf.Height(), one.Height()) << "set as window text, sized the same";

  int plain_width = one.Width();
  one.SetBold(true);
  EXPECT_GT(one.Width(), plain_width);
  one.SetLeft(100);
  EXPECT_EQ(one.Left(), 100);
  EXPECT_EQ(one.Top(), 8);

  Label fixed;
  fixed.Create({.parent = form.Handle(),
                .text = "long text that does not fit",
                .left = 8,
                .top = 200,
                .auto_size = false});
  // With auto_size off the label keeps the 20 pixels it is given, however long the next caption
  // is.
  fixed.SetBounds(8, 200, 20, 13);
  fixed.SetCaption("other long text that does not fit");
  EXPECT_EQ(fixed.Width(), 20);
}

TEST(FontTest, FormsAndControlsUseTahomaEightPoints) {
  LOGFONTA font{};
  ASSERT_TRUE(GetObjectA(DefaultFont(), sizeof(font), &font));
  // A negative height is that of the characters in pixels: 8 points at 96 dots per inch are 8 * 96
  // / 72 = 10.67, rounded to 11.
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_STREQ(font.lfFaceName, "Tahoma");
  ASSERT_TRUE(GetObjectA(BoldFont(), sizeof(font), &font));
  EXPECT_EQ(font.lfWeight, FW_BOLD);

  Form form;
  form.Create({"Font", 200, 100});
  CheckBox box;
  box.Create({.parent = form.Handle(), .text = "Box", .bounds = {0, 0, 80, 17}});
  // The handles are compared, so the control must use the shared font itself and not an equal
  // copy.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(box.Handle(), WM_GETFONT, 0, 0)), DefaultFont());
  box.SetBold(true);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(box.Handle(), WM_GETFONT, 0, 0)), BoldFont());
}

}  // namespace
}  // namespace tarvolin::ui
