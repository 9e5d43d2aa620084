// ID3v2 tags for the tag writer's tests: version 2.3 frames of any data,
// a tag of them with padding, and a picture frame to be kept.
#pragma once

#include <string>

namespace tarvolin::testing {

// An ID3v2.3 frame: identifier, size, no flags, data.
inline std::string Frame23(const std::string& id, const std::string& data) {
  std::string frame = id;
  for (int shift : {24, 16, 8, 0}) frame += static_cast<char>((data.size() >> shift) & 0xFF);
  return frame + std::string(2, '\0') + data;
}

// An ID3v2.3 text frame in ISO-8859-1.
inline std::string TextFrame23(const std::string& id, const std::string& text) {
  return Frame23(id, std::string(1, '\0') + text);
}

// An ID3v2.3 tag of frames, then padding.
inline std::string Tag23(const std::string& frames, size_t padding) {
  const size_t size = frames.size() + padding;
  std::string tag("ID3\x03\x00\x00", 6);
  for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((size >> shift) & 0x7F);
  return tag + frames + std::string(padding, '\0');
}

// A picture frame whose data holds NULs and bytes of every value.
inline std::string PictureFrame23() {
  std::string data("\0image/png\0\x03\0", 13);
  for (int i = 0; i < 300; ++i) data += static_cast<char>(i * 7);
  return Frame23("APIC", data);
}

// A tag with a title, a picture and an artist, and room to spare.
inline std::string TagWithPicture23() {
  return Tag23(
      TextFrame23("TIT2", "Old Title") + PictureFrame23() + TextFrame23("TPE1", "Old Artist"), 256);
}

}  // namespace tarvolin::testing
