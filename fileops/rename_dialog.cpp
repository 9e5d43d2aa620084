/*
 * Turns a typed name into a path beside the old file and looks for what would refuse it.
 * TypedFileName cuts out the name, RenameObstacle checks it and PathInOwnFolder builds the target;
 * nothing here renames.
 */
#include "fileops/rename_dialog.h"

#include "fileops/file_renamer.h"
#include "platform/file_system.h"

namespace tarvolin {

std::string TypedFileName(const std::string& typed) {
  const size_t cut = typed.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? typed : typed.substr(cut + 1);
  if (name == "." || name == "..") name.clear();
  return name;
}

std::string PathInOwnFolder(const std::string& path, const std::string& name) {
  return FolderPart(path) + name;
}

std::string RenameObstacle(const std::string& path, const std::string& name) {
  // Caught first, because ResolveRenameTarget would give another reason for an empty name.
  if (name.empty()) return kNoFileNameReason;
  const RenameTarget checked = ResolveRenameTarget(path, name);
  if (!checked.acceptable) return checked.reason;
  const std::string target = PathInOwnFolder(path, name);
  if (Files().FileExists(target) || Files().FolderExists(target)) return kNameExistsReason;
  return {};
}

std::string RenameRefusalText(const std::string& path, const std::string& target,
                              const std::string& reason) {
  return "Cannot rename file " + path + " to " + target + ": " + reason;
}

}  // namespace tarvolin
