#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "tracklist/ui/track_grid.h"

namespace tarvolin::ui {
namespace {

// A top-level window of our own that reflects the grid's notifications.
class Host : public Window {
 public:
  Host() {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    CreateOwn({.class_name = "TarvolinGridTestHost",
               .style = WS_OVERLAPPEDWINDOW,
               .bounds = {0, 0, 700, 500}});
  }
};

std::string PathOf(int n) { return "C:\\music\\track " + std::to_string(n) + ".mp3"; }

class StringGridTest : public ::testing::Test {
 protected:
  StringGridTest() : grid(tracks) {
    grid.Create({.parent = host.Handle(), .bounds = {0, 0, 640, 400}});
    grid.OnClick = [this] { ++clicks; };
    grid.OnDblClick = [this] { ++double_clicks; };
  }

  void Fill(int files) {
    for (int n = 1; n <= files; ++n) tracks.AppendTrack(PathOf(n), "Artist", "Title");
  }
  HWND List() const { return grid.Handle(); }
  int Count() const { return ListView_GetItemCount(List()); }
  int Focused() const { return ListView_GetNextItem(List(), -1, LVNI_FOCUSED); }
  std::vector<int> SelectedItems() const {
    std::vector<int> items;
    for (int i = ListView_GetNextItem(List(), -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(List(), i, LVNI_SELECTED))
      items.push_back(i);
    return items;
  }
  std::string ItemText(int item, int column) const {
    char text[300] = "";
    ListView_GetItemText(List(), item, column, text, sizeof(text));
    return text;
  }
  // A point inside the "Filename" cell of an item, in the grid's client area.
  POINT PointOnItem(int item) const {
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    ListView_GetItemRect(List(), item, &bounds, LVIR_BOUNDS);
    return {tracks.ColumnWidth(0) + 20, (bounds.top + bounds.bottom) / 2};
  }
  void Click(int item, WPARAM keys = 0) {
    POINT at = PointOnItem(item);
    SendMessageA(List(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
    SendMessageA(List(), WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
  }
  void PressKey(UINT key, bool shift = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageA(List(), WM_KEYDOWN, key, 1);
    SendMessageA(List(), WM_KEYUP, key, 0xC0000001);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  void ExpectSelection(int top, int bottom) {
    EXPECT_EQ(tracks.Selection().Top, top);
    EXPECT_EQ(tracks.Selection().Bottom, bottom);
    std::vector<int> expected;
    for (int r = top; r <= bottom; ++r) expected.push_back(r - 1);
    EXPECT_EQ(SelectedItems(), expected);
  }

  Host host;
  TrackList tracks;
  TrackGrid grid;
  int clicks = 0;
  int double_clicks = 0;
};

TEST_F(StringGridTest, ShowsTheModelsCellsHeaderAndSpareRow) {
  Fill(3);
  // File rows and the spare row are items; the header row is the header.
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(ItemText(0, 0), "1");
  EXPECT_EQ(ItemText(2, 1), PathOf(3));
  EXPECT_EQ(ItemText(2, 2), "Artist");
  EXPECT_EQ(ItemText(3, 1), "");
  char header[32] = "";
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  column.pszText = header;
  column.cchTextMax = sizeof(header);
  SendMessageA(List(), LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
  EXPECT_STREQ(header, "Filename");
  // A cell written in place shows at once.
  tracks.SetCell(kArtistColumn, 2, "Somebody");
  EXPECT_EQ(ItemText(1, 2), "Somebody");
}

TEST_F(StringGridTest, FollowsEveryModelChange) {
  Fill(60);
  tracks.SetCurrentRow(5);
  EXPECT_EQ(Focused(), 4);
  ExpectSelection(5, 5);
  EXPECT_EQ(clicks, 1);  // the click reaction, through the grid's OnClick

  tracks.SetTopRow(8);
  EXPECT_EQ(ListView_GetTopIndex(List()), 7);

  tracks.SetColumnWidth(kTitleColumn, 77);
  EXPECT_EQ(ListView_GetColumnWidth(List(), kTitleColumn), 77);
  tracks.FitColumn(kNumColumn);
  EXPECT_EQ(ListView_GetColumnWidth(List(), kNumColumn), tracks.ColumnWidth(kNumColumn));
  EXPECT_EQ(ListView_GetColumnWidth(List(), kFilenameColumn), tracks.ColumnWidth(kFilenameColumn));

  // Removing rows: the count shrinks and the current row keeps its index.
  tracks.RemoveRows(2, 4);
  EXPECT_EQ(Count(), 58);
  EXPECT_EQ(Focused(), 4);
  ExpectSelection(5, 5);
  EXPECT_EQ(ItemText(1, 1), PathOf(5));

  tracks.ClearTrackList();
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Focused(), 0);
  ExpectSelection(1, 1);
  EXPECT_EQ(ListView_GetTopIndex(List()), 0);
  EXPECT_EQ(tracks.TopRow(), 1);
  EXPECT_EQ(clicks, 1);  // adjusting to the row count runs no click reaction
}

TEST_F(StringGridTest, HundredThousandRowsScrollToTheEnd) {
  Fill(100000);
  ASSERT_EQ(Count(), 100001);
  const int last = Count() - 1;
  EXPECT_EQ(ItemText(last - 1, 1), PathOf(100000));

  ListView_EnsureVisible(List(), last, FALSE);
  const int per_page = ListView_GetCountPerPage(List());
  EXPECT_EQ(ListView_GetTopIndex(List()), Count() - per_page);
  EXPECT_EQ(tracks.TopRow(), Count() - per_page + 1);

  // Making the spare row current through the model shows it too.
  tracks.SetTopRow(1);
  EXPECT_EQ(ListView_GetTopIndex(List()), 0);
  tracks.SetCurrentRow(tracks.RowCount() - 1);
  EXPECT_EQ(Focused(), last);
  EXPECT_EQ(ListView_GetTopIndex(List()), Count() - per_page);
  EXPECT_EQ(tracks.TopRow(), Count() - per_page + 1);
}

TEST_F(StringGridTest, KeyboardMovesTheCurrentRowAndRunsTheClickReactionOnce) {
  Fill(5);
  PressKey(VK_DOWN);
  EXPECT_EQ(tracks.Row(), 2);
  ExpectSelection(2, 2);
  EXPECT_EQ(clicks, 1);
  PressKey(VK_END);
  EXPECT_EQ(tracks.Row(), 5);  // the last file's row, not the spare row
  EXPECT_EQ(clicks, 2);
  PressKey(VK_DOWN);  // the spare row can still be reached
  EXPECT_EQ(tracks.Row(), 6);
  EXPECT_EQ(clicks, 3);
  PressKey(VK_DOWN);  // already at the end: nothing moves, no reaction
  EXPECT_EQ(tracks.Row(), 6);
  EXPECT_EQ(clicks, 3);
}

TEST_F(StringGridTest, ShiftExtendsOneRangeThatTheModelKeeps) {
  Fill(10);
  Click(1);
  EXPECT_EQ(tracks.Row(), 2);
  ExpectSelection(2, 2);

  Click(4, MK_SHIFT);
  EXPECT_EQ(tracks.Row(), 5);
  ExpectSelection(2, 5);

  PressKey(VK_DOWN, /*shift=*/true);
  EXPECT_EQ(tracks.Row(), 6);
  ExpectSelection(2, 6);

  // Ctrl adds no second range: a Ctrl-click is a plain click.
  Click(8, MK_CONTROL);
  EXPECT_EQ(tracks.Row(), 9);
  ExpectSelection(9, 9);

  PressKey(VK_UP, /*shift=*/true);
  PressKey(VK_UP, /*shift=*/true);
  EXPECT_EQ(tracks.Row(), 7);
  ExpectSelection(7, 9);

  // A plain key drops the range.
  PressKey(VK_DOWN);
  EXPECT_EQ(tracks.Row(), 8);
  ExpectSelection(8, 8);
  EXPECT_EQ(clicks, 7);

  // Selecting through the control's own messages reaches the model too.
  ListView_SetItemState(List(), 8, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetItemState(List(), 9, LVIS_SELECTED, LVIS_SELECTED);
  ExpectSelection(8, 10);
}

TEST_F(StringGridTest, EveryClickRunsTheReactionExactlyOnce) {
  Fill(5);
  Click(0);  // the current row already: kept
  EXPECT_EQ(clicks, 1);
  Click(2);  // another row
  EXPECT_EQ(tracks.Row(), 3);
  EXPECT_EQ(clicks, 2);
  Click(2);
  EXPECT_EQ(clicks, 3);
  Click(3, MK_SHIFT);
  EXPECT_EQ(clicks, 4);

  // A click below the last row hits no row: no reaction, selection kept.
  RECT client;
  GetClientRect(List(), &client);
  SendMessageA(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, client.bottom - 3));
  SendMessageA(List(), WM_LBUTTONUP, 0, MAKELPARAM(60, client.bottom - 3));
  EXPECT_EQ(clicks, 4);
  ExpectSelection(3, 4);

  POINT at = PointOnItem(1);
  SendMessageA(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(List(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(double_clicks, 1);
}

TEST_F(StringGridTest, RightClickOpensTheMenuAndKeepsTheSelection) {
  Fill(5);
  Click(1);
  Click(3, MK_SHIFT);
  std::vector<POINT> menus;
  grid.OnContextMenu = [&](POINT at) { menus.push_back(at); };
  POINT at = PointOnItem(0);
  SendMessageA(List(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(List(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(menus.size(), 1u);
  POINT screen = at;
  ClientToScreen(List(), &screen);
  EXPECT_EQ(menus[0].x, screen.x);
  EXPECT_EQ(menus[0].y, screen.y);
  ExpectSelection(2, 4);
  EXPECT_EQ(tracks.Row(), 4);
}

TEST_F(StringGridTest, HeaderDragWritesTheWidthIntoTheModel) {
  HWND header = ListView_GetHeader(List());
  RECT item;
  Header_GetItemRect(header, kArtistColumn, &item);
  const int before = tracks.ColumnWidth(kArtistColumn);
  const int y = (item.top + item.bottom) / 2;
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right - 1, y));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right + 29, y));
  SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(item.right + 29, y));
  EXPECT_EQ(tracks.ColumnWidth(kArtistColumn), before + 30);
  EXPECT_EQ(ListView_GetColumnWidth(List(), kArtistColumn), before + 30);
}

// The list outlives its grid: once the grid has gone, the list's hooks
// reach nothing of it, and the list goes on working alone.
TEST(StringGridLifetime, TheGridsHooksGoWithTheGrid) {
  Host host;
  TrackList tracks;
  {
    TrackGrid grid(tracks);
    grid.Create({.parent = host.Handle(), .bounds = {0, 0, 640, 400}});
    EXPECT_TRUE(tracks.Hooks().repaint);
    EXPECT_TRUE(tracks.Hooks().click);
    EXPECT_TRUE(tracks.Hooks().measure_text);
  }
  EXPECT_FALSE(tracks.Hooks().repaint);
  EXPECT_FALSE(tracks.Hooks().click);
  EXPECT_FALSE(tracks.Hooks().scroll_into_view);
  EXPECT_FALSE(tracks.Hooks().measure_text);
  tracks.AppendTrack(PathOf(1));
  tracks.AppendTrack(PathOf(2));
  tracks.SetCurrentRow(2);
  EXPECT_EQ(tracks.Row(), 2);
}

TEST_F(StringGridTest, MouseMoveSetsTheHintOfTheRowUnderThePointer) {
  const int h = grid.RowHeight();
  const int header = grid.HeaderHeight();
  auto move_to = [&](int y) {
    SendMessageA(List(), WM_MOUSEMOVE, 0, MAKELPARAM(50, y));
    // The tooltip shows what the grid says.
    char text[300] = "";
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = List();
    tool.uId = reinterpret_cast<UINT_PTR>(List());
    tool.lpszText = text;
    SendMessageA(grid.Tooltip(), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::string(text), grid.Hint()) << y;
    return grid.Hint();
  };
  Fill(40);
  tracks.SetTopRow(10);
  ASSERT_EQ(ListView_GetTopIndex(List()), 9);
  struct Case {
    int y;
    std::string hint;
  } cases[] = {
      {header + 1, PathOf(10)},                                    // the first visible row
      {header + h - 1, PathOf(10)},     {header + h, PathOf(11)},  // the next row begins
      {header + 3 * h - 1, PathOf(12)}, {header + 7 * h + 3, PathOf(17)},
  };
  for (const Case& c : cases) EXPECT_EQ(move_to(c.y), c.hint) << c.y;
  // At the grid's top edge the hint stays as it was.
  EXPECT_EQ(move_to(0), PathOf(17));
  // Scrolled by the control itself, the hint follows the rows shown.
  SendMessageA(List(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(tracks.TopRow(), 11);
  EXPECT_EQ(move_to(header + 1), PathOf(11));

  // The spare row and the space below the rows name no file.
  tracks.ClearTrackList();
  Fill(3);
  EXPECT_EQ(move_to(header + 2 * h + 1), PathOf(3));
  EXPECT_EQ(move_to(header + 3 * h + 1), "");
  EXPECT_EQ(move_to(header + 2 * h + 1), PathOf(3));
  EXPECT_EQ(move_to(header + 9 * h + 1), "");
}

TEST_F(StringGridTest, RowsAreSixteenPixelsHighInTheGridFont) {
  EXPECT_EQ(grid.RowHeight(), 16);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(List(), WM_GETFONT, 0, 0));
  LOGFONTA face{};
  GetObjectA(font, sizeof(face), &face);
  EXPECT_STREQ(face.lfFaceName, "Tahoma");
  EXPECT_EQ(face.lfHeight, -11);
}

// The width of a text in the grid's font as GDI gives it for its UTF-16
// characters.
int WideWidth(HWND grid, const std::u16string& text) {
  HDC dc = GetDC(grid);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(grid, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                        static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(grid, dc);
  return size.cx;
}

// A column is fitted to the characters of its cells: a cell beyond ASCII
// is measured as its characters, not as its bytes read one by one.
TEST_F(StringGridTest, ColumnsFitCyrillicAndJapaneseCellsByTheirCharacters) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const struct {
    int column;
    std::u16string text;
  } cases[] = {
      {kTitleColumn,
       u"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438 \u0416\u0416"},
      {kArtistColumn, u"\u65E5\u672C\u8A9E\u306E\u6B4C\u624B\u305F\u3061"},
      {kArtistColumn, u"Bj\u00F6rk Gu\u00F0mundsd\u00F3ttir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TextFromUtf16(c.text));
    tracks.ClearTrackList();
    tracks.AppendTrack("C:\\a.mp3", "A", "T");
    tracks.SetCell(c.column, 1, TextFromUtf16(c.text));
    tracks.FitColumn(c.column);
    const int fitted = tracks.ColumnWidth(c.column);
    const int width = WideWidth(List(), c.text);
    ASSERT_GT(width, 40);
    // As wide as the list view itself makes a column for that text: the
    // text and the margins it draws it within.
    ListView_SetColumnWidth(List(), c.column, LVSCW_AUTOSIZE);
    EXPECT_EQ(fitted, ListView_GetColumnWidth(List(), c.column));
    EXPECT_GE(fitted, width + 3);
  }
}

// A vertical scroll bar only: columns wider than the grid neither show a
// horizontal bar nor scroll the grid sideways, so the "Num" column stays
// in view.
TEST_F(StringGridTest, ColumnsWiderThanTheGridShowNoHorizontalScrollBar) {
  Fill(60);  // more rows than fit: the vertical bar shows
  tracks.SetColumnWidth(kFilenameColumn, 900);
  ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
  grid.Focus();
  PressKey(VK_RIGHT);
  PressKey(VK_END);
  SendMessageA(List(), WM_HSCROLL, SB_PAGERIGHT, 0);
  SendMessageA(List(), WM_MOUSEHWHEEL, MAKEWPARAM(0, 120), 0);
  const LONG_PTR style = GetWindowLongPtrA(List(), GWL_STYLE);
  EXPECT_EQ(style & WS_HSCROLL, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  ASSERT_TRUE(GetScrollBarInfo(List(), OBJID_HSCROLL, &bar));
  EXPECT_NE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
  // The client area reaches down to the grid's lower edge, inside the
  // border.
  RECT client{}, window{};
  GetClientRect(List(), &client);
  GetWindowRect(List(), &window);
  EXPECT_EQ(client.bottom, window.bottom - window.top - 2 * GetSystemMetrics(SM_CYEDGE));
  RECT first{LVIR_BOUNDS, 0, 0, 0};
  ListView_GetItemRect(List(), ListView_GetTopIndex(List()), &first, LVIR_BOUNDS);
  EXPECT_EQ(first.left, 0);
  ShowWindow(host.Handle(), SW_HIDE);
}

// What the X server shows at a point of the screen (the screen's own
// pixels, not a picture the process paints of its window).
COLORREF ScreenPixel(POINT at) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return color;
}

// Waits until the screen shows the colour at the point, or a few seconds
// have passed; gives what it shows last.
COLORREF WaitForScreenPixel(POINT at, COLORREF wanted) {
  COLORREF shown = CLR_INVALID;
  for (int i = 0; i < 150; ++i) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    shown = ScreenPixel(at);
    if (shown == wanted) break;
    Sleep(20);
  }
  return shown;
}

// The current row and the selection stand out as a focused list's
// selection does, whether or not the grid has the focus: the user edits
// the current row's file on the pages above while the focus is there.
TEST_F(StringGridTest, TheSelectedRowsShowInTheHighlightColourWithAndWithoutTheFocus) {
  Fill(6);
  tracks.SetColumnWidth(kTitleColumn, 200);
  tracks.SetCurrentRow(3);
  tracks.SetSelection(2, 3);
  ShowWindow(host.Handle(), SW_SHOWNORMAL);
  UpdateWindow(host.Handle());
  // A point of a row's "Title" cell right of its text.
  auto point_of = [&](int row) {
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    ListView_GetItemRect(List(), row - 1, &bounds, LVIR_BOUNDS);
    POINT at{bounds.right - 20, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(List(), &at);
    return at;
  };
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    SetFocus(focused ? List() : host.Handle());
    ASSERT_EQ(grid.Focused(), focused);
    InvalidateRect(List(), nullptr, TRUE);
    EXPECT_EQ(WaitForScreenPixel(point_of(1), window), window);
    EXPECT_EQ(WaitForScreenPixel(point_of(2), highlight), highlight);
    EXPECT_EQ(WaitForScreenPixel(point_of(3), highlight), highlight);
    EXPECT_EQ(WaitForScreenPixel(point_of(4), window), window);
  }
  ShowWindow(host.Handle(), SW_HIDE);
}

// The pixels the screen shows of a grid cell (a row's item, a column),
// less its right edge where a grid line may be.
std::vector<COLORREF> ScreenCell(HWND list, int item, int column) {
  RECT cell{LVIR_BOUNDS, 0, 0, 0};
  cell.top = column;
  SendMessageW(list, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&cell));
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&cell), 2);
  std::vector<COLORREF> pixels;
  HDC screen = GetDC(nullptr);
  for (int y = cell.top; y < cell.bottom - 1; ++y)
    for (int x = cell.left; x < cell.right - 2; ++x) pixels.push_back(GetPixel(screen, x, y));
  ReleaseDC(nullptr, screen);
  return pixels;
}

// A column fitted to its texts shows its longest entry whole: its cell
// looks as it does in a column far wider, not cut short with "...".
TEST_F(StringGridTest, FittedColumnsShowTheirLongestEntryWhole) {
  const struct {
    int column;
    const char* text;
  } cases[] = {
      {kArtistColumn, "The Lantern Mice"},
      {kArtistColumn, "Nine Coral Street"},
      {kTitleColumn, "Harbour Lights (Extended Evening Version)"},
      {kTitleColumn, "WWWWWWWWWW"},
      {kTitleColumn, "iiiiiiiiiiiiiiiiiiiiiiii"},
  };
  ShowWindow(host.Handle(), SW_SHOWNORMAL);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tracks.ClearTrackList();
    tracks.AppendTrack("C:\\a.mp3", "A", "T");
    tracks.AppendTrack("C:\\b.mp3", "A", "T");
    tracks.SetCell(c.column, 2, c.text);
    tracks.FitColumn(c.column);
    UpdateWindow(host.Handle());
    for (int i = 0; i < 5; ++i) {
      ui::Application::ProcessMessages();
      Sleep(20);
    }
    const std::vector<COLORREF> fitted = ScreenCell(List(), 1, c.column);
    tracks.SetColumnWidth(c.column, tracks.ColumnWidth(c.column) + 100);
    UpdateWindow(host.Handle());
    for (int i = 0; i < 5; ++i) {
      ui::Application::ProcessMessages();
      Sleep(20);
    }
    const std::vector<COLORREF> wide = ScreenCell(List(), 1, c.column);
    ASSERT_GT(wide.size(), fitted.size());
    RECT cell{LVIR_BOUNDS, 0, 0, 0};
    cell.top = c.column;
    SendMessageW(List(), LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    // The wider cell's part that the fitted cell covered.
    const int fitted_width = tracks.ColumnWidth(c.column) - 100 - 2;
    const int wide_width = cell.right - cell.left - 2;
    std::vector<COLORREF> same_part;
    for (size_t i = 0; i < wide.size(); ++i)
      if (static_cast<int>(i % wide_width) < fitted_width) same_part.push_back(wide[i]);
    EXPECT_TRUE(same_part == fitted) << "the fitted cell cuts its text";
  }
  ShowWindow(host.Handle(), SW_HIDE);
}

}  // namespace
}  // namespace tarvolin::ui
