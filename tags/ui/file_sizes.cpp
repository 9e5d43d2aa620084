#include "tags/ui/file_sizes.h"

#include <windows.h>

namespace tarvolin {

int64_t FileSizeOf(const std::string& path) {
  if (path.empty()) return -1;
  DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return -1;
  std::string full(needed, '\0');
  DWORD length = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return -1;
  full.resize(length);
  // A directory search sees hidden and system files alike and gives the
  // size without opening the file.
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(full.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return -1;
  FindClose(find);
  return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                              data.nFileSizeLow);
}

std::string SizeSummaryText(const TrackList& tracks) {
  std::string text;
  const int64_t size = FileSizeOf(tracks.Cell(kFilenameColumn, tracks.Row()));
  if (size != -1) text = "Current file size: " + std::to_string(size / 1024) + " Kb";
  const TrackSelection selection = tracks.Selection();
  if (selection.Bottom != selection.Top) {
    // A row whose file is not found adds -1, as FileSizeOf gives it.
    int64_t sum = 0;
    for (int row = selection.Top; row <= selection.Bottom; ++row)
      sum += FileSizeOf(tracks.Cell(kFilenameColumn, row));
    text += " (" + std::to_string(sum / 1048576) + " Mb in " +
            std::to_string(selection.Bottom - selection.Top + 1) + " selected files).";
  }
  return text;
}

}  // namespace tarvolin
