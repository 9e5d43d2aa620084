/*
 * Puts the registry behind the storage-neutral settings functions of app/settings.h. Each load or
 * save function here builds a RegistryStore for its key path and hands it to the overload that
 * takes a store, so no key is held between calls. Separately, ScreenWorkAreas asks Windows for the
 * usable area of the attached screens.
 */
#include "app/ui/settings.h"

#include <windows.h>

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
  // The store argument picks the overload over SettingsStore, so this is not a recursive call.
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

void SaveWindowPlace(const WindowPlace& place, const std::string& key_path) {
  RegistryStore store(key_path);
  SaveWindowPlace(place, store);
}

std::optional<WindowPlace> LoadWindowPlace(const std::string& key_path) {
  RegistryStore store(key_path);
  return LoadWindowPlace(store);
}

void SaveBrowserFolder(const std::string& folder, const std::string& key_path) {
  RegistryStore store(key_path);
  SaveBrowserFolder(folder, store);
}

std::optional<std::string> LoadBrowserFolder(const std::string& key_path) {
  RegistryStore store(key_path);
  return LoadBrowserFolder(store);
}

namespace {

// Adds one screen's work area to the list that data points to.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in first.
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<ScreenArea>*>(data)->push_back(
        {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
  // TRUE keeps the enumeration going, even past a screen whose information could not be read; that
  // screen is just left out.
  return TRUE;
}

}  // namespace

std::vector<ScreenArea> ScreenWorkAreas() {
  std::vector<ScreenArea> areas;
  // Null for both the device context and the clip rectangle covers the whole desktop. The callback
  // runs before this returns, so passing the local list's address is fine.
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace tarvolin
