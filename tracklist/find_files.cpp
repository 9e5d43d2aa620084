#include "tracklist/find_files.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/text_compare.h"

namespace tarvolin {

namespace {

void Collect(FileSystem& files, const std::string& folder, const std::string& mask,
             std::vector<std::string>& found) {
  files.List(folder + mask, [&](const FolderEntry& entry) {
    if (!entry.is_folder) found.push_back(folder + entry.name);
  });
  std::vector<std::string> subfolders;
  files.List(folder + "*", [&](const FolderEntry& entry) {
    if (!entry.is_folder || entry.hidden || entry.system) return;
    if (entry.name == "." || entry.name == "..") return;
    subfolders.push_back(folder + entry.name + "\\");
  });
  for (const std::string& subfolder : subfolders) Collect(files, subfolder, mask, found);
}

}  // namespace

void FindFiles(const std::string& folder, const std::string& mask,
               std::vector<std::string>& list) {
  // Gather first and sort once: the same list as inserting each path in
  // order and dropping those already present, in O(n log n).
  const size_t before = list.size();
  Collect(Files(), folder, mask, list);
  if (list.size() == before) return;
  auto less = [](const std::string& a, const std::string& b) {
    return CompareTextIgnoreCase(a, b) < 0;
  };
  std::stable_sort(list.begin(), list.end(), less);
  auto same = [](const std::string& a, const std::string& b) { return SameTextIgnoreCase(a, b); };
  list.erase(std::unique(list.begin(), list.end(), same), list.end());
}

}  // namespace tarvolin
