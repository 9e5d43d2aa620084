// The settings kept in the registry, under HKEY_CURRENT_USER.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"

namespace tarvolin {

// LoadSettings, SaveSettings and SaveSetting over the registry key at key_path under
// HKEY_CURRENT_USER, which is opened and created (with the keys above it)
// when missing. A key that cannot be opened reads as empty (the defaults)
// and keeps nothing.
void LoadSettings(OptionsControls& controls, const std::string& key_path = kSettingsKey);
void SaveSettings(const OptionsControls& controls, const std::string& key_path = kSettingsKey);
void SaveSetting(const OptionsControls& controls, Option option,
                 const std::string& key_path = kSettingsKey);

// The main window's place and the Browser tree's folder under key_path,
// as app/settings.h stores them.
void SaveWindowPlace(const WindowPlace& place, const std::string& key_path = kSettingsKey);
std::optional<WindowPlace> LoadWindowPlace(const std::string& key_path = kSettingsKey);
void SaveBrowserFolder(const std::string& folder, const std::string& key_path = kSettingsKey);
std::optional<std::string> LoadBrowserFolder(const std::string& key_path = kSettingsKey);

// The work areas of the screens attached now.
std::vector<ScreenArea> ScreenWorkAreas();

}  // namespace tarvolin
