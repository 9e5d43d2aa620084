#include "tags/id3v2.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/ansi_text.h"
#include "platform/file_system.h"

namespace tarvolin {

// The identifiers within a row are distinct, so a frame feeds one slot at most.
const std::array<std::array<const char*, kFrameSlotCount>, 2> FrameIdTable = {{
    {"TIT2", "TPE1", "TALB", "TRCK", "TYER", "TCON", "COMM", "TCOM", "TENC", "TCOP", "TLAN", "WXXX",
     "TDRC", "TOPE", "TIT1", "TOAL"},
    {"TT2", "TP1", "TAL", "TRK", "TYE", "TCO", "COM", "TCM", "TEN", "TCR", "TLA", "WXX", "TOR",
     "TOA", "TT1", "TOT"},
}};

namespace {

constexpr size_t kTagHeaderSize = 10;
constexpr size_t kFooterSize = 10;
constexpr uint8_t kFooterFlag = 0x10;

// File access is what a read costs (above all under Wine), so one read at
// the start brings the header and, for most tags, every frame wanted; later
// reads happen only where a frame lies outside the bytes at hand.
constexpr size_t kChunkSize = 4096;

// The frame header of each version; the walk is the same for all of them.
struct FrameLayout {
  size_t header_size;
  size_t id_size;
  size_t size_width;
  bool sync_safe_size;  // 2.4 stores frame sizes sync-safe, as the tag size is
  size_t table_row;     // row of FrameIdTable
};
constexpr FrameLayout kLayout22{6, 3, 3, false, 1};
constexpr FrameLayout kLayout23{10, 4, 4, false, 0};
constexpr FrameLayout kLayout24{10, 4, 4, true, 0};

const FrameLayout* LayoutOf(uint8_t version) {
  switch (version) {
    case 2:
      return &kLayout22;
    case 3:
      return &kLayout23;
    case 4:
      return &kLayout24;
    default:
      return nullptr;
  }
}

uint8_t Byte(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

uint64_t BigEndian(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 8) | Byte(bytes, i);
  return value;
}

// Seven bits per byte, most significant byte first. Each byte is taken
// whole, without masking its top bit, as the tag header's size always was.
uint64_t SyncSafe(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 7) + Byte(bytes, i);
  return value;
}

// Reads the file a chunk at a time and hands out byte ranges from the chunk
// at hand, reading a new one only for a range outside it. Positions are
// 64-bit, so sizes near 2^32 move them without overflow.
class ChunkReader {
 public:
  explicit ChunkReader(File& file) : file_(file) {}

  // The bytes [offset, offset + n) as far as the file holds them (fewer at
  // its end); n is at most kChunkSize. The view lasts until the next call.
  std::string_view Bytes(int64_t offset, size_t n) {
    if (n == 0) return {};
    int64_t end = start_ + static_cast<int64_t>(length_);
    bool at_hand =
        filled_ && offset >= start_ && (offset + static_cast<int64_t>(n) <= end || at_end_);
    if (!at_hand) {
      size_t count = std::min(file_.ReadAt(offset, chunk_.data(), chunk_.size()), chunk_.size());
      filled_ = true;
      start_ = offset;
      length_ = count;
      at_end_ = count < chunk_.size();
      end = offset + static_cast<int64_t>(count);
      // Bytes that were read exist; a short read ends at the end of the file.
      size_at_least_ = std::max(size_at_least_, end);
      if (at_end_) size_at_most_ = std::min(size_at_most_, end);
    }
    if (offset >= end) return {};
    size_t available = static_cast<size_t>(end - offset);
    return {chunk_.data() + (offset - start_), std::min(n, available)};
  }

  // What the reads so far tell of the file's size.
  int64_t SizeAtLeast() const { return size_at_least_; }
  int64_t SizeAtMost() const { return size_at_most_; }

