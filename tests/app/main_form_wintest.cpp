/*
 * Drives a live main window the way a user would, with keys, menus, tabs and buttons, and reads
 * the outcome from its controls, from the files on disk and from the registry. Tests of routing
 * first replace the command handlers with counters through CountRuns, so a key or menu item can be
 * checked without its effect; tests of effects keep the real handlers and answer message boxes
 * from a script. The fixture supplies a main window joined to a help window, while the
 * MainFormClosing and MainFormStart tests build their own because they prepare the settings or
 * repeat the closing. One registry key serves all of them, so each test begins by deleting it, and
 * two runs at the same time would disturb each other.
 */
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ui/help_form.h"
#include "app/ui/main_form.h"
#include "platform/ui/application.h"
#include "platform/win32_registry.h"
#include "resources/resource_ids.h"
#include "tags/genres.h"
#include "tests/support/form_controls.h"
#include "tests/support/main_window_parts.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/popup_menu_watch.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

// A settings key of the tests' own, made anew for each test.
const char kTestKey[] = "SOFTWARE\\Tarvolin\\MainFormTest";

class MainFormTest : public ::testing::Test {
 protected:
  // The order matters: the key is emptied before main.Create reads it, and main exists before
  // help.Create, which takes it as an argument. The last call gives the main window the help form
  // that F1 shows.
  void SetUp() override {
    // Also covers an earlier run that stopped before TearDown: a value left in the key would
    // replace a default that StateAtStart or FirstStartShowsTheDefaultsAndWritesEveryValue
    // expects.
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
    help.Create(ui::LoadJpegResource(nullptr, IDR_SPLASH), main);
    main.SetHelpScreen(&help);
  }
  // GoogleTest calls this before it destroys the fixture object, so main and help still exist when
  // the key goes.
  void TearDown() override { DeleteRegistryTree(kTestKey); }
  MainForm main;
  HelpForm help;
};

// Pins the state that the other tests take as their starting point, such as the Browser page in
// front, an empty list and the tag fields disabled. No key, click or change comes before these
// checks.
TEST_F(MainFormTest, StateAtStart) {
  EXPECT_EQ(main.Caption(), "Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(ui::Application::Title(), "Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(main.ClientWidth(), 610);
  EXPECT_EQ(main.ClientHeight(), 459);
  EXPECT_EQ(PagesOf(main).PageCount(), 4);
  EXPECT_EQ(PagesOf(main).PageCaption(0), "File Info");
  EXPECT_EQ(PagesOf(main).PageCaption(3), "Options");
  EXPECT_EQ(PagesOf(main).ActivePage(), 2);  // "Browser"
  EXPECT_EQ(StatusOf(main).PanelText(0), "0 files in list.");
  EXPECT_EQ(StatusOf(main).PanelWidth(0), 90);
  EXPECT_EQ(StatusOf(main).PanelWidth(1), 320);
  // Cell takes the column first and then the row; row 0 is the header.
  EXPECT_EQ(main.Tracks().Cell(1, 0), "Filename");
  // An empty list still has two rows, the header and one spare row. Files fill the rows from 1 on
  // and the spare row follows them, so three files give rows 0 to 4.
  EXPECT_EQ(main.Tracks().RowCount(), 2);
  // At most 200 pixels smaller than at creation, each way.
  EXPECT_EQ(main.MinimumSize().cx, main.Width() - 200);
  EXPECT_EQ(main.MinimumSize().cy, main.Height() - 200);

  // The fields that their check boxes enable start disabled.
  EXPECT_FALSE(ControlIn<ui::CheckBox>(main, FileInfoPage::kId3v1Check).Checked());
  for (const int field :
       {FileInfoPage::kId3v1TitleBox, FileInfoPage::kId3v1ArtistBox, FileInfoPage::kId3v1AlbumBox,
        FileInfoPage::kId3v1YearBox, FileInfoPage::kId3v1CommentBox, FileInfoPage::kId3v1GenreList})
    EXPECT_FALSE(ControlIn<ui::Window>(main, field).Enabled()) << field;
  // The track number is the exception among the ID3v1 fields: its box is enabled although the
  // check box is unticked, which is why it is missing from the loop above.
  EXPECT_TRUE(ControlIn<ui::Edit>(main, FileInfoPage::kId3v1TrackBox).Enabled());
  EXPECT_FALSE(ControlIn<ui::Edit>(main, FileInfoPage::kId3v2TitleBox).Enabled());
  const ui::CheckBox& allow = ControlIn<ui::CheckBox>(main, TagWriterPage::kAllowTagChangesCheck);
  EXPECT_FALSE(allow.Checked());
  // The group is hidden, not merely disabled, as long as tag changes are not allowed.
  EXPECT_FALSE(ControlIn<ui::GroupBox>(main, TagWriterPage::kId3v1Group).Visible());
  for (const int id :
       {TagWriterPage::kTitleCheck, TagWriterPage::kArtistCheck, TagWriterPage::kAlbumCheck,
        TagWriterPage::kYearCheck, TagWriterPage::kGenreCheck, TagWriterPage::kCommentCheck}) {
    const ui::CheckBox& box = ControlIn<ui::CheckBox>(main, id);
    EXPECT_FALSE(box.Enabled()) << id;
    EXPECT_FALSE(box.Checked()) << id;
  }
  for (const int field :
       {TagWriterPage::kTitleBox, TagWriterPage::kArtistBox, TagWriterPage::kAlbumBox,
        TagWriterPage::kYearBox, TagWriterPage::kGenreList, TagWriterPage::kCommentBox})
    EXPECT_FALSE(ControlIn<ui::Window>(main, field).Enabled()) << field;
  EXPECT_EQ(allow.ShownHint(), "This box allows Tarvolin to change ID3v1 Tag in your files");

  // The three genre lists: the empty entry, then the 148 names; the tag
  // writer's in alphabetical order, the others in table order.
  for (const int id :
       std::initializer_list<int>{FileInfoPage::kId3v1GenreList, TagWriterPage::kGenreList,
                                  FileInfoPage::kId3v2GenreList}) {
    const ui::ComboBox& box = ControlIn<ui::ComboBox>(main, id);
    // 149 is the empty entry plus 148 names. This is an ASSERT because the items read below need a
    // filled list.
    ASSERT_EQ(box.Count(), 149) << id;
    EXPECT_EQ(box.Item(0), "") << id;
    EXPECT_EQ(box.ItemIndex(), 0) << id;
  }
  EXPECT_EQ(ControlIn<ui::ComboBox>(main, FileInfoPage::kId3v1GenreList).Item(1), "Blues");
  EXPECT_EQ(ControlIn<ui::ComboBox>(main, FileInfoPage::kId3v2GenreList).Item(1), "Blues");
  // "A Cappella" sorts before "Blues", so the item at index 1 is enough to tell alphabetical order
  // from table order.
  EXPECT_EQ(ControlIn<ui::ComboBox>(main, TagWriterPage::kGenreList).Item(1), "A Cappella");

  EXPECT_EQ(ProgressOf(main).Min(), 0);
  EXPECT_EQ(ProgressOf(main).Max(), 100);
  EXPECT_EQ(ProgressOf(main).Step(), 1);
  // In the tab row, right of the last tab.
  EXPECT_GE(ProgressOf(main).Left(), PagesOf(main).TabRect(3).right);
  EXPECT_EQ(ControlIn<ui::SpeedButton>(main, MainForm::kQuitButton).Text(), "Quit");

  // The player's buttons carry their symbols, the browser's three add
  // buttons a picture beside their captions.
  using ui::Glyph;
  // Listed in the order in which PlayerButtons returns the buttons, from left to right. The loop
  // below is bounded by the number of buttons, so this array needs an entry for every one of them.
  const Glyph glyphs[] = {Glyph::First, Glyph::Previous, Glyph::Play, Glyph::Pause,
                          Glyph::Stop,  Glyph::Next,     Glyph::Last};
  const auto buttons = main.PlayerButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->GetGlyph(), glyphs[i]) << i;
    EXPECT_TRUE(buttons[i]->HasPicture()) << i;
    // The symbol stands alone; a caption left on the button would be drawn beside it.
    EXPECT_EQ(buttons[i]->Text(), "") << i;
  }
  for (const int id : {BrowserPage::kAddDirectoryButton, BrowserPage::kAddAllFilesButton,
                       BrowserPage::kAddSelectedButton}) {
    const ui::SpeedButton& button = ControlIn<ui::SpeedButton>(main, id);
    EXPECT_TRUE(button.HasPicture()) << button.Text();
  }
  // The counterexample: a button of the same page with a caption only, which shows that HasPicture
  // does tell the two kinds apart.
  EXPECT_FALSE(ControlIn<ui::SpeedButton>(main, BrowserPage::kOpenPlaylistButton).HasPicture());
}

