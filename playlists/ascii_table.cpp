#include "playlists/ascii_table.h"

#include <memory>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "tags/genres.h"

namespace tarvolin {
namespace {

constexpr size_t kColumnWidth = 30;

// Counts characters, not bytes, so that the columns line up in UTF-8.
void AppendPadded(std::string& out, std::string_view text) {
  const size_t length = TextLength(text);
  if (length > kColumnWidth) {
    out.append(TextPrefix(text, kColumnWidth));
    return;
  }
  out.append(text);
  out.append(kColumnWidth - length, ' ');
}

}  // namespace

std::string PadTo30(std::string_view text) {
  std::string out;
  AppendPadded(out, text);
  return out;
}

std::string AsciiTableStamp(std::string_view date_time) {
  std::string line = "Table was created : ";
  line.append(date_time);
  line.append(" by ");
  line.append(AppTitle);
  return line;
}

std::string AsciiTableHeading() {
  std::string line;
  AppendPadded(line, "Artist");
  AppendPadded(line, "Title");
  AppendPadded(line, "Album");
  line.append("Year    ");
  line.append("Genre");
  return line;
}

Id3v1Record ReadTableTag(const std::string& path) { return ReadTableTag(Files(), path); }

Id3v1Record ReadTableTag(FileSystem& files, const std::string& path) {
  std::unique_ptr<File> file;
  try {
    file = files.Open(path, OpenMode::kRead);
  } catch (const IoError&) {
    // Most listed files are there: asking first would cost every file a
    // call. One that is there but cannot be opened is the job's error.
    if (files.FileExists(path)) throw;
    return NoId3v1Tag();
  }
  return ReadId3v1Trailer(*file);
}

TableTagsInOrder::TableTagsInOrder(const std::vector<std::string>& paths, FileSystem& files)
    : paths_(paths),
      files_(files),
      ahead_(paths_.size(), ReadAheadWorkersFor(paths_.size()),
             [this](size_t index, int) { return ReadTableTag(files_, paths_[index]); }) {}

std::string AsciiTableRow(const Id3v1Record& tag) {
  const std::string artist = TrimTagText(tag.Artist);
  const std::string title = TrimTagText(tag.Title);
  std::string line;
  line.reserve(3 * kColumnWidth + 32);
  AppendPadded(line, artist.empty() ? "Unknown" : artist);
  AppendPadded(line, title.empty() ? "Untilted" : title);
  AppendPadded(line, TrimTagText(tag.Album));
  line.append(TrimTagText(tag.Year));
  line.append(5, ' ');
  if (tag.Genre < kGenreCount) line.append(GenreTable[tag.Genre]);
  return line;
}

}  // namespace tarvolin
