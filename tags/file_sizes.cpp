/*
 * Looks up file sizes and words them for the status bar, with -1 standing for a file that is not
 * found.
 */
#include "tags/file_sizes.h"

#include "platform/file_system.h"

namespace tarvolin {

int64_t FileSizeOf(const std::string& path) { return Files().FileSize(path).value_or(-1); }

std::string SizeSummaryText(const std::string& current_path,
                            const std::vector<std::string>& selected_paths) {
  std::string text;
  const int64_t size = FileSizeOf(current_path);
  // The division rounds down: 4607 bytes show as 4 Kb, 1000 bytes as 0 Kb.
  if (size != -1) text = "Current file size: " + std::to_string(size / 1024) + " Kb";
  if (selected_paths.size() > 1) {
    // A row whose file is not found adds -1, as FileSizeOf gives it.
    int64_t sum = 0;
    for (const std::string& path : selected_paths) sum += FileSizeOf(path);
    // Rounds down as well: 6815744 bytes, six and a half times 1048576, show as 6 Mb.
    text += " (" + std::to_string(sum / 1048576) + " Mb in " +
            std::to_string(selected_paths.size()) + " selected files).";
  }
  return text;
}

}  // namespace tarvolin
