// The lines of the ASCII table made from the track list, as the program's
// text; the file holds them in UTF-8. Every line, the last one included,
// ends with CR LF; there is no byte-order mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/read_ahead.h"
#include "playlists/playlist_lines.h"
#include "tags/id3v1.h"

namespace tarvolin {

// Exactly 30 characters (not bytes): the text's first 30, never a part of
// one, and blanks where it is shorter.
std::string PadTo30(std::string_view text);

// "Table was created : ", the date and time as given, " by " and the
// application's title.
std::string AsciiTableStamp(std::string_view date_time);

// The column headings: "Artist", "Title" and "Album" padded to 30, "Year"
// and four blanks, "Genre"; 103 characters.
std::string AsciiTableHeading();

// The file's ID3v1 tag for its line: what ReadId3v1Tag gives (the same
// record, nothing changed on disk, the same error for a file that is
// there but cannot be opened or read), through one opening and nothing else
// asked by path: whether the file is there is asked only when opening it
// fails, and a missing file gives NoId3v1Tag. Safe on a worker thread.
Id3v1Record ReadTableTag(const std::string& path);
Id3v1Record ReadTableTag(FileSystem& files, const std::string& path);

// The table tags of the listed files in their order: ReadTableTag of each,
// read ahead on ReadAheadWorkers() threads, or on the calling thread by Next
// itself for a short list or with no workers. The workers stop when the
// object goes.
class TableTagsInOrder {
 public:
  explicit TableTagsInOrder(const std::vector<std::string>& paths, FileSystem& files = Files());
  // ReadTableTag of the next path; its IoError is thrown now.
  Id3v1Record Next() { return ahead_.Take(); }

 private:
  const std::vector<std::string>& paths_;
  FileSystem& files_;
  ReadAhead<Id3v1Record> ahead_;
};

// One file's line from its ID3v1 tag: the trimmed artist ("Unknown" when
// empty), title ("Untilted" when empty) and album, each padded to 30; the
// trimmed year as it is and five blanks; the genre's name, or nothing for a
// genre byte outside the table (255 included).
std::string AsciiTableRow(const Id3v1Record& tag);

}  // namespace tarvolin
