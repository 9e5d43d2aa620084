#include "app/settings.h"

#include "platform/win32_registry.h"

namespace tarvolin {
namespace {

class RegistryStore : public SettingsStore {
 public:
  explicit RegistryStore(const std::string& key_path) : key_(RegistryKey::OpenOrCreate(key_path)) {}
  std::optional<std::string> Read(const char* value_name) override {
    return key_.ReadString(value_name);
  }
  // A refused write is not reported.
  void Write(const char* value_name, const std::string& value) override {
    key_.WriteString(value_name, value);
  }

 private:
  RegistryKey key_;
};

const char* OnOffText(bool on) { return on ? "1" : "0"; }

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
    if (setting.is_path) {
      controls.SetWinampPathText(stored ? *stored : setting.default_text);
      store.Write(setting.value_name, controls.WinampPathText());
    } else {
      controls.SetChecked(setting.option, ParseOnOff(stored, setting.default_on));
      store.Write(setting.value_name, OnOffText(controls.Checked(setting.option)));
    }
  }
}

void SaveSettings(const OptionsControls& controls, SettingsStore& store) {
  for (const Setting& setting : kSettings) {
    if (setting.is_path)
      store.Write(setting.value_name, controls.WinampPathText());
    else
      store.Write(setting.value_name, OnOffText(controls.Checked(setting.option)));
  }
}

void LoadSettings(OptionsControls& controls, const std::string& key_path) {
  RegistryStore store(key_path);
  LoadSettings(controls, store);
}

void SaveSettings(const OptionsControls& controls, const std::string& key_path) {
  RegistryStore store(key_path);
  SaveSettings(controls, store);
}

}  // namespace tarvolin
