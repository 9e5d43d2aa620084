// A fresh folder under the Windows temporary folder, removed with all its
// contents when the test ends. For tests that work on real files. Paths are
// the program's text (UTF-8), handed to the wide functions, so that names in
// any script work whatever the system's code page.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win32_wide.h"

namespace tarvolin::testing {

class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int counter = 0;
    path_ = FromWide(base) + "tarvolin-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter);
    CreateDirectoryW(ToWide(path_).c_str(), nullptr);
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, without a trailing "\".
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

  // Writes a file (and its folders, which must lie inside this one).
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string full = *this / name;
    for (size_t at = path_.size() + 1; (at = full.find('\\', at)) != std::string::npos; ++at)
      CreateDirectoryW(ToWide(full.substr(0, at)).c_str(), nullptr);
    HANDLE file = CreateFileW(ToWide(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(file);
    return full;
  }

  // A digest of a file's bytes (64-bit FNV-1a), for checking that a file a
  // command must leave alone is unchanged; "<missing>" hashes too.
  static uint64_t Hash(const std::string& path) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : Read(path))
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }

  static std::string Read(const std::string& path) {
    HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
  }

 private:
  static void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(ToWide(folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = FromWide(data.cFileName);
        if (name == "." || name == "..") continue;
        const std::string full = folder + "\\" + name;
        // A link is never entered: its target's files are not this folder's.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
          if (!RemoveDirectoryW(ToWide(full).c_str())) DeleteFileW(ToWide(full).c_str());
          continue;
        }
        SetFileAttributesW(ToWide(full).c_str(), FILE_ATTRIBUTE_NORMAL);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(full);
        else
          DeleteFileW(ToWide(full).c_str());
      } while (FindNextFileW(find, &data));
      FindClose(find);
    }
    RemoveDirectoryW(ToWide(folder).c_str());
  }

  std::string path_;
};

// The current folder for as long as it lives, then the one before: for rows
// kept relative, which name their files from it.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& path) {
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    before_ = before;
    SetCurrentDirectoryW(ToWide(path).c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryW(before_.c_str()); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::wstring before_;
};

}  // namespace tarvolin::testing
