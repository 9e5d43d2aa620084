#include "platform/ui/shell_tree.h"

#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <future>
#include <optional>
#include <unordered_set>

#include "platform/text_compare.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/scoped_flag.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

const char* const ShellTree::kComputerPath = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

namespace {

constexpr int kIndent = 19;

HIMAGELIST SystemSmallImages() {
  SHFILEINFOW info{};
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

// The shell's icon of any folder, asked by attributes alone: reading each
// folder's own icon would cost a disk access per entry.
int FolderIcon(bool open) {
  SHFILEINFOW info{};
  SHGetFileInfoW(
      L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
      SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
  return info.iIcon;
}

// The computer's entry, as the shell names it and with the shell's icon.
struct ComputerEntry {
  std::string name = "My Computer";
  int icon = 0;
};

ComputerEntry AskComputerEntry() {
  ComputerEntry entry;
  SHFILEINFOW info{};
  LPITEMIDLIST computer = nullptr;
  if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer))) {
    if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(computer), 0, &info, sizeof(info),
                       SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
      if (info.szDisplayName[0]) entry.name = FromWide(info.szDisplayName);
      entry.icon = info.iIcon;
    }
    CoTaskMemFree(computer);
  }
  return entry;
}

// What the tree needs of the shell.
struct TreeAnswers {
  HIMAGELIST images = nullptr;
  ComputerEntry computer;
};

TreeAnswers AskTree() { return {SystemSmallImages(), AskComputerEntry()}; }

struct PreparedIcon {
  ShellTree::IconName name;
  HICON icon = nullptr;
};

struct ShellAnswers {
  std::optional<TreeAnswers> tree;  // until a tree takes it
  std::vector<PreparedIcon> icons;  // each until it is taken
};

// The answers of the set-up that PrepareShell started, until they are
// taken from its thread.
std::future<ShellAnswers>& PreparedShell() {
  static std::future<ShellAnswers> prepared;
  return prepared;
}

// The answers once taken from the thread (waiting for it); null when no
// set-up was started.
ShellAnswers* TakenShell() {
  static std::optional<ShellAnswers> taken;
  // get() empties the future and works only once, so the answers move to the static, where later
  // calls find them.
  if (!taken && PreparedShell().valid()) taken = PreparedShell().get();
  return taken ? &*taken : nullptr;
}

bool IsFolder(const WIN32_FIND_DATAW& data) {
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0;
}

// A drive's root already ends with a backslash: "C:\" and "Data" give "C:\Data", while "C:\Data"
// and "Logs" give "C:\Data\Logs". Entries are matched by path, so a doubled backslash would make
// the same folder look like another.
std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

