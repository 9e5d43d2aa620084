// The settings in the registry: a key of the test's own, the defaults at a
// first start, what a later start reads back, and the real "Options" page.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "app/ui/options_page.h"
#include "app/ui/settings.h"
#include "platform/file_dates.h"
#include "platform/text_codec.h"
#include "platform/ui/form.h"
#include "platform/win32_registry.h"
#include "tests/app/settings_fakes.h"
#include "tests/support/form_controls.h"
#include "tests/support/scripted_dialogs.h"

namespace tarvolin {
namespace {

using testing::FakeOptionsPage;

// A check box of a page, found under the window the page was built on.
ui::CheckBox& Box(const ui::Window& root, int id) { return ControlIn<ui::CheckBox>(root, id); }

// A settings key of the test's own, its parent missing at the start and
// deleted afterwards.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest()
      : root_("SOFTWARE\\TarvolinSettingsTest-" + std::to_string(GetCurrentProcessId())),
        key_(root_ + "\\Settings") {
    DeleteRegistryTree(root_);
  }
  ~SettingsTest() override {
    DeleteRegistryTree(root_);
    SetTagCodePage(0);  // a real page's choice takes effect program-wide
    SetId3v2Latin1CodePage(0);
    SetKeepFileDates(false);
  }

  void Store(const std::string& name, const std::string& value) {
    RegistryKey::OpenOrCreate(key_).WriteString(name, value);
  }
  std::optional<std::string> Stored(const std::string& name) {
    return RegistryKey::OpenOrCreate(key_).ReadString(name);
  }
  // Every value of the key.
  std::map<std::string, std::string> StoredValues() {
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return values;
    for (DWORD i = 0;; ++i) {
      char name[256];
      DWORD name_size = sizeof name;
      char data[512];
      DWORD data_size = sizeof data;
      DWORD type = 0;
      if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, reinterpret_cast<BYTE*>(data),
                        &data_size) != ERROR_SUCCESS)
        break;
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
      values.emplace(name, data);
    }
    RegCloseKey(key);
    return values;
  }

  const std::string root_;
  const std::string key_;
};

