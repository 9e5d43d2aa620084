#include "platform/ui/virtual_grid.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/ui/control_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/scoped_flag.h"
#include "platform/win32_font.h"
#include "platform/win32_text_measure.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

namespace {

// The font of a grid with fixed cells, "Tahoma" 8 points, shared by every
// such grid.
HFONT GridFont() {
  static HFONT font = MakeTahomaFont(FW_NORMAL);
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

// How much wider than its text a list view makes a column that it sizes to
// its contents: the margins within which it draws a cell's text, cutting it
// with "..." beyond them. Asked once of a hidden list view, as the control
// of this system draws it.
int ListCellMargins(HWND parent) {
  static const int margins = [parent] {
    constexpr int kFallback = 12;  // the common controls' own figure
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 300, 100, parent,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!list) return kFallback;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GridFont()), FALSE);
    // Column 1: the cells after the first are the ones the control draws.
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 50;
    for (int c = 0; c < 2; ++c)
      SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    wchar_t text[] = L"Margins";
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = text;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    SendMessageW(list, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE, 0));
    const int fitted = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
    const int width = static_cast<int>(
        SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
    DestroyWindow(list);
    return fitted > width ? fitted - width : kFallback;
  }();
  return margins;
}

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

VirtualGrid::VirtualGrid(GridModel& model, GridOptions options)
    : model_(model), options_(options) {}

VirtualGrid::~VirtualGrid() {
  model_.Attach(nullptr);
  if (tooltip_) DestroyWindow(tooltip_);
}

void VirtualGrid::Create(const ControlArgs& args) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  // WS_CLIPSIBLINGS: a sibling that lies over the grid's edge (the main
  // window's status bar) keeps its own pixels when the grid paints.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LVS_REPORT |
                LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
  if (options_.fixed_cells) style |= LVS_SHAREIMAGELISTS;
  if (!options_.model_selection) style |= LVS_SINGLESEL;
  if (options_.edit_in_place) style |= LVS_EDITLABELS;
  CreateNative({.class_name = "SysListView32",
                .style = style,
                .ex_style = WS_EX_CLIENTEDGE,
                .parent = args.parent,
                .bounds = args.bounds});
  HWND hwnd = Handle();
  // Notifications in UTF-16, whatever the parent's own format.
  SendMessageW(hwnd, CCM_SETUNICODEFORMAT, TRUE, 0);
  ListView_SetExtendedListViewStyle(
      hwnd, options_.fixed_cells ? LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES : LVS_EX_GRIDLINES);
  SendMessageW(hwnd, WM_SETFONT,
               reinterpret_cast<WPARAM>(options_.fixed_cells ? GridFont() : DefaultFont()), FALSE);
  if (options_.fixed_cells) ListView_SetImageList(hwnd, RowHeightImages(), LVSIL_SMALL);
  header_ = ListView_GetHeader(hwnd);
  const int columns = model_.ColumnCount();
  shown_.widths.assign(columns, -1);
  shown_.header.assign(columns, std::string());
  for (int c = 0; c < columns; ++c) {
    std::wstring caption = ToWide(model_.Cell(c, 0));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = model_.ColumnWidth(c);
    column.pszText = caption.data();
    SendMessageW(hwnd, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }

  if (options_.hints) {
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, Instance(), nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
  }

  model_.Attach(this);
  model_.SetGridWidth(Width());
  ShowModel();
}

int VirtualGrid::RowHeight() const {
  RECT item{LVIR_BOUNDS, 0, 0, 0};
  if (!SendMessageW(Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
    return kRowHeight;
  return item.bottom - item.top;
}

int VirtualGrid::HeaderHeight() const {
  RECT bounds{};
  GetWindowRect(ListView_GetHeader(Handle()), &bounds);
  return bounds.bottom - bounds.top;
}

void VirtualGrid::RunClick() {
  ++clicks_;
  if (OnClick) OnClick();
}

void VirtualGrid::CurrentRowMoved() {
  // While the control's own change is taken, the click runs once the model
  // has the whole new state.
  if (!taking_) RunClick();
}

void VirtualGrid::ScrollIntoView(int row) {
  if (taking_ || !Handle()) return;  // the control already shows what it made current
  ListView_EnsureVisible(Handle(), row - 1, FALSE);
  TakeTopRow();
}

int VirtualGrid::MeasureText(const std::string& text) const {
  // Both looks use "Tahoma" 8 points. A fit adds 3 pixels for a grid
  // cell's margins; the list view keeps wider ones.
  constexpr int kFitExtra = 3;
  if (text.empty()) return 0;
  return MeasureGridText(text) +
         std::max(0, ListCellMargins(Handle() ? GetParent(Handle()) : nullptr) - kFitExtra);
}

void VirtualGrid::RowsReplaced() {
  // An open editor belongs to a text that goes; some list views end a
  // cancelled edit as a confirmed one, so whatever it reports is dropped.
  if (!Handle()) return;
  const ScopedFlag cancelling(cancelling_);
  SendMessageW(Handle(), LVM_CANCELEDITLABEL, 0, 0);
}

HWND VirtualGrid::EditCell(int row) {
  if (!options_.edit_in_place || row < 1 || row >= model_.RowCount()) return nullptr;
  Focus();
  return reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_EDITLABELW, row - 1, 0));
}

