#include "playlists/playlist_lines.h"

#include <algorithm>
#include <cstring>

namespace tarvolin {

namespace {

// Appends bytes to line, leaving out every CR.
void AppendWithoutCr(std::string& line, const char* bytes, size_t n) {
  const char* end = bytes + n;
  while (bytes < end) {
    const char* cr = static_cast<const char*>(std::memchr(bytes, '\r', end - bytes));
    const char* stop = cr ? cr : end;
    line.append(bytes, stop);
    bytes = cr ? cr + 1 : end;
  }
}

}  // namespace

PlaylistLines::PlaylistLines(File& file, size_t chunk)
    : file_(file), buffer_(std::max<size_t>(chunk, 1)) {}

bool PlaylistLines::Fill() {
  if (at_end_) return false;
  // Only a read that gives nothing ends the file: a short read is no end.
  const size_t got = file_.ReadAt(offset_, buffer_.data(), buffer_.size());
  if (got == 0) {
    at_end_ = true;
    return false;
  }
  offset_ += static_cast<int64_t>(got);
  begin_ = 0;
  end_ = got;
  return true;
}

bool PlaylistLines::Next(std::string& line) {
  line.clear();
  bool any = false;  // a byte of this line (its LF included) was read
  for (;;) {
    if (begin_ == end_ && !Fill()) return any;
    any = true;
    const char* start = buffer_.data() + begin_;
    const size_t left = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', left));
    if (!lf) {
      AppendWithoutCr(line, start, left);
      begin_ = end_;
      continue;
    }
    AppendWithoutCr(line, start, static_cast<size_t>(lf - start));
    begin_ += static_cast<size_t>(lf - start) + 1;
    return true;
  }
}

}  // namespace tarvolin