// The commands of the main window that the tests count, by name.
const std::pair<const char*, MainCommand> kSlots[] = {
    {"open_playlist", MainCommand::kOpenPlaylist},
    {"physically_remove", MainCommand::kPhysicallyRemove},
    {"copy_files", MainCommand::kCopyFiles},
    {"rename_file", MainCommand::kRenameFile},
    {"delete_list_files", MainCommand::kDeleteListFiles},
    {"clear_list", MainCommand::kClearList},
    {"update_list", MainCommand::kUpdateList},
    {"find_text", MainCommand::kFindText},
    {"get_winamp_list", MainCommand::kGetWinampList},
    {"enqueue_in_winamp", MainCommand::kEnqueueInWinamp},
    {"add_to_winamp", MainCommand::kAddToWinamp},
    {"clear_selection", MainCommand::kClearSelection},
    {"excel_table", MainCommand::kExcelTable},
    {"ascii_table", MainCommand::kAsciiTable},
    {"m3u_playlist", MainCommand::kM3uPlaylist},
    {"html_playlist", MainCommand::kHtmlPlaylist},
    {"annotation_maker", MainCommand::kAnnotationMaker},
    {"file_renamer", MainCommand::kFileRenamer},
    {"write_file_tag", MainCommand::kWriteFileTag},
    {"write_all_tags", MainCommand::kWriteAllTags},
    {"cancel_question", MainCommand::kCancelQuestion},
    {"wait_for_workers", MainCommand::kWaitForWorkers},
};

// Puts a counter of its runs in the place of each command's handler.
void CountRuns(MainForm& main, std::map<std::string, int>& runs) {
  // Replaces the handler of each command in kSlots and leaves other commands alone. A command
  // added to the window is counted by these tests only after it is entered in kSlots.
  for (const auto& [name, id] : kSlots) {
    // Before C++20 a lambda cannot capture a structured binding, so the name is copied into an
    // ordinary variable that the handler then holds by value.
    std::string key = name;
    // The handler writes through a reference to runs, so each fresh map needs its own call of
    // CountRuns before the next key. An entry appears only when its command first runs; an empty
    // map therefore means that nothing ran, and whole maps can be compared.
    main.SetCommandHandler(id, [&runs, key] { ++runs[key]; });
  }
}

// Which window receives the key. In both key tables kOther stands for the page control's own
// window, which is neither the track grid nor the browser's file list.
enum class Target { kGrid, kFileList, kOther };

// One key press and its outcome: the test brings page to the front, sends key with the modifiers
// in state to the window named by target, and compares what ran with command.
struct KeyCase {
  WORD key;
  ui::ShiftState state;
  Target target;
  MainPage page;
  const char* command;  // the one command that runs, or nullptr for none
};

// The fields of ShiftState are Shift, Ctrl and Alt, in this order.
constexpr ui::ShiftState kNone{}, kShift{true, false, false}, kCtrl{false, true, false};

// The same key can depend on where it lands. F8 removes list files when the file list gets it and
// otherwise removes files physically; plain Ins and Del act only from the grid, while Ctrl+Ins and
// Ctrl+Del work from elsewhere too; Enter depends on the page in front. Comparing the whole map
// catches a second command that runs beside the expected one.
TEST_F(MainFormTest, EveryKeyRunsItsCommandOnceOrNothing) {
  const KeyCase cases[] = {
      {VK_F3, kNone, Target::kOther, MainPage::kBrowser, "open_playlist"},
      {VK_F5, kNone, Target::kGrid, MainPage::kBrowser, "copy_files"},
      {VK_F6, kNone, Target::kOther, MainPage::kOptions, "rename_file"},
      {VK_F8, kNone, Target::kFileList, MainPage::kBrowser, "delete_list_files"},
      {VK_F8, kNone, Target::kGrid, MainPage::kBrowser, "physically_remove"},
      {VK_F8, kNone, Target::kOther, MainPage::kBrowser, "physically_remove"},
      {VK_INSERT, kNone, Target::kGrid, MainPage::kBrowser, "add_to_winamp"},
      {VK_INSERT, kNone, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_DELETE, kNone, Target::kGrid, MainPage::kBrowser, "clear_selection"},
      {VK_DELETE, kNone, Target::kFileList, MainPage::kBrowser, nullptr},
      {VK_INSERT, kShift, Target::kGrid, MainPage::kBrowser, "get_winamp_list"},
      {VK_INSERT, kCtrl, Target::kGrid, MainPage::kBrowser, "enqueue_in_winamp"},
      {VK_INSERT, kCtrl, Target::kOther, MainPage::kBrowser, "enqueue_in_winamp"},
      {VK_DELETE, kCtrl, Target::kGrid, MainPage::kBrowser, "clear_list"},
      {VK_DELETE, kCtrl, Target::kOther, MainPage::kBrowser, "clear_list"},
      {'U', kCtrl, Target::kGrid, MainPage::kBrowser, "update_list"},
      {'F', kCtrl, Target::kOther, MainPage::kBrowser, "find_text"},
      {'T', kCtrl, Target::kGrid, MainPage::kBrowser, "ascii_table"},
      {'T', kCtrl, Target::kOther, MainPage::kFileInfo, "ascii_table"},
      {'M', kCtrl, Target::kGrid, MainPage::kBrowser, "m3u_playlist"},
      {'H', kCtrl, Target::kOther, MainPage::kBrowser, "html_playlist"},
      {'E', kCtrl, Target::kOther, MainPage::kBrowser, "excel_table"},
      {VK_RETURN, kNone, Target::kOther, MainPage::kFileInfo, "write_file_tag"},
      {VK_RETURN, kNone, Target::kOther, MainPage::kTagWriter, "write_all_tags"},
      {VK_RETURN, kNone, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_RETURN, kNone, Target::kOther, MainPage::kOptions, nullptr},
      {VK_ESCAPE, kNone, Target::kOther, MainPage::kBrowser, nullptr},  // no copy job
  };
  for (const KeyCase& c : cases) {
    // A new map for each case, so that a count from one key cannot hide or spoil the result of the
    // next.
    std::map<std::string, int> runs;
    CountRuns(main, runs);
    // Set before the key is sent, because Enter is routed by the page in front. The cast relies on
    // the values of MainPage being the tab positions.
    PagesOf(main).SetActivePage(static_cast<int>(c.page));
    const HWND target = c.target == Target::kGrid ? GridWindow(main)
                        : c.target == Target::kFileList
                            ? ControlWindow(main.Handle(), BrowserPage::kFileList)
                            : PagesOf(main).Handle();
    ui::Application::DeliverKey(target, c.key, c.state);
    std::map<std::string, int> expected;
    // Without a command the expected map stays empty, and it equals runs only if none of the
    // counted commands ran.
    if (c.command) expected[c.command] = 1;
    EXPECT_EQ(runs, expected) << "key " << c.key << " ctrl " << c.state.ctrl << " shift "
                              << c.state.shift << " target " << static_cast<int>(c.target)
                              << " page " << static_cast<int>(c.page);
  }
}

