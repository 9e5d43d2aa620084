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

void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& list) {
  // Gather first and sort once, by sort keys: the same list as inserting
  // each path in order and dropping those already present, in O(n log n)
  // and with one locale call per path instead of one per comparison.
  const size_t before = list.size();
  Collect(Files(), folder, mask, list);
  if (list.size() == before) return;
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(list.size());
  for (std::string& path : list) keyed.emplace_back(SortKeyIgnoreCase(path), std::move(path));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  list.clear();
  for (size_t i = 0; i < keyed.size(); ++i)
    if (i == 0 || keyed[i].first != keyed[i - 1].first) list.push_back(std::move(keyed[i].second));
}

}  // namespace tarvolin
