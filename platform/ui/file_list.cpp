#include "platform/ui/file_list.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "platform/win32_wide.h"

namespace tarvolin::ui {

namespace {

// The view is a number in these two style bits, not a set of flags: small icons are 2 and list is
// 3. It must be compared and replaced as a whole, because a test for the small-icon bit alone
// would also match list style.
constexpr DWORD kViewMask = LVS_TYPEMASK;

// The shell's small icon for ".mp3" files, asked by the extension alone (no
// file is touched); the plain application icon when the shell has none.
HICON Mp3Icon() {
  SHFILEINFOW info{};
  if (SHGetFileInfoW(L".mp3", FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                     SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON) &&
      info.hIcon)
    return info.hIcon;
  return CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
}

}  // namespace

FileList::~FileList() {
  // LVS_SHAREIMAGELISTS keeps the control from destroying the image list with its window, so it is
  // released here.
  if (images_) ImageList_Destroy(images_);
}

void FileList::Create(const ControlArgs& args) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CreateNative({.class_name = "SysListView32",
                .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_LIST | LVS_EDITLABELS |
                         LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE,
                .ex_style = WS_EX_CLIENTEDGE,
                .parent = args.parent,
                .bounds = args.bounds});
  HWND hwnd = Handle();
  SendMessageW(hwnd, CCM_SETUNICODEFORMAT, TRUE, 0);
  ListView_SetExtendedListViewStyle(hwnd, LVS_EX_GRIDLINES | LVS_EX_FLATSB);
  images_ = ImageList_Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                             ILC_COLOR32 | ILC_MASK, 1, 1);
  HICON icon = Mp3Icon();
  ImageList_AddIcon(images_, icon);
  DestroyIcon(icon);
  ListView_SetImageList(hwnd, images_, LVSIL_SMALL);
}

void FileList::SetViewStyle(ViewStyle style) {
  HWND hwnd = Handle();
  DWORD bits = GetWindowLongW(hwnd, GWL_STYLE);
  DWORD wanted = style == ViewStyle::kList ? LVS_LIST : LVS_SMALLICON;
  if ((bits & kViewMask) == wanted) return;
  SetWindowLongW(hwnd, GWL_STYLE, (bits & ~kViewMask) | wanted);
  if (style == ViewStyle::kSmallIcons) ListView_Arrange(hwnd, LVA_DEFAULT);
  InvalidateRect(hwnd, nullptr, TRUE);
}

FileList::ViewStyle FileList::GetViewStyle() const {
  return (GetWindowLongW(Handle(), GWL_STYLE) & kViewMask) == LVS_SMALLICON ? ViewStyle::kSmallIcons
                                                                            : ViewStyle::kList;
}

void FileList::BeginUpdate() {
  if (updates_++ == 0) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void FileList::EndUpdate() {
  if (updates_ == 0 || --updates_ > 0) return;
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void FileList::Clear() {
  BeginUpdate();
  ListView_DeleteAllItems(Handle());
  EndUpdate();
}

void FileList::Add(const std::string& caption) {
  std::wstring text = ToWide(caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = Count();
  item.pszText = text.data();
  item.iImage = 0;
  BeginUpdate();
  SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EndUpdate();
}

int FileList::Count() const { return ListView_GetItemCount(Handle()); }

std::string FileList::Caption(int index) const {
  // LVM_GETITEMTEXT tells the length it copied, not the length it needs:
  // grow the buffer until the text fits. A cut text may end short of the
  // buffer's end, where a character of two UTF-16 units did not fit whole,
  // so the text is whole only when room for one more such character was
  // left.
  constexpr int kLongestCharacter = 2;
  std::wstring text(MAX_PATH, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    int length = static_cast<int>(
        SendMessageW(Handle(), LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
    if (length < static_cast<int>(text.size()) - kLongestCharacter) {
      text.resize(length);
      return FromWide(text);
    }
    text.resize(text.size() * 2);
  }
}

int FileList::IconOf(int index) const {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = index;
  if (!SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.iImage;
}

std::vector<int> FileList::SelectedIndexes() const {
  std::vector<int> indexes;
  // Starting at -1 includes item 0 in the search; each later search begins after the item just
  // found, so the indexes come out in ascending order.
  for (int i = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(Handle(), i, LVNI_SELECTED))
    indexes.push_back(i);
  return indexes;
}

void FileList::SetSelected(int index, bool selected) {
  // The last argument is the mask of states to change, so the focus and other states of the item
  // stay as they are.
  ListView_SetItemState(Handle(), index, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void FileList::EndLabelEdit(int index, const std::string& text) {
  const std::string old_caption = Caption(index);
  RunGuarded([&] {
    if (OnEdited) OnEdited(index, old_caption, text);
  });
  // The typed text stands, also when the handler failed or changed the item.
  if (index < Count()) {
    std::wstring wide = ToWide(text);
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = wide.data();
    SendMessageW(Handle(), LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
  }
}

LRESULT FileList::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CONTEXTMENU) {
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    if (lparam == -1) {  // the menu key: at the focused item, or the corner
      point = {8, 8};
      RECT item{LVIR_LABEL, 0, 0, 0};
      int focused = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
      if (focused >= 0 &&
          SendMessageW(Handle(), LVM_GETITEMRECT, focused, reinterpret_cast<LPARAM>(&item)))
        point = {item.left, item.bottom};
      ClientToScreen(Handle(), &point);
    }
    if (OnContextMenu) OnContextMenu(point);
    return 0;
  }
  return Window::HandleMessage(message, wparam, lparam);
}

bool FileList::OnNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_ENDLABELEDITW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
      *result = FALSE;                       // the caption is set here, not by the control
      if (!info->item.pszText) return true;  // cancelled
      EndLabelEdit(info->item.iItem, FromWide(info->item.pszText));
      return true;
    }
    case LVN_DELETEALLITEMS:
      // No LVN_DELETEITEM for each item: the items own nothing of ours,
      // and a notice per item makes emptying a big list slow.
      *result = TRUE;
      return true;
    case NM_DBLCLK:
      if (OnDblClick) OnDblClick();
      return true;
    default:
      return false;
  }
}

}  // namespace tarvolin::ui