TEST_F(MainFormTest, EscapeAsksToCancelOnlyWhileACopyRuns) {
  std::map<std::string, int> runs;
  CountRuns(main, runs);
  bool copying = false;
  // The lambda reads copying by reference, so the later assignment changes the answer for the
  // second Escape without setting the hook again.
  main.copy_running = [&] { return copying; };
  ui::Application::DeliverKey(PagesOf(main).Handle(), VK_ESCAPE, {});
  // operator[] adds a zero entry for a command that has not run. That does no harm here, where
  // single counts are read and not whole maps.
  EXPECT_EQ(runs["cancel_question"], 0);
  copying = true;
  ui::Application::DeliverKey(PagesOf(main).Handle(), VK_ESCAPE, {});
  EXPECT_EQ(runs["cancel_question"], 1);
}

TEST_F(MainFormTest, F9ShowsTheOptionsPageAndF1TheHelpScreen) {
  ui::Application::DeliverKey(PagesOf(main).Handle(), VK_F9, {});
  EXPECT_EQ(PagesOf(main).ActivePage(), 3);  // "Options"

  // Shown first, because otherwise the window would be hidden already and the check after F1 would
  // prove nothing.
  main.Show();
  ui::Application::DeliverKey(GridWindow(main), VK_F1, {});
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(help.Visible());
  // Escape goes to a control inside the help form and brings the main window back, so the two
  // windows swap places again.
  ui::Application::DeliverKey(ControlWindow(help.Handle(), HelpForm::kBackButton), VK_ESCAPE, {});
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(help.Visible());
}

TEST_F(MainFormTest, UpAndDownMoveTheRowUnlessTheGridHasTheFocus) {
  // With three files the rows are 0 for the header, 1 to 3 for the files and 4 for the spare row.
  // Appending leaves row 1 current, which is where the steps below begin.
  TrackList& tracks = main.Tracks();
  for (const char* path : {"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"}) tracks.AppendTrack(path);
  main.Show();  // focus needs a shown window
  // Handles what showing the window has queued before the focus is moved by hand.
  ui::Application::ProcessMessages();

  // The folder tree has the focus: the row moves and so does the tree's
  // selection (the key still reaches the tree).
  ui::ShellTree& tree = ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree);
  tree.Focus();
  const HTREEITEM top = tree.TopItem();
  // The checks below compare the tree's selection with its top item, so they mean something only
  // if the selection starts there.
  ASSERT_EQ(TreeView_GetSelection(tree.Handle()), top);
  ui::Application::DeliverKey(tree.Handle(), VK_DOWN, {});
  EXPECT_EQ(tracks.Row(), 2);
  // Shows that the window does not swallow the key after moving the row: the tree has moved its
  // own selection as well.
  EXPECT_NE(TreeView_GetSelection(tree.Handle()), top);
  ui::Application::DeliverKey(tree.Handle(), VK_UP, {});
  EXPECT_EQ(tracks.Row(), 1);
  EXPECT_EQ(TreeView_GetSelection(tree.Handle()), top);
  ui::Application::DeliverKey(tree.Handle(), VK_UP, {});
  // The second Up finds row 1 current already and leaves it there; row 0 is the header and cannot
  // be reached this way.
  EXPECT_EQ(tracks.Row(), 1);  // not above the first file row
  ui::Application::DeliverKey(tree.Handle(), VK_DOWN, kShift);
  EXPECT_EQ(tracks.Row(), 1);  // not with Shift
  // From row 1 the five presses give 2, 3 and 4, and the last two change nothing.
  for (int i = 0; i < 5; ++i) ui::Application::DeliverKey(tree.Handle(), VK_DOWN, {});
  EXPECT_EQ(tracks.Row(), 4);  // the spare row, and no further

  // The grid has the focus: it moves its own row, once.
  tracks.SetCurrentRow(1);
  GridOf(main).Focus();
  // The test depends on real focus, so it stops here if the system did not grant it.
  ASSERT_TRUE(GridOf(main).Focused());
  ui::Application::DeliverKey(GridWindow(main), VK_DOWN, {});
  ui::Application::ProcessMessages();
  // From row 1 one press must give 2. If the window moved the row in addition to the grid, it
  // would be 3.
  EXPECT_EQ(tracks.Row(), 2);
}

TEST_F(MainFormTest, MenusHoldEveryItemWithItsShortcut) {
  struct Shown {
    const char* caption;
    const char* shortcut;  // as shown after the caption
  };
  // The entries of the submenus, followed by the one item that stands directly on the bar. They
  // are looked up by caption, so this list does not check the order;
  // MenusKeepTheirOrderAndSeparators does.
  const Shown bar[] = {{"Open playlist...", "F3"},
                       {"Physically remove file(s) from disk", "F8"},
                       {"Copy file(s) to...", "F5"},
                       {"Rename file...", "F6"},
                       {"E&xit", "F10"},
                       {"Clear", "Ctrl+Del"},
                       {"Update", "Ctrl+U"},
                       {"Find text...", "Ctrl+F"},
                       {"Get WinAmp playlist", "Shift+Ins"},
                       {"Enqueue current list in WinAmp", "Ctrl+Ins"},
                       {"Excel table", "Ctrl+E"},
                       {"ASCII table", "Ctrl+T"},
                       {"M3U playlist", "Ctrl+M"},
                       {"HTML playlist", "Ctrl+H"},
                       {"Annotation maker", ""},
                       {"File renamer", ""},
                       {"About Tarvolin 2.0 FE", ""}};
  const Shown popup[] = {{"About Tarvolin...", ""},        {"&Physically remove file(s)", "F8"},
                         {"Clear list", "Ctrl+Del"},       {"Update list", "Ctrl+U"},
                         {"Make ASCII table", "Ctrl+T"},   {"Make m3u playlist", "Ctrl+M"},
                         {"Make HTML playlist", "Ctrl+H"}, {"Enqueue list in Winamp", "Ctrl+Ins"},
                         {"Clear selection", "Del"},       {"Add file(s) to Winamp", "Ins"},
                         {"Find text in list", "Ctrl+F"},  {"&Exit", "F10"}};
  // The ASSERT inside leaves only this lambda and not the test, so a missing item is reported and
  // the loops go on to the next one.
  auto check = [](HMENU menu, const Shown& item) {
    // An id of 0 means that no item has this caption. The caption must match exactly, including
    // the ampersand that marks the access key.
    const UINT id = MenuItemId(menu, item.caption);
    ASSERT_NE(id, 0u) << item.caption;
    const std::string shortcut = item.shortcut;
    // Windows shows the part after a tab character in a column of its own at the right, so "Clear"
    // with "Ctrl+Del" is stored as "Clear\tCtrl+Del". Without a shortcut there must be no tab
    // either.
    EXPECT_EQ(MenuItemText(menu, id),
              shortcut.empty() ? item.caption : std::string(item.caption) + "\t" + shortcut);
  };
  // The window's menu bar, and the menu that the track list shows.
  const HMENU top = GetMenu(main.Handle());
  ASSERT_NE(top, nullptr);
  ui::Menu& list_menu = TrackListMenuOf(main);
  for (const Shown& item : bar) check(top, item);
  for (const Shown& item : popup) check(list_menu.Handle(), item);
  // The top level of the bar, in order.
  ASSERT_EQ(GetMenuItemCount(top), 5);
  const char* const titles[] = {"&File", "List", "Generate", "Utilites", "About Tarvolin 2.0 FE"};
  for (int i = 0; i < 5; ++i) {
    char text[64] = {};
    GetMenuStringA(top, i, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, titles[i]);
  }

  // Items run their commands; "About" runs at once from the bar.
  std::map<std::string, int> runs;
  // One item is run from the bar and another from the list's own menu. The whole map is compared,
  // so it also shows that neither choice set off another counted command.
  CountRuns(main, runs);
  EXPECT_TRUE(ChooseFromMenuBar(main, "Annotation maker"));
  EXPECT_TRUE(list_menu.RunCommand(MenuItemId(list_menu.Handle(), "Make HTML playlist")));
  EXPECT_EQ(runs, (std::map<std::string, int>{{"annotation_maker", 1}, {"html_playlist", 1}}));
}

