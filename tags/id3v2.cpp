#include "tags/id3v2.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "tags/genres.h"

namespace tarvolin {

using enum FrameKind;
using enum FieldRule;

// clang-format off
constexpr std::array<FrameRow, kFrameSlotCount> FrameTable = {{
    // slot                   2.3/2.4 2.2      kind      rule    field              fallback
    {kTitleSlot,               "TIT2", "TT2",   kText,    kAsIs,  &TID3v2::Title,    kContentGroupSlot},
    {kArtistSlot,              "TPE1", "TP1",   kText,    kAsIs,  &TID3v2::Artist,   kOriginalArtistSlot},
    {kAlbumSlot,               "TALB", "TAL",   kText,    kAsIs,  &TID3v2::Album,    kOriginalAlbumSlot},
    {kTrackSlot,               "TRCK", "TRK",   kText,    kTrack, nullptr,           {}},
    {kYearSlot,                "TYER", "TYE",   kText,    kAsIs,  &TID3v2::Year,     kRecordingTimeSlot},
    {kGenreSlot,               "TCON", "TCO",   kText,    kGenre, &TID3v2::Genre,    {}},
    {kCommentSlot,             "COMM", "COM",   kComment, kAsIs,  &TID3v2::Comment,  {}},
    {kComposerSlot,            "TCOM", "TCM",   kText,    kAsIs,  &TID3v2::Composer, {}},
    {kEncoderSlot,             "TENC", "TEN",   kText,    kAsIs,  &TID3v2::Encoder,  {}},
    {kRightsSlot,              "TCOP", "TCR",   kText,    kAsIs,  &TID3v2::Rights,   {}},
    {kLanguageSlot,            "TLAN", "TLA",   kText,    kAsIs,  &TID3v2::Language, {}},
    {kLinkSlot,                "WXXX", "WXX",   kLink,    kAsIs,  &TID3v2::Link,     {}},
    {kRecordingTimeSlot,       "TDRC", "TOR",   kText,    kYear,  nullptr,           kOriginalYearSlot},
    {kOriginalArtistSlot,      "TOPE", "TOA",   kText,    kAsIs,  nullptr,           {}},
    {kContentGroupSlot,        "TIT1", "TT1",   kText,    kAsIs,  nullptr,           {}},
    {kOriginalAlbumSlot,       "TOAL", "TOT",   kText,    kAsIs,  nullptr,           {}},
    {kOriginalYearSlot,        "TORY", nullptr, kText,    kYear,  nullptr,           kOriginalReleaseTimeSlot},
    {kOriginalReleaseTimeSlot, "TDOR", nullptr, kText,    kYear,  nullptr,           {}},
}};
// clang-format on

namespace {

using id3v2::ByteAt;
using id3v2::FrameLayout;
using id3v2::kFooterSize;
using id3v2::kHeaderSize;

constexpr bool RowsStandAtTheirSlots() {
  for (size_t i = 0; i < FrameTable.size(); ++i)
    if (FrameTable[i].slot != i) return false;
  return true;
}

// File access is what a read costs (above all under Wine), so one read at
// the start brings the header and, for most tags, every frame wanted; later
// reads happen only where a frame lies outside the bytes at hand.
constexpr size_t kChunkSize = 4096;
// A larger range is read in pieces of this size, so that a size beyond the
// file costs no buffer.
constexpr size_t kPieceSize = 64 * 1024;

// The last bytes of a file that may hold an appended tag's footer: the
// footer, then an ID3v1 trailer or not.
constexpr size_t kTrailerSize = 128;
constexpr size_t kTailSize = kFooterSize + kTrailerSize;

// The version's identifiers in FrameTable.
const char* FrameRow::*IdColumn(uint8_t version) {
  return version == 2 ? &FrameRow::id_v22 : &FrameRow::id;
}

// Reads the file a chunk at a time and hands out byte ranges from the chunk
// at hand, reading a new one only for a range outside it. Positions are
// 64-bit, so sizes near 2^32 move them without overflow.
class ChunkReader : public id3v2::ByteSource {
 public:
  explicit ChunkReader(File& file) : file_(file) {}

