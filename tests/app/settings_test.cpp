// Loading and saving the settings through a store that logs its calls: the
// table's order, the on/off rule, what is written back; the tag code page's
// entries and stored value.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/app/settings_fakes.h"

namespace tarvolin {
namespace {

using testing::FakeOptionsPage;
using testing::LoggingStore;

// Nine values are stored, and six of the table's fourteen rows are left out, so those six show
// their defaults in the log: "1" for the two tag-reading rows, the list update and the double
// click, "0" for the two minimizing ones. The fake page's starting states do not decide this: only
// the double click starts ticked there.
TEST(Settings, LoadReadsAndWritesBackEachSettingInTableOrder) {
  LoggingStore store;
  // Several values are not in the form they are saved in, so the write after each read shows the
  // normalising: "2" for "Alpha" comes back as "1", and the mixed-case Winamp path comes back in
  // lower case, as the page's box holds it.
  store.values = {{"Alpha", "2"},
                  {"WinAmpPath", "D:\\WA\\Winamp.exe"},
                  {"AutoSave", "0"},
                  {"HomePage", "HTTP://Example.org/Tarvolin"},
                  {"TagCodePage", "1251"},
                  {"KeepFileDates", "1"},
                  {"WriteId3v2Too", "x"},
                  {"RemoveId3v2Too", "1"},
                  {"Id3v2Latin1CodePage", "1251"}};
  FakeOptionsPage page;
  LoadSettings(page, store);
  // Each row is read and written back before the next row is read. A load that read everything
  // first and wrote afterwards would store the same values but fail here.
  std::vector<std::string> expected = {
      "read ReadTagOnFileLoad",
      "write ReadTagOnFileLoad=1",
      "read ReadTagOnClick",
      "write ReadTagOnClick=1",
      "read Alpha",
      "write Alpha=1",
      "read WinAmpPath",
      "write WinAmpPath=d:\\wa\\winamp.exe",
      "read MinimizeOnFileLoad",
      "write MinimizeOnFileLoad=0",
      "read MinimizeOnTagWrite",
      "write MinimizeOnTagWrite=0",
      "read UpdateListAfterTagWrite",
      "write UpdateListAfterTagWrite=1",
      "read PlayFileOnDoubleClick",
      "write PlayFileOnDoubleClick=1",
      "read AutoSave",
      "write AutoSave=0",
      "read HomePage",
      "write HomePage=HTTP://Example.org/Tarvolin",  // kept as typed, capitals too
      "read TagCodePage",
      "write TagCodePage=1251",
      "read KeepFileDates",
      "write KeepFileDates=1",
      "read WriteId3v2Too",
      "write WriteId3v2Too=0",  // not a number: off
      "read Id3v2Latin1CodePage",
      "write Id3v2Latin1CodePage=1251",
      // "Remove ID3v2 tags too" is not kept: never read, whatever is stored.
  };
  // The whole log is compared, so an extra, missing or moved call fails, even one that leaves the
  // stored values right. A read of "RemoveId3v2Too" would show up here too.
  EXPECT_EQ(store.log, expected);
  EXPECT_TRUE(page.Checked(Option::kKeepFileDates));
  EXPECT_FALSE(page.Checked(Option::kWriteId3v2));
  // The fake counts changes of state, not calls. "Alphabetical genres" starts unticked and "2"
  // ticks it, which makes one change; a load that ticked, unticked and ticked it again would count
  // three.
  EXPECT_EQ(page.alphabet_clicks, 1);
  EXPECT_EQ(page.HomePageText(), "HTTP://Example.org/Tarvolin");
  EXPECT_EQ(page.TagCodePageChoice(), 1251u);
  EXPECT_EQ(page.Id3v2Latin1Choice(), 1251u);
}

// The expected texts come from the page alone, as the store starts empty. Options not set here
// keep the fake's starting state, unticked, and are saved as "0" even where loading a missing
// value gives "1", as for "ReadTagOnFileLoad".
TEST(Settings, SaveWritesEveryControlInTableOrderAndReadsNothing) {
  LoggingStore store;
  FakeOptionsPage page;
  page.SetChecked(Option::kMinimizeOnLoad, true);
  // The fake starts with this option ticked, so unticking it shows that the page's state is saved
  // and not the design state.
  page.SetChecked(Option::kPlayOnDoubleClick, false);
  page.SetWinampPathText("c:\\winamp\\winamp.exe");
  page.SetHomePageText("http://example.org/");
  // The constant is saved as its decimal number, 28591, not as the text the list shows for it.
  page.SetTagCodePageChoice(kLatin1CodePage);
  page.SetChecked(Option::kKeepFileDates, true);
  page.SetChecked(Option::kWriteId3v2, true);
  page.SetId3v2Latin1Choice(932);
  SaveSettings(page, store);
  std::vector<std::string> expected = {
      "write ReadTagOnFileLoad=0",
      "write ReadTagOnClick=0",
      "write Alpha=0",
      "write WinAmpPath=c:\\winamp\\winamp.exe",
      "write MinimizeOnFileLoad=1",
      "write MinimizeOnTagWrite=0",
      "write UpdateListAfterTagWrite=0",
      "write PlayFileOnDoubleClick=0",
      "write AutoSave=0",
      "write HomePage=http://example.org/",
      "write TagCodePage=28591",
      "write KeepFileDates=1",
      "write WriteId3v2Too=1",
      "write Id3v2Latin1CodePage=932",
  };
  EXPECT_EQ(store.log, expected);
}

TEST(Settings, SaveSettingWritesThatOneOptionOnly) {
  LoggingStore store;
  FakeOptionsPage page;
  // A second option differs from its starting state, so a save that wrote more than the option
  // asked for would add "MinimizeOnFileLoad=1" to the log.
  page.SetChecked(Option::kMinimizeOnLoad, true);
  page.SetChecked(Option::kAutoSave, false);
  SaveSetting(page, Option::kAutoSave, store);
  page.SetChecked(Option::kAutoSave, true);
  SaveSetting(page, Option::kAutoSave, store);
  EXPECT_EQ(store.log, (std::vector<std::string>{"write AutoSave=0", "write AutoSave=1"}));
}

// Loading and saving follow this table's order, and the checks below address rows by fixed index.
// A row inserted in the middle moves every later index, here and in the two expected logs above.
TEST(SettingsTable, NamesAndDefaultsInOrder) {
  EXPECT_STREQ(kSettingsKey, "SOFTWARE\\Tarvolin\\Settings");
  // This stops the test if the count is wrong, because the fixed indices up to 13 and the list of
  // fourteen names below rely on it.
  ASSERT_EQ(kSettings.size(), 14u);
  // std::get_if gives null when the row holds another kind of setting, so the ASSERT after it must
  // come before the pointer is used.
  const auto* winamp_path = std::get_if<WinampPathSetting>(&kSettings[3]);
  ASSERT_NE(winamp_path, nullptr);
  EXPECT_STREQ(winamp_path->value_name, "WinAmpPath");
  EXPECT_STREQ(winamp_path->default_text, "c:\\program files\\winamp\\winamp.exe");
  const auto* home_page = std::get_if<HomePageSetting>(&kSettings[9]);
  ASSERT_NE(home_page, nullptr);
  EXPECT_STREQ(home_page->value_name, "HomePage");
  EXPECT_STREQ(home_page->default_text, "http://www.tarvolin.com/");
  const auto* code_page = std::get_if<TagCodePageSetting>(&kSettings[10]);
  ASSERT_NE(code_page, nullptr);
  EXPECT_STREQ(code_page->value_name, "TagCodePage");
  EXPECT_STREQ(code_page->default_text, "0");
  // The code page of ID3v2 Latin-1 texts comes last, the standard by default.
  const auto* latin1 = std::get_if<Id3v2Latin1Setting>(&kSettings[13]);
  ASSERT_NE(latin1, nullptr);
  EXPECT_STREQ(latin1->value_name, "Id3v2Latin1CodePage");
  EXPECT_STREQ(latin1->default_text, "0");
  // The default is kept as text and goes through the same parser as a stored value, so it has to
  // be a text that parser turns into the standard, 0.
  EXPECT_EQ(ParseId3v2Latin1CodePage(latin1->default_text), 0u);
  // The other rows are on/off options.
  for (size_t i = 0; i < kSettings.size(); ++i) {
    if (i != 3 && i != 9 && i != 10 && i != 13)
      EXPECT_TRUE(std::holds_alternative<OnOffSetting>(kSettings[i])) << i;
  }
  const char* const names[] = {"ReadTagOnFileLoad",
                               "ReadTagOnClick",
                               "Alpha",
                               "WinAmpPath",
                               "MinimizeOnFileLoad",
                               "MinimizeOnTagWrite",
                               "UpdateListAfterTagWrite",
                               "PlayFileOnDoubleClick",
                               "AutoSave",
                               "HomePage",
                               "TagCodePage",
                               "KeepFileDates",
                               "WriteId3v2Too",
                               "Id3v2Latin1CodePage"};
  for (size_t i = 0; i < kSettings.size(); ++i) EXPECT_STREQ(ValueName(kSettings[i]), names[i]);
  // Two on/off options after the others, both off by default.
  const std::pair<Option, const char*> appended[] = {{Option::kKeepFileDates, "KeepFileDates"},
                                                     {Option::kWriteId3v2, "WriteId3v2Too"}};
  for (size_t i = 0; i < std::size(appended); ++i) {
    // Rows 11 and 12 lie between the tag code page at 10 and the ID3v2 Latin-1 code page at 13.
    const auto* setting = std::get_if<OnOffSetting>(&kSettings[11 + i]);
    ASSERT_NE(setting, nullptr) << i;
    EXPECT_EQ(setting->option, appended[i].first) << i;
    EXPECT_STREQ(setting->value_name, appended[i].second);
    EXPECT_STREQ(ValueName(kSettings[11 + i]), appended[i].second);
    EXPECT_FALSE(setting->default_on) << i;
  }
}

// A value counts when the whole text is an optional sign and at least one decimal digit; then zero
// is off and any other number is on. Everything else, with a space, a letter or a point in it,
// gives the default. So "-0" is off even where the default is on, while "1x" follows the default.
TEST(ParseOnOff, DecimalIntegersAndDefaults) {
  struct Case {
    // An empty optional means the value is not stored at all, which is a different case from a
    // stored empty text, though both give the default.
    std::optional<std::string> stored;
    bool on_when_default_off;
    bool on_when_default_on;
  } cases[] = {
      {"1", true, true},           {"0", false, false},  {"2", true, true},
      {"-1", true, true},          {"+7", true, true},   {"000", false, false},
      {"-0", false, false},        {"0010", true, true}, {"99999999999", true, true},
      {std::nullopt, false, true}, {"", false, true},    {"x", false, true},
      {"1x", false, true},         {" 1", false, true},  {"1 ", false, true},
      {"+", false, true},          {"0x1", false, true}, {"1.0", false, true},
  };
  // Each text is tried with both defaults: equal answers show that the text decided, different
  // ones that the default did.
  for (const Case& c : cases) {
    std::string shown = c.stored ? "\"" + *c.stored + "\"" : "missing";
    EXPECT_EQ(ParseOnOff(c.stored, false), c.on_when_default_off) << shown;
    EXPECT_EQ(ParseOnOff(c.stored, true), c.on_when_default_on) << shown;
  }
}

TEST(TagCodePageEntries, TheDefaultEntryNamesTheLegacyCodePageThenTheCommonOnes) {
  // The legacy code page is passed in, so the result does not depend on the system the test runs
  // on. The order is not numeric throughout: 874 follows 1257.
  const std::vector<TagCodePageEntry> entries = TagCodePageEntries(1252);
  const std::vector<std::pair<unsigned, std::string>> expected = {
      {0, "System default (1252 Western)"},
      {1250, "1250 Central European"},
      {1251, "1251 Cyrillic"},
      {1252, "1252 Western"},
      {1253, "1253 Greek"},
      {1254, "1254 Turkish"},
      {1255, "1255 Hebrew"},
      {1256, "1256 Arabic"},
      {1257, "1257 Baltic"},
      {874, "874 Thai"},
      {932, "932 Japanese"},
      {936, "936 Simplified Chinese"},
      {949, "949 Korean"},
      {950, "950 Traditional Chinese"},
      {28591, "ISO-8859-1 Latin-1"},
  };
  std::vector<std::pair<unsigned, std::string>> got;
  for (const TagCodePageEntry& entry : entries) got.emplace_back(entry.code_page, entry.text);
  EXPECT_EQ(got, expected);
}

TEST(TagCodePageEntries, OnlyTheDefaultEntryFollowsTheSystem) {
  struct Case {
    unsigned legacy;
    const char* default_text;
  } cases[] = {
      {1251, "System default (1251 Cyrillic)"},
      {932, "System default (932 Japanese)"},
      {1258, "System default (1258 Vietnamese)"},  // a legacy code page the list leaves out
      {437, "System default (437)"},               // no name: its number
  };
  // The list for 1252 is the reference: all entries after the first must match it whatever the
  // legacy code page is.
  const std::vector<TagCodePageEntry> western = TagCodePageEntries(1252);
  for (const Case& c : cases) {
    const std::vector<TagCodePageEntry> entries = TagCodePageEntries(c.legacy);
    // The sizes must agree before the loop below uses one index for both lists.
    ASSERT_EQ(entries.size(), western.size()) << c.legacy;
    EXPECT_EQ(entries[0].code_page, 0u) << c.legacy;
    EXPECT_EQ(entries[0].text, c.default_text);
    for (size_t i = 1; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].code_page, western[i].code_page) << c.legacy << " entry " << i;
      EXPECT_EQ(entries[i].text, western[i].text) << c.legacy << " entry " << i;
    }
  }
}