// The items of a menu by position as shown, a separator as "-", a submenu
// as its title followed by its items in brackets.
std::vector<std::string> ShownItems(HMENU menu) {
  // Calls itself for each submenu, so nesting of any depth comes out as brackets within brackets.
  // A menu "A" holding "B", then "C", gives "A", "[", "B", "]", "C".
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) {
      items.push_back("-");
      continue;
    }
    char text[128] = {};
    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    items.push_back(text);
    // GetSubMenu returns null for an ordinary item, which then gets no brackets.
    if (HMENU sub = GetSubMenu(menu, i)) {
      items.push_back("[");
      // The vector returned by the call lives until the loop ends, so its strings can be moved out
      // instead of copied.
      for (std::string& item : ShownItems(sub)) items.push_back(std::move(item));
      items.push_back("]");
    }
  }
  return items;
}

// Compares both menus as a whole, so an item that is added, lost or moved, or a separator in
// another place, fails here even if every caption can still be found.
TEST_F(MainFormTest, MenusKeepTheirOrderAndSeparators) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(ShownItems(GetMenu(main.Handle())), (Items{"&File",
                                                       "[",
                                                       "Open playlist...\tF3",
                                                       "Physically remove file(s) from disk\tF8",
                                                       "Copy file(s) to...\tF5",
                                                       "Rename file...\tF6",
                                                       "-",
                                                       "E&xit\tF10",
                                                       "]",
                                                       "List",
                                                       "[",
                                                       "Clear\tCtrl+Del",
                                                       "Update\tCtrl+U",
                                                       "Find text...\tCtrl+F",
                                                       "-",
                                                       "Get WinAmp playlist\tShift+Ins",
                                                       "Enqueue current list in WinAmp\tCtrl+Ins",
                                                       "]",
                                                       "Generate",
                                                       "[",
                                                       "Excel table\tCtrl+E",
                                                       "ASCII table\tCtrl+T",
                                                       "M3U playlist\tCtrl+M",
                                                       "HTML playlist\tCtrl+H",
                                                       "]",
                                                       "Utilites",
                                                       "[",
                                                       "Annotation maker",
                                                       "File renamer",
                                                       "]",
                                                       "About Tarvolin 2.0 FE"}));
  EXPECT_EQ(ShownItems(TrackListMenuOf(main).Handle()),
            (Items{"About Tarvolin...", "-", "&Physically remove file(s)\tF8", "-",
                   "Clear list\tCtrl+Del", "Update list\tCtrl+U", "-", "Make ASCII table\tCtrl+T",
                   "Make m3u playlist\tCtrl+M", "Make HTML playlist\tCtrl+H",
                   "Enqueue list in Winamp\tCtrl+Ins", "-", "Clear selection\tDel",
                   "Add file(s) to Winamp\tIns", "Find text in list\tCtrl+F", "-", "&Exit\tF10"}));
}

// The layout's rules at the window's present size: the progress bar, grid
// and status bar fill the width, the player buttons stand side by side up to
// "Quit" at the right end, and the pages' controls follow the page's width.
void ExpectLayoutFitsTheWindow(MainForm& main) {
  // Computes each expected position from the current window and page sizes, so it holds for any
  // size the caller has set. The caller supplies a SCOPED_TRACE where it needs to know which size
  // failed.
  const int cw = main.ClientWidth(), ch = main.ClientHeight();
  EXPECT_EQ(ProgressOf(main).Left() + ProgressOf(main).Width(), cw);
  EXPECT_EQ(GridOf(main).Left(), -2);
  // Measured from the outer width and not from the client width cw that the other rules of this
  // block use.
  EXPECT_EQ(GridOf(main).Width(), main.Width() - 5);
  // The rest of the height after the fixed parts above and below the grid. At the starting client
  // height of 459 this gives 459 - 249 - 23 - 19 + 3 = 171.
  EXPECT_EQ(GridOf(main).Height(), ch - 249 - 23 - 19 + 3);
  EXPECT_EQ(StatusOf(main).Top(), ch - StatusOf(main).Height());
  const TrackList& tracks = main.Tracks();
  // The file name column takes what the other three leave, less 10 pixels, so it is the one that
  // grows and shrinks with the window.
  EXPECT_EQ(tracks.ColumnWidth(1), GridOf(main).Width() - tracks.ColumnWidth(0) -
                                       tracks.ColumnWidth(2) - tracks.ColumnWidth(3) - 10);
  // Only bounds are compared from here on, so every control is fetched as a plain Window whatever
  // its real type.
  auto part = [&main](int id) -> const ui::Window& { return ControlIn<ui::Window>(main, id); };
  const ui::Window& quit_button = part(MainForm::kQuitButton);
  const int quit = quit_button.Left();
  EXPECT_EQ(quit + quit_button.Width(), cw - 2);
  // Holds the left edge of the button checked last. Starting from "Quit" and walking the player
  // buttons backwards, each must end exactly there, so neither a gap nor an overlap passes.
  int right = quit;
  const auto buttons = main.PlayerButtons();
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    EXPECT_EQ((*it)->Left() + (*it)->Width(), right);
    right = (*it)->Left();
  }
  // The browser's two halves.
  const RECT page = PagesOf(main).PageRect();
  // The halves below use integer division. With w = 601 the file list starts at 300 and is 292
  // wide, so it ends at 592.
  const int w = page.right - page.left;
  const ui::Window& file_list = part(BrowserPage::kFileList);
  const ui::Window& files_panel = part(BrowserPage::kFilesPanel);
  const ui::Window& directory_panel = part(BrowserPage::kDirectoryPanel);
  const ui::Window& open_playlist = part(BrowserPage::kOpenPlaylistButton);
  const ui::Window& add_selected = part(BrowserPage::kAddSelectedButton);
  const ui::Window& add_directory = part(BrowserPage::kAddDirectoryButton);
  EXPECT_EQ(file_list.Left(), w / 2);
  EXPECT_EQ(file_list.Width(), w / 2 - 8);
  EXPECT_EQ(part(BrowserPage::kFolderTree).Width(), w / 2 - 4);
  EXPECT_EQ(files_panel.Left(), w / 2);
  EXPECT_EQ(files_panel.Width(), w / 2 - 8);
  EXPECT_EQ(directory_panel.Width(), w / 2 - 2);
  EXPECT_EQ(open_playlist.Left() + open_playlist.Width(), files_panel.Width() - 2);
  // Centred between the two neighbours in the panel, while the button before this check keeps 2
  // pixels from the right edge.
  EXPECT_EQ(add_selected.Left(), (files_panel.Width() - add_selected.Width()) / 2);
  EXPECT_EQ(add_directory.Left() + add_directory.Width(), directory_panel.Width() - 2);
  const ui::Window& info_path = part(FileInfoPage::kPathBox);
  EXPECT_EQ(info_path.Width(), w - info_path.Left() - 8);
  // Uses the Left of the File Info page's box on purpose of comparison: both path boxes must come
  // out equally wide.
  EXPECT_EQ(part(TagWriterPage::kPathBox).Width(), w - info_path.Left() - 8);
}

TEST_F(MainFormTest, LayoutFollowsTheWindowSize) {
  // One size above the starting one, one below it and a large one with odd numbers. The same
  // window goes through all three, so anything left over from an earlier size would show in a
  // later pass.
  for (const SIZE size : {SIZE{900, 650}, SIZE{500, 380}, SIZE{1203, 777}}) {
    main.SetBounds(0, 0, size.cx, size.cy);
    // SetBounds takes the outer size, but most of the rules count from the client area, so the
    // trace names that.
    SCOPED_TRACE(std::to_string(main.ClientWidth()) + " x " + std::to_string(main.ClientHeight()));
    ExpectLayoutFitsTheWindow(main);
  }
}

