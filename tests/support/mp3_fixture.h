// Test files: a few MPEG frames of silence with the tags a test needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvolin::testing {

// Bytes given by their values.
std::string Bytes(std::initializer_list<int> values);
// A number in width bytes, most significant first.
std::string BigEndian(uint64_t value, int width);
// Four bytes of seven bits each, as tag sizes and 2.4 frame sizes are stored.
std::string SyncSafe(uint32_t value);

// Unsynchronised as ID3v2 does it: a 00 after each FF that comes before a
// byte of E0 or more, before a 00, or at the end.
std::string Unsynchronise(std::string_view bytes);

// Compressed with zlib, as taggers compress frames.
std::string Compressed(std::string_view data);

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

struct Id3v2TextFrame {
  const char* id;
  char encoding;      // 0 ISO-8859-1 (or the tag code page), 1 UTF-16 with BOM, 3 UTF-8
  std::string bytes;  // the text as the encoding stores it
};

// An ID3v2 tag of text frames, version 3 or 4 (whose frame sizes are
// sync-safe), without padding.
std::string Id3v2TextTag(int version, std::initializer_list<Id3v2TextFrame> frames);

}  // namespace tarvolin::testing