bool HasSubfolders(const std::string& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(ToWide(Join(folder, "*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  do found = IsFolder(data);
  while (!found && FindNextFileW(find, &data));
  FindClose(find);
  return found;
}

}  // namespace

// TVE_TOGGLE is TVE_COLLAPSE and TVE_EXPAND together, so the mask keeps all three actions apart
// and drops the extra flags. A toggle opens the entry only if it is closed now.
bool ShellTree::Expanding(HTREEITEM item, WPARAM action) const {
  switch (action & (TVE_COLLAPSE | TVE_EXPAND)) {
    case TVE_EXPAND:
      return true;
    case TVE_TOGGLE:
      return !(TreeView_GetItemState(Handle(), item, TVIS_EXPANDED) & TVIS_EXPANDED);
    default:
      return false;
  }
}

void ShellTree::PrepareShell(std::vector<IconName> icons) {
  // While answers are waiting to be taken, a further call starts nothing and its icons are not
  // asked for.
  if (PreparedShell().valid()) return;
  // The future of std::async waits for its thread when destroyed, so a program that ends without
  // taking the answers still waits for the set-up to finish.
  PreparedShell() = std::async(std::launch::async, [icons = std::move(icons)] {
    // The shell asks for COM on the thread that calls it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ShellAnswers answers;
    answers.tree = AskTree();
    for (const IconName& name : icons)
      answers.icons.push_back({name, ShellSmallIcon(name.name.c_str(), name.folder)});
    // Only a successful CoInitializeEx, S_FALSE included, may be balanced by CoUninitialize.
    if (SUCCEEDED(com)) CoUninitialize();
    return answers;
  });
}

// Matches the name exactly, letter case included, together with the folder flag.
HICON ShellTree::PreparedSmallIcon(const char* name, bool folder) {
  if (ShellAnswers* prepared = TakenShell()) {
    auto& icons = prepared->icons;
    const auto found = std::find_if(icons.begin(), icons.end(), [&](const PreparedIcon& icon) {
      return icon.name.name == name && icon.name.folder == folder;
    });
    if (found != icons.end()) {
      const HICON icon = found->icon;
      // The entry goes as the icon is handed out: the caller destroys the handle, so a second
      // caller must not get the same one. The handle is copied first because erase invalidates
      // found.
      icons.erase(found);
      return icon;
    }
  }
  return ShellSmallIcon(name, folder);
}

// The entries go with the window, their nodes with this object.
ShellTree::~ShellTree() = default;

void ShellTree::Create(const ControlArgs& args) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CreateNative({.class_name = "SysTreeView32",
                .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                         TVS_SHOWSELALWAYS,
                .ex_style = WS_EX_CLIENTEDGE,
                .parent = args.parent,
                .bounds = args.bounds});
  HWND hwnd = Handle();
  SendMessageW(hwnd, CCM_SETUNICODEFORMAT, TRUE, 0);
  ShellAnswers* prepared = TakenShell();
  TreeAnswers shell;
  if (prepared && prepared->tree) {
    shell = *prepared->tree;
    prepared->tree.reset();
  } else {
    shell = AskTree();
  }
  TreeView_SetImageList(hwnd, shell.images, TVSIL_NORMAL);
  TreeView_SetIndent(hwnd, kIndent);

  const ComputerEntry& computer = shell.computer;
  HTREEITEM top_item =
      Insert(TVI_ROOT, computer.name, kComputerPath, computer.icon, computer.icon, 1);
  Expand(top_item);
  TreeView_SelectItem(hwnd, top_item);
}

HTREEITEM ShellTree::Insert(HTREEITEM parent, const std::string& text, const std::string& path,
                            int icon, int open_icon, int children) {
  auto node = std::make_unique<Node>();
  node->path = path;
  if (children != I_CHILDRENCALLBACK) node->has_children = children;
  std::wstring wide = ToWide(text);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  insert.item.pszText = wide.data();
  insert.item.iImage = icon;
  insert.item.iSelectedImage = open_icon;
  insert.item.cChildren = I_CHILDRENCALLBACK;
  insert.item.lParam = reinterpret_cast<LPARAM>(node.get());
  auto item = reinterpret_cast<HTREEITEM>(
      SendMessageW(Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (item) nodes_.emplace(node.get(), std::move(node));
  return item;
}

ShellTree::Node* ShellTree::NodeOf(HTREEITEM item) const {
  if (!item) return nullptr;
  TVITEMW data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!SendMessageW(Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return nullptr;
  return reinterpret_cast<Node*>(data.lParam);
}

HTREEITEM ShellTree::TopItem() const { return TreeView_GetRoot(Handle()); }

std::string ShellTree::ItemText(HTREEITEM item) const {
  // A folder's name holds up to MAX_PATH - 1 UTF-16 units.
  wchar_t text[MAX_PATH + 1] = L"";
  TVITEMW data{};
  data.mask = TVIF_TEXT | TVIF_HANDLE;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = MAX_PATH + 1;
  SendMessageW(Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return FromWide(text);
}

std::string ShellTree::ItemPath(HTREEITEM item) const {
  Node* node = NodeOf(item);
  return node ? node->path : std::string();
}

std::vector<HTREEITEM> ShellTree::Children(HTREEITEM item) const {
  std::vector<HTREEITEM> children;
  for (HTREEITEM child = TreeView_GetChild(Handle(), item); child;
       child = TreeView_GetNextSibling(Handle(), child))
    children.push_back(child);
  return children;
}

std::string ShellTree::SelectedPath() const { return ItemPath(TreeView_GetSelection(Handle())); }

std::vector<ShellTree::Entry> ShellTree::Drives() const {
  std::vector<Entry> drives;
  wchar_t roots[27 * 4 + 1] = L"";
  GetLogicalDriveStringsW(sizeof(roots) / sizeof(roots[0]) - 1, roots);
  for (const wchar_t* root = roots; *root; root += wcslen(root) + 1) {
    SHFILEINFOW info{};
    SHGetFileInfoW(root, 0, &info, sizeof(info),
                   SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    std::string text = FromWide(info.szDisplayName[0] ? info.szDisplayName : root);
    // Removable and network drives are not looked into before they are
    // opened: that could wait for a disk or a server.
    UINT type = GetDriveTypeW(root);
    bool local = type == DRIVE_FIXED || type == DRIVE_RAMDISK;
    drives.push_back(
        {text, FromWide(root), info.iIcon, info.iIcon, local ? I_CHILDRENCALLBACK : 1});
  }
  return drives;
}

std::vector<ShellTree::Entry> ShellTree::Folders(const std::string& folder) const {
  static const int icon = FolderIcon(false);
  static const int open_icon = FolderIcon(true);
  std::vector<Entry> folders;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(ToWide(Join(folder, "*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return folders;
  do {
    // Every folder, hidden and system ones too.
    if (IsFolder(data)) {
      std::string name = FromWide(data.cFileName);
      std::string path = Join(folder, name);
      folders.push_back({std::move(name), std::move(path), icon, open_icon, I_CHILDRENCALLBACK});
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(folders.begin(), folders.end(), [](const Entry& a, const Entry& b) {
    return CompareTextIgnoreCase(a.text, b.text) < 0;
  });
  return folders;
}

// Runs after the merge, when each child's path is in the map; operator[] would rank a missing one
// as 0.
int CALLBACK ShellTree::CompareByOrder(LPARAM a, LPARAM b, LPARAM data) {
  auto& order = *reinterpret_cast<std::unordered_map<std::string, LPARAM>*>(data);
  LPARAM ia = order[SortKeyIgnoreCase(reinterpret_cast<Node*>(a)->path)];
  LPARAM ib = order[SortKeyIgnoreCase(reinterpret_cast<Node*>(b)->path)];
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}

// Paths are compared by case-insensitive keys. With children A and C and A, B, C wanted, A and C
// stay with their open branches, B is appended after C, and the sort by place (A 0, B 1, C 2)
// moves it between them. Children returns a copy of the list, so entries can be deleted during the
// loop.
void ShellTree::MergeChildren(HTREEITEM item, const std::vector<Entry>& wanted) {
  HWND hwnd = Handle();
  std::unordered_set<std::string> wanted_keys;
  for (const Entry& entry : wanted) wanted_keys.insert(SortKeyIgnoreCase(entry.path));
  std::unordered_set<std::string> kept;
  for (HTREEITEM child : Children(item)) {
    Node* node = NodeOf(child);
    std::string key = node ? SortKeyIgnoreCase(node->path) : std::string();
    if (!node || !wanted_keys.count(key) || kept.count(key)) {
      // Deleting sends TVN_DELETEITEM, which frees the node, so node must not be used after this.
      TreeView_DeleteItem(hwnd, child);
      continue;
    }
    kept.insert(key);
    // Whether it has subfolders may have changed too: look again when shown.
    if (!(TreeView_GetItemState(hwnd, child, TVIS_EXPANDED) & TVIS_EXPANDED))
      node->has_children = -1;
  }
  bool added = false;
  for (const Entry& entry : wanted) {
    if (kept.count(SortKeyIgnoreCase(entry.path))) continue;
    Insert(item, entry.text, entry.path, entry.icon, entry.open_icon, entry.children);
    added = true;
  }
  // With nothing kept, the insertions already ran in the wanted order and need no sort.
  if (added && !kept.empty()) {
    // New entries went to the end; put every child back in the wanted order.
    std::unordered_map<std::string, LPARAM> order;
    for (size_t i = 0; i < wanted.size(); ++i)
      order.emplace(SortKeyIgnoreCase(wanted[i].path), static_cast<LPARAM>(i));
    TVSORTCB sort{};
    sort.hParent = item;
    sort.lParam = reinterpret_cast<LPARAM>(&order);
    sort.lpfnCompare = CompareByOrder;
    TreeView_SortChildrenCB(hwnd, &sort, FALSE);
  }
  Node* node = NodeOf(item);
  if (node) node->has_children = wanted.empty() ? 0 : 1;
}

// The top entry is told apart by its handle, because its path names no folder that could be
// listed.
void ShellTree::RefreshChildren(HTREEITEM item) {
  Node* node = NodeOf(item);
  if (!node) return;
  if (item == TopItem())
    MergeChildren(item, Drives());
  else
    MergeChildren(item, Folders(node->path));
}

void ShellTree::Expand(HTREEITEM item) { TreeView_Expand(Handle(), item, TVE_EXPAND); }

// Walks down from the top entry and expands each level before searching it, so every step sees the
// folders on disk now. "C:\Data\Logs\" becomes the steps "C:\", "C:\Data" and "C:\Data\Logs"; the
// last is selected but not expanded. A path without a drive letter and colon, such as a network
// share, gives false.
bool ShellTree::SelectPath(const std::string& path) {
  HTREEITEM item = TopItem();
  if (!item) return false;
  if (path == kComputerPath) return TreeView_SelectItem(Handle(), item);
  if (path.size() < 2 || path[1] != ':') return false;
  // The drive's root, then one folder name after the other.
  std::vector<std::string> steps{path.substr(0, 2) + "\\"};
  std::string wanted = steps[0];
  size_t at = 2;
  while (at < path.size()) {
    size_t end = path.find('\\', at);
    if (end == std::string::npos) end = path.size();
    // Skips the empty parts that a leading, doubled or trailing backslash leaves.
    if (end > at) {
      wanted = Join(wanted, path.substr(at, end - at));
      steps.push_back(wanted);
    }
    at = end + 1;
  }
  for (const std::string& step : steps) {
    Expand(item);
    HTREEITEM found = nullptr;
    for (HTREEITEM child : Children(item))
      if (SameTextIgnoreCase(ItemPath(child), step)) found = child;
    if (!found) return false;
    item = found;
  }
  TreeView_SelectItem(Handle(), item);
  TreeView_EnsureVisible(Handle(), item);
  return true;
}

LRESULT ShellTree::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == TVM_EXPAND && Expanding(reinterpret_cast<HTREEITEM>(lparam), wparam)) {
    // The control tells of a programmatic expansion only the first time;
    // the children are read here every time, and once.
    RefreshChildren(reinterpret_cast<HTREEITEM>(lparam));
    const ScopedFlag refreshing(refreshing_);
    return Default(message, wparam, lparam);
  }
  if (message == WM_RBUTTONDOWN) {
    // A right click selects the entry under the pointer; there is no menu.
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    HTREEITEM item = TreeView_HitTest(Handle(), &hit);
    if (item && (hit.flags & TVHT_ONITEM)) TreeView_SelectItem(Handle(), item);
    SetFocus(Handle());
    return 0;
  }
  return Window::HandleMessage(message, wparam, lparam);
}

bool ShellTree::OnNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case TVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
      if (info->item.mask & TVIF_CHILDREN) {
        auto* node = reinterpret_cast<Node*>(info->item.lParam);
        if (node && node->has_children < 0) node->has_children = HasSubfolders(node->path);
        info->item.cChildren = node ? node->has_children : 0;
      }
      return true;
    }
    case TVN_ITEMEXPANDINGW: {
      auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
      if (info->action & TVE_EXPAND && !refreshing_) RefreshChildren(info->itemNew.hItem);
      *result = FALSE;
      return true;
    }
    case TVN_DELETEITEMW: {
      auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
      nodes_.erase(reinterpret_cast<const Node*>(info->itemOld.lParam));
      return true;
    }
    case TVN_SELCHANGEDW:
      if (OnChange) OnChange();
      return true;
    default:
      return false;
  }
}

}  // namespace tarvolin::ui