TEST_F(SettingsTest, FirstStartShowsDefaultsAndWritesEveryValue) {
  FakeOptionsPage page;
  LoadSettings(page, key_);

  EXPECT_TRUE(page.Checked(Option::kReadTagOnLoad));
  EXPECT_TRUE(page.Checked(Option::kReadTagOnClick));
  EXPECT_FALSE(page.Checked(Option::kAlphabeticalGenres));
  EXPECT_FALSE(page.Checked(Option::kMinimizeOnLoad));
  EXPECT_FALSE(page.Checked(Option::kMinimizeOnWrite));
  EXPECT_TRUE(page.Checked(Option::kUpdateListAfterWrite));
  EXPECT_TRUE(page.Checked(Option::kPlayOnDoubleClick));
  EXPECT_TRUE(page.Checked(Option::kAutoSave));
  EXPECT_FALSE(page.Checked(Option::kKeepFileDates));
  EXPECT_FALSE(page.Checked(Option::kWriteId3v2));
  EXPECT_EQ(page.WinampPathText(), "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(page.HomePageText(), "http://www.tarvolin.com/");
  EXPECT_EQ(page.alphabet_clicks, 0);

  std::map<std::string, std::string> expected = {
      {"ReadTagOnFileLoad", "1"},
      {"ReadTagOnClick", "1"},
      {"Alpha", "0"},
      {"WinAmpPath", "c:\\program files\\winamp\\winamp.exe"},
      {"MinimizeOnFileLoad", "0"},
      {"MinimizeOnTagWrite", "0"},
      {"UpdateListAfterTagWrite", "1"},
      {"PlayFileOnDoubleClick", "1"},
      {"AutoSave", "1"},
      {"HomePage", "http://www.tarvolin.com/"},
      {"TagCodePage", "0"},
      {"KeepFileDates", "0"},
      {"WriteId3v2Too", "0"},
      {"Id3v2Latin1CodePage", "0"},
  };
  EXPECT_EQ(StoredValues(), expected);
  EXPECT_EQ(page.TagCodePageChoice(), 0u);
  EXPECT_EQ(page.Id3v2Latin1Choice(), 0u);
}

TEST_F(SettingsTest, SavedStatesAreLoadedAtTheNextStart) {
  {
    FakeOptionsPage page;
    LoadSettings(page, key_);
    page.SetChecked(Option::kReadTagOnClick, false);
    page.SetChecked(Option::kUpdateListAfterWrite, false);
    page.SetChecked(Option::kMinimizeOnWrite, true);
    page.SetChecked(Option::kAlphabeticalGenres, true);
    page.SetWinampPathText("D:\\Players\\Winamp.EXE");
    page.SetHomePageText("https://Example.org/Music?a=1&b=2");
    SaveSettings(page, key_);
  }
  EXPECT_EQ(Stored("ReadTagOnClick"), "0");
  EXPECT_EQ(Stored("ReadTagOnFileLoad"), "1");
  EXPECT_EQ(Stored("WinAmpPath"), "d:\\players\\winamp.exe");

  FakeOptionsPage next;
  LoadSettings(next, key_);
  EXPECT_TRUE(next.Checked(Option::kReadTagOnLoad));
  EXPECT_FALSE(next.Checked(Option::kReadTagOnClick));
  EXPECT_FALSE(next.Checked(Option::kUpdateListAfterWrite));
  EXPECT_TRUE(next.Checked(Option::kMinimizeOnWrite));
  EXPECT_TRUE(next.Checked(Option::kAlphabeticalGenres));
  EXPECT_EQ(next.alphabet_clicks, 1);  // "Alpha" on: its click reaction runs at start-up
  EXPECT_EQ(next.WinampPathText(), "d:\\players\\winamp.exe");
  EXPECT_EQ(next.HomePageText(), "https://Example.org/Music?a=1&b=2");
}

TEST_F(SettingsTest, StoredTextsAreReadByTheIntegerRuleAndWrittenBackAsOneOrZero) {
  Store("ReadTagOnFileLoad", "2");        // on
  Store("ReadTagOnClick", "x");           // default: on
  Store("Alpha", "x");                    // default: off
  Store("MinimizeOnFileLoad", "-3");      // on
  Store("UpdateListAfterTagWrite", "0");  // off
  Store("PlayFileOnDoubleClick", "0");    // off: its box was checked at design
  FakeOptionsPage page;
  LoadSettings(page, key_);

  EXPECT_TRUE(page.Checked(Option::kReadTagOnLoad));
  EXPECT_TRUE(page.Checked(Option::kReadTagOnClick));
  EXPECT_FALSE(page.Checked(Option::kAlphabeticalGenres));
  EXPECT_TRUE(page.Checked(Option::kMinimizeOnLoad));
  EXPECT_FALSE(page.Checked(Option::kUpdateListAfterWrite));
  EXPECT_FALSE(page.Checked(Option::kPlayOnDoubleClick));
  EXPECT_EQ(Stored("ReadTagOnFileLoad"), "1");
  EXPECT_EQ(Stored("ReadTagOnClick"), "1");
  EXPECT_EQ(Stored("Alpha"), "0");
  EXPECT_EQ(Stored("MinimizeOnFileLoad"), "1");
  EXPECT_EQ(Stored("UpdateListAfterTagWrite"), "0");
  EXPECT_EQ(Stored("PlayFileOnDoubleClick"), "0");
}

TEST_F(SettingsTest, CapitalisedStoredPathIsShownAndWrittenBackLowerCase) {
  Store("WinAmpPath", "C:\\Program Files\\Winamp\\Winamp.exe");
  FakeOptionsPage page;
  LoadSettings(page, key_);
  EXPECT_EQ(page.WinampPathText(), "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(Stored("WinAmpPath"), "c:\\program files\\winamp\\winamp.exe");
}

TEST_F(SettingsTest, EmptyStoredTextsStayEmpty) {
  Store("WinAmpPath", "");
  Store("HomePage", "");
  FakeOptionsPage page;
  LoadSettings(page, key_);
  EXPECT_EQ(page.WinampPathText(), "");
  EXPECT_EQ(Stored("WinAmpPath"), "");
  EXPECT_EQ(page.HomePageText(), "");
  EXPECT_EQ(Stored("HomePage"), "");
}

TEST_F(SettingsTest, UncheckingAutosaveWithoutSavingLeavesItOnInTheRegistry) {
  FakeOptionsPage page;
  LoadSettings(page, key_);
  page.SetChecked(Option::kAutoSave, false);
  EXPECT_EQ(Stored("AutoSave"), "1");

  FakeOptionsPage next;
  LoadSettings(next, key_);
  EXPECT_TRUE(next.Checked(Option::kAutoSave));
}

TEST_F(SettingsTest, SaveCreatesAMissingKey) {
  FakeOptionsPage page;
  page.SetWinampPathText("e:\\winamp.exe");
  page.SetHomePageText("http://example.org/");
  SaveSettings(page, key_);
  std::map<std::string, std::string> expected = {
      {"ReadTagOnFileLoad", "0"},
      {"ReadTagOnClick", "0"},
      {"Alpha", "0"},
      {"WinAmpPath", "e:\\winamp.exe"},
      {"MinimizeOnFileLoad", "0"},
      {"MinimizeOnTagWrite", "0"},
      {"UpdateListAfterTagWrite", "0"},
      {"PlayFileOnDoubleClick", "1"},
      {"AutoSave", "0"},
      {"HomePage", "http://example.org/"},
      {"TagCodePage", "0"},
      {"KeepFileDates", "0"},
      {"WriteId3v2Too", "0"},
      {"Id3v2Latin1CodePage", "0"},
  };
  EXPECT_EQ(StoredValues(), expected);
}

// The real page: the home page's box holds the address as typed (the Winamp
// path box alone lower-cases) and is what is saved.
TEST_F(SettingsTest, TheOptionsPageKeepsTheHomePageInItsOwnBox) {
  Store("HomePage", "http://Example.org/Tarvolin");
  Store("WinAmpPath", "D:\\Amp.exe");
  ui::Form host;  // hidden: under Wine a shown top-level window takes seconds to destroy
  host.Create({"Options", 400, 300});
  OptionsPage page;
  page.Create(host.Handle(), 400, 300);
  LoadSettings(page, key_);
  ui::Edit& home_page = ControlIn<ui::Edit>(host, OptionsPage::kHomePageBox);
  EXPECT_EQ(home_page.Text(), "http://Example.org/Tarvolin");
  EXPECT_EQ(ControlIn<ui::Edit>(host, OptionsPage::kWinampPathBox).Text(), "d:\\amp.exe");

  home_page.SetText("https://Tarvolin.example/Home");
  SaveSettings(page, key_);
  EXPECT_EQ(Stored("HomePage"), "https://Tarvolin.example/Home");
  EXPECT_EQ(Stored("WinAmpPath"), "d:\\amp.exe");
}

// The real page's "Tag code page": a stored choice is selected and is the
// tag code page at once; the one chosen on the page is saved and comes
// back at the next start.
TEST_F(SettingsTest, TheTagCodePageIsLoadedIntoThePageAndSavedFromIt) {
  Store("TagCodePage", "1251");
  ui::Form host;  // hidden: under Wine a shown top-level window takes seconds to destroy
  host.Create({"Options", 620, 300});
  {
    OptionsPage page;
    page.Create(host.Handle(), 610, 225);
    LoadSettings(page, key_);
    EXPECT_EQ(ControlIn<DropDownList>(host, OptionsPage::kTagCodePageList).Text(), "1251 Cyrillic");
    EXPECT_EQ(page.TagCodePageChoice(), 1251u);
    EXPECT_EQ(TagCodePage(), 1251u);
    EXPECT_EQ(Stored("TagCodePage"), "1251");

    page.SetTagCodePageChoice(kLatin1CodePage);
    EXPECT_EQ(TagCodePage(), kLatin1CodePage);
    SaveSettings(page, key_);
    EXPECT_EQ(Stored("TagCodePage"), "28591");
  }
  SetTagCodePage(0);
  OptionsPage next;
  next.Create(host.Handle(), 610, 225);
  LoadSettings(next, key_);
  const DropDownList& list = ControlIn<DropDownList>(host, OptionsPage::kTagCodePageList);
  EXPECT_EQ(list.Text(), "ISO-8859-1 Latin-1");
  EXPECT_EQ(TagCodePage(), kLatin1CodePage);

  // An unknown stored number gives the default entry: the system's own.
  Store("TagCodePage", "1258");
  LoadSettings(next, key_);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(list.Text(), "System default (" + CodePageName(LegacyCodePage()) + ")");
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  EXPECT_EQ(Stored("TagCodePage"), "0");
}

// The real page's "ID3v2 Latin-1 texts": a stored legacy code page is
// selected and read in at once, beside a tag code page of its own; a choice
// on the page is saved and comes back at the next start; a value that names
// no entry of the list gives the standard.
TEST_F(SettingsTest, TheId3v2Latin1CodePageIsLoadedIntoThePageAndSavedFromIt) {
  Store("TagCodePage", "1252");
  Store("Id3v2Latin1CodePage", "1251");
  ui::Form host;  // hidden: under Wine a shown top-level window takes seconds to destroy
  host.Create({"Options", 620, 300});
  {
    OptionsPage page;
    page.Create(host.Handle(), 610, 225);
    LoadSettings(page, key_);
    EXPECT_EQ(ControlIn<DropDownList>(host, OptionsPage::kId3v2Latin1List).Text(), "1251 Cyrillic");
    EXPECT_EQ(page.Id3v2Latin1Choice(), 1251u);
    EXPECT_EQ(Id3v2Latin1CodePage(), 1251u);
    EXPECT_EQ(TagCodePage(), 1252u);
    EXPECT_EQ(Stored("Id3v2Latin1CodePage"), "1251");

    page.SetId3v2Latin1Choice(932);
    EXPECT_EQ(Id3v2Latin1CodePage(), 932u);
    EXPECT_EQ(TagCodePage(), 1252u);
    SaveSettings(page, key_);
    EXPECT_EQ(Stored("Id3v2Latin1CodePage"), "932");
    EXPECT_EQ(Stored("TagCodePage"), "1252");
  }
  SetId3v2Latin1CodePage(0);
  OptionsPage next;
  next.Create(host.Handle(), 610, 225);
  LoadSettings(next, key_);
  const DropDownList& list = ControlIn<DropDownList>(host, OptionsPage::kId3v2Latin1List);
  EXPECT_EQ(list.Text(), "932 Japanese");
  EXPECT_EQ(Id3v2Latin1CodePage(), 932u);

  for (const char* stored : {"28591", "1258", "x"}) {
    Store("Id3v2Latin1CodePage", stored);
    LoadSettings(next, key_);
    EXPECT_EQ(list.ItemIndex(), 0) << stored;
    EXPECT_EQ(list.Text(), "ISO-8859-1 (standard)") << stored;
    EXPECT_EQ(Id3v2Latin1CodePage(), kLatin1CodePage) << stored;
    EXPECT_EQ(Stored("Id3v2Latin1CodePage"), "0") << stored;
  }
}

// The real pages: "Keep file dates when writing tags" on the "Options"
// page, which takes effect at once and when loaded, and the tag writer's
// "Write ID3v2 too" attached to it; both are saved and come back at the
// next start. "Remove ID3v2 tags too" is neither saved nor loaded.
TEST_F(SettingsTest, KeepFileDatesAndTheTagWritersId3v2BoxesAreSavedAndLoaded) {
  ui::Form host;  // hidden: under Wine a shown top-level window takes seconds to destroy
  host.Create({"Options", 620, 300});
  {
    OptionsPage options;
    options.Create(host.Handle(), 610, 225);
    TagWriterPage writer;
    writer.Create(host.Handle());
    options.AttachBox(Option::kWriteId3v2, Box(host, TagWriterPage::kWriteId3v2Check));
    LoadSettings(options, key_);  // first start: all off
    EXPECT_FALSE(Box(host, OptionsPage::kKeepFileDatesCheck).Checked());
    EXPECT_FALSE(Box(host, TagWriterPage::kWriteId3v2Check).Checked());
    EXPECT_FALSE(Box(host, TagWriterPage::kRemoveId3v2Check).Checked());
    EXPECT_FALSE(KeepFileDates());

    Box(host, OptionsPage::kKeepFileDatesCheck).SetChecked(true);  // as a click does
    EXPECT_TRUE(KeepFileDates());
    Box(host, TagWriterPage::kWriteId3v2Check).SetChecked(true);
    Box(host, TagWriterPage::kRemoveId3v2Check).SetChecked(true);
    EXPECT_TRUE(options.Checked(Option::kWriteId3v2));
    SaveSettings(options, key_);
  }
  EXPECT_EQ(Stored("KeepFileDates"), "1");
  EXPECT_EQ(Stored("WriteId3v2Too"), "1");
  EXPECT_FALSE(Stored("RemoveId3v2Too").has_value());

  // The next start: the states come back and the dates are kept again; a
  // "RemoveId3v2Too" an earlier version stored is not read.
  SetKeepFileDates(false);
  Store("RemoveId3v2Too", "1");
  OptionsPage options;
  options.Create(host.Handle(), 610, 225);
  TagWriterPage writer;
  writer.Create(host.Handle());
  options.AttachBox(Option::kWriteId3v2, Box(host, TagWriterPage::kWriteId3v2Check));
  LoadSettings(options, key_);
  EXPECT_TRUE(Box(host, OptionsPage::kKeepFileDatesCheck).Checked());
  EXPECT_TRUE(KeepFileDates());
  EXPECT_TRUE(Box(host, TagWriterPage::kWriteId3v2Check).Checked());
  EXPECT_FALSE(Box(host, TagWriterPage::kRemoveId3v2Check).Checked());

  // Unticked, and a stored "0": the dates are set by the writes again.
  Box(host, OptionsPage::kKeepFileDatesCheck).SetChecked(false);
  EXPECT_FALSE(KeepFileDates());
  SetKeepFileDates(true);
  Store("KeepFileDates", "0");
  LoadSettings(options, key_);  // the box's state does not change, the switch does
  EXPECT_FALSE(KeepFileDates());
}

// An attached option without its box reads as off and ignores a state.
TEST(OptionsPage, AnOptionWithoutItsBoxReadsOff) {
  ui::Form host;
  host.Create({"Options", 620, 300});
  OptionsPage options;
  options.Create(host.Handle(), 610, 225);
  options.SetChecked(Option::kWriteId3v2, true);
  EXPECT_FALSE(options.Checked(Option::kWriteId3v2));
}

// The tag writer comes back in clear mode ("ID3v1 Tag" unticked), so a
// start never brings back "Remove ID3v2 tags too": whatever an earlier
// version stored for it, the box is unticked, and a run in the start state
// would not touch an ID3v2 tag. "Write ID3v2 too", which plays no part in
// clear mode, is still remembered. Both ways of making the page.
TEST_F(SettingsTest, AStartIsNeverReadyToRemoveId3v2Tags) {
  using Creation = MainForm::PageCreation;
  for (const Creation pages : {Creation::kAtOnce, Creation::kWhenFirstShown}) {
    SCOPED_TRACE(pages == Creation::kAtOnce ? "made at once" : "made when shown");
    Store("RemoveId3v2Too", "1");
    Store("WriteId3v2Too", "1");
    MainForm main;
    main.Create(key_, pages);
    // The tab clicked, as the user brings the page to the front.
    ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kTagWriter));
    ASSERT_TRUE(main.PageMade(MainPage::kTagWriter));
    EXPECT_FALSE(Box(main, TagWriterPage::kId3v1Check).Checked());  // clear mode, as every start
    EXPECT_FALSE(Box(main, TagWriterPage::kRemoveId3v2Check).Checked());
    EXPECT_TRUE(Box(main, TagWriterPage::kRemoveId3v2Check).Enabled());
    EXPECT_TRUE(Box(main, TagWriterPage::kWriteId3v2Check).Checked());
    // A run started now would clear the ID3v1 tags alone: its warning says
    // so (and is cancelled).
    {
      ui::ScriptedDialogs dialogs;
      ui::ScopedDialogs scoped(dialogs);
      main.Tracks().AppendTrack("C:\\none.mp3");
      Box(main, TagWriterPage::kAllowTagChangesCheck).SetChecked(true);
      dialogs.AnswerMessage(ui::MessageResult::Cancel);
      ClickControl(main, TagWriterPage::kSaveChangesButton);
      ASSERT_EQ(dialogs.Messages().size(), 1u);
      EXPECT_EQ(dialogs.Messages()[0].text,
                "This will clear ID3v1 tag in all listed files. Are you sure?");
    }
    // Ticked and saved, it is still not there at the next start.
    Box(main, TagWriterPage::kRemoveId3v2Check).SetChecked(true);
    ClickControl(main, OptionsPage::kSaveSettingsButton);
    EXPECT_EQ(Stored("WriteId3v2Too"), "1");
  }
  MainForm again;
  again.Create(key_);
  EXPECT_FALSE(Box(again, TagWriterPage::kRemoveId3v2Check).Checked());
}

