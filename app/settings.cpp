/*
 * Moves the program's settings between the options controls and a store of named text values, and
 * turns that text into checked values. One loop over kSettings serves all kinds of setting:
 * std::visit picks the Load or StoredText overload for the row's type, so a new kind needs both.
 * Malformed text never raises an error; it falls back to a default, to 0 or to no value. The
 * window's place and the browser folder are stored apart from that table, by their own pairs of
 * functions.
 */
#include "app/settings.h"

#include <algorithm>
#include <cstdint>

namespace tarvolin {
namespace {

// Both ParseOnOff and ParseInteger read these two forms back.
const char* OnOffText(bool on) { return on ? "1" : "0"; }

struct CodePageNaming {
  unsigned code_page;
  const char* name;
};

// The list's code pages, the one legacy code page it leaves out, and UTF-8
// (a system may make that its legacy one).
constexpr CodePageNaming kCodePageNames[] = {
    {1250, "1250 Central European"},
    {1251, "1251 Cyrillic"},
    {1252, "1252 Western"},
    {1253, "1253 Greek"},
    {1254, "1254 Turkish"},
    {1255, "1255 Hebrew"},
    {1256, "1256 Arabic"},
    {1257, "1257 Baltic"},
    {1258, "1258 Vietnamese"},
    {874, "874 Thai"},
    {932, "932 Japanese"},
    {936, "936 Simplified Chinese"},
    {949, "949 Korean"},
    {950, "950 Traditional Chinese"},
    {kLatin1CodePage, "ISO-8859-1 Latin-1"},
    {kUtf8CodePage, "65001 UTF-8"},
};

// What the setting's control holds, as it is stored.
std::string StoredText(const OptionsControls& controls, const OnOffSetting& setting) {
  return OnOffText(controls.Checked(setting.option));
}
std::string StoredText(const OptionsControls& controls, const WinampPathSetting&) {
  return controls.WinampPathText();
}
std::string StoredText(const OptionsControls& controls, const HomePageSetting&) {
  return controls.HomePageText();
}
std::string StoredText(const OptionsControls& controls, const TagCodePageSetting&) {
  // The choice 0, the system default, is stored as "0", which ParseTagCodePage turns back into 0.
  return TagCodePageText(controls.TagCodePageChoice());
}
std::string StoredText(const OptionsControls& controls, const Id3v2Latin1Setting&) {
  return TagCodePageText(controls.Id3v2Latin1Choice());
}

// Puts the stored value, or the setting's default when there is none, into
// its control.
void Load(OptionsControls& controls, const OnOffSetting& setting,
          const std::optional<std::string>& stored) {
  controls.SetChecked(setting.option, ParseOnOff(stored, setting.default_on));
}
void Load(OptionsControls& controls, const WinampPathSetting& setting,
          const std::optional<std::string>& stored) {
  // The default stands in only for a missing value; a stored empty text stays empty, so a cleared
  // box remains cleared.
  controls.SetWinampPathText(stored ? *stored : setting.default_text);
}
void Load(OptionsControls& controls, const HomePageSetting& setting,
          const std::optional<std::string>& stored) {
  controls.SetHomePageText(stored ? *stored : setting.default_text);
}
void Load(OptionsControls& controls, const TagCodePageSetting& setting,
          const std::optional<std::string>& stored) {
  // Stored text that is present but unusable gives 0, not the setting's default text.
  controls.SetTagCodePageChoice(ParseTagCodePage(stored.value_or(setting.default_text)));
}
void Load(OptionsControls& controls, const Id3v2Latin1Setting& setting,
          const std::optional<std::string>& stored) {
  controls.SetId3v2Latin1Choice(ParseId3v2Latin1CodePage(stored.value_or(setting.default_text)));
}

}  // namespace

// A code page outside the table is shown by its bare number, so a name is always returned.
std::string CodePageName(unsigned code_page) {
  for (const CodePageNaming& naming : kCodePageNames)
    if (naming.code_page == code_page) return naming.name;
  return std::to_string(code_page);
}

// Entry 0 comes first and names the page it currently means: 1251 gives "System default (1251
// Cyrillic)".
std::vector<TagCodePageEntry> TagCodePageEntries(unsigned legacy_code_page) {
  std::vector<TagCodePageEntry> entries;
  entries.push_back({0, "System default (" + CodePageName(legacy_code_page) + ")"});
  for (unsigned code_page : kTagCodePages) entries.push_back({code_page, CodePageName(code_page)});
  return entries;
}

// Accepts only digits that form a number listed in kTagCodePages. Missing or empty text, a sign, a
// space or an unlisted number all give 0, the system default.
unsigned ParseTagCodePage(const std::optional<std::string>& stored) {
  if (!stored || stored->empty()) return 0;
  unsigned long value = 0;
  for (char c : *stored) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Checked at each digit, so a long run of digits stops here before value can overflow: "70000"
    // ends at its fifth digit.
    if (value > 0xFFFF) return 0;  // no code page number is as large
  }
  const auto found = std::find(kTagCodePages.begin(), kTagCodePages.end(), value);
  return found != kTagCodePages.end() ? *found : 0;
}

std::string TagCodePageText(unsigned code_page) { return std::to_string(code_page); }

// Here 0 stands for ISO-8859-1 itself, so that page is skipped below and does not appear twice.
std::vector<TagCodePageEntry> Id3v2Latin1Entries() {
  std::vector<TagCodePageEntry> entries;
  entries.push_back({0, "ISO-8859-1 (standard)"});
  for (unsigned code_page : kTagCodePages)
    if (code_page != kLatin1CodePage) entries.push_back({code_page, CodePageName(code_page)});
  return entries;
}

