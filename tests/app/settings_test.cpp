// Loading and saving the settings through a store that logs its calls: the
// table's order, the on/off rule, what is written back.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/settings_fakes.h"

namespace tarvolin {
namespace {

using testing::FakeOptionsPage;
using testing::LoggingStore;

TEST(Settings, LoadReadsAndWritesBackEachSettingInTableOrder) {
  LoggingStore store;
  store.values = {{"Alpha", "2"},
                  {"WinAmpPath", "D:\\WA\\Winamp.exe"},
                  {"AutoSave", "0"},
                  {"HomePage", "HTTP://Example.org/Tarvolin"}};
  FakeOptionsPage page;
  LoadSettings(page, store);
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
  };
  EXPECT_EQ(store.log, expected);
  EXPECT_EQ(page.alphabet_clicks, 1);
  EXPECT_EQ(page.HomePageText(), "HTTP://Example.org/Tarvolin");
}

TEST(Settings, SaveWritesEveryControlInTableOrderAndReadsNothing) {
  LoggingStore store;
  FakeOptionsPage page;
  page.SetChecked(Option::MinOnLoad, true);
  page.SetChecked(Option::cbDblClick, false);
  page.SetWinampPathText("c:\\winamp\\winamp.exe");
  page.SetHomePageText("http://example.org/");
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
  };
  EXPECT_EQ(store.log, expected);
}

TEST(SettingsTable, NamesAndDefaultsInOrder) {
  EXPECT_STREQ(kSettingsKey, "SOFTWARE\\Tarvolin\\Settings");
  ASSERT_EQ(kSettings.size(), 10u);
  EXPECT_EQ(kSettings[3].kind, SettingKind::kWinampPath);
  EXPECT_STREQ(kSettings[3].default_text, "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(kSettings[9].kind, SettingKind::kHomePage);
  EXPECT_STREQ(kSettings[9].value_name, "HomePage");
  EXPECT_STREQ(kSettings[9].default_text, "http://www.tarvolin.com/");
}

TEST(ParseOnOff, DecimalIntegersAndDefaults) {
  struct Case {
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
  for (const Case& c : cases) {
    std::string shown = c.stored ? "\"" + *c.stored + "\"" : "missing";
    EXPECT_EQ(ParseOnOff(c.stored, false), c.on_when_default_off) << shown;
    EXPECT_EQ(ParseOnOff(c.stored, true), c.on_when_default_on) << shown;
  }
}

}  // namespace
}  // namespace tarvolin
