// The settings kept in the registry, under HKEY_CURRENT_USER.
#pragma once

#include <string>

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

}  // namespace tarvolin
