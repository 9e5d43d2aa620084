// The "Browser" page on real files in a temporary folder, in a hidden form.
#include <windows.h>

#include "app/ui/browser_page.h"
// After windows.h, whose types it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_title.h"
#include "platform/forwarding_file_system.h"
#include "platform/standard_error.h"
#include "platform/text_codec.h"
#include "platform/text_compare.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/win32_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/file_list_wait.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;
using Texts = std::vector<std::string>;

// Records what a command does to the main window, in order, gives the
// options it is set to, and counts the commands the page only starts.
class RecordingWindow : public BrowserPageContext {
 public:
  Texts events;
  LoadOptions options;
  int deletes = 0, playlists = 0;
  LoadOptions CurrentLoadOptions() const override { return options; }
  void OpenPlaylist() override { ++playlists; }
  void DeleteFiles() override { ++deletes; }
  void ShowHourglass(bool on) override { events.push_back(on ? "hourglass" : "arrow"); }
  void Minimise(const std::string& title) override { events.push_back("minimise:" + title); }
  void Restore(const std::string& title) override { events.push_back("restore:" + title); }
  void RepaintWindow() override { events.push_back("repaint"); }
  void GridClick() override { events.push_back("click"); }
};

std::string Tagged(const std::string& artist, const std::string& title) {
  return SilentFrames(2) + MakeTrailer({title, artist});
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class BrowserPageTest : public ::testing::Test {
 protected:
  BrowserPageTest() : page(tracks, window) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"Browser", 600, 240});
    tracks.Hooks().measure_text = [](const std::string& t) { return 6 * int(t.size()); };
    tracks.Hooks().show_status = [this](const std::string& t) { status = t; };
    page.Create(host.Handle());
    // As the program does: an error that leaves a handler is shown in the
    // standard error message box.
    ui::SetUnhandledErrorHandler([](const std::exception& e) { ui::ShowStandardError(e.what()); });
  }
  ~BrowserPageTest() override { ui::SetUnhandledErrorHandler(nullptr); }

  // The page's controls, found under the window it was built on.
  ui::ShellTree& Tree() const { return ControlIn<ui::ShellTree>(host, BrowserPage::kFolderTree); }
  ui::FileList& List() const { return ControlIn<ui::FileList>(host, BrowserPage::kFileList); }
  void Click(int id) { ClickControl(host, id); }

  // Selects a folder in the tree, as the user does; the page lists it,
  // reading it on a worker and filling the list from the message loop,
  // which runs here until the list is complete.
  void Open(const std::string& folder) {
    ASSERT_TRUE(Tree().SelectPath(folder)) << folder;
    ASSERT_TRUE(WaitUntilFilled(List())) << folder;
  }
  // Lists the chosen folder again, as the user does by choosing the tree's
  // top entry and then this one again: the tree's own selection messages.
  void ChooseAgain() {
    const HWND tree = Tree().Handle();
    const HTREEITEM chosen = TreeView_GetSelection(tree);
    ASSERT_NE(chosen, Tree().TopItem());
    ASSERT_TRUE(TreeView_SelectItem(tree, Tree().TopItem()));
    ASSERT_TRUE(TreeView_SelectItem(tree, chosen));
    ASSERT_TRUE(WaitUntilFilled(List()));
  }
  Texts Captions() const {
    Texts captions;
    for (int i = 0; i < List().Count(); ++i) captions.push_back(List().Caption(i));
    return captions;
  }
  int IndexOf(const std::string& caption) const {
    Texts captions = Captions();
    auto it = std::find(captions.begin(), captions.end(), caption);
    return it == captions.end() ? -1 : static_cast<int>(it - captions.begin());
  }
  // A track-list column over the file rows.
  Texts Column(int c) const {
    Texts cells;
    for (int r = 1; r < tracks.RowCount() - 1; ++r) cells.push_back(tracks.Cell(c, r));
    return cells;
  }
  // Edits an item's caption in place as the user does: the edit box, the
  // typed text, Enter.
  void EditInPlace(int index, const std::string& text) {
    List().Focus();
    HWND edit = reinterpret_cast<HWND>(SendMessageA(List().Handle(), LVM_EDITLABELA, index, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageA(edit, WM_CHAR, '\r', 1);
    SendMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  // The notification with which the list view ends an edit of the item's
  // caption under text, sent to the list's parent as the list view sends it
  // (for a text that the edit box does not hand on itself).
  void EndLabelEdit(int index, const std::string& text) {
    const HWND list = List().Handle();
    std::wstring typed = ToWide(text);
    NMLVDISPINFOW info{};
    info.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)),
                static_cast<UINT>(LVN_ENDLABELEDITW)};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.pszText = typed.data();
    SendMessageW(GetParent(list), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  }
  // A double click on an item, as the list view receives it.
  void DoubleClick(int index) {
    RECT item{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(ListView_GetItemRect(List().Handle(), index, &item, LVIR_BOUNDS));
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(List().Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(List().Handle(), WM_LBUTTONUP, 0, at);
  }
  void SelectOnly(const std::vector<int>& indexes) {
    for (int i = 0; i < List().Count(); ++i) List().SetSelected(i, false);
    for (int i : indexes) List().SetSelected(i, true);
  }

  // Fails the test on any message box it was not told to expect.
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TrackList tracks;
  RecordingWindow window;
  LoadOptions& options = window.options;
  std::string status;
  ui::Form host;
  BrowserPage page;
};

TEST_F(BrowserPageTest, ControlsAtTheirDesignPlacesAndTheListEmptyAtStart) {
  struct Case {
    const char* name;
    int id;
    RECT bounds;
  } cases[] = {
      {"kFolderTree", BrowserPage::kFolderTree, {0, 0, 281, 193}},
      {"kFileList", BrowserPage::kFileList, {288, 0, 288 + 298, 193}},
      {"kDirectoryPanel", BrowserPage::kDirectoryPanel, {0, 197, 281, 197 + 25}},
      {"kAddDirectoryButton", BrowserPage::kAddDirectoryButton, {168, 3, 168 + 110, 23}},
      {"kFilesPanel", BrowserPage::kFilesPanel, {288, 197, 288 + 295, 197 + 25}},
      {"kAddAllFilesButton", BrowserPage::kAddAllFilesButton, {3, 3, 93, 23}},
      {"kAddSelectedButton", BrowserPage::kAddSelectedButton, {95, 3, 95 + 106, 23}},
      {"kOpenPlaylistButton", BrowserPage::kOpenPlaylistButton, {202, 3, 292, 23}},
  };
  for (const Case& c : cases) {
    RECT r = ControlIn<ui::Window>(host, c.id).Bounds();
    EXPECT_EQ(r.left, c.bounds.left) << c.name;
    EXPECT_EQ(r.top, c.bounds.top) << c.name;
    EXPECT_EQ(r.right, c.bounds.right) << c.name;
    EXPECT_EQ(r.bottom, c.bounds.bottom) << c.name;
  }
  const HWND directory_panel = ControlWindow(host.Handle(), BrowserPage::kDirectoryPanel);
  const HWND files_panel = ControlWindow(host.Handle(), BrowserPage::kFilesPanel);
  EXPECT_EQ(GetParent(ControlWindow(host.Handle(), BrowserPage::kAddDirectoryButton)),
            directory_panel);
  EXPECT_EQ(GetParent(ControlWindow(host.Handle(), BrowserPage::kOpenPlaylistButton)), files_panel);
  EXPECT_TRUE(GetWindowLongA(directory_panel, GWL_EXSTYLE) & WS_EX_STATICEDGE);
  EXPECT_TRUE(GetWindowLongA(files_panel, GWL_EXSTYLE) & WS_EX_STATICEDGE);

  const ui::CheckBox& recurse = ControlIn<ui::CheckBox>(host, BrowserPage::kRecurseCheck);
  EXPECT_EQ(recurse.Text(), "Recurse subdirectories");
  EXPECT_EQ(recurse.Left(), 8);
  EXPECT_EQ(recurse.Top(), 6);
  EXPECT_TRUE(recurse.Checked());
  EXPECT_FALSE(recurse.Enabled());
  struct Caption {
    int id;
    const char* text;
  } captions[] = {{BrowserPage::kAddDirectoryButton, "Add directory"},
                  {BrowserPage::kAddAllFilesButton, "Add all files"},
                  {BrowserPage::kAddSelectedButton, "Add selected"},
                  {BrowserPage::kOpenPlaylistButton, "Open playlist"},
                  {BrowserPage::kRecurseCheck, "Recurse subdirectories"}};
  for (const Caption& c : captions) {
    const ui::Control& control = ControlIn<ui::Control>(host, c.id);
    EXPECT_EQ(control.Text(), c.text);
    EXPECT_TRUE(control.Bold()) << c.text;
  }

  // The tree's top entry, the computer, is selected and lists nothing.
  EXPECT_EQ(page.BrowserFolderPath(), ui::ShellTree::kComputerPath);
  EXPECT_EQ(List().Count(), 0);
  EXPECT_EQ(List().GetViewStyle(), ui::FileList::ViewStyle::kList);
}

TEST_F(BrowserPageTest, LayoutPlacesTheHalvesAndTheirButtons) {
  // Every value distinct, so that a value put in the wrong place shows.
  MainLayout layout{};
  layout.list_left = 401;
  layout.list_width = 377;
  layout.tree_width = 390;
  layout.files_panel_left = 405;
  layout.files_panel_width = 360;
  layout.open_playlist_left = 250;
  layout.add_selected_left = 120;
  layout.directory_panel_width = 399;
  layout.add_directory_left = 280;
  page.ApplyLayout(layout);
  struct Case {
    const char* name;
    int id;
    RECT bounds;
  } cases[] = {
      {"kFolderTree", BrowserPage::kFolderTree, {0, 0, 390, 193}},
      {"kFileList", BrowserPage::kFileList, {401, 0, 401 + 377, 193}},
      {"kDirectoryPanel", BrowserPage::kDirectoryPanel, {0, 197, 399, 197 + 25}},
      {"kAddDirectoryButton", BrowserPage::kAddDirectoryButton, {280, 3, 280 + 110, 23}},
      {"kFilesPanel", BrowserPage::kFilesPanel, {405, 197, 405 + 360, 197 + 25}},
      {"kAddAllFilesButton", BrowserPage::kAddAllFilesButton, {3, 3, 93, 23}},
      {"kAddSelectedButton", BrowserPage::kAddSelectedButton, {120, 3, 120 + 106, 23}},
      {"kOpenPlaylistButton", BrowserPage::kOpenPlaylistButton, {250, 3, 250 + 90, 23}},
  };
  for (const Case& c : cases) {
    RECT r = ControlIn<ui::Window>(host, c.id).Bounds();
    EXPECT_EQ(r.left, c.bounds.left) << c.name;
    EXPECT_EQ(r.top, c.bounds.top) << c.name;
    EXPECT_EQ(r.right, c.bounds.right) << c.name;
    EXPECT_EQ(r.bottom, c.bounds.bottom) << c.name;
  }
}

TEST_F(BrowserPageTest, ListsEveryMatchingEntrySortedWithoutRegardToCase) {
  TempFolder temp;
  for (const char* name : {"x.MP3", "a.mp3", "B.mp3", "notes.txt", "a.mp3.bak"})
    temp.Write(name, "x");
  SetFileAttributesA(temp.Write("h.mp3", "x").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA(temp.Write("s.mp3", "x").c_str(),
                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CreateDirectoryA((temp / "Live.mp3").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((temp / "Other").c_str(), nullptr));
  temp.Write("Other\\inner.mp3", "x");  // subfolders are not searched

  Open(temp.Path());
  EXPECT_EQ(Captions(), (Texts{"a.mp3", "B.mp3", "h.mp3", "Live.mp3", "s.mp3", "x.MP3"}));
  for (int i = 0; i < List().Count(); ++i) EXPECT_EQ(List().IconOf(i), 0);
  EXPECT_EQ(List().GetViewStyle(), ui::FileList::ViewStyle::kList);
  EXPECT_FALSE(ui::Application::Waiting());  // the hourglass is gone

  // The tree's top entry names no folder: the list empties.
  Open(ui::ShellTree::kComputerPath);
  EXPECT_EQ(List().Count(), 0);
  // A folder without MP3 files, and one gone from disk since, list nothing
  // and show no message.
  Open(temp / "Other");
  EXPECT_EQ(Captions(), (Texts{"inner.mp3"}));
  const HTREEITEM other = TreeView_GetSelection(Tree().Handle());
  Open(temp.Path());
  ASSERT_EQ(List().Count(), 6);
  DeleteFileA((temp / "Other\\inner.mp3").c_str());
  RemoveDirectoryA((temp / "Other").c_str());
  ASSERT_TRUE(TreeView_SelectItem(Tree().Handle(), other));  // its entry is still there
  ASSERT_TRUE(WaitUntilFilled(List()));
  EXPECT_EQ(List().Count(), 0);
}

// Names beyond ASCII, in a folder of such a name: listed whole and sorted
// by the user's locale (not by their bytes, which put the capital Cyrillic
// letters before all the small ones), and renamed in place under the name
// typed.
TEST_F(BrowserPageTest, ListsAndRenamesCyrillicAndJapaneseNamesByTheLocale) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  TempFolder temp;
  const std::string folder = TextFromUtf16(u"\u0410\u043B\u044C\u0431\u043E\u043C");  // Альбом
  const std::u16string names[] = {u"\u0416\u0443\u043A.mp3", u"\u0430\u0431\u0432.mp3",
                                  u"\u0411\u0443\u043A.MP3", u"\u65E5\u672C\u8A9E.mp3", u"Zoo.mp3"};
  for (const std::u16string& name : names) temp.Write(folder + "\\" + TextFromUtf16(name), "x");

  Open(temp / folder);
  EXPECT_EQ(Captions(), (Texts{"Zoo.mp3", TextFromUtf16(names[1]), TextFromUtf16(names[2]),
                               TextFromUtf16(names[0]), TextFromUtf16(names[3])}));

  tracks.AppendTrack(temp / (folder + "\\" + TextFromUtf16(names[3])));
  const std::string renamed = TextFromUtf16(u"\u6B4C.mp3");
  EditInPlace(IndexOf(TextFromUtf16(names[3])), renamed);
  EXPECT_EQ(TempFolder::Read(temp / (folder + "\\" + renamed)), "x");
  EXPECT_EQ(TempFolder::Read(temp / (folder + "\\" + TextFromUtf16(names[3]))), "<missing>");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), temp / (folder + "\\" + renamed));
  EXPECT_NE(IndexOf(renamed), -1);
}

TEST_F(BrowserPageTest, ViewStyleChosenInTheMenuHoldsAcrossFolders) {
  TempFolder temp;
  temp.Write("one\\a.mp3", "x");
  temp.Write("two\\b.mp3", "x");
  temp.Write("two\\c.mp3", "x");
  Open(temp / "one");
  ASSERT_NE(ui::PopupMenuOf(List().Handle()), nullptr);
  ui::Menu& menu = *ui::PopupMenuOf(List().Handle());

  ASSERT_TRUE(menu.RunCommand(menu.IdOf("Small icons")));
  EXPECT_EQ(List().GetViewStyle(), ui::FileList::ViewStyle::kSmallIcons);
  Open(temp / "two");
  EXPECT_EQ(List().GetViewStyle(), ui::FileList::ViewStyle::kSmallIcons);
  EXPECT_EQ(Captions(), (Texts{"b.mp3", "c.mp3"}));

  ASSERT_TRUE(menu.RunCommand(menu.IdOf("List view")));
  EXPECT_EQ(List().GetViewStyle(), ui::FileList::ViewStyle::kList);
  EXPECT_EQ(GetWindowLongA(List().Handle(), GWL_STYLE) & LVS_TYPEMASK, LVS_LIST);
  Open(temp / "one");
  EXPECT_EQ(List().GetViewStyle(), ui::FileList::ViewStyle::kList);
  EXPECT_EQ(Captions(), (Texts{"a.mp3"}));
}

TEST_F(BrowserPageTest, MenuAndButtonCommandsOfLaterWork) {
  const int& deletes = window.deletes;
  const int& playlists = window.playlists;
  ASSERT_NE(ui::PopupMenuOf(List().Handle()), nullptr);
  ui::Menu& menu = *ui::PopupMenuOf(List().Handle());
  HMENU handle = menu.Handle();
  ASSERT_EQ(GetMenuItemCount(handle), 3);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(handle, 0)), 2);
  EXPECT_EQ(GetMenuState(handle, 1, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
  EXPECT_EQ(menu.ShownCaption(menu.IdOf("List view")), "List view");
  EXPECT_EQ(menu.ShownCaption(menu.IdOf("Small icons")), "Small icons");
  EXPECT_EQ(menu.ShownCaption(menu.IdOf("Delete file(s)...")), "Delete file(s)...\tF8");

  // F8 belongs to the list's menu while the list has the focus.
  ui::Application::DeliverKey(List().Handle(), VK_F8, {});
  EXPECT_EQ(deletes, 1);
  ui::Application::DeliverKey(Tree().Handle(), VK_F8, {});
  EXPECT_EQ(deletes, 1);
  ASSERT_TRUE(menu.RunCommand(menu.IdOf("Delete file(s)...")));
  EXPECT_EQ(deletes, 2);

  Click(BrowserPage::kOpenPlaylistButton);
  EXPECT_EQ(playlists, 1);
  EXPECT_EQ(deletes, 2);
}

TEST_F(BrowserPageTest, RenameInPlaceRenamesTheFileAndTheRowsWithTheExactOldPath) {
  TempFolder temp;
  temp.Write("a.mp3", "song a");
  temp.Write("other.mp3", "song other");
  Open(temp.Path());
  const std::string folder = page.BrowserFolderPath();
  const std::string a = folder + "\\a.mp3", b = folder + "\\b.mp3";
  const std::string other = folder + "\\other.mp3";
  tracks.AppendTrack(a, "First", "T1");
  tracks.AppendTrack(folder + "\\A.mp3", "Caps", "T2");  // the same file, other capitals
  tracks.AppendTrack(a, "Again", "T3");                  // listed twice
  tracks.AppendTrack(other, "Other", "T4");

  EditInPlace(IndexOf("a.mp3"), "b.mp3");
  EXPECT_FALSE(Exists(a));
  EXPECT_EQ(TempFolder::Read(b), "song a");
  EXPECT_EQ(Column(kFilenameColumn), (Texts{b, folder + "\\A.mp3", b, other}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"First", "Caps", "Again", "Other"}));
  EXPECT_EQ(Column(kTitleColumn), (Texts{"T1", "T2", "T3", "T4"}));
  EXPECT_EQ(Column(kNumColumn), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Captions(), (Texts{"b.mp3", "other.mp3"}));
}

