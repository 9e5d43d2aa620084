// The options of the "Options" page and their registry values: eight check
// boxes and the Winamp path, then the address of the home page that the HTML
// playlist links to, the code page of ID3v1 tags, "Keep file dates when
// writing tags", the tag writer's "Write ID3v2 too", which lives on the
// "Tag writer" page and is saved with the others, and the code page of
// ID3v2 texts in encoding 0. Its "Remove ID3v2 tags
// too" is not kept: the page starts in clear mode, whose mode box is not
// kept either, so a start never comes back ready to remove ID3v2 tags.
//
// The options live in the page's controls; a store (the registry, see
// app/ui/settings.h) holds them between runs. LoadSettings reads them into
// the controls at start-up (and writes each straight back), SaveSettings
// writes the controls' states. The page offers its controls through
// OptionsControls.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/text_codec.h"

namespace tarvolin {

// The key under HKEY_CURRENT_USER that holds the settings.
inline constexpr char kSettingsKey[] = "SOFTWARE\\Tarvolin\\Settings";

// The on/off options, named after what their check boxes say.
enum class Option {
  kReadTagOnLoad,         // "Read tag on file load"
  kReadTagOnClick,        // "Read tag on click"
  kAlphabeticalGenres,    // "Alphabetical genres"
  kMinimizeOnLoad,        // "Minimize program on file load"
  kMinimizeOnWrite,       // "Minimize program on tag write"
  kUpdateListAfterWrite,  // "Update list after tag writing"
  kPlayOnDoubleClick,     // "Play file in WinAmp on double click"
  kAutoSave,              // "Auto save configuration"
  kKeepFileDates,         // "Keep file dates when writing tags"
  kWriteId3v2,            // the tag writer's "Write ID3v2 too"
};

// The five kinds of setting, each with only what it needs: an on/off
// option (a check box), one of the two texts, each in an edit box of its
// own, the tag code page or the code page of ID3v2 Latin-1 texts (each a
// drop-down list).
struct OnOffSetting {
  Option option;
  const char* value_name;
  bool default_on;
};
struct WinampPathSetting {
  const char* value_name;
  const char* default_text;
};
struct HomePageSetting {
  const char* value_name;
  const char* default_text;
};
struct TagCodePageSetting {
  const char* value_name;
  const char* default_text;  // the stored form of the default choice
};
struct Id3v2Latin1Setting {
  const char* value_name;
  const char* default_text;  // the stored form of the standard, ISO-8859-1
};
using Setting = std::variant<OnOffSetting, WinampPathSetting, HomePageSetting, TagCodePageSetting,
                             Id3v2Latin1Setting>;

// The registry value that holds the setting.
constexpr const char* ValueName(const Setting& setting) {
  return std::visit([](const auto& row) { return row.value_name; }, setting);
}

inline constexpr char kDefaultWinampPath[] = "c:\\program files\\winamp\\winamp.exe";
inline constexpr char kDefaultHomePage[] = "http://www.tarvolin.com/";
// The stored tag code page of the default entry: the system's legacy code
// page, whichever it is at the time.
inline constexpr char kDefaultTagCodePage[] = "0";
// The stored code page of ID3v2 Latin-1 texts by default: none, the
// standard's ISO-8859-1.
inline constexpr char kDefaultId3v2Latin1CodePage[] = "0";

// The settings in the order in which they are read and written.
inline constexpr std::array<Setting, 14> kSettings = {{
    OnOffSetting{Option::kReadTagOnLoad, "ReadTagOnFileLoad", true},
    OnOffSetting{Option::kReadTagOnClick, "ReadTagOnClick", true},
    OnOffSetting{Option::kAlphabeticalGenres, "Alpha", false},
    WinampPathSetting{"WinAmpPath", kDefaultWinampPath},
    OnOffSetting{Option::kMinimizeOnLoad, "MinimizeOnFileLoad", false},
    OnOffSetting{Option::kMinimizeOnWrite, "MinimizeOnTagWrite", false},
    OnOffSetting{Option::kUpdateListAfterWrite, "UpdateListAfterTagWrite", true},
    OnOffSetting{Option::kPlayOnDoubleClick, "PlayFileOnDoubleClick", true},
    OnOffSetting{Option::kAutoSave, "AutoSave", true},
    HomePageSetting{"HomePage", kDefaultHomePage},
    TagCodePageSetting{"TagCodePage", kDefaultTagCodePage},
    OnOffSetting{Option::kKeepFileDates, "KeepFileDates", false},
    OnOffSetting{Option::kWriteId3v2, "WriteId3v2Too", false},
    Id3v2Latin1Setting{"Id3v2Latin1CodePage", kDefaultId3v2Latin1CodePage},
}};

// An entry of the "Tag code page" list: the code page (0 for the default
// entry, the system's legacy code page) and the entry's text.
struct TagCodePageEntry {
  unsigned code_page;
  std::string text;
};

// The code pages the list offers after its default entry, in order.
inline constexpr std::array<unsigned, 14> kTagCodePages = {
    1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 874, 932, 936, 949, 950, kLatin1CodePage,
};

// A code page's short name: its number and script ("1251 Cyrillic",
// "ISO-8859-1 Latin-1"); a code page without a name here gives its number.
std::string CodePageName(unsigned code_page);
// The list's entries: first the default entry, "System default (" and the
// legacy code page's name ")", then one entry for each of kTagCodePages.
std::vector<TagCodePageEntry> TagCodePageEntries(unsigned legacy_code_page);
// A stored tag code page: the decimal number of one of kTagCodePages
// (digits only, nothing else) is that code page; anything else, "0" or no
// value gives 0, the default entry.
unsigned ParseTagCodePage(const std::optional<std::string>& stored);
// The stored text of a choice: its number in decimal, "0" for the default.
std::string TagCodePageText(unsigned code_page);

// The "ID3v2 Latin-1 texts" list's entries: first the standard,
// "ISO-8859-1 (standard)" (code page 0), then the legacy code pages of
// kTagCodePages that older taggers wrote into encoding 0 (all but
// ISO-8859-1 itself), named as in the tag code page's list.
std::vector<TagCodePageEntry> Id3v2Latin1Entries();
// A stored choice of that list: the decimal number of one of its legacy
// code pages is that code page; anything else ("0", "28591", no value)
// gives 0, the standard. Stored as TagCodePageText writes it.
unsigned ParseId3v2Latin1CodePage(const std::optional<std::string>& stored);

// The controls of the "Options" page that hold the settings.
class OptionsControls {
 public:
  virtual ~OptionsControls() = default;
  virtual bool Checked(Option option) const = 0;
  // Puts a state into the option's check box; its click reaction runs when
  // the state changes.
  virtual void SetChecked(Option option, bool checked) = 0;
  // The Winamp path box's text, which is the current WinAmpPath.
  virtual std::string WinampPathText() const = 0;
  // Sets the Winamp path box's text (the box lower-cases it, and its change makes it the
  // current WinAmpPath).
  virtual void SetWinampPathText(const std::string& text) = 0;
  // The home page's address, kept as typed.
  virtual std::string HomePageText() const = 0;
  virtual void SetHomePageText(const std::string& text) = 0;
  // The "Tag code page" list's choice: 0 for the default entry, otherwise
  // the chosen entry's code page.
  virtual unsigned TagCodePageChoice() const = 0;
  // Selects the entry of code_page (0: the default entry), which takes
  // effect as choosing it does.
  virtual void SetTagCodePageChoice(unsigned code_page) = 0;
  // The "ID3v2 Latin-1 texts" list's choice: 0 for the standard, otherwise
  // the chosen legacy code page.
  virtual unsigned Id3v2Latin1Choice() const = 0;
  // Selects the entry of code_page (0: the standard), which takes effect as
  // choosing it does.
  virtual void SetId3v2Latin1Choice(unsigned code_page) = 0;
};

// A stored on/off value: a decimal integer (an optional "+" or "-" and one or
// more digits, nothing else, no blanks) is on unless it is zero; anything
// else, or no value, gives the default.
bool ParseOnOff(const std::optional<std::string>& stored, bool default_on);

// Where the settings are kept between runs: the registry key, or what a
// test puts in its place.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> Read(const char* value_name) = 0;
  virtual void Write(const char* value_name, const std::string& value) = 0;
};

