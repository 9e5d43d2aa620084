/*
 * Converts paths line by line into one legacy-encoded playlist, all or nothing, and derives the
 * UTF-8 playlist's name.
 */
#include "playlists/m3u_text.h"

#include "platform/text_codec.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"

namespace tarvolin {

std::optional<std::string> LegacyM3uBytes(const std::vector<std::string>& paths,
                                          std::string* unwritable) {
  const unsigned code_page = LegacyCodePage();
  std::string bytes;
  AppendTextLine(bytes, kM3uHeader);
  for (const std::string& path : paths) {
    bool lossless = true;
    const std::string line = TextToCodePage(path, code_page, &lossless);
    // The lines gathered so far are dropped; unwritable may be null.
    if (!lossless) {
      if (unwritable) *unwritable = path;
      return std::nullopt;
    }
    AppendTextLine(bytes, line);
  }
  return bytes;
}

std::string M3u8NameBeside(const std::string& path) {
  // A dot in a folder's name doesn't count: "C:\mix.v2\list" has no extension and becomes
  // "C:\mix.v2\list.m3u8".
  return path.substr(0, path.size() - FileExtension(path).size()) + ".m3u8";
}

}  // namespace tarvolin
