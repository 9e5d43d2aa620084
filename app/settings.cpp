#include "app/settings.h"

namespace tarvolin {
namespace {

const char* OnOffText(bool on) { return on ? "1" : "0"; }

// What the setting's control holds, as it is stored.
std::string StoredText(const OptionsControls& controls, const Setting& setting) {
  switch (setting.kind) {
    case SettingKind::kWinampPath:
      return controls.WinampPathText();
    case SettingKind::kHomePage:
      return controls.HomePageText();
    case SettingKind::kOnOff:
      break;
  }
  return OnOffText(controls.Checked(setting.option));
}

}  // namespace

bool ParseOnOff(const std::optional<std::string>& stored, bool default_on) {
  if (!stored) return default_on;
  const std::string& text = *stored;
  size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (at == text.size()) return default_on;
  bool nonzero = false;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return default_on;
    if (text[at] != '0') nonzero = true;
  }
  return nonzero;
}

void LoadSettings(OptionsControls& controls, SettingsStore& store) {
  for (const Setting& setting : kSettings) {
    std::optional<std::string> stored = store.Read(setting.value_name);
    switch (setting.kind) {
      case SettingKind::kWinampPath:
        controls.SetWinampPathText(stored ? *stored : setting.default_text);
        break;
      case SettingKind::kHomePage:
        controls.SetHomePageText(stored ? *stored : setting.default_text);
        break;
      case SettingKind::kOnOff:
        controls.SetChecked(setting.option, ParseOnOff(stored, setting.default_on));
        break;
    }
    store.Write(setting.value_name, StoredText(controls, setting));
  }
}

void SaveSettings(const OptionsControls& controls, SettingsStore& store) {
  for (const Setting& setting : kSettings)
    store.Write(setting.value_name, StoredText(controls, setting));
}

}  // namespace tarvolin
