/*
 * Decodes the playlist file Winamp writes into the program's text and finds a path's entry number
 * in such text. The search compares whole lines exactly, so the path must be in the same encoding
 * as the decoded playlist. A separate rule tells header double-clicks from those on rows.
 */
#include "winamp/playlist_exchange.h"

#include <memory>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tarvolin {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool HasM3u8Extension(std::string_view path) {
  const size_t at = path.find_last_of(".\\:");
  // In "C:\x.m3u8\list" the last separator starts "\list", also five characters long, so the dot
  // is checked as well.
  if (at == std::string_view::npos || path.size() - at != 5 || path[at] != '.') return false;
  std::string extension(path.substr(at));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == ".m3u8";
}

}  // namespace

std::string PlaylistBytesToText(std::string_view bytes, bool utf8) {
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.remove_prefix(kUtf8Bom.size());
    utf8 = true;
  }
  if (IsAscii(bytes)) return std::string(bytes);
  if (utf8 || IsValidUtf8(bytes)) return TextFromUtf8(bytes);
  return TextFromCodePage(bytes, LegacyCodePage());
}

std::string ReadPlaylistText(const std::string& path) {
  std::string bytes;
  try {
    std::unique_ptr<File> file = Files().Open(path, OpenMode::kRead);
    bytes.resize(static_cast<size_t>(file->Size()));
    bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  } catch (const IoError&) {
    return "";
  }
  const bool utf8 = bytes.starts_with(kUtf8Bom) || HasM3u8Extension(path);
  // Other bytes must not reach PlaylistBytesToText, which would take legacy text that happens to
  // be valid UTF-8 for UTF-8.
  if (utf8 || IsAscii(bytes)) return PlaylistBytesToText(bytes, utf8);
  return TextFromCodePage(bytes, LegacyCodePage());
}

int WinampEntryNumber(std::string_view playlist, const std::string& path) {
  return WinampEntryNumber(playlist, path, path);
}

int WinampEntryNumber(std::string_view playlist, const std::string& path,
                      const std::string& handed_over) {
  size_t at = 0;
  int count = 0;
  std::string_view last;
  while (last != path && last != handed_over) {
    while (at < playlist.size() && static_cast<unsigned char>(playlist[at]) <= 32) ++at;
    if (at == playlist.size()) break;
    size_t end = playlist.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = playlist.size();
    last = playlist.substr(at, end - at);
    at = end;
    if (last.front() != '#') ++count;
  }
  // An empty path equals the empty start value of last, so the loop does not run and the count of
  // 0 gives 0.
  return count > 0 && (last == path || last == handed_over) ? count : 0;
}

bool IsHeaderDoubleClick(int pointer_y, int window_top, int grid_top, int header_height) {
  // With window_top 100, grid_top 80 and header_height 20 the limit is 65: pointer_y 245 is still
  // the header, 246 a row.
  return pointer_y - window_top - grid_top <= header_height + kWindowChromeHeight;
}

}  // namespace tarvolin