  // The bytes [offset, offset + n) as far as the file holds them (fewer at
  // its end); n is at most kChunkSize. The view lasts until the next call.
  std::string_view Bytes(int64_t offset, size_t n) override {
    if (n == 0 || offset < 0) return {};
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
      Learn(end, at_end_);
    }
    if (offset >= end) return {};
    size_t available = static_cast<size_t>(end - offset);
    return {chunk_.data() + (offset - start_), std::min(n, available)};
  }

  std::string Copy(int64_t offset, size_t n) override {
    if (n <= kChunkSize) return std::string(Bytes(offset, n));
    std::string out;
    while (out.size() < n) {
      const size_t before = out.size();
      const size_t piece = std::min(n - before, kPieceSize);
      out.resize(before + piece);
      const int64_t at = offset + static_cast<int64_t>(before);
      const size_t count = std::min(file_.ReadAt(at, out.data() + before, piece), piece);
      out.resize(before + count);
      Learn(at + static_cast<int64_t>(count), count < piece);
      if (count < piece) break;
    }
    return out;
  }

  // The last n bytes of the file and its size, from the chunk when it holds
  // the file's end, else from one read at the end.
  std::string_view Tail(size_t n, int64_t* size) {
    if (filled_ && at_end_ && start_ == 0) {
      *size = static_cast<int64_t>(length_);
      const size_t from = length_ > n ? length_ - n : 0;
      return {chunk_.data() + from, length_ - from};
    }
    *size = file_.ReadTail(chunk_.data(), n);
    filled_ = true;
    start_ = *size - static_cast<int64_t>(n);
    length_ = n;
    at_end_ = true;
    Learn(*size, true);
    return {chunk_.data(), n};
  }

  // What the reads so far tell of the file's size.
  int64_t SizeAtLeast() const { return size_at_least_; }
  int64_t SizeAtMost() const { return size_at_most_; }

 private:
  // Bytes that were read exist; a short read ends at the end of the file.
  void Learn(int64_t end, bool at_end) {
    size_at_least_ = std::max(size_at_least_, end);
    if (at_end) size_at_most_ = std::min(size_at_most_, end);
  }

