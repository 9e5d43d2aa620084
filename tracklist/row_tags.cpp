#include "tracklist/row_tags.h"

#include <algorithm>
#include <utility>

namespace tarvolin {

RowTags ReadRowTags(TID3v2& reader, const std::string& path, FileSystem& files) {
  // One opening serves both tags: the ID3v2 header and frames at the start,
  // then, for a file without ID3v2, the trailer at the end. What is read is
  // the same as reading each tag on its own, and nothing on disk changes.
  std::unique_ptr<File> file;
  try {
    file = files.Open(path, OpenMode::kRead);
  } catch (const IoError&) {
    // A file that is not there has no tags. One that is there but cannot
    // be opened (locked, no permission) is an error to report, not a row
    // without tags, and is not tried a second time.
    if (files.FileExists(path)) throw;
    reader.ResetFields();
    return {};
  }
  reader.ReadId3v2Tag(*file);
  if (reader.Present) return {reader.Artist, reader.Title, RowTagSource::kId3v2};
  const Id3v1Record id3v1 = ReadId3v1Trailer(*file);
  if (!id3v1.Present) return {};
  return {TrimTagText(id3v1.Artist), TrimTagText(id3v1.Title), RowTagSource::kId3v1};
}

RowTagsInOrder::RowTagsInOrder(std::vector<std::string> paths, FileSystem& files)
    : paths_(std::move(paths)),
      files_(files),
      workers_(ReadAheadWorkersFor(paths_.size())),
      readers_(static_cast<size_t>(std::max(workers_, 1))),
      ahead_(paths_.size(), workers_, [this](size_t index, int worker) {
        return ReadRowTags(readers_[static_cast<size_t>(worker)], paths_[index], files_);
      }) {}

}  // namespace tarvolin
