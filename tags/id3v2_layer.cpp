#include "tags/id3v2_layer.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

#include "platform/text_codec.h"

namespace tarvolin::id3v2 {

uint8_t ByteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

uint64_t BigEndian(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 8) | ByteAt(bytes, i);
  return value;
}

std::optional<uint64_t> SyncSafe(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (ByteAt(bytes, i) & 0x80) return std::nullopt;
    value = (value << 7) | ByteAt(bytes, i);
  }
  return value;
}

uint64_t SyncSafeTakenWhole(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 7) + ByteAt(bytes, i);
  return value;
}

std::string BigEndianBytes(uint64_t value, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string SyncSafeBytes(uint64_t value) {
  std::string out;
  for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<char>((value >> shift) & 0x7F));
  return out;
}

std::string Resynchronised(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (ByteAt(bytes, i) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0') ++i;
  }
  return out;
}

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

std::optional<TagHeaderFields> ParseTagHeaderFields(std::string_view bytes,
                                                    std::string_view magic) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, 3) != magic) return std::nullopt;
  return TagHeaderFields{ByteAt(bytes, 3), ByteAt(bytes, 4), ByteAt(bytes, 5), bytes.substr(6, 4)};
}

std::optional<size_t> ExtendedHeaderLength(uint8_t version, std::string_view size_bytes,
                                           uint64_t room) {
  if (size_bytes.size() < 4) return std::nullopt;
  uint64_t length = 0;
  if (version == 3) {
    length = 4 + BigEndian(size_bytes.substr(0, 4));
  } else if (version == 4) {
    std::optional<uint64_t> stored = SyncSafe(size_bytes.substr(0, 4));
    if (!stored) return std::nullopt;
    length = *stored;
  } else {
    return std::nullopt;
  }
  // The shortest has its size, its flags and nothing else.
  if (length < 6 || length > room) return std::nullopt;
  return static_cast<size_t>(length);
}

bool IsFrameId(std::string_view id) {
  if (id.empty() || id[0] < 'A' || id[0] > 'Z') return false;
  return std::all_of(id.begin(), id.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::string_view MemorySource::Bytes(int64_t offset, size_t n) {
  if (offset < 0 || static_cast<uint64_t>(offset) >= bytes_.size()) return {};
  return bytes_.substr(static_cast<size_t>(offset), n);
}

std::string MemorySource::Copy(int64_t offset, size_t n) { return std::string(Bytes(offset, n)); }

FrameWalker::FrameWalker(ByteSource& source, const FrameLayout& layout, int64_t start, int64_t end)
    : source_(source), layout_(layout), position_(start), end_(end) {
  if (!layout.sync_safe) plain_ = Sizes::kPlain;
}

uint64_t FrameWalker::SizeOf(std::string_view size_bytes) {
  return plain_ == Sizes::kPlain ? BigEndian(size_bytes) : SyncSafeTakenWhole(size_bytes);
}

// Whether a frame that ends at position is followed by what may follow a
// frame: the tag's end, padding (zeros up to the next header's length or
// the tag's end), or a header whose size stays inside the tag in one of
// the two readings.
bool FrameWalker::Lands(int64_t position) {
  if (position == end_) return true;
  if (position > end_) return false;
  const size_t n = static_cast<size_t>(std::min<int64_t>(end_ - position, layout_.header_size));
  std::string_view next = source_.Bytes(position, n);
  if (next.size() < n) return false;
  if (std::all_of(next.begin(), next.end(), [](char c) { return c == '\0'; })) return true;
  if (next.size() < layout_.header_size || !IsFrameId(next.substr(0, layout_.id_size)))
    return false;
  std::string_view size_bytes = next.substr(layout_.id_size, layout_.size_width);
  const int64_t room = end_ - position - static_cast<int64_t>(layout_.header_size);
  const std::optional<uint64_t> sync_safe = SyncSafe(size_bytes);
  return (sync_safe && *sync_safe <= static_cast<uint64_t>(room)) ||
         BigEndian(size_bytes) <= static_cast<uint64_t>(room);
}

std::optional<FrameHeader> FrameWalker::Next() {
  if (done_) return std::nullopt;
  auto stop = [&](WalkEnd why) -> std::optional<FrameHeader> {
    done_ = true;
    end_reason_ = why;
    return std::nullopt;
  };
  try {
    if (position_ >= end_) return stop(WalkEnd::kTagEnd);
    const int64_t left = end_ - position_;
    std::string_view header =
        source_.Bytes(position_, static_cast<size_t>(std::min<int64_t>(left, layout_.header_size)));
    if (header.empty()) return stop(WalkEnd::kCutHeader);
    if (header[0] == '\0') return stop(WalkEnd::kPadding);
    if (header[0] < 'A' || header[0] > 'Z') return stop(WalkEnd::kNotAFrame);
    if (header.size() < layout_.header_size) return stop(WalkEnd::kCutHeader);

    FrameHeader frame;
    frame.id = std::string(header.substr(0, layout_.id_size));
    std::string size_bytes(header.substr(layout_.id_size, layout_.size_width));
    if (layout_.header_size > layout_.id_size + layout_.size_width) {
      frame.status_flags = ByteAt(header, layout_.header_size - 2);
      frame.format_flags = ByteAt(header, layout_.header_size - 1);
    }
    frame.position = position_;
    frame.data_start = position_ + static_cast<int64_t>(layout_.header_size);
    const uint64_t plain = BigEndian(size_bytes);
    if (plain_ == Sizes::kUndecided && plain >= 0x80) {
      // The first frame where the readings differ decides (see the header).
      const std::optional<uint64_t> sync_safe = SyncSafe(size_bytes);
      const auto after = [&](uint64_t size) {
        return size > static_cast<uint64_t>(end_ - frame.data_start)
                   ? end_ + 1
                   : frame.data_start + static_cast<int64_t>(size);
      };
      if (!sync_safe || (!Lands(after(*sync_safe)) && Lands(after(plain))))
        plain_ = Sizes::kPlain;
      else
        plain_ = Sizes::kSyncSafe;
    }
    frame.declared = SizeOf(size_bytes);
    const uint64_t room = static_cast<uint64_t>(end_ - frame.data_start);
    frame.stored = std::min(frame.declared, room);
    if (frame.declared > room) {
      done_ = true;
      end_reason_ = WalkEnd::kBeyondTag;
    }
    position_ = frame.data_start + static_cast<int64_t>(frame.stored);
    return frame;
  } catch (...) {
    // A read error ends the walk like the end of the file does.
    return stop(WalkEnd::kReadFailed);
  }
}

namespace {

// zlib can shrink data about a thousandfold at most: a frame that claims
// more would only make a large buffer.
constexpr uint64_t kLargestInflation = 1032;

// Inflates data up to limit bytes, in pieces, so that a false size costs
// no buffer. Nothing when the stream is damaged or ends before limit bytes
// without being complete.
std::optional<std::string> Inflated(std::string_view data, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  std::string out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), 0xFFFFFFFFu));
  const size_t bound =
      static_cast<size_t>(std::min<uint64_t>(limit, data.size() * kLargestInflation + 1024));
  int result = Z_OK;
  while (out.size() < bound) {
    const size_t before = out.size();
    const size_t piece = std::min<size_t>(bound - before, 64 * 1024);
    out.resize(before + piece);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    stream.avail_out = static_cast<uInt>(piece);
    result = inflate(&stream, Z_NO_FLUSH);
    out.resize(before + piece - stream.avail_out);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) break;
  }
  inflateEnd(&stream);
  if (result == Z_STREAM_END || out.size() >= bound) return out;
  return std::nullopt;
}

}  // namespace

