// Winamp over real window messages, and starting Winamp's program file.
#pragma once

#include <string>

#include "winamp/winamp_control.h"

namespace tarvolin {

// FindWindowA for every message; queries by SendMessageTimeoutA, which gives
// up after about a second (or at once when Winamp hangs) and then counts as
// answered 0, so a hung player never freezes the program; the query that
// writes the playlist file gets longer, since a long playlist takes Winamp
// a while to write and an early return would leave it half written.
// Commands by PostMessageA, or by SendMessageTimeoutA when they must be done
// first.
class Win32WinampTransport : public WinampTransport {
 public:
  uintptr_t Find() override;
  int32_t Query(uintptr_t window, intptr_t wparam, int32_t lparam) override;
  void Command(uintptr_t window, int id) override;
  void CommandAndWait(uintptr_t window, int id) override;
};

// How long a query waits for Winamp's answer, in milliseconds.
inline constexpr unsigned kWinampQueryTimeoutMs = 1000;
// How long the query that writes the playlist file waits.
inline constexpr unsigned kWinampWritePlaylistTimeoutMs = 10000;

// The operations over the real transport.
WinampControl& Winamp();

// Runs the program file winamp_path through the shell's "open" with the given
// parameters, shown without taking the focus. Returns once the shell has
// started it; throws WinampError with the system's text when the shell fails.
// Safe on any thread.
void StartWinamp(const std::string& winamp_path, const std::string& parameters);

// Adds path to the end of Winamp's playlist (starting Winamp if needed)
// through its "/add" switch, in the form Winamp can open
// (WinampPathForPlayer). A path with a double quote is refused.
void WinampAddFile(const std::string& winamp_path, const std::string& path);

}  // namespace tarvolin
