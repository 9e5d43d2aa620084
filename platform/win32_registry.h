// String values under keys of the current user's registry.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tarvolin {

// A key under HKEY_CURRENT_USER, open for reading and writing. A key that
// could not be opened reads as empty and ignores writes.
class RegistryKey {
 public:
  // Opens the key at path ("SOFTWARE\Maker\Part"), creating it and every
  // missing key above it.
  static RegistryKey OpenOrCreate(const std::string& path);

  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool IsOpen() const { return key_ != nullptr; }
  // A string value (REG_SZ); nothing when the value is missing or of another
  // type.
  std::optional<std::string> ReadString(const std::string& name) const;
  // Writes a string value (REG_SZ), creating or replacing it. False when the
  // registry refused.
  bool WriteString(const std::string& name, const std::string& value);

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  HKEY key_ = nullptr;
};

// Deletes the key at path under HKEY_CURRENT_USER with all its keys and
// values. False when it could not (a missing key included).
bool DeleteRegistryTree(const std::string& path);

}  // namespace tarvolin
