#include "app/browser_page.h"

#include <algorithm>
#include <utility>

#include "platform/file_system.h"
#include "platform/text_compare.h"

namespace tarvolin {

namespace {

// Thrown out of a listing's visit to end it early.
struct Stopped {};

}  // namespace

std::vector<std::string> FolderEntries(const std::string& folder,
                                       const std::function<bool()>& stop) {
  // No folder chosen: "\*.mp3" would search the current drive's root.
  if (folder.empty()) return {};
  std::vector<std::pair<std::string, std::string>> keyed;  // sort key, name
  try {
    Files().List(JoinPath(folder, "*.mp3"), [&](const FolderEntry& entry) {
      if (stop && stop()) throw Stopped{};
      keyed.emplace_back(SortKeyIgnoreCase(entry.name), entry.name);
    });
  } catch (const Stopped&) {
    return {};
  }
  if (stop && stop()) return {};
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (size_t i = 0; i < keyed.size(); ++i)
    if (i == 0 || keyed[i].first != keyed[i - 1].first) names.push_back(std::move(keyed[i].second));
  return names;
}

}  // namespace tarvolin
