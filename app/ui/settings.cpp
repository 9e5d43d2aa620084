#include "app/ui/settings.h"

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

}  // namespace

void LoadSettings(OptionsControls& controls, const std::string& key_path) {
  RegistryStore store(key_path);
  LoadSettings(controls, store);
}

void SaveSettings(const OptionsControls& controls, const std::string& key_path) {
  RegistryStore store(key_path);
  SaveSettings(controls, store);
}

void SaveSetting(const OptionsControls& controls, Option option, const std::string& key_path) {
  RegistryStore store(key_path);
  SaveSetting(controls, option, store);
}

}  // namespace tarvolin
