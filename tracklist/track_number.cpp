#include "tracklist/track_number.h"

namespace tarvolin {

std::string TrackNumberFromFileName(const std::string& path) {
  // The name starts after the last folder or drive separator.
  const size_t separator = path.find_last_of("\\/:");
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  const size_t length = path.size() - start;
  // A name of four characters or fewer is all extension.
  const size_t end = length > 4 ? path.size() - 4 : start;
  std::string digits;
  for (size_t i = start; i < end && digits.size() < 2; ++i) {
    if (path[i] >= '0' && path[i] <= '9') digits.push_back(path[i]);
  }
  if (digits.size() == 1) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace tarvolin