  File& file_;
  std::array<char, kChunkSize> chunk_;
  bool filled_ = false;
  int64_t start_ = 0;
  size_t length_ = 0;
  bool at_end_ = false;
  int64_t size_at_least_ = 0;
  int64_t size_at_most_ = std::numeric_limits<int64_t>::max();
};

// The row of FrameTable whose identifier in the version is id.
const FrameRow* RowOf(std::string_view id, uint8_t version) {
  const char* FrameRow::*column = IdColumn(version);
  for (const FrameRow& row : FrameTable)
    if (row.*column && id == row.*column) return &row;
  return nullptr;
}

// Walks the frames from start to end in source, keeping the data of the
// frames in FrameTable, their format flags undone and at most info.Limit
// bytes of each. Other frames are skipped unread. A later frame with the
// same identifier replaces an earlier one; an encrypted frame, or one that
// does not decode, is passed over. The frames met before the walk ends
// stay. Comments are the exception: the comment is the first one with an
// empty description, in whatever language, which is the one users edit and
// other taggers show; a described comment (a player's loudness note, say)
// is never taken for it, and a later plain one does not replace it.
void WalkFrames(id3v2::ByteSource& source, const FrameLayout& layout, int64_t start, int64_t end,
                bool tag_unsynchronised, TagInfo& info) {
  id3v2::FrameWalker walker(source, layout, start, end);
  bool plain_comment_kept = false;
  try {
    while (std::optional<id3v2::FrameHeader> frame = walker.Next()) {
      const FrameRow* row = RowOf(frame->id, layout.version);
      if (!row) continue;
      // A 2.4 tag unsynchronised as a whole has every frame unsynchronised,
      // whatever the frame's own flag says: such a frame is read whole, as
      // one that says so, so that both give the same text.
      const uint8_t flags = frame->format_flags | (tag_unsynchronised ? layout.unsynchronised : 0);
      const uint64_t needed = id3v2::StoredBytesNeeded(layout, flags, frame->stored, info.Limit);
      const std::string stored = source.Copy(frame->data_start, static_cast<size_t>(needed));
      id3v2::FrameContent content = id3v2::DecodeFrameContent(
          layout, frame->format_flags, tag_unsynchronised, stored, info.Limit);
      if (content.status != id3v2::ContentStatus::kReadable) continue;
      if (row->kind == FrameKind::kComment) {
        // Decided on the data as kept, without taking a cut description
        // for the text: a description whose end lies beyond the kept bytes
        // is one, as the writer, which sees the whole frame, finds it.
        const bool plain =
            id3v2::DecodeFrameParts(content.data, FrameKind::kComment).description.empty();
        if (plain_comment_kept || !plain) continue;
        plain_comment_kept = true;
      }
      info.FrameData[row->slot] = std::move(content.data);
    }
  } catch (...) {
    // A read error ends the walk like the end of the file does.
  }
}

// Where a tag's frames lie and how they are read.
struct TagPlace {
  int64_t base = 0;      // the tag header's position in the file
  uint64_t size = 0;     // the header's size value: the bytes after the header, footer excluded
  int64_t tag_size = 0;  // header, frames and padding, and footer
};

TagPlace PlaceOf(const id3v2::TagHeaderFields& fields, int64_t base) {
  TagPlace place;
  place.base = base;
  place.size = id3v2::SyncSafeTakenWhole(fields.size_bytes);
  // Four bytes taken whole: at most 538,984,575, so int32 holds the total.
  place.tag_size = static_cast<int64_t>(place.size + kHeaderSize +
                                        ((fields.flags & id3v2::kTagFooter) ? kFooterSize : 0));
  return place;
}

// Whether the file holds the tag at place, asking the file's size only when
// the reads so far do not tell.
bool Fits(ChunkReader& reader, File& file, const TagPlace& place, TagInfo& info) {
  const int64_t end = place.base + place.tag_size;
  bool fits;
  if (end <= reader.SizeAtLeast()) {
    fits = true;
  } else if (end > reader.SizeAtMost()) {
    fits = false;
  } else {
    info.FileSize = file.Size();
    fits = end <= info.FileSize;
  }
  if (reader.SizeAtLeast() == reader.SizeAtMost()) info.FileSize = reader.SizeAtLeast();
  return fits;
}

// Reads the frames of the tag at place. In 2.2 and 2.3, unsynchronisation
// covers everything after the tag header: those tags are read whole (once
// the file is known to hold them) and resynchronised before the walk. An
// extended header is skipped; a 2.2 tag marked compressed has no frames
// that can be read.
void ReadFrames(ChunkReader& reader, File& file, uint8_t version, uint8_t flags,
                const TagPlace& place, TagInfo& info) {
  const FrameLayout* layout = id3v2::LayoutOf(version);
  if (!layout) return;
  const bool unsynchronised = (flags & id3v2::kTagUnsynchronised) != 0;
  const bool extended = (flags & id3v2::kTagExtendedHeader) != 0;
  if (version == 2 && extended) return;

  auto walk = [&](id3v2::ByteSource& source, int64_t start, int64_t end) {
    int64_t first = start;
    if (extended) {
      const std::optional<size_t> length = id3v2::ExtendedHeaderLength(
          version, source.Bytes(start, 4), static_cast<uint64_t>(end - start));
      if (!length) return;
      first += static_cast<int64_t>(*length);
    }
    WalkFrames(source, *layout, first, end, unsynchronised && version == 4, info);
  };

  const int64_t frames_start = place.base + static_cast<int64_t>(kHeaderSize);
  const int64_t frames_end = frames_start + static_cast<int64_t>(place.size);
  if (unsynchronised && version < 4) {
    if (!Fits(reader, file, place, info)) return;
    const std::string body =
        id3v2::Resynchronised(reader.Copy(frames_start, static_cast<size_t>(place.size)));
    id3v2::MemorySource source(body);
    walk(source, 0, static_cast<int64_t>(body.size()));
    return;
  }
  walk(reader, frames_start, frames_end);
}

// A tag appended at the end of the file, found through its footer ("3DI"),
// which ends the file or stands right before an ID3v1 trailer, and whose
// header repeats what the footer says.
struct AppendedTag {
  uint8_t version = 0;
  uint8_t flags = 0;
  TagPlace place;
};

// A read error there counts as no tag: the file's start was read, and the
// ID3v1 read that follows meets the same error and reports it.
std::optional<AppendedTag> FindAppendedTag(ChunkReader& reader) try {
  int64_t size = 0;
  const std::string tail(reader.Tail(kTailSize, &size));
  const int64_t tail_start = size - static_cast<int64_t>(tail.size());
  for (size_t trailer : {size_t{0}, kTrailerSize}) {
    if (tail.size() < kFooterSize + trailer) continue;
    if (trailer && std::string_view(tail).substr(tail.size() - trailer, 3) != "TAG") continue;
    const size_t at = tail.size() - trailer - kFooterSize;
    const std::optional<id3v2::TagHeaderFields> footer =
        id3v2::ParseTagHeaderFields(std::string_view(tail).substr(at), "3DI");
    if (!footer) continue;
    const std::optional<uint64_t> value = id3v2::SyncSafe(footer->size_bytes);
    const int64_t footer_at = tail_start + static_cast<int64_t>(at);
    if (!value || static_cast<int64_t>(*value + kHeaderSize) > footer_at) continue;
    const int64_t header_at = footer_at - static_cast<int64_t>(*value + kHeaderSize);
    const std::string header(reader.Bytes(header_at, kHeaderSize));
    const std::optional<id3v2::TagHeaderFields> fields = id3v2::ParseTagHeaderFields(header);
    if (!fields || fields->version != footer->version || !(fields->flags & id3v2::kTagFooter) ||
        id3v2::SyncSafe(fields->size_bytes) != value)
      continue;
    AppendedTag found;
    found.version = fields->version;
    found.flags = fields->flags;
    found.place = {header_at, *value, static_cast<int64_t>(*value + kHeaderSize + kFooterSize)};
    return found;
  }
  return std::nullopt;
} catch (const IoError&) {
  return std::nullopt;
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

// Several values of one frame (2.4 separates them by NULs) show as one
// text, joined by this.
constexpr std::string_view kValueSeparator = " / ";

std::string Joined(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& value : values) {
    if (value.empty()) continue;
    if (!out.empty()) out += kValueSeparator;
    out += value;
  }
  return out;
}

// The genre table's number a text of one to three digits spells, if the
// table has it.
std::optional<size_t> GenreNumber(std::string_view text) {
  if (text.empty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  size_t number = 0;
  for (char c : text) number = number * 10 + static_cast<size_t>(c - '0');
  if (number >= kGenreCount) return std::nullopt;
  return number;
}

// One genre value as a name. A number alone ("17", as 2.4 stores it) is the
// table's name. References in brackets at the start ("(17)", "(RX)" Remix,
// "(CR)" Cover) stand before an optional text that refines them: that text
// is shown when there is one, as peers do; otherwise the names of the
// references, joined by " / ". "((" begins a text with one bracket.
// References the table lacks are dropped; a number alone that it lacks
// stays as it is.
std::string GenreName(std::string_view value) {
  if (std::optional<size_t> number = GenreNumber(value)) return GenreTable[*number];
  std::vector<std::string> names;
  size_t i = 0;
  while (i < value.size() && value[i] == '(') {
    if (i + 1 < value.size() && value[i + 1] == '(') {
      ++i;
      break;
    }
    const size_t close = value.find(')', i);
    if (close == std::string_view::npos) break;
    const std::string_view reference = value.substr(i + 1, close - i - 1);
    if (reference == "RX") {
      names.emplace_back("Remix");
    } else if (reference == "CR") {
      names.emplace_back("Cover");
    } else if (std::optional<size_t> number = GenreNumber(reference)) {
      names.emplace_back(GenreTable[*number]);
    } else if (reference.empty() || !std::all_of(reference.begin(), reference.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; })) {
      break;  // not a reference: the text begins here
    }
    i = close + 1;
  }
  std::string refinement = TrimBlanksAndControls(value.substr(i));
  if (!refinement.empty()) return refinement;
  return Joined(names);
}

// What the slot's frame gives by its row's rule; empty without the frame.
std::string FieldText(const FrameRow& row, const TagInfo& info) {
  std::vector<std::string> values =
      id3v2::DecodeFrameParts(info.FrameData[row.slot], row.kind, info.Limit).values;
  for (std::string& value : values) value = TrimBlanksAndControls(value);
  std::erase_if(values, [](const std::string& value) { return value.empty(); });
  switch (row.rule) {
    case FieldRule::kAsIs:
      return Joined(values);
    case FieldRule::kTrack: {
      if (values.empty()) return {};
      std::string text = values.front();
      text.erase(std::min(text.find('/'), text.size()));
      return text;
    }
    case FieldRule::kGenre: {
      std::vector<std::string> names;
      for (const std::string& value : values) {
        std::string name = GenreName(value);
        if (std::find(names.begin(), names.end(), name) == names.end())
          names.push_back(std::move(name));
      }
      return Joined(names);
    }
    case FieldRule::kYear:
      return values.empty() ? std::string() : TextPrefix(values.front(), 4);
  }
  return {};
}

// The track frame's total: what follows the first "/" of the text the
// number comes from (its first that is not blank), trimmed; empty without one.
std::string TrackTotalText(const FrameRow& row, const TagInfo& info) {
  for (const std::string& value :
       id3v2::DecodeFrameParts(info.FrameData[row.slot], row.kind, info.Limit).values) {
    const std::string text = TrimBlanksAndControls(value);
    if (text.empty()) continue;
    const size_t slash = text.find('/');
    return slash == std::string::npos ? std::string()
                                      : TrimBlanksAndControls(text.substr(slash + 1));
  }
  return {};
}

}  // namespace

