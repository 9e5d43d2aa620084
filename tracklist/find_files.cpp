#include "tracklist/find_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/read_ahead.h"
#include "platform/text_compare.h"

namespace tarvolin {

namespace {

// A path with its sort key (SortKeyIgnoreCase).
using KeyedPath = std::pair<std::string, std::string>;

// One folder's part of the tree: its files matching the mask, with their
// sort keys, and its subfolders to enter, as the system lists them.
struct FolderListing {
  std::vector<KeyedPath> files;
  std::vector<std::string> subfolders;
};

FolderListing ListFolder(FileSystem& files, const std::string& folder, const std::string& mask) {
  FolderListing listing;
  files.List(folder + mask, [&](const FolderEntry& entry) {
    if (!entry.is_folder) listing.files.emplace_back(std::string(), folder + entry.name);
  });
  // The keys too are made here, on the worker: a locale call per path.
  for (KeyedPath& file : listing.files) file.first = SortKeyIgnoreCase(file.second);
  files.List(folder + "*", [&](const FolderEntry& entry) {
    // A link is not followed: one that leads back up the tree would list
    // the same files again under ever longer paths, without end.
    if (!entry.is_folder || entry.hidden || entry.system || entry.link) return;
    if (entry.name == "." || entry.name == "..") return;
    listing.subfolders.push_back(folder + entry.name + "\\");
  });
  return listing;
}

// The tree's files in the order of a walk that takes a folder's files, then
// each subfolder's tree in turn. Listing waits on the system as reading
// does, so the folders of each level are listed ahead on worker threads;
// the walk's order is put together afterwards.
void Collect(FileSystem& files, const std::string& root, const std::string& mask,
             std::vector<KeyedPath>& found) {
  struct Node {
    std::vector<KeyedPath> files;
    std::vector<size_t> children;
  };
  std::vector<Node> nodes(1);
  std::vector<std::string> level{root};
  std::vector<size_t> level_nodes{0};
  while (!level.empty()) {
    std::vector<std::string> next;
    std::vector<size_t> next_nodes;
    {
      ReadAhead<FolderListing> ahead(
          level.size(), ReadAheadWorkersFor(level.size()),
          [&](size_t index, int) { return ListFolder(files, level[index], mask); });
      for (size_t i = 0; i < level.size(); ++i) {
        FolderListing listing = ahead.Take();
        nodes[level_nodes[i]].files = std::move(listing.files);
        for (std::string& subfolder : listing.subfolders) {
          nodes[level_nodes[i]].children.push_back(nodes.size());
          next_nodes.push_back(nodes.size());
          nodes.emplace_back();
          next.push_back(std::move(subfolder));
        }
      }
    }
    level = std::move(next);
    level_nodes = std::move(next_nodes);
  }
  // The walk's order, without recursion: a stack of the nodes still to take.
  std::vector<size_t> stack{0};
  while (!stack.empty()) {
    Node& node = nodes[stack.back()];
    stack.pop_back();
    for (KeyedPath& file : node.files) found.push_back(std::move(file));
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
}

}  // namespace

void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& list) {
  // Gather first and sort once, by sort keys: the same order as inserting
  // each path in turn, in O(n log n) and with one locale call per path
  // instead of one per comparison.
  std::vector<KeyedPath> found;
  Collect(Files(), folder, mask, found);
  if (found.empty()) return;
  std::vector<KeyedPath> keyed;
  keyed.reserve(list.size() + found.size());
  for (std::string& path : list) keyed.emplace_back(SortKeyIgnoreCase(path), std::move(path));
  for (KeyedPath& file : found) keyed.push_back(std::move(file));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Only the very same text is dropped. Texts that merely sort alike, such
  // as "é" written as one character and as "e" with a combining accent, or
  // a name with a soft hyphen beside the one without, are different files;
  // and the walk lists each of its paths once. Equal texts have equal keys,
  // so each is looked for among the run of equal keys it stands in.
  list.clear();
  size_t run = 0;  // where the run of keys equal to the current one begins in list
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (i == 0 || keyed[i].first != keyed[i - 1].first) run = list.size();
    if (std::find(list.begin() + static_cast<std::ptrdiff_t>(run), list.end(), keyed[i].second) ==
        list.end())
      list.push_back(std::move(keyed[i].second));
  }
}

}  // namespace tarvolin
