// The main window as the program starts it: the "File Info" and "Tag
// writer" pages made when first brought to the front or needed by a
// command, and the hidden forms made when a command first needs them.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/win32_registry.h"
#include "tests/support/form_controls.h"
#include "tests/support/main_window_parts.h"

namespace tarvolin {
namespace {

const char kEagerKey[] = "SOFTWARE\\Tarvolin\\PageCreationTestEager";
const char kLateKey[] = "SOFTWARE\\Tarvolin\\PageCreationTestLate";

using Creation = MainForm::PageCreation;

// One control of a page as the user can see and use it.
struct ControlState {
  std::string class_name, text;
  RECT bounds{};  // in the page's client coordinates
  LONG_PTR style = 0;
  LRESULT checked = 0, limit = 0, selected = 0;
  std::vector<std::string> items;  // a combo box's entries
  HFONT font = nullptr;
};

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const ControlState& c) {
  std::string text =
      c.class_name + " \"" + c.text + "\" at " + std::to_string(c.bounds.left) + "," +
      std::to_string(c.bounds.top) + " " + std::to_string(c.bounds.right - c.bounds.left) + "x" +
      std::to_string(c.bounds.bottom - c.bounds.top) + " style " + std::to_string(c.style) +
      " checked " + std::to_string(c.checked) + " limit " + std::to_string(c.limit) + " selected " +
      std::to_string(c.selected) + " entries";
  for (const std::string& item : c.items) text += " " + item;
  return text;
}

// Every control on the page, in the order the system keeps them.
std::vector<ControlState> PageState(HWND page) {
  std::vector<HWND> children;
  EnumChildWindows(
      page,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  std::vector<ControlState> states;
  for (HWND child : children) {
    ControlState c;
    char buffer[512] = {};
    GetClassNameA(child, buffer, sizeof buffer);
    c.class_name = buffer;
    GetWindowTextA(child, buffer, sizeof buffer);
    c.text = buffer;
    GetWindowRect(child, &c.bounds);
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&c.bounds), 2);
    c.style = GetWindowLongPtrA(child, GWL_STYLE);
    c.font = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
    if (c.class_name == "Button") c.checked = SendMessageA(child, BM_GETCHECK, 0, 0);
    if (c.class_name == "Edit") c.limit = SendMessageA(child, EM_GETLIMITTEXT, 0, 0);
    if (c.class_name == "ComboBox") {
      c.selected = SendMessageA(child, CB_GETCURSEL, 0, 0);
      const LRESULT count = SendMessageA(child, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        SendMessageA(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
        c.items.push_back(buffer);
      }
    }
    states.push_back(c);
  }
  return states;
}

void ExpectSamePage(const std::vector<ControlState>& expected,
                    const std::vector<ControlState>& actual, const char* page) {
  ASSERT_EQ(actual.size(), expected.size()) << page;
  for (size_t i = 0; i < expected.size(); ++i) {
    const ControlState& e = expected[i];
    const ControlState& a = actual[i];
    const bool same = a.class_name == e.class_name && a.text == e.text && a.bounds == e.bounds &&
                      a.style == e.style && a.checked == e.checked && a.limit == e.limit &&
                      a.selected == e.selected && a.items == e.items && a.font == e.font;
    EXPECT_TRUE(same) << page << ", control " << i << "\n  made with the window: " << Describe(e)
                      << "\n  made when shown:      " << Describe(a);
  }
}

// The user's click on a tab: the tab control selects it and tells its
// parent, as it does for a mouse click.
void ClickTab(MainForm& main, MainPage page) {
  HWND tabs = PagesOf(main).Handle();
  SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(GetParent(tabs), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void StoreSetting(const char* key, const char* name, const char* value) {
  RegistryKey::OpenOrCreate(key).WriteString(name, value);
}

std::string StoredSetting(const char* key, const char* name) {
  return RegistryKey::OpenOrCreate(key).ReadString(name).value_or("(none)");
}

class PageCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* key : {kEagerKey, kLateKey}) DeleteRegistryTree(key);
  }
  void TearDown() override {
    for (const char* key : {kEagerKey, kLateKey}) DeleteRegistryTree(key);
  }
  // The same stored settings under both keys.
  void StoreBoth(const char* name, const char* value) {
    StoreSetting(kEagerKey, name, value);
    StoreSetting(kLateKey, name, value);
  }
};

