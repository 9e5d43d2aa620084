/*
 * Reads and writes string values under HKEY_CURRENT_USER through a handle that one RegistryKey
 * owns at a time. When OpenOrCreate fails it returns an empty key, on which reads give nullopt and
 * writes give false. Names and values are converted to and from wide text around the system calls.
 */
#include "platform/win32_registry.h"

#include <utility>

#include "platform/win32_wide.h"

namespace tarvolin {

RegistryKey RegistryKey::OpenOrCreate(const std::string& path) {
  HKEY key = nullptr;
  // RegCreateKeyEx creates the missing keys above the last one too.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return RegistryKey();
  return RegistryKey(key);
}

RegistryKey::~RegistryKey() {
  if (key_) RegCloseKey(key_);
}

// The source is left null, so its destructor does not close the handle again.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  if (this != &other) {
    if (key_) RegCloseKey(key_);
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

std::optional<std::string> RegistryKey::ReadString(const std::string& name) const {
  if (!key_) return std::nullopt;
  const std::wstring wide_name = ToWide(name);
  std::wstring data(64, L'\0');
  for (;;) {
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    LONG result = RegQueryValueExW(key_, wide_name.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(data.data()), &size);
    if (result == ERROR_MORE_DATA) {
      // size now holds the bytes needed: 200 give 100 + 1 characters, the extra one covering an
      // odd count. The loop asks again, as the value may have grown meanwhile.
      data.resize(size / sizeof(wchar_t) + 1);
      continue;
    }
    if (result != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    // The stored size (in bytes) may or may not count a closing NUL; the
    // text ends at the first one.
    data.resize(size / sizeof(wchar_t));
    size_t end = data.find(L'\0');
    if (end != std::wstring::npos) data.resize(end);
    return FromWide(data);
  }
}

bool RegistryKey::WriteString(const std::string& name, const std::string& value) {
  if (!key_) return false;
  const std::wstring wide = ToWide(value);
  // The size counts the closing NUL, as REG_SZ requires: "abc" is stored as 8 bytes.
  return RegSetValueExW(key_, ToWide(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Also false when the path does not exist.
bool DeleteRegistryTree(const std::string& path) {
  return RegDeleteTreeW(HKEY_CURRENT_USER, ToWide(path).c_str()) == ERROR_SUCCESS;
}

}  // namespace tarvolin
