// The lines of playlists and text reports: reading a playlist one line at a
// time, and the CR LF line ends of the files the program writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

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

// The lines of a text file, in the bytes of the ANSI code page as they
// stand. A line ends at LF or CR LF; a CR not followed by LF is dropped, so
// no line holds a CR. A line may be of any length and may hold NULs. A last
// line without LF counts; an LF at the very end starts no further line.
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

}  // namespace tarvolin