TEST_F(MainFormTest, BringingATagPageToTheFrontShowsTheCurrentPath) {
  main.Tracks().AppendTrack("C:\\Music\\one.mp3");
  main.Tracks().AppendTrack("C:\\Music\\two.mp3");
  main.Tracks().SetCurrentRow(2);
  // A click on a tab, as the user brings the page to the front.
  auto click_tab = [&](int index) { ClickTab(main, MainForm::kPageControl, index); };
  ui::ComboBox& genres = ControlIn<ui::ComboBox>(main, TagWriterPage::kGenreList);
  const ui::Edit& path = ControlIn<ui::Edit>(main, TagWriterPage::kPathBox);
  auto tick = [&](int id) { ControlIn<ui::CheckBox>(main, id).SetChecked(true); };
  // Any entry but the first would do; it makes the reset to 0 visible after the click.
  genres.SetItemIndex(5);
  // The Browser page is in front at the start, so this click is a real change of page.
  click_tab(1);
  ASSERT_EQ(PagesOf(main).ActivePage(), 1);
  EXPECT_EQ(path.Text(), "C:\\Music\\two.mp3");
  EXPECT_EQ(genres.ItemIndex(), 0);  // "Genre" unticked: the empty entry

  // With "Genre" ticked the chosen genre stays.
  tick(TagWriterPage::kAllowTagChangesCheck);
  // The boxes are ticked from the outside in: tag changes are allowed first, then the ID3v1 tag,
  // then the single field, because "Genre" starts disabled.
  tick(TagWriterPage::kId3v1Check);
  tick(TagWriterPage::kGenreCheck);
  genres.SetItemIndex(5);
  // The row changes while another page is in front, so the return to the tag writer must fetch the
  // new path. The first file's path with genre 5 still chosen shows that only the path was
  // replaced.
  click_tab(2);
  main.Tracks().SetCurrentRow(1);
  click_tab(1);
  EXPECT_EQ(path.Text(), "C:\\Music\\one.mp3");
  EXPECT_EQ(genres.ItemIndex(), 5);

  click_tab(0);
  EXPECT_EQ(ControlIn<ui::Edit>(main, FileInfoPage::kPathBox).Text(), "C:\\Music\\one.mp3");
}

TEST_F(MainFormTest, ARowChangeShowsItsFileAndEnterOnFileInfoWritesItsTag) {
  testing::TempFolder dir;
  const std::string audio = testing::SilentFrames(4);
  // MakeTrailer yields the ID3v1 tag that follows the audio, here with a title and an artist. The
  // second file has no tag.
  const std::string first =
      dir.Write("first.mp3", audio + testing::MakeTrailer({"Copper Tide", "The Lantern Mice"}));
  const std::string second = dir.Write("second.mp3", audio);
  main.Tracks().AppendTrack(first);
  main.Tracks().AppendTrack(second);
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kFileInfo));
  EXPECT_EQ(ControlIn<ui::PageControl>(main, MainForm::kPageControl).ActivePage(),
            static_cast<int>(MainPage::kFileInfo));
  // Row 1 is current after appending, and setting it again would be no change. Going to row 2
  // first makes the next line a real row change.
  main.Tracks().SetCurrentRow(2);
  main.Tracks().SetCurrentRow(1);  // a row change runs the grid's click reaction
  EXPECT_EQ(ControlIn<ui::StatusBar>(main, MainForm::kStatusBar).PanelText(1),
            "Current file size: 1 Kb");
  EXPECT_EQ(ControlIn<ui::Edit>(main, FileInfoPage::kPathBox).Text(), first);
  EXPECT_EQ(ControlIn<ui::Edit>(main, FileInfoPage::kId3v1TitleBox).Text(), "Copper Tide");
  // The row change also fills the grid's artist cell from the tag that was read.
  EXPECT_EQ(main.Tracks().Cell(kArtistColumn, 1), "The Lantern Mice");

  // Enter on the page: "Update" writes the edited title and moves on.
  ControlIn<ui::Edit>(main, FileInfoPage::kId3v1TitleBox).SetText("Copper Tide (Live)");
  // Runs the real write command, as no counters are installed in this test. Row 2 and the second
  // path afterwards show that the command has moved on to the next file.
  ui::Application::DeliverKey(ControlWindow(main.Handle(), MainForm::kPageControl), VK_RETURN, {});
  EXPECT_EQ(main.Tracks().Row(), 2);
  EXPECT_EQ(ControlIn<ui::Edit>(main, FileInfoPage::kPathBox).Text(), second);
  const std::string bytes = testing::TempFolder::Read(first);
  // An ID3v1 tag is 128 bytes long, so this size means that the old tag was replaced and no second
  // one was added. It is an ASSERT because substr throws if its start lies beyond the end of the
  // string.
  ASSERT_EQ(bytes.size(), audio.size() + 128);
  // The tag opens with the three letters "TAG" and the title follows, hence the offset 3; "Copper
  // Tide (Live)" has 18 characters.
  EXPECT_EQ(bytes.substr(audio.size() + 3, 18), "Copper Tide (Live)");

  // The Tag writer page follows the current row.
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kTagWriter));
  // The page is in front already, so the new path must come from the row change itself and not
  // from a click on the tab.
  main.Tracks().SetCurrentRow(1);
  EXPECT_EQ(ControlIn<ui::Edit>(main, TagWriterPage::kPathBox).Text(), first);
}

TEST_F(MainFormTest, ListUpkeepThroughItsKeys) {
  // While scoped exists, message boxes and the find dialog go to this object, which plays the user
  // and records the texts. Nothing waits on the screen.
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  testing::TempFolder dir;
  const std::string audio = testing::SilentFrames(2);
  std::vector<std::string> paths;
  for (const char* name : {"a.mpa", "b.mpa", "c.mpa", "d.mpa"})
    paths.push_back(dir.Write(name, audio + testing::MakeTrailer({"Title", "Artist"})));
  ControlIn<ui::CheckBox>(main, OptionsPage::kReadTagOnLoadCheck).SetChecked(false);
  for (const std::string& path : paths) main.Tracks().AppendTrack(path);

  // Ctrl+U: the deleted file's row goes, and the user is told.
  DeleteFileA(paths[1].c_str());
  // Queued before the key, because DeliverKey runs the command, message box included, before it
  // returns.
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ui::Application::DeliverKey(GridWindow(main), 'U', kCtrl);
  // Guards the access to the first message on the next line.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // The lines of the message are separated by a lone carriage return, and the missing path ends
  // the text without one.
  EXPECT_EQ(dialogs.Messages()[0].text, "List reloaded.\r1 files not found!\r" + paths[1]);
  EXPECT_EQ(main.Tracks().FileCount(), 3);
  EXPECT_EQ(StatusOf(main).PanelText(0), "3 files in list.");

  // Ctrl+F, then the dialog's find-next: the row holding "d.mpa".
  main.Tracks().SetCurrentRow(1);
  ui::Application::DeliverKey(GridWindow(main), 'F', kCtrl);
  // With b.mpa gone, the rows are a.mpa, c.mpa and d.mpa, so the hit is row 3. The text is in
  // capitals although the file name is not, which shows that this search ignores case.
  dialogs.UserFinds("D.MPA", false);
  EXPECT_EQ(main.Tracks().Row(), 3);

  // Del in the track list: the current row goes.
  ui::Application::DeliverKey(GridWindow(main), VK_DELETE, {});
  // The search has left row 3 current, so Del takes d.mpa off the list and two files remain.
  EXPECT_EQ(main.Tracks().FileCount(), 2);
  EXPECT_EQ(StatusOf(main).PanelText(0), "2 files in list.");

  // Ctrl+Del: the list empties and the "Options" page comes to the front.
  ui::Application::DeliverKey(PagesOf(main).Handle(), VK_DELETE, kCtrl);
  // The header and the spare row, as at the start.
  EXPECT_EQ(main.Tracks().RowCount(), 2);
  EXPECT_EQ(PagesOf(main).ActivePage(), 3);
  // The wording differs from the "0 files in list." that StateAtStart finds on a new window; both
  // texts are checked exactly as shown.
  EXPECT_EQ(StatusOf(main).PanelText(0), "0 file in list.");
}