static_assert(RowsStandAtTheirSlots());

void TID3v2::ResetFields() {
  Present = false;
  Version = 0;
  TagSize = 0;
  TagOffset = 0;
  Track = 0;
  TrackTotal = 0;
  for (std::string* text : {&Title, &Artist, &Album, &Year, &Genre, &Comment, &Composer, &Encoder,
                            &Rights, &Language, &Link}) {
    text->clear();
  }
}

bool TID3v2::ReadId3v2Tag(const std::string& path, FrameTexts texts) {
  ResetFields();
  std::unique_ptr<File> file;
  try {
    // One opening serves the header and the frames.
    file = Files().Open(path, OpenMode::kRead);
  } catch (...) {
    return false;
  }
  return ReadId3v2Tag(*file, texts);
}

bool TID3v2::ReadId3v2Tag(File& file, FrameTexts texts) {
  ResetFields();
  try {
    ChunkReader reader(file);
    const std::string header(reader.Bytes(0, kHeaderSize));
    if (header.size() < kHeaderSize) return false;

    TagInfo info;
    info.Limit = texts == FrameTexts::kWhole ? std::numeric_limits<size_t>::max() : kKeptFrameBytes;
    std::copy_n(header.begin(), 3, info.Id.begin());
    info.Version = ByteAt(header, 3);
    info.Revision = ByteAt(header, 4);
    info.Flags = ByteAt(header, 5);
    for (size_t i = 0; i < 4; ++i) info.Size[i] = ByteAt(header, 6 + i);

    uint8_t version = info.Version, flags = info.Flags;
    TagPlace place;
    if (std::optional<id3v2::TagHeaderFields> fields = id3v2::ParseTagHeaderFields(header)) {
      place = PlaceOf(*fields, 0);
    } else if (std::optional<AppendedTag> appended = FindAppendedTag(reader)) {
      version = appended->version;
      flags = appended->flags;
      place = appended->place;
    } else {
      return true;
    }

    Present = true;
    Version = version;
    // The frames are walked before the tag size is checked against the
    // file's size, because the reads of the walk mostly answer that check
    // and spare asking the file. A tag that proves too large discards them.
    ReadFrames(reader, file, version, flags, place, info);
    if (!Fits(reader, file, place, info)) return true;

    TagSize = static_cast<int32_t>(place.tag_size);
    TagOffset = place.base;
    if (id3v2::LayoutOf(version)) DeriveFields(info);
    return true;
  } catch (...) {
    // The file could not be read or measured.
    ResetFields();
    return false;
  }
}

// Each field from its frame's text, or, when that is empty, from the frames
// that stand in for it, in their order. The frames that only stand in feed
// no field of their own.
void TID3v2::DeriveFields(const TagInfo& info) {
  for (const FrameRow& row : FrameTable) {
    const bool feeds_a_field = row.field || row.rule == FieldRule::kTrack;
    if (!feeds_a_field) continue;
    std::string text = FieldText(row, info);
    for (std::optional<FrameSlot> next = row.fallback; text.empty() && next;
         next = FrameTable[*next].fallback)
      text = FieldText(FrameTable[*next], info);
    if (row.rule == FieldRule::kTrack) {
      Track = WholeNumberOr0(text);
      TrackTotal = std::max(WholeNumberOr0(TrackTotalText(row, info)), 0);
    } else {
      this->*row.field = std::move(text);
    }
  }
}

}  // namespace tarvolin
