// Querying and commanding a running Winamp: each operation finds Winamp's
// main window anew and sends it one window message (two to five for pause,
// play and play-track). The messages go through a transport, so that the
// sequences build and test without windows; the real transport is in
// winamp/ui/win32_winamp_transport.h.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tarvolin {

// Winamp's query codes (lParam of WM_USER).
inline constexpr int32_t kWinampQueryVersion = 0;
inline constexpr int32_t kWinampQueryPlayState = 104;
inline constexpr int32_t kWinampQueryWritePlaylist = 120;
inline constexpr int32_t kWinampQuerySetPosition = 121;
inline constexpr int32_t kWinampQueryListLength = 124;
inline constexpr int32_t kWinampQueryListPosition = 125;

// The buttons of Winamp's main window (wParam of WM_COMMAND).
inline constexpr int kWinampButtonPrevious = 40044;
inline constexpr int kWinampButtonPlay = 40045;
inline constexpr int kWinampButtonPause = 40046;
inline constexpr int kWinampButtonStop = 40047;
inline constexpr int kWinampButtonNext = 40048;

// Winamp's play states.
inline constexpr int kWinampStopped = 0;
inline constexpr int kWinampPlaying = 1;
inline constexpr int kWinampPaused = 3;

// The window class of Winamp's main window.
inline constexpr char kWinampWindowClass[] = "Winamp v1.x";

// How window messages reach Winamp. A window is an opaque handle, 0 for none.
class WinampTransport {
 public:
  virtual ~WinampTransport() = default;
  // Winamp's main window now, or 0 when no Winamp runs.
  virtual uintptr_t Find() = 0;
  // Sends a query and returns the answer; 0 when it goes unanswered.
  virtual int32_t Query(uintptr_t window, intptr_t wparam, int32_t lparam) = 0;
  // Posts a button command and returns at once.
  virtual void Command(uintptr_t window, int id) = 0;
  // Sends a button command and returns once Winamp has acted on it (or has
  // not answered for the query's time).
  virtual void CommandAndWait(uintptr_t window, int id) = 0;
};

// A failure to start Winamp or to hand it a file; the text says why.
class WinampError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operations. Positions count from 1 (Winamp's own count from 0). With
// no Winamp every query answers 0 and commands are dropped.
class WinampControl {
 public:
  explicit WinampControl(WinampTransport& transport) : transport_(transport) {}

  bool WinampRunning();
  int WinampPlayState();
  int WinampListPos();
  int WinampListLength();
  // When this returns, Winamp has rewritten its playlist file.
  void WinampWritePlaylist();
  void WinampStop();
  // Stops and returns once Winamp has stopped (or has not answered for a
  // query's time), so that a query after it finds Winamp stopped: a window
  // handles sent messages before posted ones, so a posted stop can still be
  // waiting when the next query is answered.
  void WinampStopAndWait();
  void WinampPrevious();
  void WinampNext();
  // Pauses when playing; never resumes.
  void WinampPause();
  // Starts when stopped, resumes when paused; an empty playlist is never started.
  void WinampPlay();
  // Plays entry n from its start. No range check: Winamp decides.
  void WinampPlayTrack(int n);

 private:
  int32_t Query(int32_t code, intptr_t argument = 0);
  void Command(int id);
  void CommandAndWait(int id);

  WinampTransport& transport_;
};

// The playlist file that query 120 makes Winamp write: the folder of the
// program path winamp_path followed by "\winamp.m3u".
std::string WinampPlaylistFile(const std::string& winamp_path);

// The form of path that Winamp, a program of the system's legacy code page
// that reads its command line in that code page, can take and open: the
// path itself when every character comes through that code page unchanged;
// otherwise the path with each folder or file name that does not given by
// its short (8.3) alias. Throws WinampError, naming the file, when a name
// does not come through and has no such alias (short names can be turned off
// on a volume) or the file is not found.
std::string WinampPathForPlayer(const std::string& path);

// The command-line parameters that hand path to Winamp: " /add \"path\"".
// A path holding a double quote cannot be carried inside the quotes and is
// refused with a WinampError.
std::string WinampAddFileParameters(const std::string& path);

}  // namespace tarvolin
