#include "winamp/winamp_control.h"

namespace tarvolin {

int32_t WinampControl::Query(int32_t code, intptr_t argument) {
  uintptr_t window = transport_.Find();
  return window ? transport_.Query(window, argument, code) : 0;
}

void WinampControl::Command(int id) {
  if (uintptr_t window = transport_.Find()) transport_.Command(window, id);
}

void WinampControl::CommandAndWait(int id) {
  if (uintptr_t window = transport_.Find()) transport_.CommandAndWait(window, id);
}

bool WinampControl::WinampRunning() { return Query(kWinampQueryVersion) != 0; }

int WinampControl::WinampPlayState() { return Query(kWinampQueryPlayState); }

int WinampControl::WinampListPos() { return Query(kWinampQueryListPosition) + 1; }

int WinampControl::WinampListLength() { return Query(kWinampQueryListLength); }

void WinampControl::WinampWritePlaylist() { Query(kWinampQueryWritePlaylist); }

void WinampControl::WinampStop() { Command(kWinampButtonStop); }

void WinampControl::WinampStopAndWait() { CommandAndWait(kWinampButtonStop); }

void WinampControl::WinampPrevious() { Command(kWinampButtonPrevious); }

void WinampControl::WinampNext() { Command(kWinampButtonNext); }

void WinampControl::WinampPause() {
  // The pause button toggles, so it is pressed only while playing.
  if (Query(kWinampQueryPlayState) == kWinampPlaying) Command(kWinampButtonPause);
}

void WinampControl::WinampPlay() {
  if (Query(kWinampQueryListLength) <= 0) return;
  switch (Query(kWinampQueryPlayState)) {
    case kWinampStopped:
      Command(kWinampButtonPlay);
      break;
    case kWinampPaused:
      Command(kWinampButtonPause);  // resumes
      break;
    default:
      break;
  }
}

void WinampControl::WinampPlayTrack(int n) {
  // Waited for: the play-state query below could otherwise still find the
  // old track playing and start nothing, and the late stop would then end
  // the playing.
  WinampStopAndWait();
  Query(kWinampQuerySetPosition, static_cast<intptr_t>(n) - 1);
  WinampPlay();
}

std::string WinampPlaylistFile(const std::string& winamp_path) {
  // The folder part ends before the last "\"; a drive alone ("d:name") keeps its colon.
  size_t cut = winamp_path.find_last_of("\\:");
  std::string folder;
  if (cut != std::string::npos)
    folder = winamp_path.substr(0, winamp_path[cut] == ':' ? cut + 1 : cut);
  return folder + "\\winamp.m3u";
}

std::string WinampAddFileParameters(const std::string& path) {
  // Inside the quotes a further quote would end the path early and let the
  // rest pass as switches of Winamp's command line.
  if (path.find('"') != std::string::npos)
    throw WinampError("Cannot add the file to Winamp: its path contains a double quote.\r" + path);
  return " /add \"" + path + "\"";
}

}  // namespace tarvolin
