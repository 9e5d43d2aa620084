#include "tags/id3v2.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tarvolin {

using enum FrameKind;
using enum FieldRule;

// clang-format off
constexpr std::array<FrameRow, kFrameSlotCount> FrameTable = {{
    // slot              2.3/2.4 2.2    kind      rule    field              fallback
    {kTitleSlot,          "TIT2", "TT2", kText,    kAsIs,  &TID3v2::Title,    kContentGroupSlot},
    {kArtistSlot,         "TPE1", "TP1", kText,    kAsIs,  &TID3v2::Artist,   kOriginalArtistSlot},
    {kAlbumSlot,          "TALB", "TAL", kText,    kAsIs,  &TID3v2::Album,    kOriginalAlbumSlot},
    {kTrackSlot,          "TRCK", "TRK", kText,    kTrack, nullptr,           {}},
    {kYearSlot,           "TYER", "TYE", kText,    kAsIs,  &TID3v2::Year,     kRecordingTimeSlot},
    {kGenreSlot,          "TCON", "TCO", kText,    kGenre, &TID3v2::Genre,    {}},
    {kCommentSlot,        "COMM", "COM", kComment, kAsIs,  &TID3v2::Comment,  {}},
    {kComposerSlot,       "TCOM", "TCM", kText,    kAsIs,  &TID3v2::Composer, {}},
    {kEncoderSlot,        "TENC", "TEN", kText,    kAsIs,  &TID3v2::Encoder,  {}},
    {kRightsSlot,         "TCOP", "TCR", kText,    kAsIs,  &TID3v2::Rights,   {}},
    {kLanguageSlot,       "TLAN", "TLA", kText,    kAsIs,  &TID3v2::Language, {}},
    {kLinkSlot,           "WXXX", "WXX", kLink,    kAsIs,  &TID3v2::Link,     {}},
    {kRecordingTimeSlot,  "TDRC", "TOR", kText,    kYear,  nullptr,           {}},
    {kOriginalArtistSlot, "TOPE", "TOA", kText,    kAsIs,  nullptr,           {}},
    {kContentGroupSlot,   "TIT1", "TT1", kText,    kAsIs,  nullptr,           {}},
    {kOriginalAlbumSlot,  "TOAL", "TOT", kText,    kAsIs,  nullptr,           {}},
}};
// clang-format on

namespace {

constexpr bool RowsStandAtTheirSlots() {
  for (size_t i = 0; i < FrameTable.size(); ++i)
    if (FrameTable[i].slot != i) return false;
  return true;
}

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
  bool sync_safe_size;               // 2.4 stores frame sizes sync-safe, as the tag size is
  const char* FrameRow::*id_column;  // the version's identifiers in FrameTable
};
constexpr FrameLayout kLayout22{6, 3, 3, false, &FrameRow::id_v22};
constexpr FrameLayout kLayout23{10, 4, 4, false, &FrameRow::id};
constexpr FrameLayout kLayout24{10, 4, 4, true, &FrameRow::id};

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

uint8_t ByteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

uint64_t BigEndianNumber(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 8) | ByteAt(bytes, i);
  return value;
}

// Seven bits per byte, most significant byte first. Each byte is taken
// whole, without masking its top bit, as the tag header's size always was.
uint64_t SyncSafeNumber(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 7) + ByteAt(bytes, i);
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

// The encoding a frame's strings are converted from: the encodings the
// reader does not know are read as encoding 0 is, in the tag code page.
uint8_t ConvertedFrom(uint8_t encoding_byte) {
  return encoding_byte > kUtf8 ? kLatin1 : encoding_byte;
}