 private:
  File& file_;
  std::array<char, kChunkSize> chunk_;
  bool filled_ = false;
  int64_t start_ = 0;
  size_t length_ = 0;
  bool at_end_ = false;
  int64_t size_at_least_ = 0;
  int64_t size_at_most_ = std::numeric_limits<int64_t>::max();
};

// Text encodings of ID3v2 frames (the frame's first data byte).
constexpr uint8_t kLatin1 = 0;
constexpr uint8_t kUtf16WithBom = 1;
constexpr uint8_t kUtf16BigEndian = 2;
constexpr uint8_t kUtf8 = 3;

enum class FrameKind { kText, kComment, kLink };

FrameKind KindOf(size_t slot) {
  if (slot == kCommentSlot) return FrameKind::kComment;
  if (slot == kLinkSlot) return FrameKind::kLink;
  return FrameKind::kText;
}

// Takes the first string off a run of encoded strings: returns its bytes
// without the terminator (00 00 on a code-unit boundary in UTF-16, 00 in
// UTF-8) and moves run past the terminator.
std::string_view TakeString(std::string_view& run, uint8_t encoding, bool* terminated) {
  size_t end = std::string_view::npos;
  size_t width = 1;
  if (encoding == kUtf8) {
    end = run.find('\0');
  } else {
    width = 2;
    for (size_t i = 0; i + 1 < run.size(); i += 2) {
      if (run[i] == '\0' && run[i + 1] == '\0') {
        end = i;
        break;
      }
    }
  }
  *terminated = end != std::string_view::npos;
  std::string_view text = run.substr(0, end);
  run = *terminated ? run.substr(end + width) : std::string_view();
  return text;
}

// One string in the ANSI code page. UTF-16 with a byte-order mark follows
// the mark, and reads as little-endian without one; an odd last byte is
// dropped.
std::string ConvertString(std::string_view bytes, uint8_t encoding) {
  if (encoding == kUtf8) return WideToAnsi(Utf8ToUtf16(bytes));
  bool big_endian = encoding == kUtf16BigEndian;
  size_t i = 0;
  if (encoding == kUtf16WithBom && bytes.size() >= 2) {
    if (Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xFE) {
      big_endian = false;
      i = 2;
    } else if (Byte(bytes, 0) == 0xFE && Byte(bytes, 1) == 0xFF) {
      big_endian = true;
      i = 2;
    }
  }
  std::u16string wide;
  wide.reserve(bytes.size() / 2);
  for (; i + 1 < bytes.size(); i += 2) {
    uint8_t first = Byte(bytes, i), second = Byte(bytes, i + 1);
    wide.push_back(
        static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first));
  }
  return WideToAnsi(wide);
}

// Every string of a run, converted, each terminator kept as one NUL.
std::string ConvertRun(std::string_view run, uint8_t encoding) {
  std::string out;
  for (;;) {
    bool terminated = false;
    out += ConvertString(TakeString(run, encoding, &terminated), encoding);
    if (!terminated) return out;
    out += '\0';
  }
}

// A frame's kept data in the layout it would have in ISO-8859-1 (encoding
// byte 0), so that the fields come out of every encoding by the same rules:
// text frames are the encoding byte and the strings; a comment the encoding
// byte, the language, the description, a NUL and the text; a link the
// encoding byte, the description, a NUL and the address, which is
// ISO-8859-1 in every encoding. ISO-8859-1 and unknown encodings stay the
// bytes they are.
std::string Normalised(std::string_view kept, FrameKind kind) {
  if (kept.empty()) return {};
  uint8_t encoding = Byte(kept, 0);
  if (encoding == kLatin1 || encoding > kUtf8) return std::string(kept);
  size_t head = kind == FrameKind::kComment ? std::min<size_t>(4, kept.size()) : 1;
  std::string out(kept.substr(0, head));
  std::string_view rest = kept.substr(head);
  if (kind == FrameKind::kText) return out + ConvertRun(rest, encoding);
  bool terminated = false;
  out += ConvertString(TakeString(rest, encoding, &terminated), encoding);
  if (!terminated) return out;
  out += '\0';
  if (kind == FrameKind::kComment) {
    out += ConvertRun(rest, encoding);
  } else {
    out.append(rest);
  }
  return out;
}

// Walks the frames from the end of the tag header while the position lies
// inside the tag, keeping the data of the frames in FrameIdTable. Other
// frames are skipped unread. The walk ends at the first header that does not
// begin with a capital letter (padding), at a header cut by the end of the
// file, and at a read error; the frames met before stay.
void WalkFrames(ChunkReader& reader, const FrameLayout& layout, int64_t tag_size, TagInfo& info) {
  try {
    int64_t position = kTagHeaderSize;
    while (position < tag_size) {
      std::string_view header = reader.Bytes(position, layout.header_size);
      if (header.size() < layout.header_size) return;
      if (header[0] < 'A' || header[0] > 'Z') return;
      std::string_view id = header.substr(0, layout.id_size);
      std::string_view size_bytes = header.substr(layout.id_size, layout.size_width);
      uint64_t size = layout.sync_safe_size ? SyncSafe(size_bytes) : BigEndian(size_bytes);
      int64_t data_start = position + static_cast<int64_t>(layout.header_size);

      const auto& ids = FrameIdTable[layout.table_row];
      auto match =
          std::find_if(ids.begin(), ids.end(), [&](const char* wanted) { return id == wanted; });
      if (match != ids.end()) {
        size_t slot = static_cast<size_t>(match - ids.begin());
        // A frame cut by the end of the file keeps what could be read.
        std::string_view kept =
            reader.Bytes(data_start, static_cast<size_t>(std::min<uint64_t>(size, kFrameTextSize)));
        std::string text = Normalised(kept, KindOf(slot));
        if (text.size() < kFrameTextSize) text.resize(kFrameTextSize, '\0');
        // A later frame with the same identifier replaces an earlier one.
        info.FrameText[slot] = std::move(text);
      }
      // May lie beyond the tag or the file, which ends the walk.
      position = data_start + static_cast<int64_t>(size);
    }
  } catch (...) {
    // A read error ends the walk like the end of the file does.
  }
}

