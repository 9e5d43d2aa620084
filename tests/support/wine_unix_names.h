// Files named from the Linux side of Wine, for tests of names that Windows
// forbids but a Linux folder can hold (`<html> "quotes".mp3`): such a name
// cannot be made through the Win32 calls, so a file made under a plain name
// is renamed by the Linux mv, whose paths Wine's own conversion gives.
// Outside Wine (on Windows) there is no Linux side: Available() is false.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "platform/win32_wide.h"

namespace tarvolin::testing {

class WineUnixNames {
 public:
  WineUnixNames() {
    convert_ = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  }

  bool Available() const { return convert_ != nullptr; }

  // The Linux path of a Windows path; empty when Wine cannot give one.
  std::string UnixPath(const std::string& path) const {
    if (!convert_) return {};
    char* unix_path = convert_(ToWide(path).c_str());
    if (!unix_path) return {};
    std::string result(unix_path);
    HeapFree(GetProcessHeap(), 0, unix_path);
    return result;
  }

  // Renames the file at path (a Windows path) to name, any bytes but "/",
  // in the same folder, as a Linux program does; true once the folder lists
  // the new name and no longer the old one.
  bool RenameFromLinux(const std::string& path, const std::string& name) const {
    const std::string from = UnixPath(path);
    if (from.empty()) return false;
    const std::string to = from.substr(0, from.rfind('/') + 1) + name;
    // The names go through the environment, so that no quoting of the
    // command line can change them.
    SetEnvironmentVariableW(L"TARVOLIN_MV_FROM", ToWide(from).c_str());
    SetEnvironmentVariableW(L"TARVOLIN_MV_TO", ToWide(to).c_str());
    if (!RunShell(L"mv -- \\\"$TARVOLIN_MV_FROM\\\" \\\"$TARVOLIN_MV_TO\\\"")) return false;
    const std::string folder = path.substr(0, path.rfind('\\'));
    const std::string old_name = path.substr(path.rfind('\\') + 1);
    return WaitFor([&] {
      bool has_new = false, has_old = false;
      WIN32_FIND_DATAW data;
      HANDLE find = FindFirstFileW(ToWide(folder + "\\*").c_str(), &data);
      if (find != INVALID_HANDLE_VALUE) {
        do {
          const std::string entry = FromWide(data.cFileName);
          has_new |= entry == name;
          has_old |= entry == old_name;
        } while (FindNextFileW(find, &data));
        FindClose(find);
      }
      return has_new && !has_old;
    });
  }

  // Removes the folder at path (a Windows path) with everything in it, as
  // the Linux rm does, for the names the Win32 calls cannot remove; true
  // once it is gone.
  bool RemoveTreeFromLinux(const std::string& path) const {
    const std::string unix_path = UnixPath(path);
    if (unix_path.empty() || unix_path == "/") return false;
    SetEnvironmentVariableW(L"TARVOLIN_RM_PATH", ToWide(unix_path).c_str());
    if (!RunShell(L"rm -rf -- \\\"$TARVOLIN_RM_PATH\\\"")) return false;
    return WaitFor(
        [&] { return GetFileAttributesW(ToWide(path).c_str()) == INVALID_FILE_ATTRIBUTES; });
  }

 private:
  // Starts /bin/sh with the script, its quotes written \" as the command
  // line needs them. Wine's handle of a Linux process tells neither its end
  // nor its exit code, so the callers wait for what it does instead.
  static bool RunShell(const std::wstring& script) {
    std::wstring command = L"/bin/sh -c \"" + script + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }

  template <class Done>
  static bool WaitFor(const Done& done) {
    for (int waited = 0; waited < 10000; waited += 10) {
      if (done()) return true;
      Sleep(10);
    }
    return false;
  }

  using Convert = char*(CDECL*)(const wchar_t*);
  Convert convert_ = nullptr;
};

// Removes a folder through the Linux side when it goes, whatever names it
// holds then (a test that fails half-way leaves them); nothing outside Wine.
class LinuxSideRemoval {
 public:
  explicit LinuxSideRemoval(std::string path) : path_(std::move(path)) {}
  ~LinuxSideRemoval() {
    if (wine_.Available()) wine_.RemoveTreeFromLinux(path_);
  }
  LinuxSideRemoval(const LinuxSideRemoval&) = delete;
  LinuxSideRemoval& operator=(const LinuxSideRemoval&) = delete;

 private:
  const WineUnixNames wine_;
  std::string path_;
};

}  // namespace tarvolin::testing
