// What the Winamp tests share about the stand-in player (tests/fakeamp,
// built beside the test programs): finding and ending it, and reading the
// files it writes. Header only: the suite's Windows tests alone use it.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "winamp/winamp_control.h"

namespace tarvolin::testing {

// Polls until done() holds or about three seconds have passed.
inline bool PollFor(const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  for (auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end; Sleep(20))
    if (done()) return true;
  return done();
}

inline HWND PlayerWindow() { return FindWindowA(kWinampWindowClass, nullptr); }

// Ends every running stand-in player, hung ones included.
inline void EndPlayers() {
  while (HWND window = PlayerWindow()) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 3000);
      CloseHandle(process);
    }
    PollFor([&] { return !IsWindow(window); });
  }
}

// Starts the player program with the arguments and waits for its window;
// false when it did not start or show its window in time.
inline bool StartPlayer(const std::string& program, const std::string& arguments) {
  std::string line = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return PollFor([] { return PlayerWindow() != nullptr; });
}

// The stand-in player's program, in the test program's folder.
inline std::string FakeampBesideUs() {
  char module[MAX_PATH];
  std::string path(module, GetModuleFileNameA(nullptr, module, MAX_PATH));
  return path.substr(0, path.find_last_of('\\') + 1) + "fakeamp.exe";
}

// Reads a file that the player may be writing at the same moment.
inline std::string ReadShared(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

// The lines of the player's log (as ReadShared gives it), without their CRs.
inline std::vector<std::string> LogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tarvolin::testing
