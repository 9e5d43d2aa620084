// Test files: a few MPEG frames of silence with the tags a test needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// Compressed with zlib at the level given, as taggers compress frames.
std::string Compressed(std::string_view data, int level = 9);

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

// ID3v2 tags byte by byte, for every test that needs one. Versions 2, 3
// and 4 differ only in the frame header: a three-byte size and no flags in
// 2.2, a four-byte size and two flag bytes in 2.3 and 2.4, sync-safe in 2.4.

// A frame whose size field is given as bytes, true or not, with no flags.
std::string Id3v2FrameWithSize(int version, std::string_view id, std::string_view size_field,
                               std::string_view data);
// A frame of the version with the flag bytes given (none in 2.2) and the
// size of its data; plain_size writes a 2.4 size as plain bytes, as some
// taggers do.
std::string Id3v2Frame(int version, std::string_view id, std::string_view data,
                       std::string_view flags = std::string_view("\0\0", 2),
                       bool plain_size = false);
// A text frame in ISO-8859-1: encoding byte 0, then the text.
std::string Id3v2TextFrame(int version, std::string_view id, std::string_view text);

// A tag header: "ID3", the version, revision 0, the flags and the size
// field given as bytes.
std::string Id3v2Header(int version, uint8_t flags, std::string_view size_field);
// A tag whose header gives the sync-safe size of the frames and the
// padding, then the frames and the padding's NULs.
std::string Id3v2Tag(int version, std::string_view frames, size_t padding = 0, uint8_t flags = 0);

// The footer of a 2.4 tag appended at the end of a file: "3DI", then the
// header's version, flags and size.
std::string Id3v2Footer(int version, uint8_t flags, size_t size);

struct Id3v2Text {
  const char* id;
  char encoding;      // 0 ISO-8859-1 (or the tag code page), 1 UTF-16 with BOM, 3 UTF-8
  std::string bytes;  // the text as the encoding stores it
};

// An ID3v2 tag of text frames, version 3 or 4, then the padding.
std::string Id3v2TextTag(int version, std::initializer_list<Id3v2Text> frames, size_t padding = 0);

// One frame as a walk of a tag finds it: its identifier and its bytes,
// header included.
struct FoundFrame {
  std::string id;
  std::string bytes;
  bool operator==(const FoundFrame&) const = default;
};

// The frames of the 2.3 or 2.4 tag at the start of file (no extended
// header), read on the tests' own terms rather than the program's, and the
// tag's size, header included; no frames when the file begins with no tag.
std::vector<FoundFrame> Id3v2FramesOf(std::string_view file, size_t* tag_size = nullptr);

}  // namespace tarvolin::testing