// A stored Latin-1 number becomes 0, the only entry Id3v2Latin1Entries offers for it.
unsigned ParseId3v2Latin1CodePage(const std::optional<std::string>& stored) {
  const unsigned code_page = ParseTagCodePage(stored);
  return code_page == kLatin1CodePage ? 0 : code_page;
}

// Reads an optional sign and digits, where any nonzero digit means on: "-5" and "007" are on, "+0"
// and "000" are off. Anything else, such as "2x", gives the default. No number is built, so the
// length of the text cannot cause an overflow.
bool ParseOnOff(const std::optional<std::string>& stored, bool default_on) {
  if (!stored) return default_on;
  const std::string& text = *stored;
  size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  // Empty text or a lone sign has no digit to judge by.
  if (at == text.size()) return default_on;
  bool nonzero = false;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return default_on;
    if (text[at] != '0') nonzero = true;
  }
  return nonzero;
}

// Fills each control and then writes back what the control now holds. Missing values thus appear
// in the store with their defaults, and odd ones are put in plain form: an on/off value of "7"
// checks the box and is stored as "1".
void LoadSettings(OptionsControls& controls, SettingsStore& store) {
  for (const Setting& setting : kSettings) {
    const char* value_name = ValueName(setting);
    // Read before the write below, which replaces the value under the same name.
    const std::optional<std::string> stored = store.Read(value_name);
    std::visit([&](const auto& row) { Load(controls, row, stored); }, setting);
    store.Write(value_name,
                std::visit([&](const auto& row) { return StoredText(controls, row); }, setting));
  }
}

void SaveSettings(const OptionsControls& controls, SettingsStore& store) {
  for (const Setting& setting : kSettings)
    store.Write(ValueName(setting),
                std::visit([&](const auto& row) { return StoredText(controls, row); }, setting));
}

// Stores one on/off option at once and leaves the other values as they are. Rows of other kinds
// give a null pointer from get_if and are passed over.
void SaveSetting(const OptionsControls& controls, Option option, SettingsStore& store) {
  for (const Setting& setting : kSettings) {
    const auto* on_off = std::get_if<OnOffSetting>(&setting);
    if (on_off && on_off->option == option)
      store.Write(on_off->value_name, StoredText(controls, *on_off));
  }
}

namespace {

// A decimal integer: an optional "-" and one to nine digits, nothing else.
std::optional<int> ParseInteger(const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  const std::string& text = *stored;
  const size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow. This also refuses empty text and a lone "-".
  if (text.size() == at || text.size() - at > 9) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return at ? -value : value;
}

}  // namespace

// Writes all five values, because LoadWindowPlace gives nothing if one of them is missing.
void SaveWindowPlace(const WindowPlace& place, SettingsStore& store) {
  store.Write(kWindowLeftValue, std::to_string(place.left));
  store.Write(kWindowTopValue, std::to_string(place.top));
  store.Write(kWindowWidthValue, std::to_string(place.width));
  store.Write(kWindowHeightValue, std::to_string(place.height));
  store.Write(kWindowMaximizedValue, OnOffText(place.maximized));
}

std::optional<WindowPlace> LoadWindowPlace(SettingsStore& store) {
  const std::optional<int> left = ParseInteger(store.Read(kWindowLeftValue));
  const std::optional<int> top = ParseInteger(store.Read(kWindowTopValue));
  const std::optional<int> width = ParseInteger(store.Read(kWindowWidthValue));
  const std::optional<int> height = ParseInteger(store.Read(kWindowHeightValue));
  const std::optional<int> maximized = ParseInteger(store.Read(kWindowMaximizedValue));
  // A place is used whole or not at all, so one damaged value cannot mix with the four others.
  if (!left || !top || !width || !height || !maximized) return std::nullopt;
  // Left and top may be negative, as on a screen to the left of the main one; a size may not.
  if (*width <= 0 || *height <= 0) return std::nullopt;
  return WindowPlace{*left, *top, *width, *height, *maximized != 0};
}

// Asks whether one screen shows enough of the window's top strip to grab it. The strip must lie
// within that screen's height, and widths shared with two screens are not added up. An empty list
// of screens gives false.
bool ReachableOnScreens(const WindowPlace& place, const std::vector<ScreenArea>& screens) {
  // 64-bit sums: stored values may be as large as nine digits allow.
  const int64_t right = int64_t{place.left} + place.width;
  for (const ScreenArea& screen : screens) {
    // The width the window and the screen have in common: a window from 900 to 1200 on a screen
    // from 0 to 1000 shares 100. It is negative when they lie apart, which fails the test below.
    const int64_t shared =
        std::min<int64_t>(right, screen.right) - std::max<int64_t>(place.left, screen.left);
    const bool title_on_screen =
        place.top >= screen.top && int64_t{place.top} + kReachableHeight <= screen.bottom;
    if (title_on_screen && shared >= kReachableWidth) return true;
  }
  return false;
}

void SaveBrowserFolder(const std::string& folder, SettingsStore& store) {
  store.Write(kBrowserFolderValue, folder);
}

// An empty folder counts as none, so saving an empty path has the effect of forgetting the folder.
// Whether the folder still exists is not checked here.
std::optional<std::string> LoadBrowserFolder(SettingsStore& store) {
  std::optional<std::string> folder = store.Read(kBrowserFolderValue);
  if (!folder || folder->empty()) return std::nullopt;
  return folder;
}

}  // namespace tarvolin
