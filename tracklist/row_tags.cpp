#include "tracklist/row_tags.h"

namespace tarvolin {

RowTags ReadRowTags(TID3v2& reader, const std::string& path, Id3v1Record& record) {
  reader.ReadId3v2Tag(path);
  if (reader.Present) return {reader.Artist, reader.Title};
  ReadId3v1Tag(path, record);
  return {TrimTagText(record.Artist), TrimTagText(record.Title)};
}

}  // namespace tarvolin
