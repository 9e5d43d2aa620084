/*
 * Deletes the files of the selected rows and blanks those rows, stopping at the first refusal.
 */
#include "fileops/file_removal.h"

#include <unordered_set>

#include "platform/file_system.h"
#include "tags/id3v1.h"

namespace tarvolin {

std::optional<std::string> DeleteSelectedFiles(TrackList& tracks) {
  const TrackSelection selection = tracks.Selection();
  std::unordered_set<std::string> deleted;
  for (int row = selection.Top; row <= selection.Bottom; ++row) {
    // A copy, because the path is still needed after the row's cells are emptied.
    const std::string path = tracks.Cell(kFilenameColumn, row);
    if (TrimTagText(path).empty()) continue;  // the spare row, or a row blanked before
    // When rows 2 and 5 hold one path, row 5 is only blanked; its file went with row 2.
    if (!deleted.count(path)) {
      if (!Files().Delete(path)) return path;
      deleted.insert(path);
    }
    for (int column = 0; column < kTrackListColumns; ++column) tracks.SetCell(column, row, "");
  }
  return std::nullopt;
}

}  // namespace tarvolin
