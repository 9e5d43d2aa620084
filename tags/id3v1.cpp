#include "tags/id3v1.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/file_dates.h"
#include "platform/file_journal.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tarvolin {

namespace {

std::string_view FieldBytes(const uint8_t* trailer, TrailerField field) {
  return std::string_view(reinterpret_cast<const char*>(trailer + field.offset), field.width);
}

std::string FieldText(const uint8_t* trailer, TrailerField field) {
  return TagBytesToText(FieldBytes(trailer, field));
}

// The comment field as text. Track bytes are no text: the 28 bytes before
// them, the marker and the track byte are decoded each on their own.
std::string CommentText(const uint8_t* trailer, bool has_track) {
  if (!has_track) return FieldText(trailer, kCommentField);
  return FieldText(trailer, kCommentBeforeTrackField) +
         TagBytesToText(FieldBytes(trailer, {kTrackMarkerOffset, 1})) +
         TagBytesToText(FieldBytes(trailer, {kTrackOffset, 1}));
}

bool BeginsWithTagId(const uint8_t* trailer) { return std::memcmp(trailer, "TAG", 3) == 0; }

}  // namespace

Id3v1Record NoId3v1Tag() {
  Id3v1Record record;
  record.Genre = kNoGenre;
  return record;
}

std::string TrimTagText(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

Id3v1Record ParseId3v1Trailer(const uint8_t* trailer) {
  Id3v1Record record = NoId3v1Tag();
  if (!BeginsWithTagId(trailer)) return record;
  record.Present = true;
  record.Title = FieldText(trailer, kTitleField);
  record.Artist = FieldText(trailer, kArtistField);
  record.Album = FieldText(trailer, kAlbumField);
  record.Year = TrimTagText(FieldText(trailer, kYearField));
  uint8_t marker = trailer[kTrackMarkerOffset];
  uint8_t track = trailer[kTrackOffset];
  if ((marker == 0 && track != 0) || (marker == ' ' && track != ' ')) record.Track = track;
  record.Comment = CommentText(trailer, record.Track != 0);
  uint8_t genre = trailer[kGenreOffset];
  record.Genre = genre < 148 ? genre : kNoGenre;
  return record;
}

// A file too short to end in a trailer has none.
Id3v1Record ReadId3v1Trailer(File& file) {
  Trailer buffer;
  try {
    file.ReadTail(buffer.data(), kTrailerSize);
  } catch (const ShortFileError&) {
    return NoId3v1Tag();
  }
  return ParseId3v1Trailer(buffer.data());
}

Id3v1Record ReadId3v1Tag(const std::string& path) { return ReadId3v1Tag(Files(), path); }

Id3v1Record ReadId3v1Tag(FileSystem& files, const std::string& path) {
  if (!files.FileExists(path)) return NoId3v1Tag();
  auto file = files.Open(path, OpenMode::kRead);
  return ReadId3v1Trailer(*file);
}

void FillTagId(Trailer& trailer) { std::memcpy(trailer.data(), "TAG", 3); }

// Whether the field holds text and then only padding (blanks or NULs).
static bool FieldHolds(const uint8_t* field, size_t width, std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() > width || std::memcmp(field, text.data(), text.size()) != 0) return false;
  return std::all_of(field + text.size(), field + width,
                     [](uint8_t byte) { return byte == ' ' || byte == 0; });
}

void FillTagField(Trailer& trailer, TrailerField field, const std::string& text) {
  const std::string bytes = TextToTagBytes(text, field.width);
  const size_t n = std::min(bytes.size(), field.width);
  std::memcpy(trailer.data() + field.offset, bytes.data(), n);
  std::memset(trailer.data() + field.offset + n, ' ', field.width - n);
}

void UpdateTagField(Trailer& trailer, TrailerField field, const std::string& text) {
  const std::string bytes = TextToTagBytes(text, field.width);
  const size_t n = std::min(bytes.size(), field.width);
  if (FieldHolds(trailer.data() + field.offset, field.width, std::string_view(bytes).substr(0, n)))
    return;
  FillTagField(trailer, field, text);
}

bool ReplaceId3v1Trailer(const std::string& path, bool write, const TrailerFill& fill) {
  EditedFile file(path);
  const bool had_tag = ReplaceId3v1Trailer(file, write, fill);
  file.Close();
  return had_tag;
}

bool ReplaceId3v1Trailer(EditedFile& edited, bool write, const TrailerFill& fill) {
  File* file = &edited.file();
  Trailer buffer;
  int64_t size = 0;
  bool had_tag = false;
  try {
    size = file->ReadTail(buffer.data(), kTrailerSize);
    had_tag = BeginsWithTagId(buffer.data());
  } catch (const ShortFileError&) {
    // Too short to hold a trailer: it has none, and a new one is appended.
    buffer.fill(0);
    size = file->Size();
  }
  const int64_t trailer_start = size - static_cast<int64_t>(kTrailerSize);
  if (!write) {
    if (had_tag) {
      KeptModifiedTime kept(*file);
      file->Truncate(trailer_start);
      kept.Restore();
    }
    return had_tag;
  }
  const Trailer old = buffer;
  fill(buffer, had_tag);
  if (had_tag) {
    // A tagged file gets its new trailer over the old one, in place, and
    // only the bytes that differ: a new title or genre is one write within
    // one block (no record needed) wherever the trailer lies, and an
    // unchanged tag is not written at all.
    size_t first = 0;
    while (first < kTrailerSize && old[first] == buffer[first]) ++first;
    if (first == kTrailerSize) return had_tag;
    size_t last = kTrailerSize;
    while (old[last - 1] == buffer[last - 1]) --last;
    const auto* old_bytes = reinterpret_cast<const char*>(old.data());
    const auto* new_bytes = reinterpret_cast<const char*>(buffer.data());
    WriteInPlace(edited, size, trailer_start + static_cast<int64_t>(first),
                 std::string_view(old_bytes + first, last - first),
                 std::string_view(new_bytes + first, last - first));
    return had_tag;
  }
  // An untagged file gets the trailer appended.
  KeptModifiedTime kept(*file);
  const int64_t at = size;
  const int64_t end = at + static_cast<int64_t>(kTrailerSize);
  if (!WithinOneBlock(at, end)) {
    // A trailer across two blocks is one write a stop could cut in two: it
    // goes through the journal, as larger changes do.
    ChangeInPlace(edited, size, {at, at, {}}, end,
                  [&] { file->WriteAt(at, buffer.data(), kTrailerSize); });
    return had_tag;
  }
  try {
    file->WriteAt(at, buffer.data(), kTrailerSize);
  } catch (...) {
    // Take back what a partial write may have appended, then report the
    // original failure.
    try {
      file->Truncate(size);
      kept.Restore();
    } catch (...) {
    }
    throw;
  }
  kept.Restore();
  return had_tag;
}

}  // namespace tarvolin
