// Copying the listed files into a folder without the window: one file's
// copy with the reason of its failure, and the report of a run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvolin {

// A file not copied, and why.
struct CopyFailure {
  std::string path;  // empty for a row that names no file
  std::string reason;
};

inline constexpr char kNoFileToCopyReason[] = "the row names no file";
inline constexpr char kTargetExistsReason[] =
    "a file with this name already exists in the destination folder";

// Copies the file at path into folder under its own name, never over what
// is there. Nothing when it is copied; else why not: kNoFileToCopyReason for
// an empty path, kTargetExistsReason when something has the name in the
// folder, the system's text otherwise.
std::optional<CopyFailure> CopyIntoFolder(const std::string& path, const std::string& folder);

// At most this many failures are named one by one in the report.
inline constexpr int kListedCopyFailures = 20;
// The report of a run that did not copy every file: "Can not copy
// file(s)!", a line "path: reason" per failure (past the limit a line "...
// and N more"), then "C of T file(s) copied." The lines are joined by CR.
std::string CopyFailureText(int copied, int total, const std::vector<CopyFailure>& failures);

}  // namespace tarvolin