// For each setting in order: reads its value or takes its default, puts it
// into its control and writes it straight back as the control then holds it
// ("1" or "0"; the path as its box shows it, lower case; the home page as
// its box holds it; the code pages' numbers, "0" for the default entries).
// Nothing is reported.
void LoadSettings(OptionsControls& controls, SettingsStore& store);
// For each setting in order writes its control's state: "1" or "0", the
// texts of the two edit boxes and the two code pages. Nothing is reported.
void SaveSettings(const OptionsControls& controls, SettingsStore& store);
// Writes the one on/off option's state as SaveSettings writes it (for
// "Auto save configuration", whose unticking would otherwise never be
// saved: saving on close is what it turns off).
void SaveSetting(const OptionsControls& controls, Option option, SettingsStore& store);

// The main window's place and the Browser tree's folder, kept with the
// settings under value names of their own (the table above stays as it is):
// written when the settings are saved, read once at start.
//
// The window's normal bounds (where it goes when restored, also while it is
// maximized), in pixels as the system's window placement gives them, and
// whether it was maximized.
struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false;
  bool operator==(const WindowPlace&) const = default;
};
inline constexpr char kWindowLeftValue[] = "WindowLeft";
inline constexpr char kWindowTopValue[] = "WindowTop";
inline constexpr char kWindowWidthValue[] = "WindowWidth";
inline constexpr char kWindowHeightValue[] = "WindowHeight";
inline constexpr char kWindowMaximizedValue[] = "WindowMaximized";
inline constexpr char kBrowserFolderValue[] = "BrowserFolder";

// Writes the place's five values, in decimal ("1" or "0" for maximized).
void SaveWindowPlace(const WindowPlace& place, SettingsStore& store);
// The stored place; nothing when a value is missing or not a decimal
// integer, or the size is not positive (the window keeps its designed
// place).
std::optional<WindowPlace> LoadWindowPlace(SettingsStore& store);

// A screen's work area, in screen pixels (right and bottom exclusive).
struct ScreenArea {
  int left, top, right, bottom;
};
// Whether a window at the place can be reached on one of the screens: its
// title bar (the top kReachableHeight pixels) lies on one of them for at
// least kReachableWidth pixels of its width. A place off every screen (a
// screen that was removed, a changed resolution) is not.
inline constexpr int kReachableWidth = 40, kReachableHeight = 20;
bool ReachableOnScreens(const WindowPlace& place, const std::vector<ScreenArea>& screens);

void SaveBrowserFolder(const std::string& folder, SettingsStore& store);
// The stored folder; nothing when none is stored or it is empty.
std::optional<std::string> LoadBrowserFolder(SettingsStore& store);

}  // namespace tarvolin
