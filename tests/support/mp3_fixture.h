// Test files: a few MPEG frames of silence with the tags a test needs.
#pragma once

#include <cstdint>
#include <string>

namespace tarvolin::testing {

// n MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz) of silence; each frame
// carries its index in its last byte, so that audio bytes differ.
std::string SilentFrames(int n);

struct TrailerText {
  std::string title, artist, album, year, comment;
  int track = -1;  // -1: none written (bytes 125/126 from the comment)
  uint8_t genre = 255;
  char pad = ' ';  // ' ' as this program pads, '\0' as others often do
};

// A 128-byte ID3v1 trailer.
std::string MakeTrailer(const TrailerText& t);

}  // namespace tarvolin::testing
