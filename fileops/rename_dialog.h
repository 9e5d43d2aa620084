// The rename dialog's logic: the file name part of the name the user typed,
// and where the file goes under it. No window here: RenameDialog wires this to
// its controls.
#pragma once

#include <string>

namespace tarvolin {

// The file name part of a typed name: what follows its last "\", "/" or
// ":", so that no typed folder, with either slash or "..", moves the file.
// "." and ".." name folders, not files, and give the empty text, as does a
// text that ends with one of the three.
std::string TypedFileName(const std::string& typed);

// The path a file gets under a new name in its own folder: the name behind
// the folder part of the path as the row holds it, which ends with "\" or
// ":" or is empty. So a row kept relative ("name.mp3", "C:name.mp3") keeps
// its file in the folder the program opens it from, not the drive's root.
std::string PathInOwnFolder(const std::string& path, const std::string& name);

inline constexpr char kNoFileNameReason[] = "the new name is no file name";

// Why the file at path cannot take name (a TypedFileName) in its own folder,
// found before the system is asked: no name, a name holding a character
// that file names cannot hold, or a file or folder already there. Empty
// when nothing stands in the way.
std::string RenameObstacle(const std::string& path, const std::string& name);

// The message of a refused rename: "Cannot rename file <path> to <target>:
// <reason>".
std::string RenameRefusalText(const std::string& path, const std::string& target,
                              const std::string& reason);

}  // namespace tarvolin
