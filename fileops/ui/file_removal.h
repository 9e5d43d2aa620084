// Deleting files from disk: the selected rows' files with their rows
// ("Physically remove file(s)", F8), and the files selected in the Browser
// page's file list ("Delete file(s)...", F8 there).
#pragma once

#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// After the warning is answered OK, deletes the file of each selected row
// that holds a path and empties the row; a path deleted at an earlier row
// counts as done. The first failure is shown and
// ends the command, the rows emptied so far staying as blank rows; when all
// succeed, the selected rows leave the list and the count is shown anew.
void OnPhysicallyRemoveFilesClick(TrackList& tracks);

// After the question is answered OK, deletes each selected file of the
// browser's folder (selected: the captions of the selected items, in list
// order). Failures pass silently; neither list changes.
void OnDeleteBrowserFilesClick(const std::string& folder, const std::vector<std::string>& selected);

}  // namespace tarvolin
