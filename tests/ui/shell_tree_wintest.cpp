#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_compare.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/shell_tree.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin::ui {
namespace {

using testing::TempFolder;

class Host : public Window {
 public:
  Host() {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    CreateOwn({.class_name = "TarvolinShellTreeTestHost",
               .style = WS_OVERLAPPEDWINDOW,
               .bounds = {0, 0, 640, 480}});
  }
};

class ShellTreeTest : public ::testing::Test {
 protected:
  ShellTreeTest() {
    tree.Create({.parent = host.Handle(), .bounds = {0, 0, 281, 400}});
    tree.OnChange = [this] { changes.push_back(tree.SelectedPath()); };
  }

  std::vector<std::string> ChildTexts(HTREEITEM item) const {
    std::vector<std::string> texts;
    for (HTREEITEM child : tree.Children(item)) texts.push_back(tree.ItemText(child));
    return texts;
  }
  HTREEITEM Selected() const { return TreeView_GetSelection(tree.Handle()); }
  // The temporary folder's path as the tree spells it (the disk's own
  // letter case).
  std::string TreePath(const TempFolder& folder) {
    EXPECT_TRUE(tree.SelectPath(folder.Path()));
    return tree.SelectedPath();
  }
  void MakeFolder(const std::string& path, DWORD attributes = 0) {
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
    if (attributes) SetFileAttributesA(path.c_str(), attributes);
  }

  Host host;
  ShellTree tree;
  std::vector<std::string> changes;
};

// What an icon shows: its pixels drawn small on white and on black, so that
// both its colours and its transparent parts count.
std::vector<uint32_t> IconPixels(HICON icon) {
  constexpr int kSize = 16;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(info.bmiHeader), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> pixels;
  for (int background : {WHITE_BRUSH, BLACK_BRUSH}) {
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, kSize, kSize};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(background)));
    DrawIconEx(dc, 0, 0, icon, kSize, kSize, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    pixels.insert(pixels.end(), p, p + kSize * kSize);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  return pixels;
}

