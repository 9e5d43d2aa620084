// The artist and title a new row of the track list gets.
#pragma once

#include <string>

#include "tags/id3v1.h"
#include "tags/id3v2.h"

namespace tarvolin {

struct RowTags {
  std::string artist;
  std::string title;
};

// The ID3v2 artist and title, as read, when the file begins with an ID3v2
// header (even when they are empty); otherwise the trimmed ID3v1 ones, read
// into id3v1 (which is left untouched when the file has ID3v2, and
// reset when it is not there or its trailer cannot be read). reader serves
// all files of one command. A file that is not there gives two empty texts.
// Throws IoError when a file that is there cannot be opened, or its ID3v1
// trailer cannot be read.
RowTags ReadRowTags(TID3v2& reader, const std::string& path, Id3v1Record& id3v1);

}  // namespace tarvolin