bool VirtualGrid::Editing() const {
  return Handle() && reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETEDITCONTROL, 0, 0));
}

void VirtualGrid::ModelChanged() {
  if (pushing_ || !Handle()) return;
  if (!options_.deferred_updates) {
    ShowModel();
    return;
  }
  // Shown when the control is next asked anything (every message to it
  // passes HandleMessage first) or when the event loop comes round, so that
  // a loader's hundred thousand appends cost one update of the control, not
  // one per row: each update of the item count redraws the scroll bar.
  dirty_ = true;
  if (!flush_posted_) flush_posted_ = PostMessageW(Handle(), kFlushMessage, 0, 0);
}

void VirtualGrid::ShowModel() {
  HWND hwnd = Handle();
  if (!hwnd || pushing_) return;
  dirty_ = false;
  const ScopedFlag pushing(pushing_);
  const int count = model_.RowCount() - 1;
  const bool count_changed = count != shown_.count;
  if (count_changed) {
    ListView_SetItemCountEx(hwnd, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    shown_.count = count;
  }
  if (options_.model_selection) {
    const GridRange selection = model_.Selection();
    if (model_.Row() != shown_.row || selection.top != shown_.selection.top ||
        selection.bottom != shown_.selection.bottom)
      ShowSelection();
  }
  for (int c = 0; c < static_cast<int>(shown_.widths.size()); ++c) {
    if (model_.ColumnWidth(c) != shown_.widths[c]) {
      shown_.widths[c] = model_.ColumnWidth(c);
      ListView_SetColumnWidth(hwnd, c, shown_.widths[c]);
    }
    if (model_.Cell(c, 0) != shown_.header[c]) {
      shown_.header[c] = model_.Cell(c, 0);
      std::wstring caption = ToWide(shown_.header[c]);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT;
      column.pszText = caption.data();
      SendMessageW(hwnd, LVM_SETCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
  }
  if (options_.model_selection) {
    if (model_.TopRow() != shown_.top)
      ScrollToTopRow(model_.TopRow());
    else if (count_changed)
      ReadTopRow();  // a shorter list may have scrolled the control
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void VirtualGrid::ShowSelection() {
  HWND hwnd = Handle();
  const int row = model_.Row();
  const GridRange selection = model_.Selection();
  // Unselecting every item visits all of them; the rows shown selected
  // are known, and usually few.
  const GridRange old = shown_.selection;
  constexpr int kFewRows = 1000;
  if (old.top < 1 || old.bottom - old.top >= kFewRows) {
    ListView_SetItemState(hwnd, -1, 0, LVIS_SELECTED);
  } else {
    for (int r = old.top; r <= old.bottom; ++r)
      if (r < selection.top || r > selection.bottom)
        ListView_SetItemState(hwnd, r - 1, 0, LVIS_SELECTED);
  }
  for (int r = selection.top; r <= selection.bottom; ++r)
    ListView_SetItemState(hwnd, r - 1, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetItemState(hwnd, row - 1, LVIS_FOCUSED, LVIS_FOCUSED);
  // Shift with a click or an arrow extends from the far end of the range.
  ListView_SetSelectionMark(hwnd, (row == selection.top ? selection.bottom : selection.top) - 1);
  shown_.row = row;
  shown_.selection = selection;
}

void VirtualGrid::ScrollToTopRow(int row) {
  HWND hwnd = Handle();
  const int current = ListView_GetTopIndex(hwnd);
  ListView_Scroll(hwnd, 0, (row - 1 - current) * RowHeight());
  shown_.top = row;
  ReadTopRow();  // the control cannot scroll past its last page
}

void VirtualGrid::TakeTopRow() {
  // While the model is being shown, the control's top row is on its way.
  if (options_.model_selection && !pushing_) ReadTopRow();
}

void VirtualGrid::ReadTopRow() {
  const int top = ListView_GetTopIndex(Handle()) + 1;
  if (top == shown_.top && top == model_.TopRow()) return;
  shown_.top = top;
  const ScopedFlag pushing(pushing_);
  model_.SetTopRow(top);
}

void VirtualGrid::TakeControlState() {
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
  const bool moved = row != model_.Row();
  // No click reaction yet (taking_): it runs once the model has the whole
  // new state.
  {
    const ScopedFlag taking(taking_), pushing(pushing_);
    model_.SetCurrentRow(row);
    if (one_range) model_.SetSelection(first + 1, last + 1);
  }
  shown_.row = row;
  shown_.selection = one_range ? GridRange{first + 1, last + 1} : GridRange{-1, -1};
  ShowModel();
  if (moved) RunClick();
}

void VirtualGrid::GoToLastKeyRow(bool extend) {
  if (pending_) TakeControlState();
  const int target = std::clamp(model_.LastKeyRow(), 1, std::max(1, model_.RowCount() - 1));
  const GridRange selection = model_.Selection();
  const int anchor = model_.Row() == selection.top ? selection.bottom : selection.top;
  const bool moved = target != model_.Row();
  {
    // The click reaction once, after the whole new state is in the model.
    const ScopedFlag taking(taking_);
    model_.SetCurrentRow(target);
    if (extend) model_.SetSelection(anchor, target);
  }
  ShowModel();
  ListView_EnsureVisible(Handle(), target - 1, FALSE);
  TakeTopRow();
  if (moved) RunClick();
}

void VirtualGrid::TakeColumnWidths() {
  if (pushing_) return;
  for (int c = 0; c < static_cast<int>(shown_.widths.size()); ++c) {
    const int width = ListView_GetColumnWidth(Handle(), c);
    if (width == shown_.widths[c]) continue;
    shown_.widths[c] = width;
    const ScopedFlag pushing(pushing_);
    model_.SetColumnWidth(c, width);
  }
}

void VirtualGrid::UpdateHint(int y) {
  TakeTopRow();
  // The model counts rows from the grid's top edge with the header as high
  // as a row; the list view's header has a height of its own.
  const int row_height = RowHeight();
  const int model_y = y > 0 ? std::max(1, y - HeaderHeight() + row_height) : y;
  std::optional<std::string> hint = model_.HintForY(model_y, row_height);
  if (!hint || *hint == hint_) return;
  hint_ = *hint;
  std::wstring text = ToWide(hint_);
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT VirtualGrid::InputMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result;
  {
    const ScopedDepth input(in_input_);
    result = Default(message, wparam, lparam);
  }
  if (pending_) TakeControlState();
  TakeTopRow();
  return result;
}

LRESULT VirtualGrid::HeaderNotify(UINT message, WPARAM wparam, LPARAM lparam) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  if (options_.fixed_cells && header->code == NM_CUSTOMDRAW)
    return DrawHeaderCell(reinterpret_cast<NMCUSTOMDRAW*>(lparam));
  // A drag of a column border, or a width set on the header itself.
  LRESULT result = Default(message, wparam, lparam);
  switch (header->code) {
    case HDN_ITEMCHANGEDW:
    case HDN_ENDTRACKW:
      TakeColumnWidths();
      break;
    default:
      break;
  }
  return result;
}

LRESULT VirtualGrid::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kFlushMessage) {
    flush_posted_ = false;
    if (dirty_) ShowModel();
    return 0;
  }
  if (dirty_ && !pushing_ && message != WM_DESTROY && message != WM_NCDESTROY) ShowModel();
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lparam)->hwndFrom == header_)
    return HeaderNotify(message, wparam, lparam);
  if (tooltip_ && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG relayed{Handle(), message, wparam, lparam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  if (message == WM_MOUSEMOVE && options_.hints) UpdateHint(GET_Y_LPARAM(lparam));
  switch (message) {
    // A vertical scroll bar only: the list view shows a horizontal one
    // whenever its columns are wider than it is, and would scroll the
    // first column out of view; a column is cut at the grid's edge, as a
    // grid's column is.
    case WM_NCCALCSIZE:
      if (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_HSCROLL)
        ShowScrollBar(Handle(), SB_HORZ, FALSE);
      return Default(message, wparam, lparam);
    case WM_SIZE: {
      LRESULT result = Default(message, wparam, lparam);
      model_.SetGridWidth(Width());
      TakeTopRow();
      return result;
    }
    case WM_KEYDOWN:
      if (options_.edit_in_place && wparam == VK_F2) {
        EditCell(ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED) + 1);
        return 0;
      }
      break;
    default:
      break;
  }
  if (!options_.model_selection) return Window::HandleMessage(message, wparam, lparam);
  switch (message) {
    case WM_KEYDOWN:
      // Whole rows: nothing to move to sideways, and no sideways scrolling.
      if (wparam == VK_LEFT || wparam == VK_RIGHT) return 0;
      if (wparam == VK_END) {
        GoToLastKeyRow(GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      // Ctrl adds no second range: a Ctrl-click is a plain click.
      wparam &= ~static_cast<WPARAM>(MK_CONTROL);
      clicks_at_press_ = clicks_;
      click_armed_ = true;
      return InputMessage(message, wparam, lparam);
    case WM_MOUSEMOVE:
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
        SendMessageW(Handle(), LVM_GETITEMRECT, model_.Row() - 1, reinterpret_cast<LPARAM>(&item));
        point = {item.left + 8, item.bottom};
        ClientToScreen(Handle(), &point);
      }
      if (OnContextMenu) OnContextMenu(point);
      return 0;
    }
    case WM_CHAR:
      return 0;  // no search by typing: the grid does not move on letters
    case WM_HSCROLL:
    case WM_MOUSEHWHEEL:
      return 0;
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

bool VirtualGrid::FillCell(NMHDR* header) {
  // A cell longer than the control's buffer is cut before the first
  // character that does not fit whole.
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0)
    CopyToBuffer(model_.Cell(info->item.iSubItem, info->item.iItem + 1), info->item.pszText,
                 static_cast<size_t>(info->item.cchTextMax));
  info->item.iImage = I_IMAGENONE;
  return true;
}

LRESULT VirtualGrid::DrawHeaderCell(NMCUSTOMDRAW* draw) {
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
  if (column >= 0 && column < static_cast<int>(shown_.widths.size())) {
    const std::wstring text = ToWide(model_.Cell(column, 0));
    // Cut at the cell's edge, as a grid cell is, not shortened with "...".
    RECT inside{cell.left + 2, cell.top, cell.right, cell.bottom};
    HGDIOBJ old_font = SelectObject(dc, GridFont());
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, old_color);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
  }
  return CDRF_SKIPDEFAULT;
}

void VirtualGrid::DrawRow(NMLVCUSTOMDRAW* draw, LRESULT* result) {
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
      cell.right = cell.left + model_.ColumnWidth(0) - 1;  // keep the grid lines
      cell.bottom -= 1;
      HDC dc = draw->nmcd.hdc;
      FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
      const std::wstring text = ToWide(model_.Cell(0, item + 1));
      RECT inside{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
      HGDIOBJ old_font = SelectObject(dc, GridFont());
      const int old_mode = SetBkMode(dc, TRANSPARENT);
      const COLORREF old_color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside,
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

void VirtualGrid::EndEdit(NMHDR* header) {
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if (!info->item.pszText || cancelling_) return;
  const int row = info->item.iItem + 1;
  if (row < 1 || row >= model_.RowCount()) return;
  model_.SetCell(0, row, FromWide(info->item.pszText));
  RunGuarded([&] {
    if (OnEdited) OnEdited(row);
  });
}

bool VirtualGrid::OnNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_GETDISPINFOW:
      return FillCell(header);
    case LVN_ODFINDITEMW:
      *result = -1;  // no search by typing
      return true;
    case LVN_BEGINLABELEDITW:
      *result = options_.edit_in_place ? FALSE : TRUE;  // TRUE: no edit
      return true;
    case LVN_ENDLABELEDITW:
      EndEdit(header);
      *result = FALSE;  // the text is kept in the model; the control asks for it again
      return true;
    case NM_DBLCLK:
      click_armed_ = false;
      if (options_.edit_in_place) {
        const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
        if (activate->iItem >= 0) EditCell(activate->iItem + 1);
      }
      if (OnDblClick) OnDblClick();
      return true;
    case NM_CUSTOMDRAW:
      if (!options_.fixed_cells) return false;
      DrawRow(reinterpret_cast<NMLVCUSTOMDRAW*>(header), result);
      return true;
    default:
      break;
  }
  if (!options_.model_selection) return false;
  switch (header->code) {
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
    default:
      return false;
  }
}

}  // namespace tarvolin::ui
