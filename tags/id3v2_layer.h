// The byte layer of ID3v2 tags, shared by the reader and the writer: the
// tag header and footer, sizes, the extended header, unsynchronisation, the
// frame layouts of versions 2.2, 2.3 and 2.4, the walk over a tag's frames,
// what a frame's format flags add to its data (compression, encryption,
// grouping, data-length indicators), and the text encodings. Bytes in,
// bytes out; no file and no window.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolin::id3v2 {

inline constexpr size_t kHeaderSize = 10;
inline constexpr size_t kFooterSize = 10;

// Tag header flags. In 2.2, 0x40 means the whole tag is compressed, by a
// scheme the standard never defined.
inline constexpr uint8_t kTagUnsynchronised = 0x80;
inline constexpr uint8_t kTagExtendedHeader = 0x40;
inline constexpr uint8_t kTagExperimental = 0x20;
inline constexpr uint8_t kTagFooter = 0x10;

// The largest number four sync-safe bytes hold.
inline constexpr uint64_t kLargestSyncSafe = (uint64_t{1} << 28) - 1;

uint8_t ByteAt(std::string_view bytes, size_t i);
uint64_t BigEndian(std::string_view bytes);
// Seven bits a byte; nothing when a byte has its top bit set, which a
// sync-safe number never has.
std::optional<uint64_t> SyncSafe(std::string_view bytes);
// Seven bits a byte with each byte taken whole, top bit included: how the
// reader has always read the tag header's size (a damaged size then gives
// a tag larger than the file, which reads no frames).
uint64_t SyncSafeTakenWhole(std::string_view bytes);
std::string BigEndianBytes(uint64_t value, int width);
std::string SyncSafeBytes(uint64_t value);

// Undoes unsynchronisation: FF 00 becomes FF.
std::string Resynchronised(std::string_view bytes);

// The frame header of a version, and the format flags (the second flag
// byte) that add bytes before a frame's data or change it. 2.2 frames have
// no flags.
struct FrameLayout {
  uint8_t version;
  size_t header_size;
  size_t id_size;
  size_t size_width;
  bool sync_safe;  // 2.4 stores frame sizes sync-safe, as the tag size is
  uint8_t compressed;
  uint8_t encrypted;
  uint8_t grouped;
  uint8_t unsynchronised;  // 2.4 only: the frame's own unsynchronisation
  uint8_t data_length;     // 2.4 only: a sync-safe data-length indicator before the data
};
inline constexpr FrameLayout kLayout22{2, 6, 3, 3, false, 0, 0, 0, 0, 0};
inline constexpr FrameLayout kLayout23{3, 10, 4, 4, false, 0x80, 0x40, 0x20, 0, 0};
inline constexpr FrameLayout kLayout24{4, 10, 4, 4, true, 0x08, 0x04, 0x40, 0x02, 0x01};

// The layout of a major version; nothing for versions other than 2, 3, 4.
const FrameLayout* LayoutOf(uint8_t version);

// The ten header bytes of a tag, or of its footer ("3DI").
struct TagHeaderFields {
  uint8_t version = 0;
  uint8_t revision = 0;
  uint8_t flags = 0;
  std::string_view size_bytes;  // bytes 6-9 as stored
};
// The fields when bytes begin with magic ("ID3" or "3DI") and hold ten
// bytes; nothing otherwise.
std::optional<TagHeaderFields> ParseTagHeaderFields(std::string_view bytes,
                                                    std::string_view magic = "ID3");

// The length of an extended header whose first four bytes are size_bytes
// and which room bytes of the tag can hold: in 2.3 its size counts the
// bytes after its own four, in 2.4 (sync-safe) its whole length. Nothing
// when it does not parse or does not fit.
std::optional<size_t> ExtendedHeaderLength(uint8_t version, std::string_view size_bytes,
                                           uint64_t room);

// Whether id is a frame identifier: capital letters and digits, the first
// a letter.
bool IsFrameId(std::string_view id);

// Bytes a walk reads; the reader's come from a file, the writer's from
// memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The bytes [offset, offset + n) as far as the source holds them; n is at
  // most 4096. The view lasts until the next call.
  virtual std::string_view Bytes(int64_t offset, size_t n) = 0;
  // The same for any n, as a copy, read piece by piece so that a size
  // beyond the source costs no buffer.
  virtual std::string Copy(int64_t offset, size_t n) = 0;
};

// Bytes in memory as a source; offsets count from the view's start.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::string_view Bytes(int64_t offset, size_t n) override;
  std::string Copy(int64_t offset, size_t n) override;

 private:
  std::string_view bytes_;
};

// One frame as a walk finds it.
struct FrameHeader {
  std::string id;
  int64_t position = 0;    // of its header
  int64_t data_start = 0;  // after its header
  uint64_t declared = 0;   // the data size its header gives
  uint64_t stored = 0;     // the data bytes inside the tag: fewer when the size reaches past it
  uint8_t status_flags = 0;
  uint8_t format_flags = 0;
};

// Why a walk ended.
enum class WalkEnd {
  kTagEnd,      // the last frame ended where the tag does
  kPadding,     // a NUL where an identifier would begin
  kNotAFrame,   // a header that does not begin with a capital letter
  kCutHeader,   // a header the tag's end cuts
  kBeyondTag,   // a frame whose size reaches past the tag's end
  kReadFailed,  // the source could not be read
};

