// What the "File Info" page reads and shows without its window: the track
// number typed into its track box, and a track byte as the box shows it.
#pragma once

#include <string>

namespace tarvolin {

// The largest track number a trailer's byte holds.
inline constexpr int kMaxTrack = 255;

// The track box's text as "Update" takes it: its digits, every other
// character dropped.
struct TypedTrackNumber {
  std::string digits;  // in their order; what the box shows after "Update"
  int value = 0;       // the number they spell, held at 100000 so that no text overflows it
  bool Given() const { return !digits.empty(); }
  bool Fits() const { return value <= kMaxTrack; }
};

TypedTrackNumber ParseTrackNumber(const std::string& text);

// The refusal of a number the trailer cannot hold, for the standard error
// message box: "Track number 300 is too large: at most 255" (the digits
// without their leading zeros).
std::string TrackTooLargeText(const TypedTrackNumber& track);

// A track byte as a track box shows it: nothing for 0.
std::string TrackText(int track);

}  // namespace tarvolin