// Takes the first string off a run of encoded strings: returns its bytes
// without the terminator (00 in ISO-8859-1 and UTF-8, 00 00 on a code-unit
// boundary in UTF-16) and moves run past the terminator, or to its end when
// there is none.
std::string_view TakeString(std::string_view& run, uint8_t encoding, bool* terminated) {
  size_t end = std::string_view::npos;
  size_t width = 1;
  if (encoding == kLatin1 || encoding == kUtf8) {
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

// One string as the program's text. Encoding 0 is read in the tag code page
// (taggers write the system's legacy code page there, whatever the standard
// says). UTF-16 with a byte-order mark follows the mark, and reads as
// little-endian without one; an odd last byte is dropped.
std::string ConvertString(std::string_view bytes, uint8_t encoding) {
  if (encoding == kLatin1) return TagBytesToText(bytes);
  if (encoding == kUtf8) return TextFromUtf8(bytes);
  bool big_endian = encoding == kUtf16BigEndian;
  size_t i = 0;
  if (encoding == kUtf16WithBom && bytes.size() >= 2) {
    if (ByteAt(bytes, 0) == 0xFF && ByteAt(bytes, 1) == 0xFE) {
      big_endian = false;
      i = 2;
    } else if (ByteAt(bytes, 0) == 0xFE && ByteAt(bytes, 1) == 0xFF) {
      big_endian = true;
      i = 2;
    }
  }
  std::u16string wide;
  wide.reserve(bytes.size() / 2);
  for (; i + 1 < bytes.size(); i += 2) {
    uint8_t first = ByteAt(bytes, i), second = ByteAt(bytes, i + 1);
    wide.push_back(
        static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first));
  }
  return TextFromUtf16(wide);
}

// Every string of a run, converted, each terminator kept as one NUL.
std::string ConvertRun(std::string_view run, uint8_t encoding) {
  // NUL is NUL in every code page the tag code page may be.
  if (encoding == kLatin1) return TagBytesToText(run);
  std::string out;
  for (;;) {
    bool terminated = false;
    out += ConvertString(TakeString(run, encoding, &terminated), encoding);
    if (!terminated) return out;
    out += '\0';
  }
}

// A frame's data taken apart, its texts in the program's text.
struct FrameParts {
  uint8_t encoding = kLatin1;
  std::string language;     // a comment's three letters, as stored
  std::string description;  // a comment's or a link's
  std::string text;         // a text frame's strings, a comment's text, a link's address
};

// A text frame: the encoding byte and the strings, NUL between them. An
// encoding byte the reader does not know is taken for text like the rest,
// all of it in the tag code page.
FrameParts DecodeTextFrame(std::string_view data) {
  FrameParts parts;
  if (data.empty()) return parts;
  parts.encoding = ByteAt(data, 0);
  if (parts.encoding > kUtf8)
    parts.text = TagBytesToText(data);
  else
    parts.text = ConvertRun(data.substr(1), parts.encoding);
  return parts;
}

// Takes the description ending in NUL off the front of rest, into parts;
// true when it has its end mark. One without was cut with the frame: it is
// taken for the text when the frame's stored bytes reach the kept size (the
// cut fell inside the text), and the text is empty otherwise. head counts
// the bytes before the description. The sizes are those of the stored
// bytes, not of their conversion, which may be longer or shorter.
bool TakeDescription(std::string_view& rest, size_t head, uint8_t encoding, FrameParts& parts) {
  bool terminated = false;
  const std::string_view stored = TakeString(rest, encoding, &terminated);
  parts.description = ConvertString(stored, encoding);
  if (!terminated && head + stored.size() >= kKeptFrameBytes)
    parts.text = std::exchange(parts.description, {});
  return terminated;
}

// A comment: the encoding byte, the language, the description and the text.
FrameParts DecodeCommentFrame(std::string_view data) {
  FrameParts parts;
  if (data.empty()) return parts;
  parts.encoding = ByteAt(data, 0);
  const uint8_t encoding = ConvertedFrom(parts.encoding);
  const size_t head = std::min<size_t>(4, data.size());
  parts.language = data.substr(1, head - 1);
  std::string_view rest = data.substr(head);
  if (TakeDescription(rest, head, encoding, parts)) parts.text = ConvertRun(rest, encoding);
  return parts;
}

// A link: the encoding byte, the description and the address, which is
// single bytes whatever the description's encoding, read in the tag code
// page as encoding 0 is.
FrameParts DecodeLinkFrame(std::string_view data) {
  FrameParts parts;
  if (data.empty()) return parts;
  parts.encoding = ByteAt(data, 0);
  std::string_view rest = data.substr(1);
  if (TakeDescription(rest, 1, ConvertedFrom(parts.encoding), parts))
    parts.text = TagBytesToText(rest);
  return parts;
}

FrameParts Decode(std::string_view data, FrameKind kind) {
  switch (kind) {
    case FrameKind::kComment:
      return DecodeCommentFrame(data);
    case FrameKind::kLink:
      return DecodeLinkFrame(data);
    case FrameKind::kText:
      break;
  }
  return DecodeTextFrame(data);
}

// The row of FrameTable whose identifier in the layout's version is id.
const FrameRow* RowOf(std::string_view id, const FrameLayout& layout) {
  for (const FrameRow& row : FrameTable)
    if (id == row.*layout.id_column) return &row;
  return nullptr;
}

// Walks the frames from the end of the tag header while the position lies
// inside the tag, keeping the data of the frames in FrameTable. Other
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
      uint64_t size =
          layout.sync_safe_size ? SyncSafeNumber(size_bytes) : BigEndianNumber(size_bytes);
      int64_t data_start = position + static_cast<int64_t>(layout.header_size);

      if (const FrameRow* row = RowOf(id, layout)) {
        // A frame cut by the end of the file keeps what could be read. A
        // later frame with the same identifier replaces an earlier one.
        info.FrameData[row->slot] = reader.Bytes(
            data_start, static_cast<size_t>(std::min<uint64_t>(size, kKeptFrameBytes)));
      }
      // May lie beyond the tag or the file, which ends the walk.
      position = data_start + static_cast<int64_t>(size);
    }
  } catch (...) {
    // A read error ends the walk like the end of the file does.
  }
}

