/*
 * Builds the bytes of MP3 test files in memory: audio frames, the 128-byte ID3v1 trailer and ID3v2
 * tags. The ID3v2 builders stack up, from size fields to frames to a whole tag, and those that
 * take a ready size field let a test state a size that does not match the data. Id3v2FramesOf goes
 * the other way and splits a tag into its frames.
 */
#include "tests/support/mp3_fixture.h"

#include <zlib.h>

#include <algorithm>

namespace tarvolin::testing {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string BigEndian(uint64_t value, int width) {
  std::string out;
  // Bits above the width are dropped: 417 in 3 bytes is 00 01 A1.
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string SyncSafe(uint32_t value) {
  // Seven bits go in each byte, so the top bit stays clear and only the low 28 bits of value are
  // kept: 257 becomes 00 00 02 01.
  return Bytes({int(value >> 21) & 0x7F, int(value >> 14) & 0x7F, int(value >> 7) & 0x7F,
                int(value) & 0x7F});
}

std::string Unsynchronise(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    // A zero goes in after FF where the next byte is 00 or at least E0, or where FF ends the data:
    // FF FB becomes FF 00 FB, while FF 41 stays.
    if (uint8_t(bytes[i]) == 0xFF &&
        (i + 1 == bytes.size() || uint8_t(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == '\0'))
      out.push_back('\0');
  }
  return out;
}

std::string Compressed(std::string_view data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                level) != Z_OK)
    return {};
  // compress2 has replaced the upper bound in size with the length really written.
  out.resize(size);
  return out;
}

std::string SilentFrames(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x44';
    // Makes neighbouring frames differ; the value wraps to 0 at frame 256.
    frame.back() = static_cast<char>(i + 1);
    out += frame;
  }
  return out;
}

namespace {
void Put(std::string& trailer, size_t offset, size_t width, const std::string& text, char pad) {
  // Exactly width bytes are written, long text being cut, so the trailer keeps its length and no
  // terminator is added.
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
  // Must follow the comment, whose last two bytes it overwrites, leaving 28 for text. Track 0 is
  // written too; a negative track keeps all 30.
  if (t.track >= 0) {
    trailer[125] = '\0';
    trailer[126] = static_cast<char>(t.track);
  }
  trailer[127] = static_cast<char>(t.genre);
  return trailer;
}

namespace {
// A frame's size field as the version stores it; plain_size writes a 2.4
// size as plain bytes, as some taggers do.
std::string Id3v2FrameSize(int version, uint64_t size, bool plain_size) {
  // A size of 200 gives 00 00 C8 in version 2, 00 00 01 48 sync-safe in version 4, and 00 00 00 C8
  // otherwise.
  if (version == 2) return BigEndian(size, 3);
  if (version == 4 && !plain_size) return SyncSafe(static_cast<uint32_t>(size));
  return BigEndian(size, 4);
}
}  // namespace

std::string Id3v2FrameWithSize(int version, std::string_view id, std::string_view size_field,
                               std::string_view data) {
  std::string out(id);
  out += size_field;
  if (version != 2) out += std::string(2, '\0');
  out += data;
  return out;
}

std::string Id3v2Frame(int version, std::string_view id, std::string_view data,
                       std::string_view flags, bool plain_size) {
  std::string out(id);
  // Counts the data alone, without the ID, size and flags.
  out += Id3v2FrameSize(version, data.size(), plain_size);
  if (version != 2) out += flags;
  out += data;
  return out;
}

std::string Id3v2TextFrame(int version, std::string_view id, std::string_view text) {
  return Id3v2Frame(version, id, std::string(1, '\0') + std::string(text));
}

std::string Id3v2Header(int version, uint8_t flags, std::string_view size_field) {
  return "ID3" + Bytes({version, 0, flags}) + std::string(size_field);
}

std::string Id3v2Tag(int version, std::string_view frames, size_t padding, uint8_t flags) {
  // The size covers frames and padding but not the 10-byte header: 100 and 50 bytes store 150 in a
  // tag of 160.
  return Id3v2Header(version, flags, SyncSafe(static_cast<uint32_t>(frames.size() + padding))) +
         std::string(frames) + std::string(padding, '\0');
}

std::string Id3v2Footer(int version, uint8_t flags, size_t size) {
  return "3DI" + Bytes({version, 0, flags}) + SyncSafe(static_cast<uint32_t>(size));
}

std::string Id3v2TextTag(int version, std::initializer_list<Id3v2Text> frames, size_t padding) {
  std::string body;
  for (const Id3v2Text& frame : frames)
    body += Id3v2Frame(version, frame.id, frame.encoding + frame.bytes);
  return Id3v2Tag(version, body, padding);
}

std::vector<FoundFrame> Id3v2FramesOf(std::string_view file, size_t* tag_size) {
  std::vector<FoundFrame> frames;
  if (file.size() < 10 || file.substr(0, 3) != "ID3") return frames;
  auto byte = [&](size_t i) { return static_cast<uint8_t>(file[i]); };
  const size_t size = 10 + ((size_t{byte(6)} << 21) | (byte(7) << 14) | (byte(8) << 7) | byte(9));
  // Left unset when no tag is found, and not cut to the file's length.
  if (tag_size) *tag_size = size;
  // The same size bytes 00 00 01 48 mean 200 in version 4 and 328 in version 3.
  const int bits = file[3] == 4 ? 7 : 8;
  // A size that claims more than the file holds ends the walk at the file's end.
  const size_t end = std::min(size, file.size());
  // Expects 10-byte frame headers, as versions 3 and 4 have; a zero where an ID would start is
  // padding and ends the walk.
  for (size_t at = 10; at + 10 <= end && file[at] != '\0';) {
    size_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = (n << bits) | byte(at + 4 + i);
    // substr stops at the end of the file, so a frame claiming more comes back shortened and is
    // the last.
    frames.push_back({std::string(file.substr(at, 4)), std::string(file.substr(at, 10 + n))});
    at += 10 + n;
  }
  return frames;
}

}  // namespace tarvolin::testing