// The start asks the shell for the buttons' icons on the set-up's thread:
// each named icon is the one the shell gives for that name, handed out
// once; any later or unnamed one is asked then. A tree made afterwards
// still shows the computer expanded and selected.
TEST(ShellTreePrepareShell, TheNamedIconsAreAskedAheadAndEachGivenOnce) {
  ShellTree::PrepareShell({{"folder", true}, {"ahead.mp3", false}});
  const HICON file_now = ShellSmallIcon("ahead.mp3", false);
  const HICON folder_now = ShellSmallIcon("folder", true);
  ASSERT_NE(file_now, nullptr);
  ASSERT_NE(folder_now, nullptr);
  ASSERT_NE(IconPixels(file_now), IconPixels(folder_now));  // the case can tell them apart

  struct Case {
    const char* name;
    bool folder;
    HICON now;
  } cases[] = {{"ahead.mp3", false, file_now},
               {"folder", true, folder_now},
               {"ahead.mp3", false, file_now},
               {"other.mp3", false, file_now}};
  std::vector<HICON> given;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HICON icon = ShellTree::PreparedSmallIcon(c.name, c.folder);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(IconPixels(icon), IconPixels(c.now));
    // A new icon each time: the buttons destroy theirs.
    EXPECT_EQ(std::count(given.begin(), given.end(), icon), 0);
    given.push_back(icon);
  }
  for (HICON icon : given) DestroyIcon(icon);
  DestroyIcon(file_now);
  DestroyIcon(folder_now);

  Host host;
  ShellTree tree;
  tree.Create({.parent = host.Handle(), .bounds = {0, 0, 281, 400}});
  const HTREEITEM top = TreeView_GetRoot(tree.Handle());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(TreeView_GetSelection(tree.Handle()), top);
  EXPECT_TRUE(TreeView_GetItemState(tree.Handle(), top, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_FALSE(tree.Children(top).empty());
}

TEST_F(ShellTreeTest, TopEntryIsTheComputerExpandedAndSelectedWithItsDrives) {
  HTREEITEM top = tree.TopItem();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(TreeView_GetNextSibling(tree.Handle(), top), nullptr);
  EXPECT_EQ(tree.ItemText(top), "My Computer");  // the shell's name under Wine
  EXPECT_EQ(Selected(), top);
  EXPECT_TRUE(TreeView_GetItemState(tree.Handle(), top, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(tree.SelectedPath(), ShellTree::kComputerPath);
  // The computer's path names no folder: a search below it finds nothing.
  WIN32_FIND_DATAA data;
  EXPECT_EQ(FindFirstFileA((std::string(ShellTree::kComputerPath) + "\\*").c_str(), &data),
            INVALID_HANDLE_VALUE);

  std::vector<std::string> drives;
  for (HTREEITEM child : tree.Children(top)) drives.push_back(tree.ItemPath(child));
  EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
  EXPECT_NE(std::find(drives.begin(), drives.end(), "Z:\\"), drives.end());

  const LONG style = GetWindowLongA(tree.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & TVS_LINESATROOT);
  EXPECT_TRUE(style & TVS_SHOWSELALWAYS);
  EXPECT_EQ(TreeView_GetIndent(tree.Handle()), 19u);
  EXPECT_NE(TreeView_GetImageList(tree.Handle(), TVSIL_NORMAL), nullptr);
}

TEST_F(ShellTreeTest, SelectPathSelectsTheFolderAndSelectedPathGivesItBack) {
  TempFolder temp;
  MakeFolder(temp / "Music");
  MakeFolder(temp / "Music\\Live");
  const std::string base = TreePath(temp);
  ASSERT_FALSE(base.empty());
  EXPECT_TRUE(SameTextIgnoreCase(base, temp.Path())) << base;
  changes.clear();

  struct Case {
    std::string asked;
    std::string selected;
  } cases[] = {
      {base + "\\Music\\Live", base + "\\Music\\Live"},
      {base + "\\music\\", base + "\\Music"},  // any case, a trailing "\"
      {"c:\\", "C:\\"},                        // a drive's root keeps its "\"
      {"Z:", "Z:\\"},
      {"Z:\\tmp", "Z:\\tmp"},  // the Linux root is Z:
      {ShellTree::kComputerPath, ShellTree::kComputerPath},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(tree.SelectPath(c.asked)) << c.asked;
    EXPECT_EQ(tree.SelectedPath(), c.selected) << c.asked;
  }
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.selected);
  EXPECT_EQ(changes, expected);  // one change for each other entry

  // A folder that is not there: the selection stays.
  EXPECT_FALSE(tree.SelectPath(base + "\\Missing"));
  EXPECT_FALSE(tree.SelectPath("no path"));
  EXPECT_EQ(tree.SelectedPath(), ShellTree::kComputerPath);
}

TEST_F(ShellTreeTest, ShowsHiddenAndSystemFoldersButNoFiles) {
  TempFolder temp;
  MakeFolder(temp / "Visible");
  MakeFolder(temp / "hidden", FILE_ATTRIBUTE_HIDDEN);
  MakeFolder(temp / "System", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFolder(temp / ".dot");
  MakeFolder(temp / "songs.mp3");
  temp.Write("a.mp3", "x");
  ASSERT_TRUE(tree.SelectPath(temp.Path()));
  tree.Expand(Selected());
  EXPECT_EQ(ChildTexts(Selected()),
            (std::vector<std::string>{".dot", "hidden", "songs.mp3", "System", "Visible"}));
}

TEST_F(ShellTreeTest, EveryExpansionReadsTheFolderAgain) {
  TempFolder temp;
  MakeFolder(temp / "b");
  MakeFolder(temp / "d");
  MakeFolder(temp / "d\\inner");
  ASSERT_TRUE(tree.SelectPath(temp / "d\\inner"));
  HTREEITEM folder = TreeView_GetParent(tree.Handle(), Selected());
  folder = TreeView_GetParent(tree.Handle(), folder);
  EXPECT_EQ(ChildTexts(folder), (std::vector<std::string>{"b", "d"}));

  // Changed on disk while the entry is open: collapse and expand it again
  // through the control's own messages.
  MakeFolder(temp / "a");
  MakeFolder(temp / "c");
  RemoveDirectoryA((temp / "b").c_str());
  TreeView_Expand(tree.Handle(), folder, TVE_COLLAPSE);
  TreeView_Expand(tree.Handle(), folder, TVE_EXPAND);
  EXPECT_EQ(ChildTexts(folder), (std::vector<std::string>{"a", "c", "d"}));
  // The entry that stayed keeps its own children.
  ASSERT_EQ(tree.Children(folder).size(), 3u);
  HTREEITEM d = tree.Children(folder)[2];
  EXPECT_EQ(ChildTexts(d), (std::vector<std::string>{"inner"}));

  // Expanded by the keyboard, as the user does it.
  MakeFolder(temp / "e");
  TreeView_Expand(tree.Handle(), folder, TVE_COLLAPSE);
  TreeView_SelectItem(tree.Handle(), folder);
  SendMessageA(tree.Handle(), WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_TRUE(TreeView_GetItemState(tree.Handle(), folder, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(ChildTexts(folder), (std::vector<std::string>{"a", "c", "d", "e"}));
}

TEST_F(ShellTreeTest, RightClickSelectsTheEntryUnderThePointer) {
  TempFolder temp;
  MakeFolder(temp / "first");
  MakeFolder(temp / "second");
  ASSERT_TRUE(tree.SelectPath(temp / "first"));
  const std::string base = tree.ItemPath(TreeView_GetParent(tree.Handle(), Selected()));
  HTREEITEM second = TreeView_GetNextSibling(tree.Handle(), Selected());
  ASSERT_NE(second, nullptr);
  TreeView_EnsureVisible(tree.Handle(), second);
  RECT item;
  ASSERT_TRUE(TreeView_GetItemRect(tree.Handle(), second, &item, TRUE));
  changes.clear();
  LPARAM at = MAKELPARAM(item.left + 3, (item.top + item.bottom) / 2);
  SendMessageA(tree.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  SendMessageA(tree.Handle(), WM_RBUTTONUP, 0, at);
  EXPECT_EQ(Selected(), second);
  EXPECT_EQ(changes, (std::vector<std::string>{base + "\\second"}));
}

}  // namespace
}  // namespace tarvolin::ui
