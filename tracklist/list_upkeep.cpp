#include "tracklist/list_upkeep.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_compare.h"
#include "tags/id3v1.h"
#include "tracklist/row_tags.h"

namespace tarvolin {
namespace {

// A row that a reload keeps: its path, and the cells it goes back with when
// the reload fails before reaching it.
struct KeptRow {
  std::string path, artist, title;
};

// The row's four cells, each followed by CR LF, into out.
void RowText(const TrackList& tracks, int row, std::string& out) {
  out.clear();
  for (int c = 0; c < kTrackListColumns; ++c) {
    out += tracks.Cell(c, row);
    out += "\r\n";
  }
}

}  // namespace

std::vector<std::string> ReloadTrackList(TrackList& tracks, const std::function<bool()>& read_tags,
                                         const ReloadSteps& steps) {
  const std::string saved = tracks.Cell(kFilenameColumn, tracks.Row());
  // Every row up to the spare row: a loader may have left a path there.
  // The cells of the rows that stay are kept until each is reloaded.
  std::vector<std::string> missing;
  std::vector<KeptRow> rows;
  rows.reserve(static_cast<size_t>(tracks.RowCount()));
  for (int r = 1; r < tracks.RowCount(); ++r) {
    const std::string& path = tracks.Cell(kFilenameColumn, r);
    if (TrimTagText(path).empty()) continue;  // a blanked row is no file
    if (Files().FileExists(path))
      rows.push_back({path, tracks.Cell(kArtistColumn, r), tracks.Cell(kTitleColumn, r)});
    else
      missing.push_back(path);
  }

  tracks.ClearTrackList();
  if (steps.start) steps.start(static_cast<int>(rows.size()));
  const bool with_tags = read_tags && read_tags();
  // Tags are read ahead of the rows (see RowTagsInOrder); the bar's steps,
  // the rows and the errors follow here in order.
  std::optional<RowTagsInOrder> tags_in_order;
  if (with_tags) {
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const KeptRow& row : rows) paths.push_back(row.path);
    tags_in_order.emplace(std::move(paths));
  }
  // The row of the saved path is made current once, after the rows are
  // in, so that its click reaction runs once however many rows hold it.
  int current = 0;
  size_t next = 0;  // the first row not reloaded yet
  try {
    // The command steps the bar per file; the progress shows it and the count.
    LoadProgress progress(tracks, kProgressOfCommand);
    for (; next < rows.size(); ++next) {
      const std::string& path = rows[next].path;
      if (steps.step) steps.step();
      // Tags first: a file whose trailer cannot be read leaves nothing in
      // the spare row.
      if (with_tags) {
        RowTags tags;
        try {
          tags = tags_in_order->Next();
        } catch (const IoError& error) {
          throw NamingFile(path, error);
        }
        tracks.AppendTrack(path, tags.artist, tags.title);
      } else {
        tracks.AppendTrack(path);
      }
      if (path == saved) current = tracks.RowCount() - 2;
    }
  } catch (...) {
    // The list is held nowhere else: the failing row and every row after
    // it go back in their order with the cells they had, renumbered.
    for (; next < rows.size(); ++next) {
      const KeptRow& row = rows[next];
      tracks.AppendTrack(row.path);
      const int r = tracks.RowCount() - 2;
      tracks.SetCell(kArtistColumn, r, row.artist);
      tracks.SetCell(kTitleColumn, r, row.title);
      if (row.path == saved) current = r;
    }
    if (current) tracks.SetCurrentRow(current);
    throw;
  }
  if (current) tracks.SetCurrentRow(current);
  return missing;
}

std::string MissingFilesText(const std::vector<std::string>& missing) {
  const int count = static_cast<int>(missing.size());
  std::string text = "List reloaded.\r" + std::to_string(count) + " files not found!";
  const int listed = std::min(count, kListedMissingFiles);
  for (int i = 0; i < listed; ++i) text += "\r" + missing[i];
  if (count > listed) text += "\r... and " + std::to_string(count - listed) + " more";
  return text;
}

int FindRowWithText(const TrackList& tracks, const std::string& text, bool match_case) {
  std::string needle;
  if (match_case)
    needle = text;
  else
    UpperCaseInto(text, needle);
  if (needle.empty()) return 0;  // an empty text occurs in no row
  // The buffers are kept from row to row: a search may pass many rows.
  std::string row_text, upper;
  for (int r = tracks.Row() + 1; r <= tracks.RowCount() - 2; ++r) {
    RowText(tracks, r, row_text);
    if (!match_case) UpperCaseInto(row_text, upper);
    if ((match_case ? row_text : upper).find(needle) != std::string::npos) return r;
  }
  return 0;
}

}  // namespace tarvolin
