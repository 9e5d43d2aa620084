#include "winamp/playlist_exchange.h"

#include <memory>

#include "platform/file_system.h"

namespace tarvolin {

std::string ReadPlaylistText(const std::string& path) {
  try {
    std::unique_ptr<File> file = Files().Open(path, OpenMode::kRead);
    std::string text(static_cast<size_t>(file->Size()), '\0');
    text.resize(file->ReadAt(0, text.data(), text.size()));
    return text;
  } catch (const IoError&) {
    return "";
  }
}

int WinampEntryNumber(std::string_view playlist, const std::string& path) {
  size_t at = 0;
  int count = 0;
  std::string_view last;
  while (last != path) {
    while (at < playlist.size() && static_cast<unsigned char>(playlist[at]) <= 32) ++at;
    if (at == playlist.size()) break;
    size_t end = playlist.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = playlist.size();
    last = playlist.substr(at, end - at);
    at = end;
    if (last.front() != '#') ++count;
  }
  return count > 0 && last == path ? count : 0;
}

bool IsHeaderDoubleClick(int pointer_y, int window_top, int grid_top, int header_height) {
  return pointer_y - window_top - grid_top <= header_height + kWindowChromeHeight;
}

}  // namespace tarvolin