bool IsBlankOrControl(char c) { return static_cast<uint8_t>(c) <= 32; }

// Without leading and trailing blanks, NULs and control characters (codes 0
// to 32).
std::string TrimBlanksAndControls(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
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

// What the slot's frame gives by its row's rule; empty without the frame.
std::string FieldText(const FrameRow& row, const TagInfo& info) {
  std::string text = TrimBlanksAndControls(Decode(info.FrameData[row.slot], row.kind).text);
  switch (row.rule) {
    case FieldRule::kAsIs:
      break;
    case FieldRule::kTrack:
      text.erase(std::min(text.find('/'), text.size()));
      break;
    case FieldRule::kGenre:
      if (size_t bracket = text.rfind(')'); bracket != std::string::npos)
        text.erase(0, bracket + 1);
      break;
    case FieldRule::kYear:
      text = TextPrefix(text, 4);
      break;
  }
  return text;
}

}  // namespace

static_assert(RowsStandAtTheirSlots());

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
    info.Version = ByteAt(header, 3);
    info.Revision = ByteAt(header, 4);
    info.Flags = ByteAt(header, 5);
    for (size_t i = 0; i < 4; ++i) info.Size[i] = ByteAt(header, 6 + i);
    if (header.substr(0, 3) != "ID3") return true;

    Present = true;
    Version = info.Version;
    // Four bytes taken whole: at most 538,984,575, so int32 holds the total.
    uint64_t size_value = SyncSafeNumber(header.substr(6, 4));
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

// Each field from its frame's text, or, when that is empty, from the frame
// that stands in for it. The frames that only stand in feed no field of
// their own.
void TID3v2::DeriveFields(const TagInfo& info) {
  for (const FrameRow& row : FrameTable) {
    const bool feeds_a_field = row.field || row.rule == FieldRule::kTrack;
    if (!feeds_a_field) continue;
    std::string text = FieldText(row, info);
    if (text.empty() && row.fallback) text = FieldText(FrameTable[*row.fallback], info);
    if (row.rule == FieldRule::kTrack)
      Track = WholeNumberOr0(text);
    else
      this->*row.field = std::move(text);
  }
}

}  // namespace tarvolin
