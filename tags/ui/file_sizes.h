// File sizes for the status bar: the current file's size and the sum over
// the selected rows.
#pragma once

#include <cstdint>
#include <string>

#include "tracklist/track_list.h"

namespace tarvolin {

// The size in bytes of the file at path (a directory search for the absolute
// path, any attributes), as a 64-bit number; -1 when no such file is found.
int64_t FileSizeOf(const std::string& path);

// The text of the status bar's second panel after a row change: the current
// file's size ("Current file size: 4 Kb", nothing when the file is missing),
// then, when the selection spans several rows, " (6 Mb in 3 selected files)."
// over the files of all selected rows.
std::string SizeSummaryText(const TrackList& tracks);

}  // namespace tarvolin
