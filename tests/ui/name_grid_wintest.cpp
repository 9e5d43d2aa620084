#include <gtest/gtest.h>
#include <windows.h>

#include "platform/text_codec.h"
#include "platform/ui/text_column.h"
#include "platform/ui/virtual_grid.h"
#include "platform/win32_wide.h"
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <string>
#include <vector>

namespace tarvolin::ui {
namespace {

class Host : public Window {
 public:
  Host() {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    CreateOwn({.class_name = "TarvolinNameGridTestHost",
               .style = WS_OVERLAPPEDWINDOW,
               .bounds = {0, 0, 640, 480}});
  }
};

class NameGridTest : public ::testing::Test {
 protected:
  NameGridTest() {
    grid.Create({.parent = host.Handle(), .bounds = {0, 0, 300, 200}});
    names.SetCell(0, "New filenames");
    grid.OnEdited = [this](int row) { edited.push_back(row); };
  }

  // What the list view shows for a row (its item row - 1), asked in UTF-16.
  std::string Shown(int row) const {
    wchar_t text[256] = L"";
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(grid.Handle(), LVM_GETITEMTEXTW, row - 1, reinterpret_cast<LPARAM>(&item));
    return FromWide(text);
  }
  std::string ShownHeader() const {
    wchar_t text[256] = L"";
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 256;
    SendMessageW(grid.Handle(), LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    return FromWide(text);
  }
  int Items() const { return ListView_GetItemCount(grid.Handle()); }
  LONG Style() const { return GetWindowLongA(grid.Handle(), GWL_STYLE); }

  // Edits a row in place as the user does: the editor, the typed text,
  // Enter (or Esc).
  void EditInPlace(int row, const std::string& text, UINT key = VK_RETURN) {
    HWND edit = grid.EditCell(row);
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, ToWide(text).c_str());
    SendMessageA(edit, WM_KEYDOWN, key, 1);
    SendMessageA(edit, WM_CHAR, key == VK_RETURN ? '\r' : 27, 1);
    SendMessageA(edit, WM_KEYUP, key, 0xC0000001);
  }

  Host host;
  TextColumn names;
  VirtualGrid grid{names, kTextColumnGridOptions};
  std::vector<int> edited;
};

TEST_F(NameGridTest, OneEditableColumnUnderItsHeaderWithTwoRowsAtStart) {
  EXPECT_EQ(names.RowCount(), 2);
  EXPECT_EQ(Items(), 1);  // the header row is the list view's header
  EXPECT_EQ(names.Cell(0), "New filenames");
  EXPECT_EQ(ShownHeader(), "New filenames");
  EXPECT_EQ(names.Cell(1), "");
  const LONG style = Style();
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(style & LVS_EDITLABELS);
  HWND header = ListView_GetHeader(grid.Handle());
  EXPECT_EQ(Header_GetItemCount(header), 1);
}

TEST_F(NameGridTest, RowsAreEmptiedAndCountedAndTheControlShowsTheTexts) {
  names.EmptyRows(5);
  EXPECT_EQ(names.RowCount(), 5);
  EXPECT_EQ(Items(), 4);
  EXPECT_TRUE(names.SetCell(1, "01 - One.mp3"));
  EXPECT_TRUE(names.SetCell(4, "spare"));
  EXPECT_FALSE(names.SetCell(5, "beyond"));
  EXPECT_FALSE(names.SetCell(-1, "before"));
  EXPECT_EQ(names.Cell(1), "01 - One.mp3");
  EXPECT_EQ(names.Cell(5), "");
  EXPECT_EQ(Shown(1), "01 - One.mp3");
  EXPECT_EQ(Shown(2), "");
  EXPECT_EQ(Shown(4), "spare");

  names.SetCell(0, "Other header");
  EXPECT_EQ(ShownHeader(), "Other header");

  names.EmptyRows(3);  // every text goes, the header stays
  EXPECT_EQ(names.RowCount(), 3);
  EXPECT_EQ(Items(), 2);
  EXPECT_EQ(names.Cell(1), "");
  EXPECT_EQ(Shown(1), "");
  EXPECT_EQ(names.Cell(0), "Other header");
  names.EmptyRows(0);  // never fewer than the header and one row
  EXPECT_EQ(names.RowCount(), 2);
  EXPECT_EQ(Items(), 1);
}

// The list view asks for a cell in UTF-16 (the grid takes the wide
// notifications) with a buffer of its own size; a longer cell is cut before
// the first character that does not fit whole.
TEST_F(NameGridTest, ACellLongerThanTheControlsBufferIsCutBetweenCharacters) {
  EXPECT_TRUE(SendMessageW(grid.Handle(), CCM_GETUNICODEFORMAT, 0, 0));
  names.EmptyRows(2);
  const std::u16string cell = u"a\u0416\u0416\u65E5\U0001F3B5b";  // 1, 1, 1, 1, 2, 1 units
  names.SetCell(1, TextFromUtf16(cell));
  const struct {
    int capacity;  // UTF-16 units, with the NUL
    std::u16string shown;
  } cases[] = {
      {2, u"a"},
      {3, u"a\u0416"},
      {4, u"a\u0416\u0416"},
      {5, u"a\u0416\u0416\u65E5"},
      {6, u"a\u0416\u0416\u65E5"},  // not half of U+1F3B5
      {7, cell.substr(0, 6)},
      {8, cell},
      {14, cell},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    std::wstring wide(c.capacity + 4, L'#');
    NMLVDISPINFOW ask{};
    ask.hdr = {grid.Handle(), 0, LVN_GETDISPINFOW};
    ask.item.mask = LVIF_TEXT;
    ask.item.iItem = 0;
    ask.item.pszText = wide.data();
    ask.item.cchTextMax = c.capacity;
    SendMessageW(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide.c_str())), c.shown);
  }
}