// This rule is stricter than the on/off one: digits alone, no sign or space, and the number must
// be in the list. "0x4E3" would be 1251 in hexadecimal but gives 0, and the last case is too long
// even for 64 bits.
TEST(ParseTagCodePage, ANumberOfTheListOrTheDefault) {
  struct Case {
    std::optional<std::string> stored;
    unsigned code_page;
  } cases[] = {
      {"1251", 1251},
      {"28591", kLatin1CodePage},
      {"874", 874},
      {"950", 950},
      {"01252", 1252},  // leading zeros are still the number
      {"0", 0},
      {std::nullopt, 0},
      {"", 0},
      {"1258", 0},   // a code page, but not one the list offers
      {"65001", 0},  // tags are not UTF-8 here
      {"437", 0},
      {" 1251", 0},
      {"1251 ", 0},
      {"+1251", 0},
      {"-1251", 0},
      {"1251x", 0},
      {"0x4E3", 0},
      {"cp1251", 0},
      {"4294968547", 0},  // 2^32 + 1251: no wrap-around onto 1251
      {"99999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    std::string shown = c.stored ? "\"" + *c.stored + "\"" : "missing";
    EXPECT_EQ(ParseTagCodePage(c.stored), c.code_page) << shown;
  }
}

TEST(ParseTagCodePage, EveryEntryComesBackFromItsStoredText) {
  for (const TagCodePageEntry& entry : TagCodePageEntries(1252))
    EXPECT_EQ(ParseTagCodePage(TagCodePageText(entry.code_page)), entry.code_page) << entry.text;
  // The round trip above would also pass with a text such as "01252", which the parser accepts, so
  // the exact texts are checked here for two entries.
  EXPECT_EQ(TagCodePageText(0), "0");
  EXPECT_EQ(TagCodePageText(kLatin1CodePage), "28591");
}

// The value is written back from the number chosen, not copied from the store, so "0932" becomes
// "932" and an unusable text is replaced by "0".
TEST(Settings, AStoredTagCodePageIsChosenAndWrittenBackAsItsNumber) {
  struct Case {
    std::optional<std::string> stored;
    unsigned chosen;
    const char* written;
  } cases[] = {
      {"1251", 1251, "1251"}, {"0932", 932, "932"}, {"28591", kLatin1CodePage, "28591"},
      {std::nullopt, 0, "0"}, {"", 0, "0"},         {"1258", 0, "0"},
      {"Cyrillic", 0, "0"},
  };
  for (const Case& c : cases) {
    std::string shown = c.stored ? "\"" + *c.stored + "\"" : "missing";
    LoggingStore store;
    if (c.stored) store.values["TagCodePage"] = *c.stored;
    FakeOptionsPage page;
    // The fake starts at 0, which is also the default. Without another value here, a load that
    // never set the choice would pass the cases that expect 0.
    page.SetTagCodePageChoice(1250);  // not what any case gives
    LoadSettings(page, store);
    EXPECT_EQ(page.TagCodePageChoice(), c.chosen) << shown;
    // Looking up a missing name in the map gives an empty text, so a load that wrote nothing fails
    // here instead of passing unnoticed.
    EXPECT_EQ(store.values["TagCodePage"], c.written) << shown;
  }
}

// The standard first, then the legacy code pages of the tag code page's
// list, named alike; ISO-8859-1 only once, as the standard.
TEST(Id3v2Latin1Entries, TheStandardThenTheLegacyCodePages) {
  // Fourteen entries against the fifteen of the tag code page's list: 28591 is left out, and the
  // text of entry 0 names no legacy code page.
  const std::vector<std::pair<unsigned, std::string>> expected = {
      {0, "ISO-8859-1 (standard)"}, {1250, "1250 Central European"},
      {1251, "1251 Cyrillic"},      {1252, "1252 Western"},
      {1253, "1253 Greek"},         {1254, "1254 Turkish"},
      {1255, "1255 Hebrew"},        {1256, "1256 Arabic"},
      {1257, "1257 Baltic"},        {874, "874 Thai"},
      {932, "932 Japanese"},        {936, "936 Simplified Chinese"},
      {949, "949 Korean"},          {950, "950 Traditional Chinese"},
  };
  std::vector<std::pair<unsigned, std::string>> got;
  for (const TagCodePageEntry& entry : Id3v2Latin1Entries())
    got.emplace_back(entry.code_page, entry.text);
  EXPECT_EQ(got, expected);
  // Both lists share the function that makes the stored text, but this one has its own parser, so
  // its round trip is checked separately.
  for (const TagCodePageEntry& entry : Id3v2Latin1Entries())
    EXPECT_EQ(ParseId3v2Latin1CodePage(TagCodePageText(entry.code_page)), entry.code_page)
        << entry.text;
}

// Loading: a stored legacy code page of the list is chosen, anything else
// is the standard; either way the choice is written back as its number. The
// tag code page is not touched by it, nor it by the tag code page.
TEST(Settings, AStoredId3v2Latin1CodePageIsChosenOrTheStandard) {
  struct Case {
    std::optional<std::string> stored;
    unsigned chosen;
    const char* written;
  } cases[] = {
      {"1251", 1251, "1251"}, {"0932", 932, "932"}, {"1250", 1250, "1250"},
      {std::nullopt, 0, "0"},  // a first start: the standard
      {"28591", 0, "0"},       // ISO-8859-1 is the standard
      {"0", 0, "0"},          {"", 0, "0"},         {"1258", 0, "0"},
      {"65001", 0, "0"},      {"+1251", 0, "0"},    {"Cyrillic", 0, "0"},
  };
  for (const Case& c : cases) {
    std::string shown = c.stored ? "\"" + *c.stored + "\"" : "missing";
    LoggingStore store;
    // No case chooses 1252 for the ID3v2 setting, so a mix-up of the two code pages would show in
    // either direction.
    store.values["TagCodePage"] = "1252";
    if (c.stored) store.values["Id3v2Latin1CodePage"] = *c.stored;
    FakeOptionsPage page;
    page.SetId3v2Latin1Choice(1257);  // not what any case gives
    LoadSettings(page, store);
    EXPECT_EQ(page.Id3v2Latin1Choice(), c.chosen) << shown;
    EXPECT_EQ(store.values["Id3v2Latin1CodePage"], c.written) << shown;
    EXPECT_EQ(page.TagCodePageChoice(), 1252u) << shown;
    EXPECT_EQ(store.values["TagCodePage"], "1252") << shown;
    // Saved as loaded.
    LoggingStore saved;
    // Saving goes to a fresh store, so the value checked below comes from this save and not from
    // what loading wrote back.
    SaveSettings(page, saved);
    EXPECT_EQ(saved.values["Id3v2Latin1CodePage"], c.written) << shown;
  }
}

// The window's place comes back as it was saved, as five decimal values.
TEST(WindowPlace, SavedPlacesComeBackAsTheyWere) {
  // Negative positions are valid, as on a screen left of or above the main one, and so is a size
  // of 1 by 1, the smallest that is not refused.
  for (const WindowPlace& place :
       {WindowPlace{120, 80, 900, 650, false}, WindowPlace{-1800, -20, 610, 478, true},
        WindowPlace{0, 0, 1, 1, false}}) {
    LoggingStore store;
    SaveWindowPlace(place, store);
    // The count is checked before the lookups below, which would themselves add a missing name to
    // the map.
    EXPECT_EQ(store.values.size(), 5u);
    EXPECT_EQ(store.values[kWindowMaximizedValue], place.maximized ? "1" : "0");
    EXPECT_EQ(store.values[kWindowLeftValue], std::to_string(place.left));
    EXPECT_EQ(LoadWindowPlace(store), place);
  }
}

// A missing, damaged or senseless value gives no place at all, so that the
// window keeps its designed one.
TEST(WindowPlace, AnyMissingOrDamagedValueGivesNoPlace) {
  // Zero is refused as a width though it is fine as a position. "9OO" has letters O in it, and
  // "12345678901" is beyond the 32-bit maximum of 2147483647.
  const struct {
    const char* value_name;
    std::optional<std::string> stored;
  } cases[] = {
      {kWindowLeftValue, std::nullopt}, {kWindowTopValue, ""},
      {kWindowWidthValue, "0"},         {kWindowHeightValue, "-5"},
      {kWindowWidthValue, "9OO"},       {kWindowLeftValue, " 10"},
      {kWindowTopValue, "-"},           {kWindowLeftValue, "12345678901"},
      {kWindowMaximizedValue, "yes"},   {kWindowMaximizedValue, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value_name) + "=" + c.stored.value_or("(none)"));
    LoggingStore store;
    // A valid place is saved first and then one value is spoiled or removed, so that value alone
    // is the reason for getting no place.
    SaveWindowPlace({10, 20, 610, 478, false}, store);
    if (c.stored)
      store.values[c.value_name] = *c.stored;
    else
      store.values.erase(c.value_name);
    EXPECT_EQ(LoadWindowPlace(store), std::nullopt);
  }
  LoggingStore empty;
  EXPECT_EQ(LoadWindowPlace(empty), std::nullopt);
}

