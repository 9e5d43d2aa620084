/*
 * Carries WinampControl's queries and commands to Winamp as window messages and starts its program
 * file through the shell. WinampControl calls Find before each message and passes the handle on,
 * so no window is remembered between calls.
 */
#include "winamp/ui/win32_winamp_transport.h"

#include <windows.h>
// After windows.h, whose types it needs.
#include <shellapi.h>

#include "platform/win32_file_system.h"
#include "platform/win32_wide.h"

namespace tarvolin {

uintptr_t Win32WinampTransport::Find() {
  return reinterpret_cast<uintptr_t>(FindWindowW(ToWide(kWinampWindowClass).c_str(), nullptr));
}

int32_t Win32WinampTransport::Query(uintptr_t window, intptr_t wparam, int32_t lparam) {
  DWORD_PTR answer = 0;
  const unsigned timeout =
      lparam == kWinampQueryWritePlaylist ? kWinampWritePlaylistTimeoutMs : kWinampQueryTimeoutMs;
  // A timeout or a vanished window looks like a real answer of 0, so WinampListPos then returns 1.
  if (!SendMessageTimeoutW(reinterpret_cast<HWND>(window), WM_USER, static_cast<WPARAM>(wparam),
                           static_cast<LPARAM>(lparam), SMTO_NORMAL | SMTO_ABORTIFHUNG, timeout,
                           &answer))
    return 0;
  return static_cast<int32_t>(answer);
}

void Win32WinampTransport::Command(uintptr_t window, int id) {
  PostMessageW(reinterpret_cast<HWND>(window), WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void Win32WinampTransport::CommandAndWait(uintptr_t window, int id) {
  DWORD_PTR answer = 0;
  // The answer is dropped; WinampPlayTrack needs the stop handled before it queries the play
  // state.
  SendMessageTimeoutW(reinterpret_cast<HWND>(window), WM_COMMAND, static_cast<WPARAM>(id), 0,
                      SMTO_NORMAL | SMTO_ABORTIFHUNG, kWinampQueryTimeoutMs, &answer);
}

WinampControl& Winamp() {
  static Win32WinampTransport transport;
  // Built from transport, which must therefore be declared first.
  static WinampControl control(transport);
  return control;
}

void StartWinamp(const std::string& winamp_path, const std::string& parameters) {
  HINSTANCE result = ShellExecuteW(nullptr, L"open", ToWide(winamp_path).c_str(),
                                   ToWide(parameters).c_str(), nullptr, SW_SHOWNOACTIVATE);
  auto code = reinterpret_cast<INT_PTR>(result);
  // The shell reports success as a value above 32; 2 means the file was not found.
  if (code <= 32) throw WinampError(SystemErrorText(static_cast<unsigned long>(code)));
}

void WinampAddFile(const std::string& winamp_path, const std::string& path) {
  // Both path checks run first, so a refused path throws before anything starts.
  StartWinamp(winamp_path, WinampAddFileParameters(WinampPathForPlayer(path)));
}

}  // namespace tarvolin
