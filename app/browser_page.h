// The browser page's folder listing without its window: the names its file
// list shows for a folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvolin {

// The names (without folder) of the entries of folder matching "*.mp3",
// whatever their attributes, subfolders included; sorted without regard to
// case as the user's locale sorts, each name once. Nothing for an empty path
// or a folder that cannot be listed. stop, when given, is asked between
// entries; once it answers true the listing ends early with nothing.
std::vector<std::string> FolderEntries(const std::string& folder,
                                       const std::function<bool()>& stop = {});

}  // namespace tarvolin
