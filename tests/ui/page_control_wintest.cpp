/*
 * Checks how a tab control with pages switches between them and when it reports a change. The
 * fixture records the active page at each OnChange, so a test can compare what the program selects
 * with what a user selects by message or mouse. Other tests check the size and visibility of
 * pages, a control placed on a page, captions, and tabs on the left edge.
 */
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include "platform/ui/form.h"
#include "platform/ui/page_control.h"

namespace tarvolin::ui {
namespace {

// The page's own visibility; the form itself stays hidden.
bool Shown(const Window& page) { return GetWindowLongA(page.Handle(), GWL_STYLE) & WS_VISIBLE; }

class PageControlTest : public ::testing::Test {
 protected:
  PageControlTest() {
    form.Create({"Pages", 610, 459});
    pages.Create({.parent = form.Handle(), .bounds = {0, 0, 610, 249}, .edge = TabEdge::Bottom});
    for (const char* caption : {"File Info", "Tag writer", "Browser", "Options"})
      pages.AddPage(caption);
    // Set after the pages are added, so nothing from the set-up is recorded. Each entry is the
    // page active at the time of the call, which shows that the switch comes before the event.
    pages.OnChange = [this] { changes.push_back(pages.ActivePage()); };
  }
  void UserSelects(int index) {
    // TCM_SETCURFOCUS makes the tab control send its selection notifications, as a user's choice
    // does; TCM_SETCURSEL would send none.
    SendMessageA(pages.Handle(), TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
  }
  Form form;
  PageControl pages;
  std::vector<int> changes;
};

TEST_F(PageControlTest, ProgramSelectionRaisesNoChange) {
  ASSERT_EQ(pages.PageCount(), 4);
  EXPECT_EQ(pages.ActivePage(), 0);
  pages.SetActivePage(2);
  EXPECT_EQ(pages.ActivePage(), 2);
  EXPECT_TRUE(changes.empty());
  pages.SetActivePage(4);  // no such page
  EXPECT_EQ(pages.ActivePage(), 2);
  EXPECT_TRUE(changes.empty());
}

TEST_F(PageControlTest, UserSelectionRaisesChangeOnceWithTheNewPageInFront) {
  UserSelects(1);
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_TRUE(Shown(pages.Page(1)));
  EXPECT_FALSE(Shown(pages.Page(0)));
  UserSelects(1);
  EXPECT_EQ(changes, std::vector<int>{1}) << "the page already in front";
  UserSelects(3);
  EXPECT_EQ(changes, (std::vector<int>{1, 3}));
}

TEST_F(PageControlTest, MouseClickOnATabRaisesChange) {
  RECT tab{};
  SendMessageA(pages.Handle(), TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&tab));
  LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageA(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(pages.Handle(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(changes, std::vector<int>{3});
  EXPECT_EQ(pages.ActivePage(), 3);
}

TEST_F(PageControlTest, OnlyTheActivePageIsShownAndPagesFillTheControl) {
  pages.SetActivePage(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(pages.Page(i)), i == 2) << i;
  RECT area = pages.PageRect();
  EXPECT_EQ(pages.Page(2).Width(), area.right - area.left);
  EXPECT_EQ(pages.Page(2).Top(), area.top);
  // Tabs along the bottom: the pages start at the top.
  EXPECT_LT(area.top, 10);
  // PageRect is asked again because the resize changes it; the page has to follow without being
  // selected anew.
  pages.SetBounds(0, 0, 400, 200);
  area = pages.PageRect();
  EXPECT_EQ(pages.Page(2).Width(), area.right - area.left);
}

TEST_F(PageControlTest, PagesHoldControlsThatRaiseTheirOwnEvents) {
  CheckBox box;
  // Page 3 is not in front, so the box sits on a hidden page. A button reports its click to its
  // parent window, here the page, and from there it has to reach the box's own OnClick.
  box.Create({.parent = pages.Page(3).Handle(),
              .text = "Alphabetical genres",
              .bounds = {8, 48, 150, 17}});
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  SendMessageA(box.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PageControlTest, CaptionsCanBeChanged) {
  pages.SetPageCaption(0, "   About Tarvolin   ");
  EXPECT_EQ(pages.PageCaption(0), "   About Tarvolin   ");
  EXPECT_EQ(pages.PageCaption(3), "Options");
}

TEST(PageControlEdges, TabsOnTheLeftInSeveralRows) {
  Form form;
  form.Create({"Help screen", 373, 401, BorderStyle::Fixed});
  PageControl pages;
  pages.Create({.parent = form.Handle(), .bounds = {0, 0, 373, 370}, .edge = TabEdge::Left});
  pages.AddPage("   About Tarvolin   ");
  pages.AddPage(" Keyboard shortcuts ");
  DWORD style = GetWindowLongA(pages.Handle(), GWL_STYLE);
  // Win32 needs TCS_MULTILINE together with TCS_VERTICAL, so the left edge has to bring both
  // styles.
  EXPECT_TRUE(style & TCS_VERTICAL);
  EXPECT_TRUE(style & TCS_MULTILINE);
  RECT area = pages.PageRect();
  EXPECT_GT(area.left, 10) << "the tabs take the left edge";
}

}  // namespace
}  // namespace tarvolin::ui
