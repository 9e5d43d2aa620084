#include "tracklist/row_tags.h"

#include "platform/file_system.h"

namespace tarvolin {

RowTags ReadRowTags(TID3v2& reader, const std::string& path, Id3v1Record& id3v1) {
  // One opening serves both tags: the ID3v2 header and frames at the start,
  // then, for a file without ID3v2, the trailer at the end. What is read and
  // which attributes are cleared are the same as reading each tag on its own.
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
  id3v1 = ReadId3v1Tag(*file, path);
  return {TrimTagText(id3v1.Artist), TrimTagText(id3v1.Title)};
}

}  // namespace tarvolin