FrameContent DecodeFrameContent(const FrameLayout& layout, uint8_t format_flags,
                                bool tag_unsynchronised, std::string_view stored, size_t limit) {
  FrameContent content;
  auto unreadable = [&] {
    content.status = ContentStatus::kUnreadable;
    content.data.clear();
    return content;
  };
  const uint8_t flags = format_flags;
  size_t head = 0;
  uint64_t inflated_size = std::numeric_limits<uint64_t>::max();
  // The bytes the flags add, in the order the version puts them.
  if (layout.version == 3) {
    if (flags & layout.compressed) {
      if (stored.size() < 4) return unreadable();
      inflated_size = BigEndian(stored.substr(0, 4));
      head += 4;
    }
    if (flags & layout.encrypted) ++head;
    if (flags & layout.grouped) ++head;
  } else if (layout.version == 4) {
    if (flags & layout.grouped) ++head;
    if (flags & layout.encrypted) ++head;
    if (flags & layout.data_length) {
      if (stored.size() < head + 4) return unreadable();
      if (std::optional<uint64_t> size = SyncSafe(stored.substr(head, 4))) inflated_size = *size;
      head += 4;
    }
  }
  if (head > stored.size()) return unreadable();
  if (flags & layout.encrypted) {
    content.status = ContentStatus::kEncrypted;
    return content;
  }
  std::string_view data = stored.substr(head);
  std::string resynchronised;
  if (layout.version == 4 && ((flags & layout.unsynchronised) || tag_unsynchronised)) {
    resynchronised = Resynchronised(data);
    data = resynchronised;
  }
  if (flags & layout.compressed) {
    std::optional<std::string> inflated =
        Inflated(data, static_cast<size_t>(std::min<uint64_t>(limit, inflated_size)));
    if (!inflated) return unreadable();
    content.data = std::move(*inflated);
    return content;
  }
  content.data = std::string(data.substr(0, limit));
  return content;
}

uint64_t StoredBytesNeeded(const FrameLayout& layout, uint8_t format_flags, uint64_t stored,
                           size_t limit) {
  const uint8_t changing = layout.compressed | layout.encrypted | layout.grouped |
                           layout.unsynchronised | layout.data_length;
  if (format_flags & changing) return stored;
  return std::min<uint64_t>(stored, limit);
}

uint8_t ConvertedFrom(uint8_t encoding_byte) {
  return encoding_byte > kUtf8 ? kLatin1 : encoding_byte;
}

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

