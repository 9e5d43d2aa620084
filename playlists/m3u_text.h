// The bytes of the M3U playlists the program writes: "#EXTM3U", then one
// line per path, every line ended by CR LF. An M3U8 playlist is UTF-8 with
// no byte-order mark (players read the ".m3u8" name as UTF-8); an M3U
// playlist is in the legacy code page, as older players read it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvolin {

// The M3U playlist's bytes in the legacy code page, or nothing when a path
// holds a character that the code page lacks: that path (the first) then
// goes into *unwritable. A "?" written for it would name another file.
std::optional<std::string> LegacyM3uBytes(const std::vector<std::string>& paths,
                                          std::string* unwritable);

// The name of the M3U8 playlist beside the chosen file: its extension (or
// the end of the name, when it has none) replaced by ".m3u8".
std::string M3u8NameBeside(const std::string& path);

}  // namespace tarvolin