TEST_F(MainFormTest, EnterOnTheTagWriterPageWritesEveryListedFile) {
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  testing::TempFolder dir;
  const std::string audio = testing::SilentFrames(2);
  // One file with a tag and one without cover both ways of writing: changing the tag that is there
  // and adding a new one.
  const std::string tagged = dir.Write("a.mp3", audio + testing::MakeTrailer({"Kept", "Band"}));
  const std::string untagged = dir.Write("b.mp3", audio);
  main.Tracks().AppendTrack(tagged);
  main.Tracks().AppendTrack(untagged);
  ControlIn<ui::CheckBox>(main, OptionsPage::kUpdateAfterWriteCheck).SetChecked(false);
  // "Genre" is the only field ticked, so title and artist must survive the write. The order runs
  // from the outer box to the inner one, as "Genre" starts disabled.
  for (const int id : {TagWriterPage::kAllowTagChangesCheck, TagWriterPage::kId3v1Check,
                       TagWriterPage::kGenreCheck})
    ControlIn<ui::CheckBox>(main, id).SetChecked(true);
  ui::ComboBox& genres = ControlIn<ui::ComboBox>(main, TagWriterPage::kGenreList);
  // The last entry of an alphabetical list. The name is kept rather than the index, since the
  // position in this list is not the number stored in the file.
  genres.SetItemIndex(genres.Count() - 1);
  const std::string genre = genres.Item(genres.ItemIndex());
  PagesOf(main).SetActivePage(static_cast<int>(MainPage::kTagWriter));
  // Must be queued before Enter is sent, as the command asks for confirmation before it writes.
  dialogs.AnswerMessage(ui::MessageResult::Ok);  // "This will change tag in all listed files."
  ui::Application::DeliverKey(PagesOf(main).Handle(), VK_RETURN, {});
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Confirm operation");
  for (const std::string& path : {tagged, untagged}) {
    const std::string bytes = testing::TempFolder::Read(path);
    // The same size for both files: the first keeps its single tag, and the second has gained one.
    ASSERT_EQ(bytes.size(), audio.size() + 128) << path;
    // The audio in front of the tag must be unchanged byte for byte.
    EXPECT_EQ(bytes.substr(0, audio.size()), audio) << path;
    // The last byte of an ID3v1 tag is the genre number. The cast is needed because char may be
    // signed: 147 would otherwise arrive as -109.
    EXPECT_EQ(GenreTable.at(static_cast<uint8_t>(bytes.back())), genre) << path;
  }
  // The title stands 3 bytes into the tag, after "TAG". It was not ticked, so the old text must
  // still be there.
  EXPECT_EQ(testing::TempFolder::Read(tagged).substr(audio.size() + 3, 4), "Kept");
  // The bar is back at its start once all files are written.
  EXPECT_EQ(ProgressOf(main).Position(), 0);
}

// Each way of closing must end in the same three results: the window is gone, the workers were
// waited for once, and the unsaved setting is stored. Autosave is not switched on here, as it is
// ticked by default.
TEST(MainFormClosing, QuitExitAndF10CloseAndSaveWhenAutosaveIsOn) {
  enum class Way { kQuit, kFileExit, kListExit, kF10 };
  for (const Way way : {Way::kQuit, Way::kFileExit, Way::kListExit, Way::kF10}) {
    DeleteRegistryTree(kTestKey);
    // A new window in each pass, because the previous pass has closed its own.
    MainForm main;
    main.Create(kTestKey);
    std::map<std::string, int> runs;
    CountRuns(main, runs);
    // Changed, not saved.
    ControlIn<ui::CheckBox>(main, OptionsPage::kReadTagOnClickCheck).SetChecked(false);
    switch (way) {
      case Way::kQuit:
        ClickControl(main, MainForm::kQuitButton);
        break;
      case Way::kFileExit:
        ASSERT_TRUE(ChooseFromMenuBar(main, "E&xit"));
        break;
      case Way::kListExit: {
        // The item is run by its id, without opening the menu on the screen.
        ui::Menu& list_menu = TrackListMenuOf(main);
        ASSERT_TRUE(list_menu.RunCommand(MenuItemId(list_menu.Handle(), "&Exit")));
        break;
      }
      case Way::kF10:
        ui::Application::DeliverKey(GridWindow(main), VK_F10, {});
        break;
    }
    // Names the way of closing in the failures of the checks below, by its position in the enum.
    SCOPED_TRACE(static_cast<int>(way));
    EXPECT_EQ(main.Handle(), nullptr);
    // The only counted command that closing may run, and exactly once. A second path into the
    // closing code would show as 2.
    EXPECT_EQ(runs, (std::map<std::string, int>{{"wait_for_workers", 1}}));
    // The key was empty before Create, which stores "1" for this box, so "0" can only come from
    // saving at closing.
    EXPECT_EQ(RegistryKey::OpenOrCreate(kTestKey).ReadString("ReadTagOnClick"), "0");
  }
  // There is no fixture here to do it, so the test itself clears the key after the last pass.
  DeleteRegistryTree(kTestKey);
}

TEST(MainFormStart, AlphabeticalGenresFromTheSettingsSortTheFileInfoList) {
  DeleteRegistryTree(kTestKey);
  // Written before Create, which reads the settings; a value written later would not reach this
  // window.
  RegistryKey::OpenOrCreate(kTestKey).WriteString("Alpha", "1");
  MainForm main;
  main.Create(kTestKey);
  EXPECT_TRUE(ControlIn<ui::CheckBox>(main, OptionsPage::kAlphabeticalGenresCheck).Checked());
  const ui::ComboBox& v1 = ControlIn<ui::ComboBox>(main, FileInfoPage::kId3v1GenreList);
  ASSERT_EQ(v1.Count(), 149);
  EXPECT_EQ(v1.Item(0), "");
  EXPECT_EQ(v1.Item(1), "A Cappella");
  EXPECT_EQ(ControlIn<ui::ComboBox>(main, FileInfoPage::kId3v2GenreList).Item(1),
            "Blues");  // the ID3v2 list keeps table order
  // Unticking sorts the list again at once. The reference v1 stays bound to the same control, so
  // it shows the new order.
  ControlIn<ui::CheckBox>(main, OptionsPage::kAlphabeticalGenresCheck).SetChecked(false);
  EXPECT_EQ(v1.Item(1), "Blues");
  DeleteRegistryTree(kTestKey);
}

