#include "tracklist/row_tags.h"

#include <utility>

namespace tarvolin {

RowTags ReadRowTags(TID3v2& reader, const std::string& path, Id3v1Record& id3v1) {
  // One opening serves both tags: the ID3v2 header and frames at the start,
  // then, for a file without ID3v2, the trailer at the end. What is read is
  // the same as reading each tag on its own, and nothing on disk changes.
  std::unique_ptr<File> file;
  try {
    file = Files().Open(path, OpenMode::kRead);
  } catch (const IoError&) {
    // A file that is not there has no tags. One that is there but cannot
    // be opened (locked, no permission) is an error to report, not a row
    // without tags, and is not tried a second time.
    if (Files().FileExists(path)) throw;
    reader.ResetFields();
    id3v1 = NoId3v1Tag();
    return {};
  }
  reader.ReadId3v2Tag(*file);
  if (reader.Present) return {reader.Artist, reader.Title};
  // Reset first, so that a trailer that cannot be read leaves no tag of an
  // earlier file behind.
  id3v1 = NoId3v1Tag();
  id3v1 = ReadId3v1Trailer(*file);
  return {TrimTagText(id3v1.Artist), TrimTagText(id3v1.Title)};
}

RowTagsRead ReadRowTagsAhead(TID3v2& reader, const std::string& path) {
  // The steps of ReadRowTags, with the error kept.
  RowTagsRead read;
  std::unique_ptr<File> file;
  try {
    file = Files().Open(path, OpenMode::kRead);
  } catch (const IoError& error) {
    if (Files().FileExists(path)) {
      read.error = error;
      return read;
    }
    read.id3v1 = NoId3v1Tag();
    return read;
  }
  reader.ReadId3v2Tag(*file);
  if (reader.Present) {
    read.tags = {reader.Artist, reader.Title};
    return read;
  }
  read.id3v1 = NoId3v1Tag();
  try {
    read.id3v1 = ReadId3v1Trailer(*file);
  } catch (const IoError& error) {
    read.error = error;
    return read;
  }
  read.tags = {TrimTagText(read.id3v1->Artist), TrimTagText(read.id3v1->Title)};
  return read;
}

RowTags CommitRowTags(const RowTagsRead& read, Id3v1Record& id3v1) {
  // A record that cannot be read leaves id3v1 reset, as ReadRowTags does.
  if (read.id3v1) id3v1 = NoId3v1Tag();
  if (read.error) throw *read.error;
  if (read.id3v1) id3v1 = *read.id3v1;
  return read.tags;
}

RowTagsInOrder::RowTagsInOrder(std::vector<std::string> paths) : paths_(std::move(paths)) {
  const int workers = ReadAheadWorkersFor(paths_.size());
  readers_.resize(workers > 0 ? static_cast<size_t>(workers) : 1);
  if (workers > 0)
    ahead_ = std::make_unique<ReadAhead<RowTagsRead>>(
        paths_.size(), workers, [this](size_t index, int worker) {
          return ReadRowTagsAhead(readers_[worker], paths_[index]);
        });
}

RowTags RowTagsInOrder::Next(Id3v1Record& id3v1) {
  const std::string& path = paths_[next_++];
  if (!ahead_) return ReadRowTags(readers_.front(), path, id3v1);
  return CommitRowTags(ahead_->Take(), id3v1);
}

}  // namespace tarvolin