bool IsTrimmed(char c) { return static_cast<uint8_t>(c) <= 32; }

// Without leading and trailing blanks, NULs and control characters (codes 0
// to 32), which also removes an ISO-8859-1 encoding byte at the start.
std::string Trimmed(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && IsTrimmed(text[first])) ++first;
  while (last > first && IsTrimmed(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// A signed decimal whole number filling the whole text, else 0.
int32_t WholeNumberOr0(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

// What follows the first NUL; the whole text when there is none.
std::string_view AfterFirstNul(std::string_view text) {
  size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(nul + 1);
}

std::string_view WithoutFirst(std::string_view text, size_t n) {
  return text.substr(std::min(n, text.size()));
}

}  // namespace

void TID3v2::ResetFields() {
  Present = false;
  Version = 0;
  TagSize = 0;
  Track = 0;
  for (std::string* text : {&Title, &Artist, &Album, &Year, &Genre, &Comment, &Composer, &Encoder,
                            &Rights, &Language, &Link}) {
    text->clear();
  }
}

bool TID3v2::ReadId3v2Tag(const std::string& path) {
  ResetFields();
  std::unique_ptr<File> file;
  try {
    // One opening serves the header and the frames.
    file = Files().Open(path, OpenMode::kRead);
  } catch (...) {
    return false;
  }
  return ReadId3v2Tag(*file);
}

bool TID3v2::ReadId3v2Tag(File& file) {
  ResetFields();
  try {
    ChunkReader reader(file);
    std::string_view header = reader.Bytes(0, kTagHeaderSize);
    if (header.size() < kTagHeaderSize) return false;

    TagInfo info;
    std::copy_n(header.begin(), 3, info.Id.begin());
    info.Version = Byte(header, 3);
    info.Revision = Byte(header, 4);
    info.Flags = Byte(header, 5);
    for (size_t i = 0; i < 4; ++i) info.Size[i] = Byte(header, 6 + i);
    if (header.substr(0, 3) != "ID3") return true;

    Present = true;
    Version = info.Version;
    // Four bytes taken whole: at most 538,984,575, so int32 holds the total.
    uint64_t size_value = SyncSafe(header.substr(6, 4));
    int64_t tag_size = static_cast<int64_t>(size_value + kTagHeaderSize +
                                            ((info.Flags & kFooterFlag) ? kFooterSize : 0));

    // The frames are walked before the tag size is checked against the
    // file's size, because the reads of the walk mostly answer that check
    // and spare asking the file. A tag that proves too large discards them.
    const FrameLayout* layout = LayoutOf(info.Version);
    if (layout) WalkFrames(reader, *layout, tag_size, info);
    bool fits;
    if (tag_size <= reader.SizeAtLeast()) {
      fits = true;
    } else if (tag_size > reader.SizeAtMost()) {
      fits = false;
    } else {
      info.FileSize = file.Size();
      fits = tag_size <= info.FileSize;
    }
    if (reader.SizeAtLeast() == reader.SizeAtMost()) info.FileSize = reader.SizeAtLeast();
    if (!fits) return true;

    TagSize = static_cast<int32_t>(tag_size);
    if (layout) DeriveFields(info);
    return true;
  } catch (...) {
    // The file could not be read or measured.
    ResetFields();
    return false;
  }
}

void TID3v2::DeriveFields(const TagInfo& info) {
  const auto& slot = info.FrameText;
  Title = Trimmed(slot[kTitleSlot]);
  if (Title.empty()) Title = Trimmed(slot[kContentGroupSlot]);
  Artist = Trimmed(slot[kArtistSlot]);
  if (Artist.empty()) Artist = Trimmed(slot[kOriginalArtistSlot]);
  Album = Trimmed(slot[kAlbumSlot]);
  if (Album.empty()) Album = Trimmed(slot[kOriginalAlbumSlot]);

  std::string track = Trimmed(slot[kTrackSlot]);
  Track = WholeNumberOr0(std::string_view(track).substr(0, track.find('/')));

  Year = Trimmed(slot[kYearSlot]);
  if (Year.empty()) Year = Trimmed(slot[kRecordingTimeSlot]).substr(0, 4);

  // Numeric genre references such as "(17)" stand before the name.
  Genre = Trimmed(slot[kGenreSlot]);
  size_t bracket = Genre.rfind(')');
  if (bracket != std::string::npos) Genre.erase(0, bracket + 1);

  // A comment is the encoding byte, a three-letter language, a short
  // description ending in NUL, and the text.
  Comment = Trimmed(AfterFirstNul(WithoutFirst(slot[kCommentSlot], 4)));
  Composer = Trimmed(slot[kComposerSlot]);
  Encoder = Trimmed(slot[kEncoderSlot]);
  Rights = Trimmed(slot[kRightsSlot]);
  Language = Trimmed(slot[kLanguageSlot]);
  // A link is the encoding byte, a description ending in NUL, and the address.
  Link = Trimmed(AfterFirstNul(WithoutFirst(slot[kLinkSlot], 1)));
}

}  // namespace tarvolin