TEST_F(NameGridTest, AnEditInPlaceIsWrittenBackAndACancelledOneIsNot) {
  names.EmptyRows(4);
  names.SetCell(1, "one.mp3");
  names.SetCell(2, "two.mp3");
  // Letters beyond ASCII, of two and of three bytes.
  const std::string typed = TextFromUtf16(u"typed \u00E9 \u041A\u0438\u043D\u043E \u65E5.mp3");
  EditInPlace(2, typed);
  EXPECT_EQ(names.Cell(2), typed);
  EXPECT_EQ(Shown(2), typed);
  EXPECT_EQ(names.Cell(1), "one.mp3");
  EXPECT_EQ(edited, std::vector<int>{2});

  EditInPlace(1, "dropped", VK_ESCAPE);
  EXPECT_EQ(names.Cell(1), "one.mp3");
  EditInPlace(3, "into the spare row");
  EXPECT_EQ(names.Cell(3), "into the spare row");
  EXPECT_EQ(edited, (std::vector<int>{2, 3}));

  // A blank typed over the text is kept as it is. (An emptied editor is
  // reported by Wine's list view as a cancelled edit.)
  EditInPlace(1, " ");
  EXPECT_EQ(names.Cell(1), " ");
  EXPECT_EQ(grid.EditCell(0), nullptr);  // the header is fixed
  EXPECT_EQ(grid.EditCell(4), nullptr);
}

TEST_F(NameGridTest, F2EditsTheFocusedRowAndEmptyingTheRowsEndsAnEdit) {
  names.EmptyRows(4);
  names.SetCell(2, "two.mp3");
  grid.Focus();
  ListView_SetItemState(grid.Handle(), 1, LVIS_FOCUSED | LVIS_SELECTED,
                        LVIS_FOCUSED | LVIS_SELECTED);
  SendMessageA(grid.Handle(), WM_KEYDOWN, VK_F2, 1);
  HWND edit = ListView_GetEditControl(grid.Handle());
  ASSERT_NE(edit, nullptr);
  char text[64] = "";
  GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "two.mp3");  // the editor starts from the row's text

  names.EmptyRows(2);
  EXPECT_EQ(ListView_GetEditControl(grid.Handle()), nullptr);
  EXPECT_TRUE(edited.empty());
  EXPECT_EQ(names.Cell(1), "");
}

TEST_F(NameGridTest, TheColumnIsSizedByTheProgramAndByTheHeaderWithoutAHorizontalBar) {
  names.SetColumnWidth(180);
  EXPECT_EQ(names.ColumnWidth(), 180);
  // The header's edge dragged to 150 pixels.
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = 150;
  SendMessageA(ListView_GetHeader(grid.Handle()), HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(names.ColumnWidth(), 150);

  // Wider than the grid, with rows enough to scroll: the column is cut at
  // the grid's edge, and only the vertical bar shows (the list view shows
  // it when the rows need it).
  names.EmptyRows(60);
  names.SetColumnWidth(900);
  EXPECT_EQ(names.ColumnWidth(), 900);
  EXPECT_TRUE(Style() & WS_VSCROLL);
  EXPECT_FALSE(Style() & WS_HSCROLL);
}

}  // namespace
}  // namespace tarvolin::ui
