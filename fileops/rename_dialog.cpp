/*
 * Reduces typed text to a bare file name and puts a name behind a path's folder.
 */
#include "fileops/rename_dialog.h"

#include "platform/file_system.h"

namespace tarvolin {

std::string TypedFileName(const std::string& typed) {
  // "C:\Music\a.mp3" and "C:a.mp3" both give "a.mp3"; "Music\" gives an empty name.
  const size_t cut = typed.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? typed : typed.substr(cut + 1);
  if (name == "." || name == "..") name.clear();
  return name;
}

std::string PathInOwnFolder(const std::string& path, const std::string& name) {
  return FolderPart(path) + name;
}

}  // namespace tarvolin