// The main window attaches the tag writer's boxes: they are loaded at its
// start and saved by "Save configuration"; a stored "Keep file dates" is
// in effect once the window is made.
TEST_F(SettingsTest, TheMainWindowLoadsAndSavesTheNewOptions) {
  Store("WriteId3v2Too", "1");
  Store("KeepFileDates", "1");
  MainForm main;
  main.Create(key_);
  EXPECT_TRUE(Box(main, TagWriterPage::kWriteId3v2Check).Checked());
  EXPECT_FALSE(Box(main, TagWriterPage::kRemoveId3v2Check).Checked());
  EXPECT_TRUE(Box(main, OptionsPage::kKeepFileDatesCheck).Checked());
  EXPECT_TRUE(KeepFileDates());
  Box(main, TagWriterPage::kWriteId3v2Check).SetChecked(false);
  Box(main, TagWriterPage::kRemoveId3v2Check).SetChecked(true);
  ClickControl(main, OptionsPage::kSaveSettingsButton);
  EXPECT_EQ(Stored("WriteId3v2Too"), "0");
  EXPECT_FALSE(Stored("RemoveId3v2Too").has_value());
  EXPECT_EQ(Stored("KeepFileDates"), "1");
}

// Unticking "Auto save configuration" in the window is kept at once (saving
// on close is what it turns off), and only that: the next start begins with
// it unticked, and the other options are as they were stored.
TEST_F(SettingsTest, UntickingAutoSaveInTheWindowIsKeptAtOnce) {
  {
    MainForm main;
    main.Create(key_);
    ASSERT_TRUE(Box(main, OptionsPage::kAutoSaveCheck).Checked());
    Box(main, OptionsPage::kMinimizeOnLoadCheck).SetChecked(true);
    Box(main, OptionsPage::kAutoSaveCheck).SetChecked(false);
    EXPECT_EQ(Stored("AutoSave"), "0");
    EXPECT_EQ(Stored("MinimizeOnFileLoad"), "0");
  }
  MainForm next;
  next.Create(key_);
  EXPECT_FALSE(Box(next, OptionsPage::kAutoSaveCheck).Checked());
  EXPECT_FALSE(Box(next, OptionsPage::kMinimizeOnLoadCheck).Checked());
}

