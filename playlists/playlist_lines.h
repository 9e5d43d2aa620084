// The lines of playlists and text reports: reading a playlist one line at a
// time, and the CR LF line ends of the files the program writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tarvolin {

// The first line of an M3U playlist.
inline constexpr char kM3uHeader[] = "#EXTM3U";

// Appends line and CR LF to text.
inline void AppendTextLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append("\r\n");
}

// How many bytes one read of a playlist asks for.
inline constexpr size_t kPlaylistReadChunk = 64 * 1024;

// The lines of a text file, in its bytes as they stand. A line ends at LF or CR LF; a CR not
// followed by LF is dropped, so no line holds a CR. A line may be of any length and may hold NULs.
// A last line without LF counts; an LF at the very end starts no further line.
class PlaylistLines {
 public:
  // Reads file from its start, chunk bytes at a time (at least one).
  explicit PlaylistLines(File& file, size_t chunk = kPlaylistReadChunk);

  // The next line, without its end, into line; false at the end of the file
  // (line is then empty). Throws IoError when a read fails.
  bool Next(std::string& line);

 private:
  // Reads the next chunk; false at the end of the file.
  bool Fill();

  File& file_;
  std::vector<char> buffer_;
  size_t begin_ = 0;  // the unread part of buffer_
  size_t end_ = 0;
  int64_t offset_ = 0;  // where the next read starts
  bool at_end_ = false;
};

// A UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The lines of a playlist as the program's text. A UTF-8 byte-order mark at
// the start of the file (never part of the first line), or utf8 (the
// playlist's name says so), means UTF-8; otherwise a file that is valid
// UTF-8 throughout is read as UTF-8, and any other in the legacy code page.
// The file is read once: lines of ASCII only read the same either way and
// are handed on as they come; at the first line that is not, the rest of
// the file is read and held, and its bytes decide. (An LF or CR is never
// part of a UTF-8 sequence, so the lines are valid exactly when the file
// is.) Lines end as PlaylistLines ends them. A read that fails while the
// rest is held ends the holding: the lines read before it decide and are
// handed on, and the next call after them throws the read's error. The
// legacy code page is the system's unless legacy_code_page names another.
class PlaylistTextLines {
 public:
  PlaylistTextLines(File& file, bool utf8, size_t chunk = kPlaylistReadChunk,
                    unsigned legacy_code_page = LegacyCodePage());
  // The lines of a file that its writer always writes in the legacy code
  // page (Winamp's own playlist file): read so, whatever its bytes would
  // make as UTF-8; UTF-8 only after a byte-order mark.
  static PlaylistTextLines InLegacyCodePage(File& file, size_t chunk = kPlaylistReadChunk);

  // As PlaylistLines::Next, the line converted to the program's text.
  bool Next(std::string& line);

 private:
  enum class Encoding { kUndecided, kUtf8, kLegacy };

  // Reads every line left into held_ and decides the encoding by them.
  void HoldTheRest(std::string first);
  void Convert(std::string& line) const;

  PlaylistLines lines_;
  Encoding encoding_;
  unsigned legacy_code_page_;
  bool first_ = true;
  std::vector<std::string> held_;  // the lines read ahead, from next_held_ on
  size_t next_held_ = 0;
  std::exception_ptr held_error_;  // the read error that ended the holding
};

// The lines that PlaylistTextLines reads from a file holding bytes (utf8:
// the playlist's name says UTF-8): what the program's readers make of a
// playlist, so that a writer can see that its bytes read back as written.
std::vector<std::string> PlaylistTextOf(std::string_view bytes, bool utf8,
                                        unsigned legacy_code_page = LegacyCodePage());

}  // namespace tarvolin
