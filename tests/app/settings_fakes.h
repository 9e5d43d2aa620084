// Stand-ins for the "Options" page's controls and for the settings' store,
// for the tests of loading and saving settings.
#pragma once

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"

namespace tarvolin::testing {

// The "Options" page's controls as the page behaves: the design states
// (only "Play file in WinAmp on double click" checked), click reactions
// that run only when a state changes (that of "Alphabetical genres" is
// counted), the Winamp path box lower-casing its text (ASCII
// letters here, which is all the tests type) and the home page's box
// keeping its text as it is, and the two code pages' lists holding their
// choices (the tests of the real page check that it takes effect).
class FakeOptionsPage : public OptionsControls {
 public:
  FakeOptionsPage() { checked_[Option::kPlayOnDoubleClick] = true; }

  bool Checked(Option option) const override {
    auto found = checked_.find(option);
    return found != checked_.end() && found->second;
  }
  void SetChecked(Option option, bool checked) override {
    if (Checked(option) == checked) return;
    checked_[option] = checked;
    if (option == Option::kAlphabeticalGenres) ++alphabet_clicks;
  }
  std::string WinampPathText() const override { return edit12_; }
  void SetWinampPathText(const std::string& text) override {
    edit12_ = text;
    for (char& c : edit12_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::string HomePageText() const override { return home_page_; }
  void SetHomePageText(const std::string& text) override { home_page_ = text; }
  unsigned TagCodePageChoice() const override { return tag_code_page_; }
  void SetTagCodePageChoice(unsigned code_page) override { tag_code_page_ = code_page; }
  unsigned Id3v2Latin1Choice() const override { return id3v2_latin1_; }
  void SetId3v2Latin1Choice(unsigned code_page) override { id3v2_latin1_ = code_page; }

  int alphabet_clicks = 0;

 private:
  std::map<Option, bool> checked_;
  std::string edit12_;
  std::string home_page_;
  unsigned tag_code_page_ = 0;
  unsigned id3v2_latin1_ = 0;
};

// A store that logs every read and write, in order.
class LoggingStore : public SettingsStore {
 public:
  std::optional<std::string> Read(const char* value_name) override {
    log.push_back(std::string("read ") + value_name);
    auto found = values.find(value_name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  void Write(const char* value_name, const std::string& value) override {
    log.push_back(std::string("write ") + value_name + "=" + value);
    values[value_name] = value;
  }

  std::map<std::string, std::string> values;
  std::vector<std::string> log;
};

}  // namespace tarvolin::testing
