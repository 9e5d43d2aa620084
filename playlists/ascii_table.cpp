/*
 * Builds the fixed-width lines of the track table: a stamp, a heading and one row per file. For a
 * row, the file's tag is read into a TableTags, which AsciiTableRow lays out in columns.
 * TableTagsInOrder does the same reading ahead of its caller, in list order. Lines come back
 * without their line end.
 */
#include "playlists/ascii_table.h"

#include <algorithm>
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
  // Seven characters get 23 blanks; exactly 30 get none, so that text touches the next column.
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

TableTags TableTagsOf(const Id3v1Record& tag) {
  TableTags texts{TrimTagText(tag.Artist),
                  TrimTagText(tag.Title),
                  TrimTagText(tag.Album),
                  TrimTagText(tag.Year),
                  {}};
  // The genre byte is an index, so it is checked before the lookup.
  if (tag.Genre < kGenreCount) texts.genre = GenreTable[tag.Genre];
  return texts;
}

TableTags TableTagsOf(const TID3v2& tag) {
  return {tag.Artist, tag.Title, tag.Album, tag.Year, tag.Genre};
}

TableTags ReadTableTags(const std::string& path) {
  TID3v2 reader;
  return ReadTableTags(reader, Files(), path);
}

TableTags ReadTableTags(TID3v2& reader, FileSystem& files, const std::string& path) {
  std::unique_ptr<File> file;
  try {
    file = files.Open(path, OpenMode::kRead);
  } catch (const IoError&) {
    // Most listed files are there: asking first would cost every file a
    // call. One that is there but cannot be opened is the job's error.
    if (files.FileExists(path)) throw;
    return {};
  }
  reader.ReadId3v2Tag(*file);
  // The result owns its strings, so the reader can go on to another file.
  if (reader.Present) return TableTagsOf(reader);
  return TableTagsOf(ReadId3v1Trailer(*file));
}

// paths and files are held by reference and must outlive this object. Members initialise in
// declaration order: workers_ sizes readers_, and ahead_ stays last because its job uses the
// others, which also destroys it first. Each worker number picks its own reader; max keeps one
// reader when workers_ is 0.
TableTagsInOrder::TableTagsInOrder(const std::vector<std::string>& paths, FileSystem& files)
    : paths_(paths),
      files_(files),
      workers_(ReadAheadWorkersFor(paths_.size())),
      readers_(static_cast<size_t>(std::max(workers_, 1))),
      ahead_(paths_.size(), workers_, [this](size_t index, int worker) {
        return ReadTableTags(readers_[static_cast<size_t>(worker)], files_, paths_[index]);
      }) {}

std::string AsciiTableRow(const TableTags& tags) {
  std::string line;
  // 90 for the padded columns and 32 for the rest; only a starting capacity, as non-ASCII text
  // takes more bytes.
  line.reserve(3 * kColumnWidth + 32);
  AppendPadded(line, tags.artist.empty() ? "Unknown" : tags.artist);
  AppendPadded(line, tags.title.empty() ? "Untilted" : tags.title);
  AppendPadded(line, tags.album);
  // An ID3v2 date ("2011-05-14") keeps the year's column.
  line.append(TextPrefix(tags.year, 4));
  line.append(5, ' ');
  line.append(tags.genre);
  return line;
}

std::string AsciiTableRow(const Id3v1Record& tag) { return AsciiTableRow(TableTagsOf(tag)); }

}  // namespace tarvolin
