#include "playlists/m3u_text.h"

#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"

namespace tarvolin {

namespace {

void Refuse(UnwritableM3uPath* unwritable, const std::string& path, UnwritableM3uCause cause) {
  if (unwritable) *unwritable = {path, cause};
}

// The length of the root a full path stands on: 2 for a drive ("C:"), the
// server and share for a network path ("\\server\share"); 0 for a path
// that stands on neither.
size_t RootLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    return 2;
  if (!path.starts_with("\\\\")) return 0;
  const size_t server_end = path.find('\\', 2);
  if (server_end == std::string_view::npos || server_end == 2) return 0;
  const size_t share_end = path.find('\\', server_end + 1);
  if (share_end == server_end + 1) return 0;
  return share_end == std::string_view::npos ? path.size() : share_end;
}

// The parts of a path between its "\", empty ones left out.
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string RelativeM3uLine(const std::string& playlist_path, const std::string& path) {
  const std::string folder = FolderPart(playlist_path);
  const size_t root = RootLength(folder);
  if (root == 0 || RootLength(path) != root || path.compare(0, root, folder, 0, root) != 0)
    return path;
  const std::vector<std::string_view> up = PathParts(std::string_view(folder).substr(root));
  const std::vector<std::string_view> down = PathParts(std::string_view(path).substr(root));
  if (down.empty()) return path;
  // The playlist's folders that path also lies in; its name is no folder.
  size_t common = 0;
  while (common < up.size() && common + 1 < down.size() && up[common] == down[common]) ++common;
  std::string line;
  for (size_t i = common; i < up.size(); ++i) line += "..\\";
  for (size_t i = common; i < down.size(); ++i) {
    if (i > common) line += '\\';
    line += down[i];
  }
  if (line.front() == '#') line.insert(0, ".\\");
  // Whatever the reader would take otherwise (a "." or ".." part, a "/",
  // a doubled "\", the drive letter's case) keeps the full path.
  return PlaylistEntryPath(playlist_path, line) == path ? line : path;
}

std::vector<std::string> M3uLines(const std::vector<std::string>& paths,
                                  const std::string& playlist_path, bool relative) {
  if (!relative) return paths;
  std::vector<std::string> lines;
  lines.reserve(paths.size());
  for (const std::string& path : paths) lines.push_back(RelativeM3uLine(playlist_path, path));
  return lines;
}

std::optional<std::string> LegacyM3uBytes(const std::vector<std::string>& paths,
                                          UnwritableM3uPath* unwritable, unsigned code_page) {
  std::string bytes;
  AppendTextLine(bytes, kM3uHeader);
  for (const std::string& path : paths) {
    const std::string line = TextToCodePage(path, code_page);
    // Held exactly: the line decodes back to the same text.
    if (TextFromCodePage(line, code_page) != path) {
      Refuse(unwritable, path, UnwritableM3uCause::kCodePage);
      return std::nullopt;
    }
    AppendTextLine(bytes, line);
  }
  // Whether the file reads as UTF-8 or in the code page is the reader's
  // rule, so the reader itself reads the bytes back. With every line held
  // exactly, a path can only come back otherwise when the bytes as a whole
  // are taken for UTF-8.
  const std::vector<std::string> read = PlaylistTextOf(bytes, false, code_page);
  for (size_t i = 0; i < paths.size(); ++i) {
    if (i + 1 >= read.size() || read[i + 1] != paths[i]) {
      Refuse(unwritable, paths[i], UnwritableM3uCause::kReadAsUtf8);
      return std::nullopt;
    }
  }
  return bytes;
}

std::string M3u8NameBeside(const std::string& path) {
  // A dot in a folder's name doesn't count: "C:\mix.v2\list" has no extension and becomes
  // "C:\mix.v2\list.m3u8".
  return path.substr(0, path.size() - FileExtension(path).size()) + ".m3u8";
}

}  // namespace tarvolin