// A place is used only where its title bar can be grabbed on some screen.
TEST(WindowPlace, OnlyAPlaceWhoseTitleBarLiesOnAScreenIsReachable) {
  // A screen is given by its left, top, right and bottom edges, while a place is left, top, width
  // and height.
  const std::vector<ScreenArea> one{{0, 0, 1280, 1024}};
  // A second screen left of the first one, a little higher.
  const std::vector<ScreenArea> two{{0, 0, 1280, 1024}, {-1920, -100, 0, 980}};
  // At least 40 columns and the top 20 rows of the window must lie on a screen. From 1240 to the
  // edge at 1280 there are 40 columns; -570 + 610 leaves 40 as well; 1024 - 1005 leaves 19 rows,
  // one too few. In the last case left plus width is 2147485000, more than a 32-bit int holds, and
  // the answer must still be no.
  const struct {
    WindowPlace place;
    bool on_one, on_two;
  } cases[] = {
      {{336, 303, 610, 478}, true, true},           {{0, 0, 1280, 1024}, true, true},
      {{1240, 100, 610, 478}, true, true},     // 40 pixels of it on the screen
      {{1241, 100, 610, 478}, false, false},   // 39
      {{-570, 100, 610, 478}, true, true},     // its right 40 pixels
      {{-1500, 100, 610, 478}, false, true},   // on the screen that is gone
      {{-1500, -100, 610, 478}, false, true},  // the second screen's top
      {{100, -1, 610, 478}, false, false},     // the title bar above every screen
      {{100, 1004, 610, 478}, true, true},     // its title bar the screen's last 20 rows
      {{100, 1005, 610, 478}, false, false},        {{5000, 5000, 610, 478}, false, false},
      {{2147483000, 100, 2000, 478}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.place.left) + "," + std::to_string(c.place.top));
    EXPECT_EQ(ReachableOnScreens(c.place, one), c.on_one);
    EXPECT_EQ(ReachableOnScreens(c.place, two), c.on_two);
  }
  // With no screens at all, even a place at the origin is unreachable.
  EXPECT_FALSE(ReachableOnScreens({0, 0, 610, 478}, {}));
}

TEST(BrowserFolder, TheSavedFolderComesBackAndAnEmptyOneIsNone) {
  LoggingStore store;
  EXPECT_EQ(LoadBrowserFolder(store), std::nullopt);
  SaveBrowserFolder("Z:\\tmp\\Music Ünïcode", store);
  EXPECT_EQ(store.values[kBrowserFolderValue], "Z:\\tmp\\Music Ünïcode");
  EXPECT_EQ(LoadBrowserFolder(store), "Z:\\tmp\\Music Ünïcode");
  // The earlier folder is still stored at this point, so saving an empty one must replace it; if
  // the save were skipped, the load below would return the old folder.
  SaveBrowserFolder("", store);
  EXPECT_EQ(LoadBrowserFolder(store), std::nullopt);
}

}  // namespace
}  // namespace tarvolin
