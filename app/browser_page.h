// The browser page's folder listing without its window: the names its file
// list shows for a folder.
#pragma once

#include <string>
#include <vector>

namespace tarvolin {

// The names (without folder) of the entries of folder matching "*.mp3",
// whatever their attributes, subfolders included; sorted without regard to
// case as the user's locale sorts, each name once. Nothing for an empty path
// or a folder that cannot be listed.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace tarvolin
