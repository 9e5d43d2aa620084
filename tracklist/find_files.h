// Collecting the files of a folder tree.
#pragma once

#include <string>
#include <vector>

namespace tarvolin {

// Adds the full path (folder + name) of every file matching mask in folder
// and in all its subfolders that are neither hidden nor system folders nor
// links (symbolic links, junctions, mounted volumes: they are not followed).
// Files are taken whatever their attributes. folder ends with "\". The list
// is kept sorted, letter case ignored as the user's locale does; a path
// already in it is not added again, but paths that only sort alike are all
// kept. A folder that cannot be listed adds nothing.
void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& list);

}  // namespace tarvolin
