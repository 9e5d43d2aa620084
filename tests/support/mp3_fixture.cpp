#include "tests/support/mp3_fixture.h"

#include <algorithm>

namespace tarvolin::testing {

std::string SilentFrames(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x44';
    frame.back() = static_cast<char>(i + 1);
    out += frame;
  }
  return out;
}

namespace {
void Put(std::string& trailer, size_t offset, size_t width, const std::string& text, char pad) {
  for (size_t i = 0; i < width; ++i) trailer[offset + i] = i < text.size() ? text[i] : pad;
}
}  // namespace

std::string MakeTrailer(const TrailerText& t) {
  std::string trailer(128, '\0');
  trailer.replace(0, 3, "TAG");
  Put(trailer, 3, 30, t.title, t.pad);
  Put(trailer, 33, 30, t.artist, t.pad);
  Put(trailer, 63, 30, t.album, t.pad);
  Put(trailer, 93, 4, t.year, t.pad);
  Put(trailer, 97, 30, t.comment, t.pad);
  if (t.track >= 0) {
    trailer[125] = '\0';
    trailer[126] = static_cast<char>(t.track);
  }
  trailer[127] = static_cast<char>(t.genre);
  return trailer;
}

}  // namespace tarvolin::testing
