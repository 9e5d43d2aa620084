// ID3v2 tags for the tag writer's tests: a version 2.3 tag with a picture
// frame to be kept.
#pragma once

#include <string>

#include "tests/support/mp3_fixture.h"

namespace tarvolin::testing {

// A picture frame whose data holds NULs and bytes of every value.
inline std::string PictureFrame23() {
  std::string data("\0image/png\0\x03\0", 13);
  for (int i = 0; i < 300; ++i) data += static_cast<char>(i * 7);
  return Id3v2Frame(3, "APIC", data);
}

// A tag with a title, a picture and an artist, and room to spare.
inline std::string TagWithPicture23() {
  return Id3v2Tag(3,
                  Id3v2TextFrame(3, "TIT2", "Old Title") + PictureFrame23() +
                      Id3v2TextFrame(3, "TPE1", "Old Artist"),
                  256);
}

}  // namespace tarvolin::testing
