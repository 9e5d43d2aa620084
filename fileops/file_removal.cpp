#include "fileops/file_removal.h"

#include <algorithm>
#include <unordered_map>

#include "platform/file_system.h"
#include "tags/id3v1.h"

namespace tarvolin {
namespace {

// Deletes one file and tells whether it is gone; a deletion the system
// reports done while something is still at the path is no deletion.
FileOpResult DeleteAndCheck(const std::string& path) {
  FileOpResult result = Files().Delete(path);
  if (result && Files().GetAttributes(path)) return {false, kStillOnDiskReason};
  return result;
}

}  // namespace

DeletionReport DeleteSelectedFiles(TrackList& tracks) {
  const TrackSelection selection = tracks.Selection();
  const int last = std::min(selection.Bottom, tracks.FileCount());
  DeletionReport report;
  // Whether each path tried is gone, so that a path listed twice is tried once.
  std::unordered_map<std::string, bool> gone;
  std::vector<bool> leaves(static_cast<size_t>(std::max(0, last + 1)), false);
  for (int row = std::max(selection.Top, 1); row <= last; ++row) {
    const std::string& path = tracks.Cell(kFilenameColumn, row);
    if (TrimTagText(path).empty()) {  // a blank row is no file: it goes
      leaves[row] = true;
      continue;
    }
    auto [known, fresh] = gone.try_emplace(path, false);
    if (fresh) {
      const FileOpResult result = DeleteAndCheck(path);
      known->second = static_cast<bool>(result);
      if (result)
        ++report.deleted;
      else
        report.failures.push_back({path, result.error});
    }
    leaves[row] = known->second;
  }
  // Runs of leaving rows, bottom up, so that the rows above keep their numbers.
  for (int row = last; row >= 1; --row) {
    if (!leaves[row]) continue;
    const int bottom = row;
    while (row > 1 && leaves[row - 1]) --row;
    tracks.RemoveRows(row, bottom);
  }
  return report;
}

DeletionReport DeleteFiles(const std::vector<std::string>& paths) {
  DeletionReport report;
  for (const std::string& path : paths) {
    const FileOpResult result = DeleteAndCheck(path);
    if (result)
      ++report.deleted;
    else
      report.failures.push_back({path, result.error});
  }
  return report;
}

std::string DeletionFailureText(const DeletionReport& report) {
  const int count = static_cast<int>(report.failures.size());
  std::string text = "Cannot delete " + std::to_string(count) + " file(s):";
  const int listed = std::min(count, kListedDeleteFailures);
  for (int i = 0; i < listed; ++i)
    text += "\r" + report.failures[i].path + ": " + report.failures[i].reason;
  if (count > listed) text += "\r... and " + std::to_string(count - listed) + " more";
  text += "\r" + std::to_string(report.deleted) + " file(s) deleted.";
  return text;
}

}  // namespace tarvolin
