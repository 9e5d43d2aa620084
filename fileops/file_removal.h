// Deleting the selected rows' files from disk without the window: the
// deletions, the rows of the files gone, and the report of those that stay.
#pragma once

#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// A file that is still on disk after its deletion was asked for, and why.
struct DeleteFailure {
  std::string path;
  std::string reason;
};

// What a deletion of the selected rows' files did.
struct DeletionReport {
  int deleted = 0;  // files gone from disk
  std::vector<DeleteFailure> failures;
};

// The reason given for a file the system said it deleted but that is still
// there (under Wine, an immutable file or one in a folder that may not be
// written to).
inline constexpr char kStillOnDiskReason[] =
    "the system reported it deleted, but the file is still on disk";

// Deletes the file of each selected row that holds a path, top to bottom,
// going on past a failure; a path listed in several rows is tried once
// (paths compare as exact texts). A file counts as deleted only when the
// system says so and nothing is left at its path. The rows of the deleted
// files and the blank rows of the selection (the spare row excepted) leave
// the list; a row whose file stays keeps its place and cells. The rows left
// are renumbered.
DeletionReport DeleteSelectedFiles(TrackList& tracks);

// Deletes each file in turn, going on past a failure, counted as
// DeleteSelectedFiles counts them.
DeletionReport DeleteFiles(const std::vector<std::string>& paths);

// At most this many failed files are named one by one in the report.
inline constexpr int kListedDeleteFailures = 20;
// The report's text: "Cannot delete N file(s):", a line "path: reason" per
// failure (past the limit a line "... and N more"), then how many files
// were deleted. The lines are joined by CR.
std::string DeletionFailureText(const DeletionReport& report);

}  // namespace tarvolin
