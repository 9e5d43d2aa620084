#include "tags/file_info_page.h"

#include <algorithm>

namespace tarvolin {

TypedTrackNumber ParseTrackNumber(const std::string& text) {
  TypedTrackNumber track;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    track.digits += c;
    // Held well above kMaxTrack: a long text cannot overflow it.
    track.value = std::min(track.value * 10 + (c - '0'), 100000);
  }
  return track;
}

std::string TrackTooLargeText(const TypedTrackNumber& track) {
  const size_t first = track.digits.find_first_not_of('0');
  const std::string shown = first == std::string::npos ? "0" : track.digits.substr(first);
  return "Track number " + shown + " is too large: at most " + std::to_string(kMaxTrack);
}

std::string TrackText(int track) { return track == 0 ? std::string() : std::to_string(track); }

}  // namespace tarvolin
