// Deleting files from disk: the selected rows' files with their rows
// ("Physically remove file(s)", F8), and the files selected in the Browser
// page's file list ("Delete file(s)...", F8 there).
#pragma once

#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// After the warning is answered OK, deletes the file of each selected row
// that holds a path (DeleteSelectedFiles): the rows of the files gone leave
// the list, the count is shown anew, and every file still on disk is named
// with its reason in one message.
void OnPhysicallyRemoveFilesClick(TrackList& tracks);

// After the question is answered OK, deletes each selected file of the
// browser's folder (selected: the captions of the selected items, in list
// order), going on past a failure; the files not deleted are named with
// their reasons in one message. Neither list changes.
void OnDeleteBrowserFilesClick(const std::string& folder, const std::vector<std::string>& selected);

}  // namespace tarvolin