// Walks the frames between start and end (the end of the frames, before
// any footer). A frame is never taken beyond end: one whose size reaches
// past it keeps the bytes up to end and is the last.
//
// Sizes of 2.4 frames are sync-safe, but some encoders wrote them as plain
// numbers, as 2.3 does. Both readings agree for frames under 128 bytes, so
// the walk decides at the first frame where they differ, and keeps the
// choice for the rest of the tag: plain when a size byte has its top bit set
// (no sync-safe number has), or when the sync-safe reading does not land on
// a frame header, on padding or on the tag's end but the plain reading does.
class FrameWalker {
 public:
  FrameWalker(ByteSource& source, const FrameLayout& layout, int64_t start, int64_t end);
  // The next frame, or nothing when the walk has ended (see End()).
  std::optional<FrameHeader> Next();
  WalkEnd End() const { return end_reason_; }
  // Whether this 2.4 tag's frame sizes were found to be plain numbers.
  bool PlainSizes() const { return layout_.sync_safe && plain_ == Sizes::kPlain; }

 private:
  enum class Sizes { kUndecided, kSyncSafe, kPlain };
  bool Lands(int64_t position);
  uint64_t SizeOf(std::string_view size_bytes);

  ByteSource& source_;
  const FrameLayout& layout_;
  int64_t position_;
  int64_t end_;
  bool done_ = false;
  WalkEnd end_reason_ = WalkEnd::kTagEnd;
  Sizes plain_ = Sizes::kUndecided;
};

// What a frame's data is once its format flags are undone.
enum class ContentStatus {
  kReadable,
  kEncrypted,   // kept as it is, never shown as text
  kUnreadable,  // the bytes its flags announce are missing, or it does not inflate
};
struct FrameContent {
  ContentStatus status = ContentStatus::kReadable;
  std::string data;
};

// The data of a frame whose stored bytes (after its header, as the tag
// holds them) are stored: the bytes its format flags add before the data
// (a 2.3 decompressed size, an encryption method, a group, a 2.4 data-length
// indicator) are taken off, a 2.4 frame's unsynchronisation is undone (also
// when only the tag header says so, as peers read such tags), and zlib data
// is inflated. At most limit bytes are given.
FrameContent DecodeFrameContent(const FrameLayout& layout, uint8_t format_flags,
                                bool tag_unsynchronised, std::string_view stored,
                                size_t limit = std::numeric_limits<size_t>::max());

// How many stored bytes of a frame DecodeFrameContent needs to give limit
// bytes: limit for a frame without format flags, all of them otherwise.
uint64_t StoredBytesNeeded(const FrameLayout& layout, uint8_t format_flags, uint64_t stored,
                           size_t limit);

// Text encodings (the first data byte of a text frame).
inline constexpr uint8_t kLatin1 = 0;
inline constexpr uint8_t kUtf16WithBom = 1;
inline constexpr uint8_t kUtf16BigEndian = 2;
inline constexpr uint8_t kUtf8 = 3;

// The encoding strings are converted from: the ones the program does not
// know are read as encoding 0 is (Id3v2Latin1CodePage).
uint8_t ConvertedFrom(uint8_t encoding_byte);

// Takes the first string off a run of encoded strings: returns its bytes
// without the terminator (00 in ISO-8859-1 and UTF-8, 00 00 on a code-unit
// boundary in UTF-16) and moves run past the terminator, or to its end when
// there is none.
std::string_view TakeString(std::string_view& run, uint8_t encoding, bool* terminated);

// One string as the program's text. Encoding 0 is read in
// Id3v2Latin1CodePage (ISO-8859-1 unless a legacy code page is chosen);
// UTF-16 with a byte-order mark follows the mark and reads as little-endian
// without one; an odd last byte is dropped.
std::string ConvertString(std::string_view bytes, uint8_t encoding);

// The strings of a run, converted; empty ones (a closing terminator) left
// out. cut says that the run's end is where the bytes kept of it end: a
// character split there goes.
std::vector<std::string> ConvertValues(std::string_view run, uint8_t encoding, bool cut = false);

// Without a last character that a cut of the stored bytes split (an
// incomplete UTF-8 sequence, a UTF-16 high surrogate without its pair), so
// that a cut never shows as U+FFFD.
std::string_view WithoutCutCharacter(std::string_view bytes, uint8_t encoding);

// The text in the encoding a version writes it in: ISO-8859-1 when the
// text reads back the same from it as encoding 0 is read
// (Id3v2Latin1CodePage), else UTF-16 with a byte-order mark in 2.3 and UTF-8
// in 2.4. *encoding receives the encoding byte.
std::string EncodedText(uint8_t version, std::string_view text, uint8_t* encoding);

// A frame's data taken apart, its texts in the program's text.
struct FrameParts {
  uint8_t encoding = kLatin1;
  std::string language;             // a comment's three letters, as stored
  std::string description;          // a comment's or a link's
  std::vector<std::string> values;  // a text frame's strings, a comment's text, a link's address
};

// How a frame's data is laid out after its encoding byte.
enum class FrameKind {
  kText,     // the strings
  kComment,  // a language of three letters, a description ending in NUL, the text
  kLink,     // a description ending in NUL, the address (always ISO-8859-1)
};

// Takes a frame's data apart. limit is the number of bytes the caller
// kept of the data: a description without its end mark in data that reach
// it was cut inside the text, and is taken for the text.
FrameParts DecodeFrameParts(std::string_view data, FrameKind kind,
                            size_t limit = std::numeric_limits<size_t>::max());

}  // namespace tarvolin::id3v2