TEST(Settings, AKeyThatCannotBeOpenedGivesTheDefaults) {
  FakeOptionsPage page;
  page.SetChecked(Option::kAlphabeticalGenres, true);
  page.SetTagCodePageChoice(1251);
  page.SetId3v2Latin1Choice(1251);
  LoadSettings(page, "SOFTWARE\\" + std::string(300, 'k'));
  EXPECT_TRUE(page.Checked(Option::kReadTagOnLoad));
  EXPECT_FALSE(page.Checked(Option::kAlphabeticalGenres));
  EXPECT_EQ(page.WinampPathText(), "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(page.HomePageText(), "http://www.tarvolin.com/");
  EXPECT_EQ(page.TagCodePageChoice(), 0u);
  EXPECT_EQ(page.Id3v2Latin1Choice(), 0u);
}

// The width a button or check box needs to show its caption (and picture)
// whole, in its font.
int NeededWidth(const ui::Window& control) {
  SIZE ideal{};
  SendMessageA(control.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
  return ideal.cx;
}

// The "Options" page as designed, with every caption whole and clear of
// its neighbours in the form's font.
TEST(OptionsPageLayout, ControlsAtTheirDesignPlacesWithTheirCaptionsWhole) {
  ui::Form host;  // hidden: under Wine a shown top-level window takes seconds to destroy
  host.Create({"Options", 400, 300});
  OptionsPage page;
  page.Create(host.Handle(), 400, 300);
  auto control = [&host](int id) -> const ui::Control& { return ControlIn<ui::Control>(host, id); };
  using P = OptionsPage;
  struct Case {
    const char* name;
    int id;
    int left, top, width, height;  // 0: not fixed by the design
  } cases[] = {
      {"Read tag on load", P::kReadTagOnLoadCheck, 8, 16, 0, 0},
      {"Read tag on click", P::kReadTagOnClickCheck, 8, 33, 0, 0},
      {"Alphabetical genres", P::kAlphabeticalGenresCheck, 8, 48, 0, 0},
      {"Minimize on load", P::kMinimizeOnLoadCheck, 8, 65, 0, 0},
      {"Winamp path", P::kWinampPathBox, 8, 84, 177, 21},
      {"Find Winamp", P::kFindWinampButton, 184, 84, 105, 21},
      {"Minimize on write", P::kMinimizeOnWriteCheck, 8, 106, 0, 0},
      {"Update after write", P::kUpdateAfterWriteCheck, 8, 122, 0, 0},
      {"Play on double click", P::kPlayOnDoubleClickCheck, 8, 136, 0, 0},
      {"Auto save", P::kAutoSaveCheck, 8, 194, 0, 0},
      {"Save configuration", P::kSaveSettingsButton, 152, 192, 137, 22},
      {"Keep file dates", P::kKeepFileDatesCheck, 304, 106, 0, 0},
  };
  for (const Case& c : cases) {
    const ui::Control& shown = control(c.id);
    EXPECT_EQ(shown.Left(), c.left) << c.name;
    EXPECT_EQ(shown.Top(), c.top) << c.name;
    if (c.width) {
      EXPECT_EQ(shown.Width(), c.width) << c.name;
    }
    if (c.height) {
      EXPECT_EQ(shown.Height(), c.height) << c.name;
    }
  }
  const ui::Control& save = control(P::kSaveSettingsButton);
  const ui::Control& auto_save = control(P::kAutoSaveCheck);
  const ui::Control& keep_file_dates = control(P::kKeepFileDatesCheck);
  const ui::Control& find_winamp = control(P::kFindWinampButton);
  EXPECT_EQ(save.Text(), "Save configuration");
  EXPECT_EQ(auto_save.Text(), "Auto save configuration");
  for (int id : {P::kReadTagOnLoadCheck, P::kReadTagOnClickCheck, P::kAlphabeticalGenresCheck,
                 P::kMinimizeOnLoadCheck, P::kMinimizeOnWriteCheck, P::kUpdateAfterWriteCheck,
                 P::kPlayOnDoubleClickCheck, P::kAutoSaveCheck, P::kKeepFileDatesCheck,
                 P::kFindWinampButton, P::kSaveSettingsButton})
    EXPECT_LE(NeededWidth(control(id)), control(id).Width()) << control(id).Text();
  // "Auto save configuration" ends before the button beside it begins.
  EXPECT_LE(auto_save.Left() + auto_save.Width(), save.Left());
  // "Keep file dates when writing tags" lies right of "Find Winamp".
  EXPECT_GT(keep_file_dates.Left(), find_winamp.Left() + find_winamp.Width());
  EXPECT_EQ(keep_file_dates.Text(), "Keep file dates when writing tags");
}

}  // namespace
}  // namespace tarvolin