TEST_F(MainFormTest, FirstStartShowsTheDefaultsAndWritesEveryValue) {
  struct Start {
    int box;
    bool ticked;
  };
  for (const Start& start : {Start{OptionsPage::kReadTagOnLoadCheck, true},
                             Start{OptionsPage::kReadTagOnClickCheck, true},
                             Start{OptionsPage::kAlphabeticalGenresCheck, false},
                             Start{OptionsPage::kMinimizeOnLoadCheck, false},
                             Start{OptionsPage::kMinimizeOnWriteCheck, false},
                             Start{OptionsPage::kUpdateAfterWriteCheck, true},
                             Start{OptionsPage::kPlayOnDoubleClickCheck, true},
                             Start{OptionsPage::kAutoSaveCheck, true}})
    EXPECT_EQ(ControlIn<ui::CheckBox>(main, start.box).Checked(), start.ticked) << start.box;
  EXPECT_EQ(ControlIn<ui::Edit>(main, OptionsPage::kWinampPathBox).Text(),
            "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(main.WinampPath(), "c:\\program files\\winamp\\winamp.exe");
  // Opened while the window still exists and before anything is saved by hand: the values found
  // here were written by creating the window on an empty key.
  RegistryKey key = RegistryKey::OpenOrCreate(kTestKey);
  // ReadString returns an empty optional for a value that does not exist, so this finds any
  // setting that the first start has left out.
  for (const Setting& setting : kSettings)
    EXPECT_TRUE(key.ReadString(ValueName(setting)).has_value()) << ValueName(setting);
  // One ticked and one unticked box, to fix the stored form of both: "1" and "0".
  EXPECT_EQ(key.ReadString("ReadTagOnClick"), "1");
  EXPECT_EQ(key.ReadString("Alpha"), "0");
}

TEST_F(MainFormTest, SaveConfigurationAndAutosaveAtClosing) {
  ControlIn<ui::CheckBox>(main, OptionsPage::kReadTagOnClickCheck).SetChecked(false);
  ControlIn<ui::Edit>(main, OptionsPage::kWinampPathBox).SetText("D:\\Players\\Amp.EXE");
  // Lower case at once.
  EXPECT_EQ(main.WinampPath(), "d:\\players\\amp.exe");
  // Stores all settings and not just the changed ones, hence the check of an untouched value two
  // lines further on.
  ClickControl(main, OptionsPage::kSaveSettingsButton);
  RegistryKey key = RegistryKey::OpenOrCreate(kTestKey);
  EXPECT_EQ(key.ReadString("ReadTagOnClick"), "0");
  EXPECT_EQ(key.ReadString("ReadTagOnFileLoad"), "1");
  EXPECT_EQ(key.ReadString("WinAmpPath"), "d:\\players\\amp.exe");

  // Changed but not saved: "Auto save configuration" stores it when the window closes.
  ControlIn<ui::CheckBox>(main, OptionsPage::kUpdateAfterWriteCheck).SetChecked(false);
  main.Close();
  // Read through the key opened before the closing; each ReadString sees the present value, not
  // the one from when the key was opened.
  EXPECT_EQ(key.ReadString("UpdateListAfterTagWrite"), "0");

  MainForm next;  // the next start shows what was saved
  // Uses the same key without deleting it, so this window reads what the first one left behind.
  next.Create(kTestKey);
  EXPECT_FALSE(ControlIn<ui::CheckBox>(next, OptionsPage::kReadTagOnClickCheck).Checked());
  EXPECT_FALSE(ControlIn<ui::CheckBox>(next, OptionsPage::kUpdateAfterWriteCheck).Checked());
  EXPECT_EQ(ControlIn<ui::Edit>(next, OptionsPage::kWinampPathBox).Text(), "d:\\players\\amp.exe");
}

// Keys with a modifier that the key table does not name are other keys: no
// command runs, the window stays, the page stays and the row stays. The
// exact keys are tested above.
TEST_F(MainFormTest, KeysWithModifiersTheTableDoesNotNameRunNothing) {
  constexpr ui::ShiftState kAlt{false, false, true}, kCtrlAlt{false, true, true},
      kCtrlShift{true, true, false}, kShiftAlt{true, false, true};
  TrackList& tracks = main.Tracks();
  // Three files, so that row 2, set anew for each case, has a file above and one below it. A move
  // by Up or by Down would both be noticed.
  for (const char* path : {"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"}) tracks.AppendTrack(path);
  // The counterpart of the table in EveryKeyRunsItsCommandOnceOrNothing. The same keys appear with
  // another set of modifiers, so a match that looked only at the key or only at Ctrl would run a
  // command here.
  const KeyCase cases[] = {
      {VK_F10, kShift, Target::kGrid, MainPage::kBrowser, nullptr},  // the menu key
      {VK_F10, kShift, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F10, kAlt, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_F10, kCtrl, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F1, kShift, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F1, kAlt, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_F9, kShift, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F9, kAlt, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_RETURN, kShift, Target::kOther, MainPage::kFileInfo, nullptr},
      {VK_RETURN, kAlt, Target::kOther, MainPage::kTagWriter, nullptr},
      {VK_RETURN, kCtrl, Target::kOther, MainPage::kTagWriter, nullptr},
      {'M', kCtrlAlt, Target::kOther, MainPage::kBrowser, nullptr},  // AltGr+M types a letter
      {'M', kCtrlAlt, Target::kGrid, MainPage::kBrowser, nullptr},
      {'M', kCtrlShift, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_DELETE, kCtrlShift, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_DELETE, kCtrlShift, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_DELETE, kCtrlAlt, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_DELETE, kShift, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_INSERT, kCtrlShift, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_INSERT, kCtrlAlt, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_INSERT, kShiftAlt, Target::kOther, MainPage::kBrowser, nullptr},
      {'T', kCtrlAlt, Target::kGrid, MainPage::kBrowser, nullptr},
      {'U', kCtrlShift, Target::kOther, MainPage::kBrowser, nullptr},
      {'F', kCtrlAlt, Target::kOther, MainPage::kBrowser, nullptr},
      {'H', kCtrlShift, Target::kOther, MainPage::kBrowser, nullptr},
      {'E', kCtrlAlt, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F3, kShift, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F5, kAlt, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_F6, kCtrl, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_F8, kShift, Target::kFileList, MainPage::kBrowser, nullptr},
      {VK_F8, kCtrl, Target::kGrid, MainPage::kBrowser, nullptr},
      {VK_DOWN, kCtrl, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_DOWN, kAlt, Target::kOther, MainPage::kBrowser, nullptr},  // opens a box's list
      {VK_UP, kCtrl, Target::kOther, MainPage::kBrowser, nullptr},
      {VK_UP, kAlt, Target::kOther, MainPage::kBrowser, nullptr},
  };
  for (const KeyCase& c : cases) {
    std::map<std::string, int> runs;
    CountRuns(main, runs);
    // The page is set again for each case, so that the check of ActivePage below has a known value
    // to compare with.
    PagesOf(main).SetActivePage(static_cast<int>(c.page));
    tracks.SetCurrentRow(2);
    const HWND target = c.target == Target::kGrid ? GridWindow(main)
                        : c.target == Target::kFileList
                            ? ControlWindow(main.Handle(), BrowserPage::kFileList)
                            : PagesOf(main).Handle();
    ui::Application::DeliverKey(target, c.key, c.state);
    SCOPED_TRACE(::testing::Message()
                 << "key " << c.key << " shift " << c.state.shift << " ctrl " << c.state.ctrl
                 << " alt " << c.state.alt << " target " << static_cast<int>(c.target));
    EXPECT_EQ(runs, (std::map<std::string, int>{}));
    // An ASSERT, because one window serves all the cases: if a key such as Shift+F10 closed it,
    // the remaining cases would have nothing to work on.
    ASSERT_NE(main.Handle(), nullptr);
    EXPECT_FALSE(help.Visible());
    EXPECT_EQ(PagesOf(main).ActivePage(), static_cast<int>(c.page));
    EXPECT_EQ(tracks.Row(), 2);
  }
}

// Shift+F10, the keyboard's menu key, reaches the focused control as the
// system delivers it: the track list opens its menu, and the window stays.
// A right click opens the same menu.
TEST_F(MainFormTest, ShiftF10AndARightClickOpenTheTrackListMenu) {
  main.Tracks().AppendTrack("C:\\a.mp3");
  main.Show();
  // The grid can take the focus only once the window is up, so the messages from showing it are
  // handled first.
  ui::Application::ProcessMessages();
  GridOf(main).Focus();
  std::map<std::string, int> runs;
  CountRuns(main, runs);
  // An open popup menu holds its caller in a message loop until it closes, so the watch has to be
  // in place before the key is sent.
  testing::PopupMenuWatch menus;

  // The system looks at the keyboard's state for the Shift key.
  BYTE keys[256] = {}, held[256] = {};
  GetKeyboardState(keys);
  // The original state stays in keys, so it can be put back after the key.
  std::copy(std::begin(keys), std::end(keys), std::begin(held));
  // The high bit of an entry marks a key as held down. Both the general Shift code and the left
  // one are set, as a real press would do.
  held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
  SetKeyboardState(held);
  ui::Application::DeliverKey(GridWindow(main), VK_F10, kShift);
  // Restored at once, or the right click below would happen with Shift held down.
  SetKeyboardState(keys);
  EXPECT_TRUE(menus.Opened()) << "Shift+F10";
  EXPECT_NE(main.Handle(), nullptr);
  EXPECT_TRUE(main.Visible());

  // Clears the first result, so that the next check speaks of the right click alone.
  menus.Reset();
  // In the grid's client coordinates: 5 pixels below the header, and so inside the first file row.
  const LPARAM at = MAKELPARAM(40, GridOf(main).HeaderHeight() + 5);
  SendMessageA(GridWindow(main), WM_RBUTTONDOWN, MK_RBUTTON, at);
  // Both halves of the click are sent, since Windows derives the request for a context menu from
  // the release of the button.
  SendMessageA(GridWindow(main), WM_RBUTTONUP, 0, at);
  EXPECT_TRUE(menus.Opened()) << "right click";
  EXPECT_EQ(runs, (std::map<std::string, int>{})) << "closing the menu chooses nothing";
}

// Choosing a genre with the arrow keys in a dropped-down list moves in the
// list only; the current row, and so the file the page edits, stays.
TEST_F(MainFormTest, UpAndDownInADroppedDownGenreListStayInTheList) {
  testing::TempFolder dir;
  const std::string audio = testing::SilentFrames(2);
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
    main.Tracks().AppendTrack(dir.Write(name, audio + testing::MakeTrailer({"Title", "Artist"})));
  PagesOf(main).SetActivePage(static_cast<int>(MainPage::kFileInfo));
  // The middle of three rows, so that a wrong move in either direction shows.
  main.Tracks().SetCurrentRow(2);
  ControlIn<ui::CheckBox>(main, FileInfoPage::kId3v1Check)
      .SetChecked(true);  // the ID3v1 fields can be edited
  main.Show();
  ui::Application::ProcessMessages();
  ui::ComboBox& box = ControlIn<ui::ComboBox>(main, FileInfoPage::kId3v1GenreList);
  // A start away from both ends of the list, which leaves room for one step down and two steps up.
  box.SetItemIndex(5);
  box.Focus();
  SendMessageA(box.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(box.DroppedDown());
  const HWND focus = GetFocus();
  // A combo box may give the focus to a window inside itself, so either is accepted. The keys then
  // go to the window that really has it.
  ASSERT_TRUE(focus == box.Handle() || IsChild(box.Handle(), focus));

  ui::Application::DeliverKey(focus, VK_DOWN, {});
  EXPECT_EQ(main.Tracks().Row(), 2);
  EXPECT_EQ(box.ItemIndex(), 6);
  ui::Application::DeliverKey(focus, VK_UP, {});
  ui::Application::DeliverKey(focus, VK_UP, {});
  EXPECT_EQ(main.Tracks().Row(), 2);
  // Down gives 6 and the two Ups give 5 and 4, while the track list stays on row 2 throughout.
  EXPECT_EQ(box.ItemIndex(), 4);

  // Closed again, the box lets Up and Down move the row as anywhere else.
  SendMessageA(box.Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  ASSERT_FALSE(box.DroppedDown());
  // The focus is asked for again, because closing the list may have moved it.
  ui::Application::DeliverKey(GetFocus(), VK_DOWN, {});
  EXPECT_EQ(main.Tracks().Row(), 3);
}

// The registry's values under the key, by name.
std::map<std::string, std::string> StoredValues(const char* key_name) {
  std::map<std::string, std::string> values;
  HKEY key = nullptr;
  // A missing key gives an empty map and is not treated as an error.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  // Counts up through the values until RegEnumValueA fails, which is also how it reports that
  // there are no more.
  for (DWORD i = 0;; ++i) {
    char name[256];
    BYTE data[1024];
    // Declared inside the loop because the call overwrites both sizes with the lengths it found.
    // Carried over, the next longer value would not fit.
    DWORD name_size = sizeof(name), data_size = sizeof(data), type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS)
      break;
    std::string value(reinterpret_cast<char*>(data), data_size);
    // The stored size of a string includes its terminating zero when one was written: "1" comes
    // back as two bytes and is cut to one. The test for an empty value must come first, since
    // back() needs at least one character.
    if (type == REG_SZ && !value.empty() && value.back() == '\0') value.pop_back();
    values[name] = value;
  }
  RegCloseKey(key);
  return values;
}

TEST(MainFormClosing, WithAutosaveUntickedClosingWritesNothing) {
  // The pass with autosave shows that closing does write these very changes, so the unchanged key
  // in the other pass means something.
  for (const bool autosave : {true, false}) {
    SCOPED_TRACE(autosave ? "auto save ticked" : "auto save unticked");
    DeleteRegistryTree(kTestKey);
    MainForm main;
    main.Create(kTestKey);
    ControlIn<ui::CheckBox>(main, OptionsPage::kReadTagOnClickCheck).SetChecked(false);
    ControlIn<ui::CheckBox>(main, OptionsPage::kMinimizeOnLoadCheck).SetChecked(true);
    ControlIn<ui::Edit>(main, OptionsPage::kWinampPathBox).SetText("d:\\other\\amp.exe");
    ControlIn<ui::CheckBox>(main, OptionsPage::kAutoSaveCheck).SetChecked(autosave);
    const std::map<std::string, std::string> before = StoredValues(kTestKey);
    // The box was unticked above, yet the stored value is still "1": changing such an option does
    // not write it at once.
    ASSERT_EQ(before.at("ReadTagOnClick"), "1");
    // Changed behind the program's back, so that any write shows, even one
    // of the values it already holds.
    RegistryKey::OpenOrCreate(kTestKey).WriteString("PlayFileOnDoubleClick", "7");
    // Taken after the "7" was planted, so the comparison at the end includes it.
    std::map<std::string, std::string> expected = StoredValues(kTestKey);
    main.Close();
    ASSERT_EQ(main.Handle(), nullptr);
    const std::map<std::string, std::string> after = StoredValues(kTestKey);
    if (autosave) {
      EXPECT_EQ(after.at("ReadTagOnClick"), "0");
      // The box is still ticked, so saving replaces the planted "7" by "1".
      EXPECT_EQ(after.at("PlayFileOnDoubleClick"), "1");
    } else {
      // Compares all values under the key, so a single write, a new value or a removed one would
      // fail.
      EXPECT_EQ(after, expected);
      // The unticking itself was kept when it was made: the next run starts
      // unticked.
      EXPECT_EQ(after.at("AutoSave"), "0");
    }
  }
  DeleteRegistryTree(kTestKey);
}

// The layout rules hold as soon as the window is first shown, before the
// user has resized it.
TEST(MainFormStart, LayoutRightAfterShowBeforeAnyResize) {
  DeleteRegistryTree(kTestKey);
  MainForm main;
  main.Create(kTestKey);
  main.Show();
  // The starting size must survive the first showing, so the rules are checked at the size the
  // window was created with.
  EXPECT_EQ(main.ClientWidth(), 610);
  EXPECT_EQ(main.ClientHeight(), 459);
  ExpectLayoutFitsTheWindow(main);
  main.Close();
  DeleteRegistryTree(kTestKey);
}

// At the window's designed size, every caption under the browser's halves
// shows whole, clear of its neighbours, in the form's font.
TEST(MainFormStart, TheBrowserCaptionsShowWholeAtTheDesignedSize) {
  DeleteRegistryTree(kTestKey);
  MainForm main;
  main.Create(kTestKey);
  main.Show();
  auto control = [&main](int id) { return &ControlIn<ui::Control>(main, id); };
  // Asks the button itself how much room its caption and picture need in its present font. A width
  // of zero in the structure leaves that choice to the control.
  auto needed_width = [](const ui::Window& control) {
    SIZE ideal{};
    SendMessageA(control.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    return ideal.cx;
  };
  // Each row is listed from left to right, because the loop compares every control with the one
  // before it.
  const std::vector<const ui::Control*> rows[] = {
      {control(BrowserPage::kRecurseCheck), control(BrowserPage::kAddDirectoryButton)},
      {control(BrowserPage::kAddAllFilesButton), control(BrowserPage::kAddSelectedButton),
       control(BrowserPage::kOpenPlaylistButton)}};
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_LE(needed_width(*row[i]), row[i]->Width()) << row[i]->Text();
      if (i > 0) {
        // The right edge of the neighbour may touch the left edge but not pass it. The first
        // control of a row has no neighbour to compare with.
        EXPECT_LE(row[i - 1]->Left() + row[i - 1]->Width(), row[i]->Left()) << row[i]->Text();
      }
    }
  }
  main.Close();
  DeleteRegistryTree(kTestKey);
}

}  // namespace
}  // namespace tarvolin
