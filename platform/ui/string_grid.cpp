#include "platform/ui/string_grid.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win32_text_measure.h"

namespace tarvolin::ui {

namespace {

// The grid's font, "Tahoma" 8 points, shared by every grid.
HFONT GridFont() {
  static HFONT font =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
  return font;
}

// Rows are 16 pixels high: a list view makes its rows one pixel higher than
// its small images, so an image list of empty 1 x 15 images sets the height.
constexpr int kRowHeight = 16;
HIMAGELIST RowHeightImages() {
  static HIMAGELIST images = ImageList_Create(1, kRowHeight - 1, ILC_COLOR, 0, 1);
  return images;
}

constexpr UINT kFlushMessage = WM_APP + 0x47;

bool IsInputMessage(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

}  // namespace

StringGrid::StringGrid(TrackList& tracks) : tracks_(tracks) {}

StringGrid::~StringGrid() {
  TrackListHooks& hooks = tracks_.Hooks();
  hooks.click = nullptr;
  hooks.scroll_into_view = nullptr;
  hooks.repaint = nullptr;
  hooks.measure_text = nullptr;
  if (tooltip_) DestroyWindow(tooltip_);
}

void StringGrid::Create(HWND parent, int left, int top, int width, int height) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  CreateNative(WC_LISTVIEWA,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA |
                   LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS,
               WS_EX_CLIENTEDGE, parent, left, top, width, height);
  HWND hwnd = Handle();
  // Notifications in ANSI, whatever the parent's own format: cells are ANSI.
  SendMessageA(hwnd, CCM_SETUNICODEFORMAT, FALSE, 0);
  ListView_SetExtendedListViewStyle(hwnd, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GridFont()), FALSE);
  ListView_SetImageList(hwnd, RowHeightImages(), LVSIL_SMALL);
  for (int c = 0; c < kTrackListColumns; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = tracks_.ColumnWidth(c);
    column.pszText = const_cast<char*>(tracks_.Cell(c, 0).c_str());
    SendMessageA(hwnd, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
  }

  tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, Instance(), nullptr);
  TOOLINFOA tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
  tool.lpszText = const_cast<char*>("");
  SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);

  TrackListHooks& hooks = tracks_.Hooks();
  hooks.click = [this] { RunClick(); };
  hooks.scroll_into_view = [this](int row) {
    if (taking_) return;  // the control already shows what it made current
    ListView_EnsureVisible(Handle(), row - 1, FALSE);
    TakeTopRow();
  };
  hooks.repaint = [this] { ModelChanged(); };
  hooks.measure_text = MeasureGridText;
  tracks_.SetGridWidth(Width());
  ShowModel();
}

