#include "winamp/winamp_control.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tarvolin {

namespace {

// Whether the text comes through the legacy code page and back unchanged:
// no character missing there, none turned into a look-alike.
bool SurvivesLegacyCodePage(std::string_view text) {
  if (IsAscii(text)) return true;
  const std::u16string wide = TextToUtf16(text);
  bool lossless = false;
  const std::string bytes = EncodeText(wide, LegacyCodePage(), &lossless);
  return lossless && DecodeText(bytes, LegacyCodePage()) == wide;
}

std::vector<std::string_view> PathNames(std::string_view path) {
  std::vector<std::string_view> names;
  for (size_t at = 0;;) {
    const size_t end = path.find('\\', at);
    names.push_back(path.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return names;
    at = end + 1;
  }
}

}  // namespace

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

std::string WinampPathForPlayer(const std::string& path) {
  if (SurvivesLegacyCodePage(path)) return path;
  const std::optional<std::string> alias = Files().ShortPath(path);
  if (alias) {
    // The long names that come through stay, so that Winamp shows as much
    // of the path as it can.
    const std::vector<std::string_view> long_names = PathNames(path);
    const std::vector<std::string_view> short_names = PathNames(*alias);
    std::string given = *alias;
    if (long_names.size() == short_names.size()) {
      given.clear();
      for (size_t i = 0; i < long_names.size(); ++i) {
        if (i > 0) given += '\\';
        given += SurvivesLegacyCodePage(long_names[i]) ? long_names[i] : short_names[i];
      }
    }
    if (SurvivesLegacyCodePage(given)) return given;
  }
  throw WinampError(
      "Cannot add the file to Winamp: its name holds characters that Winamp cannot "
      "read (it reads names in the system's code page " +
      std::to_string(LegacyCodePage()) + "), and " +
      (alias ? "the file has no short name to give it instead."
             : "the file was not found to give its short name instead.") +
      "\r" + path);
}

}  // namespace tarvolin
