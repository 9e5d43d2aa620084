// Tab and Shift+Tab through a form's controls: reading order within each
// container, containers in their place, hidden and disabled controls left
// out, round at both ends, and a control that wants Tab keeps it.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "tests/support/tab_walk.h"

namespace tarvolin::ui {
namespace {

enum { kLeftTop = 1, kRightTop, kGroupFirst, kGroupSecond, kBelow, kHidden, kDisabled, kLast };

class TabOrderTest : public ::testing::Test {
 protected:
  TabOrderTest() {
    form.Create({"Tabs", 400, 300});
    // Created out of reading order, and with tops a few pixels apart in the
    // first row, as labels and boxes of one line are.
    last.Create({.parent = form.Handle(), .text = "Last", .bounds = {200, 250, 75, 23}});
    below.Create({.parent = form.Handle(), .bounds = {8, 200, 100, 21}});
    right_top.Create({.parent = form.Handle(), .text = "Right", .bounds = {200, 8, 75, 23}});
    left_top.Create({.parent = form.Handle(), .bounds = {8, 11, 100, 21}});
    group.Create({.parent = form.Handle(), .text = "Group", .bounds = {8, 60, 300, 100}});
    group_second.Create({.parent = group.Handle(), .text = "Two", .bounds = {150, 20, 80, 17}});
    group_first.Create({.parent = group.Handle(), .text = "One", .bounds = {8, 20, 80, 17}});
    hidden.Create({.parent = form.Handle(), .text = "Hidden", .bounds = {120, 200, 75, 23}});
    disabled.Create({.parent = form.Handle(), .text = "Off", .bounds = {200, 200, 75, 23}});
    ShowWindow(hidden.Handle(), SW_HIDE);
    EnableWindow(disabled.Handle(), FALSE);
    SetControlIds({{&left_top, kLeftTop},
                   {&right_top, kRightTop},
                   {&group_first, kGroupFirst},
                   {&group_second, kGroupSecond},
                   {&below, kBelow},
                   {&hidden, kHidden},
                   {&disabled, kDisabled},
                   {&last, kLast}});
    form.Show();
    SetForegroundWindow(form.Handle());
    ::SetFocus(left_top.Handle());
  }
  ~TabOrderTest() override { DestroyWindow(form.Handle()); }

  Form form;
  Edit left_top, below;
  Button right_top, hidden, disabled, last;
  GroupBox group;
  CheckBox group_first, group_second;
};

TEST_F(TabOrderTest, TabAndShiftTabWalkTheControlsInReadingOrderRoundTheEnds) {
  const std::vector<int> forward{kRightTop, kGroupFirst, kGroupSecond, kBelow, kLast, kLeftTop};
  EXPECT_EQ(TabWalk(6), forward);
  EXPECT_EQ(TabWalk(6, true),
            (std::vector<int>{kLast, kBelow, kGroupSecond, kGroupFirst, kRightTop, kLeftTop}));
}

// The button's pixels as it paints them.
std::vector<COLORREF> Pixels(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The control that Tab reaches shows that it has the focus: a button draws
// its focus mark, which it loses when Tab moves on.
TEST_F(TabOrderTest, TheControlReachedByTabShowsTheFocus) {
  const std::vector<COLORREF> unfocused = Pixels(right_top.Handle());
  TabWalk(1);
  ASSERT_EQ(FocusedControlId(), kRightTop);
  const std::vector<COLORREF> focused = Pixels(right_top.Handle());
  EXPECT_NE(focused, unfocused);
  TabWalk(1);
  EXPECT_EQ(Pixels(right_top.Handle()), unfocused);
}

TEST_F(TabOrderTest, AnEditBoxReachedByTabHasItsTextSelected) {
  below.SetText("some text");
  ::SetFocus(right_top.Handle());
  TabWalk(3);
  ASSERT_EQ(FocusedControlId(), kBelow);
  DWORD start = 0, end = 0;
  SendMessageW(below.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 9u);
}

TEST_F(TabOrderTest, CtrlTabLeavesTheFocus) {
  Application::DeliverKey(GetFocus(), VK_TAB, {.ctrl = true});
  EXPECT_EQ(FocusedControlId(), kLeftTop);
}

}  // namespace
}  // namespace tarvolin::ui