int StringGrid::RowHeight() const {
  RECT item{LVIR_BOUNDS, 0, 0, 0};
  if (!SendMessageA(Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
    return kRowHeight;
  return item.bottom - item.top;
}

int StringGrid::HeaderHeight() const {
  RECT bounds{};
  GetWindowRect(ListView_GetHeader(Handle()), &bounds);
  return bounds.bottom - bounds.top;
}

void StringGrid::RunClick() {
  ++clicks_;
  if (OnClick) OnClick();
}

void StringGrid::ModelChanged() {
  if (pushing_ || !Handle()) return;
  // Shown when the control is next asked anything (every message to it
  // passes HandleMessage first) or when the event loop comes round, so that
  // a loader's hundred thousand appends cost one update of the control, not
  // one per row: each update of the item count redraws the scroll bar.
  dirty_ = true;
  if (!flush_posted_) flush_posted_ = PostMessageA(Handle(), kFlushMessage, 0, 0);
}

void StringGrid::ShowModel() {
  HWND hwnd = Handle();
  if (!hwnd || pushing_) return;
  dirty_ = false;
  pushing_ = true;
  const int count = tracks_.RowCount() - 1;
  const bool count_changed = count != shown_.count;
  if (count_changed) {
    ListView_SetItemCountEx(hwnd, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    shown_.count = count;
  }
  const TrackSelection selection = tracks_.Selection();
  if (tracks_.Row() != shown_.row || selection.Top != shown_.selection.Top ||
      selection.Bottom != shown_.selection.Bottom)
    ShowSelection();
  for (int c = 0; c < kTrackListColumns; ++c) {
    if (tracks_.ColumnWidth(c) != shown_.widths[c]) {
      shown_.widths[c] = tracks_.ColumnWidth(c);
      ListView_SetColumnWidth(hwnd, c, shown_.widths[c]);
    }
    if (tracks_.Cell(c, 0) != shown_.header[c]) {
      shown_.header[c] = tracks_.Cell(c, 0);
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = const_cast<char*>(shown_.header[c].c_str());
      SendMessageA(hwnd, LVM_SETCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    }
  }
  if (tracks_.TopRow() != shown_.top)
    ScrollToTopRow(tracks_.TopRow());
  else if (count_changed)
    ReadTopRow();  // a shorter list may have scrolled the control
  InvalidateRect(hwnd, nullptr, FALSE);
  pushing_ = false;
}

void StringGrid::ShowSelection() {
  HWND hwnd = Handle();
  const int row = tracks_.Row();
  const TrackSelection selection = tracks_.Selection();
  // Unselecting every item visits all of them; the rows shown selected
  // are known, and usually few.
  const TrackSelection old = shown_.selection;
  constexpr int kFewRows = 1000;
  if (old.Top < 1 || old.Bottom - old.Top >= kFewRows) {
    ListView_SetItemState(hwnd, -1, 0, LVIS_SELECTED);
  } else {
    for (int r = old.Top; r <= old.Bottom; ++r)
      if (r < selection.Top || r > selection.Bottom)
        ListView_SetItemState(hwnd, r - 1, 0, LVIS_SELECTED);
  }
  for (int r = selection.Top; r <= selection.Bottom; ++r)
    ListView_SetItemState(hwnd, r - 1, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetItemState(hwnd, row - 1, LVIS_FOCUSED, LVIS_FOCUSED);
  // Shift with a click or an arrow extends from the far end of the range.
  ListView_SetSelectionMark(hwnd, (row == selection.Top ? selection.Bottom : selection.Top) - 1);
  shown_.row = row;
  shown_.selection = selection;
}

void StringGrid::ScrollToTopRow(int row) {
  HWND hwnd = Handle();
  const int current = ListView_GetTopIndex(hwnd);
  ListView_Scroll(hwnd, 0, (row - 1 - current) * RowHeight());
  shown_.top = row;
  ReadTopRow();  // the control cannot scroll past its last page
}

void StringGrid::TakeTopRow() {
  // While the model is being shown, the control's top row is on its way.
  if (!pushing_) ReadTopRow();
}

void StringGrid::ReadTopRow() {
  const int top = ListView_GetTopIndex(Handle()) + 1;
  if (top == shown_.top && top == tracks_.TopRow()) return;
  shown_.top = top;
  const bool was_pushing = pushing_;
  pushing_ = true;
  tracks_.SetTopRow(top);
  pushing_ = was_pushing;
}

void StringGrid::TakeControlState() {
  pending_ = false;
  HWND hwnd = Handle();
  const int focused = ListView_GetNextItem(hwnd, -1, LVNI_FOCUSED);
  if (focused < 0) return;  // between two steps of the control's own change
  const int row = focused + 1;
  const int first = ListView_GetNextItem(hwnd, -1, LVNI_SELECTED);
  const int count = static_cast<int>(ListView_GetSelectedCount(hwnd));
  const int last = first + count - 1;
  // The control knows sets of rows; the grid one range around the current
  // row. Anything else (the focused row outside the selection, a gap) falls
  // back to the current row alone.
  const bool one_range = first >= 0 && count > 0 && first <= focused && focused <= last &&
                         (ListView_GetItemState(hwnd, last, LVIS_SELECTED) & LVIS_SELECTED);
  const bool moved = row != tracks_.Row();
  taking_ = true;
  pushing_ = true;
  // No click reaction yet: it runs once the model has the whole new state.
  auto click = std::move(tracks_.Hooks().click);
  tracks_.Hooks().click = nullptr;
  tracks_.SetCurrentRow(row);
  if (one_range) tracks_.SetSelection(first + 1, last + 1);
  tracks_.Hooks().click = std::move(click);
  pushing_ = false;
  taking_ = false;
  shown_.row = row;
  shown_.selection = one_range ? TrackSelection{first + 1, last + 1} : TrackSelection{-1, -1};
  ShowModel();
  if (moved) RunClick();
}

void StringGrid::TakeColumnWidths() {
  if (pushing_) return;
  for (int c = 0; c < kTrackListColumns; ++c) {
    const int width = ListView_GetColumnWidth(Handle(), c);
    if (width == shown_.widths[c]) continue;
    shown_.widths[c] = width;
    pushing_ = true;
    tracks_.SetColumnWidth(c, width);
    pushing_ = false;
  }
}

void StringGrid::UpdateHint(int y) {
  TakeTopRow();
  // The model counts rows from the grid's top edge with the header as high
  // as a row; the list view's header has a height of its own.
  const int row_height = RowHeight();
  const int model_y = y > 0 ? std::max(1, y - HeaderHeight() + row_height) : y;
  std::optional<std::string> hint = tracks_.HintForY(model_y, row_height);
  if (!hint || *hint == hint_) return;
  hint_ = *hint;
  TOOLINFOA tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = const_cast<char*>(hint_.c_str());
  SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT StringGrid::InputMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  ++in_input_;
  LRESULT result = Default(message, wparam, lparam);
  --in_input_;
  if (pending_) TakeControlState();
  TakeTopRow();
  return result;
}

LRESULT StringGrid::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kFlushMessage) {
    flush_posted_ = false;
    if (dirty_) ShowModel();
    return 0;
  }
  if (dirty_ && !pushing_ && message != WM_DESTROY && message != WM_NCDESTROY) ShowModel();
  if (tooltip_ && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG relayed{Handle(), message, wparam, lparam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (message) {
    case WM_KEYDOWN:
      // Whole rows: nothing to move to sideways, and no sideways scrolling.
      if (wparam == VK_LEFT || wparam == VK_RIGHT) return 0;
      break;
    case WM_LBUTTONDOWN:
      // Ctrl adds no second range: a Ctrl-click is a plain click.
      wparam &= ~static_cast<WPARAM>(MK_CONTROL);
      clicks_at_press_ = clicks_;
      click_armed_ = true;
      return InputMessage(message, wparam, lparam);
    case WM_MOUSEMOVE:
      UpdateHint(GET_Y_LPARAM(lparam));
      return Default(message, wparam, lparam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return 0;  // the selection stays for the menu's commands
    case WM_RBUTTONUP: {
      POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ClientToScreen(Handle(), &point);
      if (OnContextMenu) OnContextMenu(point);
      return 0;
    }
    case WM_CONTEXTMENU: {
      POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (lparam == -1) {  // the menu key: at the current row
        RECT item{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(Handle(), LVM_GETITEMRECT, tracks_.Row() - 1, reinterpret_cast<LPARAM>(&item));
        point = {item.left + 8, item.bottom};
        ClientToScreen(Handle(), &point);
      }
      if (OnContextMenu) OnContextMenu(point);
      return 0;
    }
    case WM_CHAR:
      return 0;  // no search by typing: the grid does not move on letters
    // A vertical scroll bar only: the list view shows a horizontal one
    // whenever its columns are wider than it is, and would scroll the
    // "Num" column out of view.
    case WM_NCCALCSIZE:
      if (GetWindowLongPtrA(Handle(), GWL_STYLE) & WS_HSCROLL)
        ShowScrollBar(Handle(), SB_HORZ, FALSE);
      return Default(message, wparam, lparam);
    case WM_HSCROLL:
    case WM_MOUSEHWHEEL:
      return 0;
    case WM_SIZE: {
      LRESULT result = Default(message, wparam, lparam);
      tracks_.SetGridWidth(Width());
      TakeTopRow();
      return result;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->hwndFrom == ListView_GetHeader(Handle()) && header->code == NM_CUSTOMDRAW)
        return DrawHeaderCell(reinterpret_cast<NMCUSTOMDRAW*>(lparam));
      // The header's notifications: a drag of a column border.
      LRESULT result = Default(message, wparam, lparam);
      if (header->hwndFrom == ListView_GetHeader(Handle())) {
        switch (header->code) {
          case HDN_ITEMCHANGEDA:
          case HDN_ITEMCHANGEDW:
          case HDN_ENDTRACKA:
          case HDN_ENDTRACKW:
            TakeColumnWidths();
            break;
          default:
            break;
        }
      }
      return result;
    }
    case LVM_ENSUREVISIBLE:
    case LVM_SCROLL: {
      LRESULT result = Default(message, wparam, lparam);
      TakeTopRow();
      return result;
    }
    default:
      break;
  }
  if (IsInputMessage(message)) return InputMessage(message, wparam, lparam);
  return Window::HandleMessage(message, wparam, lparam);
}

bool StringGrid::FillCell(NMHDR* header) {
  if (header->code == LVN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0)
      lstrcpynA(info->item.pszText, tracks_.Cell(info->item.iSubItem, info->item.iItem + 1).c_str(),
                info->item.cchTextMax);
    info->item.iImage = I_IMAGENONE;
    return true;
  }
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
    const std::string& text = tracks_.Cell(info->item.iSubItem, info->item.iItem + 1);
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                     info->item.pszText, info->item.cchTextMax - 1);
    info->item.pszText[std::max(length, 0)] = L'\0';
  }
  info->item.iImage = I_IMAGENONE;
  return true;
}

LRESULT StringGrid::DrawHeaderCell(NMCUSTOMDRAW* draw) {
  if (draw->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw->dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  // The header row as a grid's fixed row: the caption 2 pixels from the
  // cell's left edge, as in the cells below, so that a column fitted to its
  // texts (text width + 3) shows its caption whole.
  const int column = static_cast<int>(draw->dwItemSpec);
  HDC dc = draw->hdc;
  RECT cell = draw->rc;
  FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &cell, BDR_RAISEDINNER, BF_RECT);
  if (column >= 0 && column < kTrackListColumns) {
    const std::string& text = tracks_.Cell(column, 0);
    // Cut at the cell's edge, as a grid cell is, not shortened with "...".
    RECT inside{cell.left + 2, cell.top, cell.right, cell.bottom};
    HGDIOBJ old_font = SelectObject(dc, GridFont());
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inside,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, old_color);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
  }
  return CDRF_SKIPDEFAULT;
}

void StringGrid::DrawRow(NMLVCUSTOMDRAW* draw, LRESULT* result) {
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      return;
    case CDDS_ITEMPREPAINT:
      // Selected rows in the highlight colours, focused or not, as a grid
      // shows them: the list view's own colours for a list without the
      // focus are hardly told from the others.
      if (draw->nmcd.uItemState & CDIS_SELECTED) {
        draw->nmcd.uItemState &= ~CDIS_SELECTED;
        draw->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        draw->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
      }
      *result = CDRF_NOTIFYPOSTPAINT;
      return;
    case CDDS_ITEMPOSTPAINT: {
      // Column 0 is the fixed column: painted over like the header, never
      // shown selected. One cell per row drawn, so it costs nothing more.
      const int item = static_cast<int>(draw->nmcd.dwItemSpec);
      RECT cell{LVIR_BOUNDS, 0, 0, 0};
      ListView_GetItemRect(Handle(), item, &cell, LVIR_BOUNDS);
      cell.right = cell.left + tracks_.ColumnWidth(kNumColumn) - 1;  // keep the grid lines
      cell.bottom -= 1;
      HDC dc = draw->nmcd.hdc;
      FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
      const std::string& text = tracks_.Cell(kNumColumn, item + 1);
      RECT inside{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
      HGDIOBJ old_font = SelectObject(dc, GridFont());
      const int old_mode = SetBkMode(dc, TRANSPARENT);
      const COLORREF old_color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inside,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      SetTextColor(dc, old_color);
      SetBkMode(dc, old_mode);
      SelectObject(dc, old_font);
      *result = CDRF_DODEFAULT;
      return;
    }
    default:
      *result = CDRF_DODEFAULT;
      return;
  }
}

bool StringGrid::OnNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
      return FillCell(header);
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
      *result = -1;
      return true;
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
      if (pushing_) return true;
      if (in_input_ > 0)
        pending_ = true;
      else
        TakeControlState();
      return true;
    case NM_CLICK: {
      if (pending_) TakeControlState();
      const bool armed = click_armed_;
      click_armed_ = false;
      // A click that moved the current row has run the reaction already.
      auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
      if (armed && clicks_ == clicks_at_press_ && activate->iItem >= 0) RunClick();
      return true;
    }
    case NM_DBLCLK:
      click_armed_ = false;
      if (OnDblClick) OnDblClick();
      return true;
    case NM_CUSTOMDRAW:
      DrawRow(reinterpret_cast<NMLVCUSTOMDRAW*>(header), result);
      return true;
    default:
      return false;
  }
}

}  // namespace tarvolin::ui