TEST_F(BrowserPageTest, FailedRenameChangesNothingAndShowsNoMessage) {
  TempFolder temp;
  temp.Write("b.mp3", "song b");
  temp.Write("other.mp3", "song other");
  Open(temp.Path());
  const std::string folder = page.BrowserFolderPath();
  tracks.AppendTrack(folder + "\\b.mp3", "Bee", "T");
  tracks.AppendTrack(folder + "\\other.mp3", "Other", "T");
  const Texts rows = Column(kFilenameColumn);

  // The name of another file, a folder that is not there, invalid names.
  for (const char* typed : {"other.mp3", "missing\\b.mp3", "bad?.mp3"}) {
    ChooseAgain();  // the item shows the typed text until then
    const int index = IndexOf("b.mp3");
    ASSERT_GE(index, 0);
    EditInPlace(index, typed);
    EXPECT_EQ(TempFolder::Read(folder + "\\b.mp3"), "song b") << typed;
    EXPECT_EQ(TempFolder::Read(folder + "\\other.mp3"), "song other") << typed;
    EXPECT_EQ(Column(kFilenameColumn), rows) << typed;
    EXPECT_EQ(List().Caption(index), typed);
  }
  // An empty name, which the list view does not pass on as an edit: the
  // file stays where it is.
  ChooseAgain();
  ASSERT_EQ(IndexOf("b.mp3"), 0);
  EndLabelEdit(0, "");
  EXPECT_EQ(TempFolder::Read(folder + "\\b.mp3"), "song b");
  EXPECT_EQ(Column(kFilenameColumn), rows);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The rename goes through the file binding like every file operation, so a
// refusal the real folder cannot be made to give here (the file held by
// another program) leaves the file, the rows and the messages alone too.
TEST_F(BrowserPageTest, ARenameTheFileSystemRefusesChangesNothing) {
  TempFolder temp;
  temp.Write("b.mp3", "song b");
  Open(temp.Path());
  const std::string folder = page.BrowserFolderPath();
  tracks.AppendTrack(folder + "\\b.mp3", "Bee", "T");
  FaultyFileSystem faulty(WindowsFiles());
  ScopedFileSystem scope(faulty);
  faulty.Inject({FaultOp::kMove, 0, 0, SystemErrorText(ERROR_SHARING_VIOLATION)});
  EditInPlace(IndexOf("b.mp3"), "c.mp3");
  EXPECT_TRUE(faulty.AllFired());
  EXPECT_EQ(TempFolder::Read(folder + "\\b.mp3"), "song b");
  EXPECT_FALSE(Exists(folder + "\\c.mp3"));
  EXPECT_EQ(Column(kFilenameColumn), (Texts{folder + "\\b.mp3"}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(BrowserPageTest, AddDirectoryTakesTheTreeSortedWithTheTagsAsTheOptionsSay) {
  TempFolder temp;
  temp.Write("Music\\b.mp3", Tagged("Band", "Song"));
  temp.Write("Music\\A.MP3", SilentFrames(2));  // no tag
  SetFileAttributesA(temp.Write("Music\\h.mp3", Tagged("Hid", "Den")).c_str(),
                     FILE_ATTRIBUTE_HIDDEN);
  temp.Write("Music\\Sub\\a.mp3", Tagged("Sub", "Marine"));
  temp.Write("Music\\Sub\\Deeper\\c.mp3", Tagged("Deep", "Er"));
  temp.Write("Music\\Sub\\notes.txt", "x");
  temp.Write("Music\\Hidden\\x.mp3", Tagged("No", "No"));
  ASSERT_TRUE(SetFileAttributesA((temp / "Music\\Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
  Open(temp / "Music");
  const std::string folder = page.BrowserFolderPath();
  const Texts paths{folder + "\\A.MP3", folder + "\\b.mp3", folder + "\\h.mp3",
                    folder + "\\Sub\\a.mp3", folder + "\\Sub\\Deeper\\c.mp3"};

  const std::string title = AppTitle;
  struct Case {
    bool read_on_load, min_on_load;
    Texts artists, titles, events;
  } cases[] = {
      {true,
       false,
       {" ", "Band", "Hid", "Sub", "Deep"},
       {" ", "Song", "Den", "Marine", "Er"},
       {"hourglass", "arrow", "click"}},
      {false,
       true,
       {"", "", "", "", ""},
       {"", "", "", "", ""},
       {"minimise:" + title + " - Loading files...", "restore:" + title, "click"}},
  };
  for (const Case& c : cases) {
    tracks.ClearTrackList();
    window.events.clear();
    options = {c.read_on_load, c.min_on_load};
    Click(BrowserPage::kAddDirectoryButton);
    EXPECT_EQ(Column(kFilenameColumn), paths) << c.read_on_load;
    EXPECT_EQ(Column(kArtistColumn), c.artists) << c.read_on_load;
    EXPECT_EQ(Column(kTitleColumn), c.titles) << c.read_on_load;
    EXPECT_EQ(window.events, c.events) << c.read_on_load;
    EXPECT_EQ(status, "5 files in list.");
  }

  // The tree's top entry holds no files: nothing is appended, the count is
  // shown again.
  Open(ui::ShellTree::kComputerPath);
  status.clear();
  Click(BrowserPage::kAddDirectoryButton);
  EXPECT_EQ(tracks.FileCount(), 5);
  EXPECT_EQ(status, "5 files in list.");
}

TEST_F(BrowserPageTest, AddAllFilesAndAddSelectedTakeTheListsCaptions) {
  TempFolder temp;
  temp.Write("c.mp3", Tagged("Cee", "Three"));
  temp.Write("a.mp3", Tagged("Ay", "One"));
  temp.Write("b.mp3", SilentFrames(2));
  Open(temp.Path());
  const std::string folder = page.BrowserFolderPath();
  const std::string a = folder + "\\a.mp3", b = folder + "\\b.mp3", c = folder + "\\c.mp3";

  Click(BrowserPage::kAddAllFilesButton);
  EXPECT_EQ(Column(kFilenameColumn), (Texts{a, b, c}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"Ay", " ", "Cee"}));
  EXPECT_EQ(window.events, (Texts{"repaint", "hourglass", "arrow", "click"}));

  // The options are read when the command runs.
  options.read_on_load = false;
  window.events.clear();
  SelectOnly({2, 1});
  Click(BrowserPage::kAddSelectedButton);
  EXPECT_EQ(Column(kFilenameColumn), (Texts{a, b, c, b, c}));  // first to last
  EXPECT_EQ(Column(kArtistColumn), (Texts{"Ay", " ", "Cee", "", ""}));
  EXPECT_EQ(window.events, (Texts{"click"}));  // neither cursor nor window

  // A double click adds the selection, the clicked item with the others.
  options.read_on_load = true;
  SelectOnly({0, 2});
  DoubleClick(2);
  EXPECT_EQ(Column(kFilenameColumn), (Texts{a, b, c, b, c, a, c}));
  EXPECT_EQ(Column(kTitleColumn), (Texts{"One", " ", "Three", "", "", "One", "Three"}));

  // None selected: nothing appended, the count shown again.
  SelectOnly({});
  status.clear();
  Click(BrowserPage::kAddSelectedButton);
  EXPECT_EQ(tracks.FileCount(), 7);
  EXPECT_EQ(status, "7 files in list.");
}

// A file of its own at the root of C: (the test's Wine prefix), removed at
// the end under whichever of its names it has.
class RootFile {
 public:
  explicit RootFile(const std::string& stem)
      : name_(stem + "-" + std::to_string(GetCurrentProcessId()) + ".mp3"),
        renamed_(stem + "-" + std::to_string(GetCurrentProcessId()) + "-renamed.mp3") {
    HANDLE file = CreateFileA(Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::string bytes = Tagged("Root", "Top");
    DWORD put = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(file);
  }
  ~RootFile() {
    DeleteFileA(Path().c_str());
    DeleteFileA(("C:\\" + renamed_).c_str());
  }
  RootFile(const RootFile&) = delete;
  RootFile& operator=(const RootFile&) = delete;
  const std::string& Name() const { return name_; }
  const std::string& Renamed() const { return renamed_; }
  std::string Path() const { return "C:\\" + name_; }

 private:
  std::string name_, renamed_;
};

TEST_F(BrowserPageTest, DriveRootJoinsPathsWithASingleSeparator) {
  RootFile file("tarvolin-browser");
  ASSERT_TRUE(Exists(file.Path()));
  Open("C:\\");
  ASSERT_EQ(page.BrowserFolderPath(), "C:\\");
  const int index = IndexOf(file.Name());
  ASSERT_GE(index, 0);

  SelectOnly({index});
  Click(BrowserPage::kAddSelectedButton);
  EXPECT_EQ(Column(kFilenameColumn), (Texts{"C:\\" + file.Name()}));
  EXPECT_EQ(Column(kArtistColumn), (Texts{"Root"}));

  EditInPlace(index, file.Renamed());
  EXPECT_FALSE(Exists(file.Path()));
  EXPECT_TRUE(Exists("C:\\" + file.Renamed()));
  EXPECT_EQ(Column(kFilenameColumn), (Texts{"C:\\" + file.Renamed()}));
}

TEST_F(BrowserPageTest, NoFolderChosenListsRenamesAndAddsNothing) {
  RootFile root("tarvolin-nofolder");  // what "\*.mp3" would find
  TempFolder temp;
  temp.Write("a.mp3", Tagged("Ay", "One"));
  Open(temp.Path());
  ASSERT_EQ(Captions(), (Texts{"a.mp3"}));
  // Relative paths would name files here.
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  ASSERT_TRUE(SetCurrentDirectoryA(temp.Path().c_str()));

  // No entry chosen in the tree: the page lists nothing.
  ASSERT_TRUE(TreeView_SelectItem(Tree().Handle(), nullptr));
  ASSERT_TRUE(WaitUntilFilled(List()));
  ASSERT_EQ(page.BrowserFolderPath(), "");
  EXPECT_EQ(List().Count(), 0);
  // Items in the list all the same (put there by the test), one of them
  // the file at the drive's root: adding them, and renaming them, name no
  // file.
  List().Add("a.mp3");
  List().Add(root.Name());
  SelectOnly({0, 1});
  for (const int button : {BrowserPage::kAddDirectoryButton, BrowserPage::kAddAllFilesButton,
                           BrowserPage::kAddSelectedButton})
    Click(button);
  EXPECT_EQ(tracks.FileCount(), 0);
  EXPECT_EQ(status, "0 files in list.");
  EditInPlace(0, "b.mp3");
  EditInPlace(1, root.Renamed());
  EXPECT_TRUE(Exists(temp / "a.mp3"));
  EXPECT_FALSE(Exists(temp / "b.mp3"));
  EXPECT_TRUE(Exists(root.Path()));
  EXPECT_FALSE(Exists("C:\\" + root.Renamed()));
  SetCurrentDirectoryA(cwd);
}

// A listed file that is there but cannot be opened (another program holds
// it) ends the command with the I/O error naming it, never a row without
// tags.
TEST_F(BrowserPageTest, ReadErrorShowsTheStandardErrorAndKeepsTheRowsBefore) {
  TempFolder temp;
  temp.Write("1.mp3", Tagged("One", "T1"));
  temp.Write("2.mp3", Tagged("Two", "T2"));
  temp.Write("3.mp3", Tagged("Three", "T3"));
  Open(temp.Path());
  const std::string first = page.BrowserFolderPath() + "\\1.mp3";
  const std::string locked = page.BrowserFolderPath() + "\\2.mp3";
  const std::string text = SystemErrorText(ERROR_SHARING_VIOLATION);
  FaultyFileSystem faulty(WindowsFiles());
  ScopedFileSystem scope(faulty);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, text, /*once=*/false, locked});
  const ui::MessageBoxArgs error{WithFullStop(locked + "\r" + text), AppTitle,
                                 ui::MessageIcon::Error, ui::MessageButtons::Ok};
  const std::string title = AppTitle;

  struct Case {
    const char* command;
    bool min_on_load;
    Texts events;  // the window put back, and no click reaction
  } cases[] = {
      {"Add directory", true, {"minimise:" + title + " - Loading files...", "restore:" + title}},
      {"Add directory", false, {"hourglass", "arrow"}},
      {"Add all files", false, {"repaint", "hourglass", "arrow"}},
      {"Add selected", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    tracks.ClearTrackList();
    window.events.clear();
    options.min_on_load = c.min_on_load;
    const size_t shown = dialogs.Messages().size();
    dialogs.AnswerMessage(ui::MessageResult::Ok);
    // Each started as the user starts it.
    if (c.command == std::string("Add directory")) {
      Click(BrowserPage::kAddDirectoryButton);
    } else if (c.command == std::string("Add all files")) {
      Click(BrowserPage::kAddAllFilesButton);
    } else {
      SelectOnly({0, 1, 2});
      DoubleClick(2);
    }
    ASSERT_EQ(dialogs.Messages().size(), shown + 1);
    EXPECT_EQ(dialogs.Messages().back(), error);
    EXPECT_EQ(Column(kFilenameColumn), (Texts{first}));
    EXPECT_EQ(Column(kArtistColumn), (Texts{"One"}));
    EXPECT_EQ(tracks.Cell(kFilenameColumn, tracks.RowCount() - 1), "");  // spare row clean
    EXPECT_EQ(window.events, c.events);
    EXPECT_EQ(status, "1 files in list.");
  }
}

// An empty or cut-off download has no tag: it is listed like any untagged
// file, and the load goes on past it.
TEST_F(BrowserPageTest, FilesTooShortForATrailerAreListedWithoutTags) {
  TempFolder temp;
  temp.Write("1.mp3", Tagged("One", "T1"));
  temp.Write("2.mp3", "short");
  temp.Write("3.mp3", "");
  temp.Write("4.mp3", Tagged("Four", "T4"));
  Open(temp.Path());
  Click(BrowserPage::kAddDirectoryButton);
  EXPECT_EQ(dialogs.Messages().size(), 0u);
  EXPECT_EQ(Column(kArtistColumn), (Texts{"One", " ", " ", "Four"}));
  EXPECT_EQ(status, "4 files in list.");
}

// Holds the listing of one folder (its "*.mp3" search) until released, so
// that a test sees the page while that folder is still being read.
class HeldListingFileSystem : public ForwardingFileSystem {
 public:
  HeldListingFileSystem(FileSystem& inner, std::string held_pattern)
      : ForwardingFileSystem(inner),
        held_pattern_(std::move(held_pattern)),
        release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~HeldListingFileSystem() override {
    Release();
    CloseHandle(release_);
  }
  void List(const std::string& pattern,
            const std::function<void(const FolderEntry&)>& visit) override {
    if (pattern == held_pattern_) {
      held = true;
      // Bounded, so that a page that waits for the listing on the
      // user-interface thread fails the test instead of hanging it.
      WaitForSingleObject(release_, 10000);
      try {
        inner_.List(pattern, visit);
      } catch (...) {
        ended = true;
        throw;
      }
      ended = true;
      return;
    }
    inner_.List(pattern, visit);
  }
  void Release() { SetEvent(release_); }
  std::atomic<bool> held{false}, ended{false};

 private:
  const std::string held_pattern_;
  const HANDLE release_;
};

// Runs the thread's messages for a while, as the program's loop would.
void RunMessagesFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Choosing a folder returns at once: the tree shows the new choice, the old
// entries are gone and the window answers while the folder is read. A
// second choice during that reading ends with the second folder's entries
// only, whenever the first reading ends.
TEST_F(BrowserPageTest, ChoosingAFolderReturnsAtOnceAndTheNewestChoiceIsListed) {
  TempFolder temp;
  for (const char* name :
       {"Old\\old.mp3", "Slow\\s1.mp3", "Slow\\s2.mp3", "Second\\b.mp3", "Second\\A.mp3"})
    temp.Write(name, "x");
  Open(temp / "Old");
  ASSERT_EQ(Captions(), Texts{"old.mp3"});

  const std::string old_folder = page.BrowserFolderPath();
  HeldListingFileSystem held(WindowsFiles(),
                             old_folder.substr(0, old_folder.size() - 3) + "Slow\\*.mp3");
  ScopedFileSystem scope(held);
  ASSERT_TRUE(Tree().SelectPath(temp / "Slow"));
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (!held.held && GetTickCount64() < deadline) Sleep(1);
  ASSERT_TRUE(held.held) << "the folder was not read";
  EXPECT_FALSE(held.ended);
  EXPECT_TRUE(SameTextIgnoreCase(page.BrowserFolderPath(), temp / "Slow"))
      << page.BrowserFolderPath();
  EXPECT_EQ(List().Count(), 0);
  EXPECT_TRUE(List().Filling());
  EXPECT_TRUE(page.Listing());
  // The message loop runs meanwhile: a timer's message comes through.
  int ticks = 0;
  ui::Timer timer(1);
  timer.OnTimer = [&] { ++ticks; };
  timer.SetEnabled(true);
  RunMessagesFor(100);
  timer.SetEnabled(false);
  EXPECT_GT(ticks, 0);
  EXPECT_FALSE(held.ended);

  // A newer choice while the first folder is still being read.
  ASSERT_TRUE(Tree().SelectPath(temp / "Second"));
  held.Release();
  ASSERT_TRUE(WaitUntilFilled(List()));
  while (!held.ended && GetTickCount64() < deadline) RunMessagesFor(10);
  ASSERT_TRUE(held.ended);
  RunMessagesFor(200);  // whatever the first reading hands over
  EXPECT_EQ(Captions(), (Texts{"A.mp3", "b.mp3"}));
  EXPECT_FALSE(page.Listing());
}

// A folder of some thousand files fills the list a slice at a time from
// the message loop: the first entries are shown early, other messages run
// between the slices, and the list ends complete and in order. "Add
// selected" during the filling adds the selected entries.
TEST_F(BrowserPageTest, ABigFolderFillsInSlicesAndTheButtonsFollowWhatIsListed) {
  // Three slices at the least, whatever the speed of the list.
  constexpr int kFiles = 2 * BrowserPage::kFillSliceNames + 200;
  TempFolder temp;
  temp.Write("Big\\0000.mp3", "");
  Texts names;
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "%04d.mp3", i);
    names.push_back(name);
    // Empty files, made directly: the listing reads none of them.
    const HANDLE file = CreateFileA((temp / "Big\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
    CloseHandle(file);
  }
  options.read_on_load = false;
  ASSERT_TRUE(Tree().SelectPath(temp / "Big"));
  const std::string folder = page.BrowserFolderPath();
  int ticks = 0, slices = 0, largest = 0, before = List().Count();
  bool added_selected = false;
  ui::Timer timer(1);
  timer.OnTimer = [&] { ++ticks; };
  timer.SetEnabled(true);
  int ticks_while_filling = 0;
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (List().Filling() && GetTickCount64() < deadline) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    DispatchMessageW(&message);
    const int count = List().Count();
    if (count != before) {
      ++slices;
      largest = std::max(largest, count - before);
      before = count;
    }
    if (count > 0 && List().Filling()) {
      ticks_while_filling = ticks;
      if (!added_selected && count >= 2) {
        SelectOnly({0, 1});
        Click(BrowserPage::kAddSelectedButton);
        added_selected = true;
        EXPECT_TRUE(List().Filling());
        EXPECT_EQ(Column(kFilenameColumn),
                  (Texts{folder + "\\" + names[0], folder + "\\" + names[1]}));
      }
    }
  }
  timer.SetEnabled(false);
  ASSERT_FALSE(List().Filling());
  EXPECT_TRUE(added_selected);
  EXPECT_GE(slices, kFiles / BrowserPage::kFillSliceNames);
  EXPECT_LE(largest, BrowserPage::kFillSliceNames);
  EXPECT_GT(ticks_while_filling, 0);
  EXPECT_EQ(Captions(), names);
  EXPECT_EQ(List().IconOf(kFiles - 1), 0);
  EXPECT_EQ(tracks.FileCount(), 2);
}

// "Add all files" while the folder is still being read waits for the
// reading (the window painting meanwhile) and adds every entry of the
// folder, as the complete list shows them.
TEST_F(BrowserPageTest, AddAllFilesDuringTheReadingAddsTheWholeFolder) {
  TempFolder temp;
  for (const char* name : {"Slow\\b.mp3", "Slow\\a.mp3", "Slow\\c.mp3"}) temp.Write(name, "x");
  options.read_on_load = false;
  Open(temp.Path());
  HeldListingFileSystem held(WindowsFiles(), page.BrowserFolderPath() + "\\Slow\\*.mp3");
  ScopedFileSystem scope(held);
  ASSERT_TRUE(Tree().SelectPath(temp / "Slow"));
  const std::string folder = page.BrowserFolderPath();
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (!held.held && GetTickCount64() < deadline) Sleep(1);
  ASSERT_TRUE(held.held);
  // The click comes while the reading is held; the reading goes on a little
  // later, as a slow folder's would.
  std::thread release([&] {
    Sleep(100);
    held.Release();
  });
  Click(BrowserPage::kAddAllFilesButton);
  release.join();
  EXPECT_FALSE(page.Listing());
  EXPECT_EQ(Captions(), (Texts{"a.mp3", "b.mp3", "c.mp3"}));
  EXPECT_EQ(Column(kFilenameColumn),
            (Texts{folder + "\\a.mp3", folder + "\\b.mp3", folder + "\\c.mp3"}));
  EXPECT_EQ(status, "3 files in list.");
}

}  // namespace
}  // namespace tarvolin
