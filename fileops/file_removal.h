// Deleting the selected rows' files from disk without the window: the
// deletions and the rows they empty.
#pragma once

#include <optional>
#include <string>

#include "tracklist/track_list.h"

namespace tarvolin {

// Deletes the file of each selected row that holds a path, top to bottom,
// and empties the row; a row whose path is blank (the spare row, a row an
// earlier failure emptied) is passed over, and a path deleted at an earlier
// row counts as done (paths compare as exact texts). The first file that
// cannot be deleted ends it: its path is returned, its row and those below
// untouched. Nothing when every file is gone. The rows stay in the list.
std::optional<std::string> DeleteSelectedFiles(TrackList& tracks);

}  // namespace tarvolin
