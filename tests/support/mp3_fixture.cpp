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
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string SyncSafe(uint32_t value) {
  return Bytes({int(value >> 21) & 0x7F, int(value >> 14) & 0x7F, int(value >> 7) & 0x7F,
                int(value) & 0x7F});
}

std::string Unsynchronise(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (uint8_t(bytes[i]) == 0xFF &&
        (i + 1 == bytes.size() || uint8_t(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == '\0'))
      out.push_back('\0');
  }
  return out;
}

std::string Compressed(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                9) != Z_OK)
    return {};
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

std::string Id3v2TextTag(int version, std::initializer_list<Id3v2TextFrame> frames) {
  std::string body;
  for (const Id3v2TextFrame& frame : frames) {
    const size_t n = frame.bytes.size() + 1;
    body += frame.id;
    const int bits = version == 4 ? 7 : 8;
    for (int i = 3; i >= 0; --i) body += static_cast<char>((n >> (bits * i)) & ((1 << bits) - 1));
    body += std::string(2, '\0');  // flags
    body += frame.encoding;
    body += frame.bytes;
  }
  std::string tag = "ID3";
  tag += static_cast<char>(version);
  tag += std::string(2, '\0');
  for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((body.size() >> shift) & 0x7F);
  return tag + body;
}

}  // namespace tarvolin::testing
