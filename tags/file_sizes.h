// File sizes for the status bar: the current file's size and the sum over
// the selected rows' files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvolin {

// The size in bytes of the file at path as the file binding finds it in its
// folder (any attributes, a relative path from the current folder), as a
// 64-bit number; -1 when no such file is found or the path is empty.
int64_t FileSizeOf(const std::string& path);

// The text of the status bar's second panel after a row change: the current
// file's size ("Current file size: 4 Kb", nothing when the file is missing),
// then, when more than one row is selected, " (6 Mb in 3 selected files)."
// over the files of selected_paths, the paths of all selected rows in order
// (one whose file is not found counts -1 bytes).
std::string SizeSummaryText(const std::string& current_path,
                            const std::vector<std::string>& selected_paths);

}  // namespace tarvolin
