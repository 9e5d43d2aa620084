// The artist and title a new row of the track list gets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/read_ahead.h"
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

// ReadRowTags split for a read ahead on a worker thread: the read changes
// nothing on disk nor in any record, and keeps what ReadRowTags would change
// and throw; the commit, on the thread that appends the rows, does it in
// ReadRowTags' order (id3v1 reset, the error or the new record) and gives
// the tags.
struct RowTagsRead {
  RowTags tags;
  std::optional<Id3v1Record> id3v1;  // what id3v1 becomes; nothing: it stays
  std::optional<IoError> error;
};
RowTagsRead ReadRowTagsAhead(TID3v2& reader, const std::string& path);
RowTags CommitRowTags(const RowTagsRead& read, Id3v1Record& id3v1);

// The row tags of a list of files in the list's order, for a load that
// appends one row per file: read ahead on ReadAheadWorkers() threads (on the
// calling one for a short list, or with no workers) and committed by Next on
// the calling thread. The workers stop when the object goes.
class RowTagsInOrder {
 public:
  explicit RowTagsInOrder(std::vector<std::string> paths);
  // ReadRowTags of the next path, its effects made now, its IoError thrown
  // now (not naming the file).
  RowTags Next(Id3v1Record& id3v1);

 private:
  std::vector<std::string> paths_;
  size_t next_ = 0;
  std::vector<TID3v2> readers_;  // one per worker
  std::unique_ptr<ReadAhead<RowTagsRead>> ahead_;
};

}  // namespace tarvolin
