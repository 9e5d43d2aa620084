#include "tracklist/row_tags.h"

#include "platform/file_system.h"

namespace tarvolin {

RowTags ReadRowTags(TID3v2& reader, const std::string& path, Id3v1Record& record) {
  // One opening serves both tags: the ID3v2 header and frames at the start,
  // then, for a file without ID3v2, the trailer at the end. What is read and
  // which attributes are cleared are the same as reading each tag on its own.
  std::unique_ptr<File> file;
  try {
    file = Files().Open(path, OpenMode::kRead);
  } catch (const IoError&) {
  }
  if (file) {
    reader.ReadId3v2Tag(*file);
    if (reader.Present) return {reader.Artist, reader.Title};
    ReadId3v1Tag(*file, path, record);
  } else {
    // No ID3v2 tag can be read; the trailer's own read tells a missing file
    // (no tags) from an error to report.
    reader.ResetFields();
    ReadId3v1Tag(path, record);
  }
  return {TrimTagText(record.Artist), TrimTagText(record.Title)};
}

}  // namespace tarvolin
