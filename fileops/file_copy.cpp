/*
 * Copies one file and words the report of a run that had failures. CopyIntoFolder tries the copy
 * first and looks at the target only after a refusal, so a copied file costs no extra query. The
 * failures it returns, gathered by the caller, are what CopyFailureText lists.
 */
#include "fileops/file_copy.h"

#include <algorithm>

#include "platform/file_system.h"

namespace tarvolin {

std::optional<CopyFailure> CopyIntoFolder(const std::string& path, const std::string& folder) {
  if (path.empty()) return CopyFailure{path, kNoFileToCopyReason};
  const std::string target = JoinPath(folder, FileNamePart(path));
  const FileOpResult result = Files().Copy(path, target);
  if (result) return std::nullopt;
  // The system's own text for a taken name does not say where.
  if (Files().GetAttributes(target)) return CopyFailure{path, kTargetExistsReason};
  return CopyFailure{path, result.error};
}

std::string CopyFailureText(int copied, int total, const std::vector<CopyFailure>& failures) {
  std::string text = "Can not copy file(s)!";
  const int count = static_cast<int>(failures.size());
  const int listed = std::min(count, kListedCopyFailures);
  for (int i = 0; i < listed; ++i) {
    const CopyFailure& failure = failures[i];
    text += "\r" + (failure.path.empty() ? std::string("(an empty row)") : failure.path) + ": " +
            failure.reason;
  }
  // With 23 failures the loop above names 20 and this line adds "... and 3 more".
  if (count > listed) text += "\r... and " + std::to_string(count - listed) + " more";
  text += "\r" + std::to_string(copied) + " of " + std::to_string(total) + " file(s) copied.";
  return text;
}

}  // namespace tarvolin
