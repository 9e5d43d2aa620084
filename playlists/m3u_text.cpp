#include "playlists/m3u_text.h"

#include "platform/text_codec.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"

namespace tarvolin {

namespace {

void Refuse(UnwritableM3uPath* unwritable, const std::string& path, UnwritableM3uCause cause) {
  if (unwritable) *unwritable = {path, cause};
}

}  // namespace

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
  return path.substr(0, path.size() - FileExtension(path).size()) + ".m3u8";
}

}  // namespace tarvolin
