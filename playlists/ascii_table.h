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
#include "tags/id3v2.h"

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

// The texts of one file's line, taken as the track list takes its artist
// and title: from the ID3v2 tag when the file begins with one (even where a
// text is empty), otherwise from the ID3v1 trailer, trimmed, with its
// genre's name; all empty for a file with neither tag or that is not there.
struct TableTags {
  std::string artist, title, album, year, genre;
};

// The texts of an ID3v1 record: trimmed, the genre's name, or nothing for a
// genre byte outside the table (255 included).
TableTags TableTagsOf(const Id3v1Record& tag);
// The texts of the ID3v2 tag a reader holds, as read.
TableTags TableTagsOf(const TID3v2& tag);

// The file's texts for its line, through one opening (the ID3v2 tag at the
// start, then for a file without one the trailer at the end) and nothing
// else asked by path: whether the file is there is asked only when opening
// it fails, and a missing file gives empty texts. Nothing changes on disk;
// a file that is there but cannot be opened or read throws IoError. reader
// serves one thread at a time; the first form reads with one of its own
// through Files().
TableTags ReadTableTags(const std::string& path);
TableTags ReadTableTags(TID3v2& reader, FileSystem& files, const std::string& path);

// The table texts of the listed files in their order: ReadTableTags of
// each, read ahead on ReadAheadWorkers() threads, or on the calling thread
// by Next itself for a short list or with no workers. The workers stop when
// the object goes.
class TableTagsInOrder {
 public:
  explicit TableTagsInOrder(const std::vector<std::string>& paths, FileSystem& files = Files());
  // ReadTableTags of the next path; its IoError is thrown now.
  TableTags Next() { return ahead_.Take(); }

 private:
  const std::vector<std::string>& paths_;
  FileSystem& files_;
  const int workers_;
  std::vector<TID3v2> readers_;  // one per worker, or one for the calling thread
  ReadAhead<TableTags> ahead_;
};

// One file's line: the artist ("Unknown" when empty), title ("Untilted"
// when empty) and album, each padded to 30; the year's first four
// characters and five blanks; the genre.
std::string AsciiTableRow(const TableTags& tags);
// The line of an ID3v1 record (its TableTagsOf).
std::string AsciiTableRow(const Id3v1Record& tag);

}  // namespace tarvolin
