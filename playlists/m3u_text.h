// The bytes of the M3U playlists the program writes: "#EXTM3U", then one
// line per path (the full path, or one relative to the playlist's folder),
// every line ended by CR LF. An M3U8 playlist is UTF-8 with
// no byte-order mark (players read the ".m3u8" name as UTF-8); an M3U
// playlist is in the legacy code page, as older players read it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace tarvolin {

// Why a path keeps the M3U playlist from being written.
enum class UnwritableM3uCause {
  // The code page lacks a character of the path ("?" would be written) or
  // spells it otherwise (e and a combining accent as "é"): the line would
  // name another file.
  kCodePage,
  // The code page holds the path, but the playlist's bytes are valid UTF-8
  // throughout, so that its readers (the program's own, and players that
  // look at the bytes) take them for UTF-8 and read other names.
  kReadAsUtf8,
};

// The first path that the M3U playlist cannot hold, and why.
struct UnwritableM3uPath {
  std::string path;
  UnwritableM3uCause cause = UnwritableM3uCause::kCodePage;
};

// The M3U playlist's bytes in code_page, or nothing when they would not
// read back as exactly these paths: the program's playlist reader
// (PlaylistTextOf) reads them back, and they are written only when it gives
// every path as it stands. The first path that it would not give, and why,
// then goes into *unwritable. A "?" written for a character, or bytes read
// as UTF-8, would name another file.
std::optional<std::string> LegacyM3uBytes(const std::vector<std::string>& paths,
                                          UnwritableM3uPath* unwritable,
                                          unsigned code_page = LegacyCodePage());

// The line that names path in the M3U playlist at playlist_path, relative
// to the playlist's folder: "..\" once for each of the playlist's folders
// that path does not lie in, then path's folders below the common ones and
// its name, joined by "\" ("..\Artist\song.mp3", "song.mp3"). A name
// that would start the line with "#", the mark of a comment, follows ".\".
// The line is relative only for a path on the playlist's own drive (or
// server share) and only when the program's reader (PlaylistEntryPath)
// reads it back as exactly path; any other path is written as it stands
// (another drive or share, the drive letter in another case, a path holding
// "." or "/"). Folders are compared as written, letter case included.
std::string RelativeM3uLine(const std::string& playlist_path, const std::string& path);

// The lines of the playlist at playlist_path that name paths: each path as
// it stands, or with relative each as RelativeM3uLine gives it.
std::vector<std::string> M3uLines(const std::vector<std::string>& paths,
                                  const std::string& playlist_path, bool relative);

// The name of the M3U8 playlist beside the chosen file: its extension (or
// the end of the name, when it has none) replaced by ".m3u8".
std::string M3u8NameBeside(const std::string& path);

}  // namespace tarvolin
