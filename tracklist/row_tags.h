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
// into record. reader serves all files of one command. A file that is not
// there gives two empty texts. Throws IoError when a file that is there
// cannot be opened, or its ID3v1 trailer cannot be read.
RowTags ReadRowTags(TID3v2& reader, const std::string& path, Id3v1Record& record = Id3v1Tag);

}  // namespace tarvolin
