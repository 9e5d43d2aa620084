// The artist and title a new row of the track list gets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/read_ahead.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"

namespace tarvolin {

// Which tag a row's artist and title come from.
enum class RowTagSource {
  kNone,   // the file has neither tag, or is not there
  kId3v2,  // the file begins with an ID3v2 header
  kId3v1,  // no ID3v2; the file ends in an ID3v1 trailer
};

struct RowTags {
  std::string artist;
  std::string title;
  RowTagSource source = RowTagSource::kNone;
};

// The ID3v2 artist and title, as read, when the file begins with an ID3v2
// header (even when they are empty); otherwise the trimmed ID3v1 ones.
// reader serves all files of one command, one thread at a time. A file that
// is not there gives two empty texts. The read changes nothing on disk and
// nothing outside reader, so it may run on a worker thread. Throws IoError
// when a file that is there cannot be opened, or its ID3v1 trailer cannot be
// read.
RowTags ReadRowTags(TID3v2& reader, const std::string& path, FileSystem& files = Files());

// The row tags of a list of files in the list's order, for a load that
// appends one row per file: ReadRowTags of each path, read ahead on
// ReadAheadWorkers() threads, or on the calling thread by Next itself for a
// short list or with no workers. The workers stop when the object goes.
class RowTagsInOrder {
 public:
  explicit RowTagsInOrder(std::vector<std::string> paths, FileSystem& files = Files());
  // ReadRowTags of the next path; its IoError is thrown now (not naming the
  // file).
  RowTags Next() { return ahead_.Take(); }

 private:
  std::vector<std::string> paths_;
  FileSystem& files_;
  const int workers_;
  std::vector<TID3v2> readers_;  // one per worker, or one for the calling thread
  ReadAhead<RowTags> ahead_;
};

}  // namespace tarvolin
