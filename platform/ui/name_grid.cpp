/*
 * Shows a column of editable texts through a virtual list view, which stores no texts and asks for
 * them by notification. The texts live in rows_, where row 0 is the column header and row r is
 * list item r - 1, so code that crosses between the two shifts by one. Changes go into rows_ first
 * and the control is then told to redraw, while a finished edit comes back through OnNotify and
 * EndEdit. Rows may be set before Create, which then shows what is there.
 */
#include "platform/ui/name_grid.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/ui/controls.h"

namespace tarvolin::ui {

namespace {

// Cell returns a reference, so the empty answer must be an object that outlives the call.
const std::string kNoText;

// A text the list view handed over, as ANSI whatever its own format.
std::string TextOf(const NMHDR* header, const void* text) {
  if (header->code == LVN_ENDLABELEDITA) return static_cast<const char*>(text);
  const auto* wide = static_cast<const wchar_t*>(text);
  // With -1 the length includes the closing zero: "abc" gives 4, and the resize below cuts the
  // string back to 3. A failed conversion gives 0, so one character is made and cut, leaving an
  // empty text.
  const int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(length > 0 ? length : 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi.data(), length, nullptr, nullptr);
  ansi.resize(ansi.size() - 1);
  return ansi;
}

}  // namespace

void NameGrid::Create(HWND parent, int left, int top, int width, int height) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CreateNative(WC_LISTVIEWA,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA |
                   LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
               WS_EX_CLIENTEDGE, parent, left, top, width, height);
  HWND hwnd = Handle();
  // Notifications in ANSI, whatever the parent's own format: texts are ANSI.
  SendMessageA(hwnd, CCM_SETUNICODEFORMAT, FALSE, 0);
  ListView_SetExtendedListViewStyle(hwnd, LVS_EX_GRIDLINES);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 64;
  column.pszText = const_cast<char*>(rows_[0].c_str());
  SendMessageA(hwnd, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  ShowRowCount();
}

void NameGrid::EmptyRows(int count) {
  // An open editor belongs to a text that goes; some list views end a
  // cancelled edit as a confirmed one, so whatever it reports is dropped.
  if (Handle()) {
    cancelling_ = true;
    // The control reports the end of the edit during this call, so cancelling_ needs to be set
    // only around it.
    SendMessageA(Handle(), LVM_CANCELEDITLABEL, 0, 0);
    cancelling_ = false;
  }
  // Copied because assign overwrites row 0 too. EmptyRows(5) leaves the header and four empty
  // items; EmptyRows(0) still leaves the header and one.
  const std::string header = rows_[0];
  rows_.assign(std::max(count, 2), std::string());
  rows_[0] = header;
  ShowRowCount();
}

const std::string& NameGrid::Cell(int row) const {
  return row >= 0 && row < RowCount() ? rows_[row] : kNoText;
}

bool NameGrid::SetCell(int row, std::string text) {
  if (row < 0 || row >= RowCount()) return false;
  rows_[row] = std::move(text);
  // Before Create there is no control to update; the text is kept and shown later.
  if (!Handle()) return true;
  if (row == 0)
    ShowHeader();
  else
    ListView_RedrawItems(Handle(), row - 1, row - 1);
  return true;
}

int NameGrid::ColumnWidth() const { return ListView_GetColumnWidth(Handle(), 0); }

void NameGrid::SetColumnWidth(int width) { ListView_SetColumnWidth(Handle(), 0, width); }

HWND NameGrid::EditCell(int row) {
  if (row < 1 || row >= RowCount()) return nullptr;
  // The list view must have the focus before it accepts LVM_EDITLABEL.
  Focus();
  return reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_EDITLABELA, row - 1, 0));
}

bool NameGrid::Editing() const {
  return Handle() && reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_GETEDITCONTROL, 0, 0));
}

void NameGrid::ShowHeader() {
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  column.pszText = const_cast<char*>(rows_[0].c_str());
  SendMessageA(Handle(), LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

void NameGrid::ShowRowCount() {
  if (!Handle()) return;
  // The header is not an item, hence one less than RowCount. The flag keeps the scroll position
  // when the count changes.
  ListView_SetItemCountEx(Handle(), RowCount() - 1, LVSICF_NOSCROLL);
  InvalidateRect(Handle(), nullptr, FALSE);
}

// Answers the control's request for an item's text, in ANSI or wide characters according to the
// notification's code. An item outside the grid gets the empty text from Cell.
bool NameGrid::FillCell(NMHDR* header) {
  if (header->code == LVN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0)
      lstrcpynA(info->item.pszText, Cell(info->item.iItem + 1).c_str(), info->item.cchTextMax);
    return true;
  }
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
    const std::string& text = Cell(info->item.iItem + 1);
    // The source length is passed without its closing zero, so none is written; one place is held
    // back for the zero added below.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           info->item.pszText, info->item.cchTextMax - 1);
    info->item.pszText[std::max(length, 0)] = L'\0';
  }
  return true;
}

void NameGrid::EndEdit(NMHDR* header) {
  // Both layouts start alike up to the text pointer.
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
  // A null text means that the user cancelled the edit. While EmptyRows cancels one, a text is
  // ignored too, or it would land in the row being emptied.
  if (!info->item.pszText || cancelling_) return;
  const int row = info->item.iItem + 1;
  if (row < 1 || row >= RowCount()) return;
  rows_[row] = TextOf(header, info->item.pszText);
  ListView_RedrawItems(Handle(), row - 1, row - 1);
  // Runs after the text is stored, so the reaction can read the new value with Cell(row).
  RunGuarded([&] {
    if (OnEdited) OnEdited(row);
  });
}

LRESULT NameGrid::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      // A vertical scroll bar only: a column wider than the grid is cut at
      // the grid's edge, as a grid's column is.
      const LONG style = GetWindowLongA(Handle(), GWL_STYLE);
      // Taken off before the base class handles the message, so that the client area is worked out
      // without room for the horizontal bar.
      if (style & WS_HSCROLL) SetWindowLongA(Handle(), GWL_STYLE, style & ~WS_HSCROLL);
      break;
    }
    case WM_KEYDOWN:
      if (wparam == VK_F2) {
        // Without a focused item the call returns -1, which becomes row 0, and EditCell refuses
        // the header.
        EditCell(ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED) + 1);
        return 0;
      }
      break;
    default:
      break;
  }
  return Window::HandleMessage(message, wparam, lparam);
}

// Takes both the ANSI and the wide form of the list view's text notifications, so the grid works
// whichever one arrives.
bool NameGrid::OnNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
      return FillCell(header);
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
      *result = -1;  // no search by typing
      return true;
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW:
      *result = FALSE;  // every row can be edited
      return true;
    case LVN_ENDLABELEDITA:
    case LVN_ENDLABELEDITW:
      EndEdit(header);
      *result = FALSE;  // the text is kept here; the control asks for it again
      return true;
    case NM_DBLCLK: {
      const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
      // A double click beside the items reports item -1 and opens nothing.
      if (activate->iItem >= 0) EditCell(activate->iItem + 1);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tarvolin::ui