std::string ConvertString(std::string_view bytes, uint8_t encoding) {
  // Encoding 0 is ISO-8859-1, unless the user chose the legacy code page
  // that older taggers wrote there.
  if (encoding == kLatin1) return Id3v2Latin1BytesToText(bytes);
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

std::vector<std::string> ConvertValues(std::string_view run, uint8_t encoding, bool cut) {
  std::vector<std::string> values;
  for (;;) {
    bool terminated = false;
    std::string_view bytes = TakeString(run, encoding, &terminated);
    if (cut && !terminated) bytes = WithoutCutCharacter(bytes, encoding);
    std::string value = ConvertString(bytes, encoding);
    if (!value.empty()) values.push_back(std::move(value));
    if (!terminated || run.empty()) return values;
  }
}

std::string_view WithoutCutCharacter(std::string_view bytes, uint8_t encoding) {
  if (encoding == kUtf8) {
    // Back over continuation bytes to the last lead byte; drop the sequence
    // when it has fewer bytes than its lead byte announces.
    size_t i = bytes.size();
    size_t continuation = 0;
    while (i > 0 && continuation < 3 && (ByteAt(bytes, i - 1) & 0xC0) == 0x80) {
      --i;
      ++continuation;
    }
    if (i == 0) return bytes;
    const uint8_t lead = ByteAt(bytes, i - 1);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > continuation + 1) return bytes.substr(0, i - 1);
    return bytes;
  }
  if (encoding == kUtf16WithBom || encoding == kUtf16BigEndian) {
    // The odd byte goes; so does a high surrogate whose pair was cut off.
    bool big_endian = encoding == kUtf16BigEndian;
    if (encoding == kUtf16WithBom && bytes.size() >= 2 && ByteAt(bytes, 0) == 0xFE &&
        ByteAt(bytes, 1) == 0xFF)
      big_endian = true;
    size_t even = bytes.size() & ~size_t{1};
    if (even >= 2) {
      const uint8_t high = ByteAt(bytes, big_endian ? even - 2 : even - 1);
      if (high >= 0xD8 && high <= 0xDB) even -= 2;
    }
    return bytes.substr(0, even);
  }
  return bytes;
}

std::string EncodedText(uint8_t version, std::string_view text, uint8_t* encoding) {
  *encoding = kLatin1;
  if (IsAscii(text)) return std::string(text);
  const std::u16string wide = TextToUtf16(text);
  bool lossless = false;
  std::string latin1 = EncodeText(wide, kLatin1CodePage, &lossless);
  // Only bytes that read back as the same text, as encoding 0 is read now;
  // never a legacy code page's bytes beyond ISO-8859-1.
  if (lossless && Id3v2Latin1BytesToText(latin1) == text) return latin1;
  if (version == 4) {
    *encoding = kUtf8;
    return TextToUtf8(text);
  }
  *encoding = kUtf16WithBom;
  std::string out = "\xFF\xFE";
  for (char16_t unit : wide) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

namespace {

// Takes the description ending in NUL off the front of rest, into parts;
// true when it has its end mark. One without was cut with the frame: it is
// taken for the text when the data reach the kept size (the cut fell inside
// the text), and the text is empty otherwise. head counts the bytes before
// the description. The sizes are those of the stored bytes, not of their
// conversion, which may be longer or shorter.
bool TakeDescription(std::string_view& rest, size_t head, uint8_t encoding, size_t limit,
                     FrameParts& parts) {
  bool terminated = false;
  const std::string_view stored = TakeString(rest, encoding, &terminated);
  parts.description = ConvertString(stored, encoding);
  if (!terminated && head + stored.size() >= limit) {
    parts.description = ConvertString(WithoutCutCharacter(stored, encoding), encoding);
    if (!parts.description.empty()) parts.values.push_back(std::move(parts.description));
    parts.description.clear();
  }
  return terminated;
}

}  // namespace

FrameParts DecodeFrameParts(std::string_view data, FrameKind kind, size_t limit) {
  FrameParts parts;
  if (data.empty()) return parts;
  parts.encoding = ByteAt(data, 0);
  const uint8_t encoding = ConvertedFrom(parts.encoding);
  const bool cut = data.size() >= limit;
  switch (kind) {
    case FrameKind::kText:
      // An encoding byte the program does not know is taken for text like
      // the rest, all of it read as encoding 0 is.
      parts.values = ConvertValues(parts.encoding > kUtf8 ? data : data.substr(1), encoding, cut);
      break;
    case FrameKind::kComment: {
      const size_t head = std::min<size_t>(4, data.size());
      parts.language = data.substr(1, head - 1);
      std::string_view rest = data.substr(head);
      if (TakeDescription(rest, head, encoding, limit, parts))
        parts.values = ConvertValues(rest, encoding, cut);
      break;
    }
    case FrameKind::kLink: {
      // The address is single bytes whatever the description's encoding,
      // read as encoding 0 is.
      std::string_view rest = data.substr(1);
      if (TakeDescription(rest, 1, encoding, limit, parts))
        parts.values = ConvertValues(rest, kLatin1, false);
      break;
    }
  }
  return parts;
}

}  // namespace tarvolin::id3v2
