/*
 * Turns the raw bytes of a playlist into lines of the program's text in two layers. The lower one
 * reads chunks and cuts them at each LF, whatever the chunk borders are. The upper one passes
 * ASCII lines straight through and, at the first other line, reads the remaining ones ahead to
 * choose between UTF-8 and the legacy code page. Bytes already in memory take the same path
 * through a read-only file object, so both sources give the same lines.
 */
#include "playlists/playlist_lines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text_codec.h"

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

// Windows' text for ERROR_NEGATIVE_SEEK.
constexpr char kBeforeStart[] =
    "An attempt was made to move the file pointer before the beginning of the file.";

// Bytes in memory as a file that can only be read.
class BytesFile : public File {
 public:
  explicit BytesFile(std::string_view bytes) : bytes_(bytes) {}
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0) throw IoError(kBeforeStart);
    // An offset equal to the size also gives 0, which Fill takes as the end of the file. Past this
    // check the subtraction below cannot wrap.
    if (static_cast<uint64_t>(offset) >= bytes_.size()) return 0;
    const size_t count = std::min(n, bytes_.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, bytes_.data() + offset, count);
    return count;
  }
  int64_t ReadTail(void* buffer, size_t n) override {
    if (n > bytes_.size()) throw ShortFileError(kBeforeStart);
    std::memcpy(buffer, bytes_.data() + (bytes_.size() - n), n);
    return Size();
  }
  void WriteAt(int64_t, const void*, size_t) override { throw IoError("Not for writing."); }
  void Truncate(int64_t) override { throw IoError("Not for writing."); }
  uint32_t Attributes() override { return 0; }

 private:
  std::string_view bytes_;
};

}  // namespace

// A chunk of 0 is raised to 1: with an empty buffer each read would give 0 bytes and look like the
// end of the file.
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

// Collects pieces until an LF turns up. With chunks of 2, "a\r\nb" arrives as "a\r" and "\nb": the
// first call keeps "a", finds the LF in the second chunk and returns "a"; the next returns "b" at
// the end of the file, because a byte was read; the one after returns false.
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

PlaylistTextLines::PlaylistTextLines(File& file, bool utf8, size_t chunk, unsigned legacy_code_page)
    : lines_(file, chunk),
      encoding_(utf8 ? Encoding::kUtf8 : Encoding::kUndecided),
      legacy_code_page_(legacy_code_page) {}

PlaylistTextLines PlaylistTextLines::InLegacyCodePage(File& file, size_t chunk) {
  PlaylistTextLines lines(file, false, chunk);
  lines.encoding_ = Encoding::kLegacy;  // a byte-order mark makes it UTF-8 still
  return lines;
}

bool PlaylistTextLines::Next(std::string& line) {
  if (next_held_ < held_.size()) {
    line = std::move(held_[next_held_++]);
    Convert(line);
    return true;
  }
  if (held_error_) {
    // The lines read before the failing read are handed on; now its error.
    line.clear();
    // The exchange clears the stored error, so it is thrown once and later calls return false.
    std::rethrow_exception(std::exchange(held_error_, nullptr));
  }
  // held_ never shrinks, so once it has been filled and handed out, its being non-empty means that
  // lines_ was already read through.
  if (!held_.empty() || !lines_.Next(line)) {
    line.clear();
    return false;
  }
  if (first_) {
    first_ = false;
    if (std::string_view(line).starts_with(kUtf8Bom)) {
      line.erase(0, kUtf8Bom.size());
      encoding_ = Encoding::kUtf8;
    }
  }
  // A line holding the single byte E9 is not valid UTF-8, so it makes this and all later lines
  // legacy; ASCII lines returned earlier need no correction.
  if (encoding_ == Encoding::kUndecided) {
    if (IsAscii(line)) return true;
    HoldTheRest(std::move(line));
    // The line just given away is held_[0]; taking it back moves next_held_ to 1, where the next
    // call goes on.
    line = std::move(held_[next_held_++]);
  }
  Convert(line);
  return true;
}

void PlaylistTextLines::HoldTheRest(std::string first) {
  bool valid = IsValidUtf8(first);
  held_.push_back(std::move(first));
  std::string line;
  try {
    while (lines_.Next(line)) {
      if (valid) valid = IsValidUtf8(line);
      held_.push_back(std::move(line));
      line = std::string();
    }
  } catch (const IoError&) {
    // The lines held so far decide, are handed on, and then the error.
    held_error_ = std::current_exception();
  }
  encoding_ = valid ? Encoding::kUtf8 : Encoding::kLegacy;
}

// Must run only once the encoding is decided, since anything but kLegacy is converted as UTF-8.
void PlaylistTextLines::Convert(std::string& line) const {
  if (IsAscii(line)) return;
  line = encoding_ == Encoding::kLegacy ? TextFromCodePage(line, legacy_code_page_)
                                        : TextFromUtf8(line);
}

std::vector<std::string> PlaylistTextOf(std::string_view bytes, bool utf8,
                                        unsigned legacy_code_page) {
  BytesFile file(bytes);
  PlaylistTextLines lines(file, utf8, kPlaylistReadChunk, legacy_code_page);
  std::vector<std::string> out;
  std::string line;
  while (lines.Next(line)) out.push_back(std::move(line));
  return out;
}

}  // namespace tarvolin