// Made when its tab is clicked, each page looks and is set as one made with
// the window: the same controls, places, states, limits and genre lists,
// with the saved settings that reach them ("Alphabetical genres", the tag
// writer's "Write ID3v2 too") in place, and "Remove ID3v2 tags too"
// unticked whatever an earlier version stored. Shown once, it is not made
// again.
TEST_F(PageCreationTest, APageMadeWhenFirstShownIsThePageMadeWithTheWindow) {
  struct Settings {
    const char* alphabetical;
    const char* write_id3v2;
    const char* remove_id3v2;
  };
  for (const Settings& s : {Settings{"0", "0", "0"}, Settings{"1", "1", "1"},
                            Settings{"1", "0", "1"}, Settings{"0", "1", "0"}}) {
    SCOPED_TRACE(std::string("Alpha ") + s.alphabetical + ", WriteId3v2Too " + s.write_id3v2 +
                 ", RemoveId3v2Too " + s.remove_id3v2);
    StoreBoth("Alpha", s.alphabetical);
    StoreBoth("WriteId3v2Too", s.write_id3v2);
    StoreBoth("RemoveId3v2Too", s.remove_id3v2);
    MainForm eager;
    eager.Create(kEagerKey);
    MainForm late;
    late.Create(kLateKey, Creation::kWhenFirstShown);
    EXPECT_TRUE(eager.PageMade(MainPage::kFileInfo));
    EXPECT_TRUE(eager.PageMade(MainPage::kTagWriter));
    EXPECT_FALSE(late.PageMade(MainPage::kFileInfo));
    EXPECT_FALSE(late.PageMade(MainPage::kTagWriter));
    EXPECT_EQ(PagesOf(late).ActivePage(), static_cast<int>(MainPage::kBrowser));
    // The window is laid out again before either page is made.
    for (MainForm* main : {&eager, &late}) main->SetBounds(0, 0, 760, 560);

    for (MainPage page : {MainPage::kFileInfo, MainPage::kTagWriter}) {
      const int index = static_cast<int>(page);
      ClickTab(eager, page);
      ClickTab(late, page);
      EXPECT_TRUE(late.PageMade(page));
      const std::vector<ControlState> expected = PageState(PagesOf(eager).Page(index).Handle());
      ASSERT_FALSE(expected.empty());
      ExpectSamePage(expected, PageState(PagesOf(late).Page(index).Handle()),
                     index == 0 ? "File Info" : "Tag writer");
    }
    // Away and back: the page keeps what it shows and is not made anew.
    const HWND edit = ControlWindow(late.Handle(), FileInfoPage::kPathBox);
    ClickTab(late, MainPage::kBrowser);
    ClickTab(late, MainPage::kFileInfo);
    EXPECT_EQ(ControlWindow(late.Handle(), FileInfoPage::kPathBox), edit);
    EXPECT_EQ(ControlIn<ui::CheckBox>(late, TagWriterPage::kWriteId3v2Check).Checked(),
              s.write_id3v2[0] == '1');
    EXPECT_FALSE(ControlIn<ui::CheckBox>(late, TagWriterPage::kRemoveId3v2Check).Checked());
    EXPECT_FALSE(ControlIn<ui::CheckBox>(eager, TagWriterPage::kRemoveId3v2Check).Checked());
  }
}

// The settings saved before the tag writer page is made keep its "Write
// ID3v2 too" as loaded; once it is made, the box's state is saved.
TEST_F(PageCreationTest, SettingsSavedBeforeTheTagWriterIsMadeKeepItsBoxes) {
  StoreSetting(kLateKey, "WriteId3v2Too", "1");
  StoreSetting(kLateKey, "RemoveId3v2Too", "0");
  MainForm main;
  main.Create(kLateKey, Creation::kWhenFirstShown);
  StoreSetting(kLateKey, "WriteId3v2Too", "x");
  ClickControl(main, OptionsPage::kSaveSettingsButton);  // "Save configuration"
  EXPECT_FALSE(main.PageMade(MainPage::kTagWriter));
  EXPECT_EQ(StoredSetting(kLateKey, "WriteId3v2Too"), "1");

  ClickTab(main, MainPage::kTagWriter);
  ASSERT_TRUE(main.PageMade(MainPage::kTagWriter));
  EXPECT_TRUE(ControlIn<ui::CheckBox>(main, TagWriterPage::kWriteId3v2Check).Checked());
  EXPECT_FALSE(ControlIn<ui::CheckBox>(main, TagWriterPage::kRemoveId3v2Check).Checked());
  ControlIn<ui::CheckBox>(main, TagWriterPage::kWriteId3v2Check).SetChecked(false);
  ControlIn<ui::CheckBox>(main, TagWriterPage::kRemoveId3v2Check).SetChecked(true);
  ClickControl(main, OptionsPage::kSaveSettingsButton);
  EXPECT_EQ(StoredSetting(kLateKey, "WriteId3v2Too"), "0");
  EXPECT_EQ(StoredSetting(kLateKey, "RemoveId3v2Too"), "0");  // as an earlier version left it
}

// A command that works on a page makes it first, also while another page
// is in front, and leaves the other page unmade; bringing a page to the
// front from the program makes it too.
TEST_F(PageCreationTest, ACommandThatNeedsAPageMakesIt) {
  struct Case {
    MainCommand command;
    MainPage made, unmade;
  } cases[] = {
      {MainCommand::kWriteFileTag, MainPage::kFileInfo, MainPage::kTagWriter},
      {MainCommand::kWriteAllTags, MainPage::kTagWriter, MainPage::kFileInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    MainForm main;
    main.Create(kLateKey, Creation::kWhenFirstShown);
    main.RunCommand(c.command);  // an empty list: nothing is written
    EXPECT_TRUE(main.PageMade(c.made));
    EXPECT_FALSE(main.PageMade(c.unmade));
    EXPECT_EQ(PagesOf(main).ActivePage(), static_cast<int>(MainPage::kBrowser));
  }
  MainForm main;
  main.Create(kLateKey, Creation::kWhenFirstShown);
  PagesOf(main).SetActivePage(static_cast<int>(MainPage::kTagWriter));
  EXPECT_TRUE(main.PageMade(MainPage::kTagWriter));
  EXPECT_FALSE(main.PageMade(MainPage::kFileInfo));
}

// A hidden form given as a maker is made when a command first needs it,
// once, and not before.
TEST_F(PageCreationTest, AFormGivenAsAMakerIsMadeWhenACommandFirstNeedsIt) {
  MainForm main;
  main.Create(kLateKey, Creation::kWhenFirstShown);
  RenameDialog rename;
  int made = 0;
  main.SetRenameDialogMaker([&] {
    ++made;
    rename.Create(main.Tracks(), main);
    return &rename;
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(rename.Handle(), nullptr);
  main.RunCommand(MainCommand::kRenameFile);  // no row: the dialog stays hidden
  EXPECT_EQ(made, 1);
  EXPECT_NE(rename.Handle(), nullptr);
  EXPECT_FALSE(rename.Visible());
  main.RunCommand(MainCommand::kRenameFile);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace tarvolin
