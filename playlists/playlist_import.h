// Appending the files that an extended M3U or a PLS playlist names to the
// track list. The window's part (cursor, messages, click reaction) is the
// caller's; these report what it has to show.
#pragma once

#include <string>

#include "tracklist/track_list.h"

namespace tarvolin {

// Who wrote a playlist: anyone (its bytes and name tell its encoding), or
// Winamp, which writes its playlist file in the legacy code page.
enum class PlaylistWriter { kAny, kWinamp };

// What a playlist read comes to.
struct PlaylistReadResult {
  // The first line was not the format's own: nothing was appended.
  bool refused = false;
  // Entries whose file does not exist (an entry holding a NUL names none):
  // counted, not appended.
  int missing = 0;
};

// Both readers read the playlist's lines as PlaylistTextLines does: UTF-8
// after a byte-order mark or under a ".m3u8" name, else UTF-8 when the whole
// file is valid UTF-8, else the legacy code page.
//
// The extended M3U playlist at path: the first line must be exactly
// "#EXTM3U" (after the byte-order mark, if any); lines that are empty or begin with "#" are
// skipped; every other line names a file (a relative one against the playlist's own folder, see
// PlaylistEntryPath). Each entry's number goes into the spare row before its file
// is tested; a missing file leaves just that number there. With read_tags
// the rows get the loaders' tags (ID3v2 before ID3v1).
// Throws IoError when the playlist cannot be opened or read, or a listed
// file's tags cannot be read; the rows committed before stay. The error's
// text names the file that failed (NamingFile).
// With PlaylistWriter::kWinamp, path is the playlist file Winamp writes: read in the
// legacy code page as Winamp writes it (UTF-8 only after a byte-order
// mark), and an entry Winamp was given by its short name appended by its
// long one (WithLongNames).
PlaylistReadResult AppendM3uEntries(TrackList& tracks, bool read_tags, const std::string& path,
                                    PlaylistWriter writer = PlaylistWriter::kAny);

// The PLS playlist at path: the first line must be exactly "[playlist]";
// every line that holds "File" (that case) anywhere names a file: what
// follows its first "=", or the whole line without one (a relative one
// against the playlist's folder, see PlaylistEntryPath). Only existing
// files are written into the spare row. With read_tags the rows get the
// trimmed artist and title of the ID3v1 tag (ID3v2 is not read).
// Throws IoError as AppendM3uEntries does, also for a playlist that is
// not there.
PlaylistReadResult AppendPlsEntries(TrackList& tracks, bool read_tags, const std::string& path);

// The path an entry of the playlist at playlist_path names: an absolute one
// ("C:\x.mp3", "\\server\share\x.mp3") as written; one from the root of
// a drive ("\Music\x.mp3") on the playlist's drive; any other against the
// playlist's folder, with "." and ".." taken out ("..\Artist\x.mp3"), "/"
// read as "\" there, and never above the drive's root. The entry is found
// where the playlist says wherever the program's current folder is.
std::string PlaylistEntryPath(const std::string& playlist_path, const std::string& entry);

// The path of a PLS line that names a file, or false for a line that
// names none.
bool PlsEntryPath(const std::string& line, std::string& path);

// The extension of a file name: from its last ".", the dot included, or
// empty when the name has no dot after its last "\" or ":".
std::string FileExtension(const std::string& path);

// Whether the name's extension is ".m3u8", in any letter case: the name of
// a playlist in UTF-8.
bool IsM3u8Name(const std::string& path);

}  // namespace tarvolin
