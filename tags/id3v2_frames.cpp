#include "tags/id3v2_frames.h"

#include <algorithm>
#include <array>

#include "platform/text_codec.h"

namespace tarvolin::id3v2 {

namespace {

// Tag header flags.
constexpr uint8_t kUnsynchronisation = 0x80;
constexpr uint8_t kExtendedHeader = 0x40;  // compression in 2.2
constexpr uint8_t kExperimental = 0x20;
constexpr uint8_t kFooter = 0x10;
constexpr size_t kFooterSize = 10;

// The largest number four sync-safe bytes hold.
constexpr uint64_t kLargestSyncSafe = (uint64_t{1} << 28) - 1;

// Format flags (the second flag byte) of 2.3 and 2.4 frames.
constexpr uint8_t kCompressed23 = 0x80, kEncrypted23 = 0x40, kGrouped23 = 0x20;
constexpr uint8_t kGrouped24 = 0x40, kCompressed24 = 0x08, kEncrypted24 = 0x04,
                  kUnsynchronised24 = 0x02, kDataLength24 = 0x01;

// Text encodings.
constexpr char kLatin1 = 0, kUtf16WithBom = 1, kUtf16BigEndian = 2, kUtf8 = 3;

uint8_t ByteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

uint64_t BigEndian(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value = (value << 8) | ByteAt(bytes, i);
  return value;
}

// Seven bits a byte; nothing when a byte has its top bit set, which a
// sync-safe number never has.
std::optional<uint64_t> SyncSafe(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (ByteAt(bytes, i) & 0x80) return std::nullopt;
    value = (value << 7) | ByteAt(bytes, i);
  }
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

[[noreturn]] void Refuse(const std::string& why) { throw UnwritableTagError(why); }

[[noreturn]] void Damaged(const std::string& what) {
  Refuse("The ID3v2 tag is damaged (" + what + "); it is left as it is.");
}

// The frame header of a version: 2.2 has three-letter identifiers and
// three-byte sizes, 2.4 sync-safe sizes.
struct FrameLayout {
  size_t header_size;
  size_t id_size;
  size_t size_width;
  bool sync_safe;
};
constexpr FrameLayout kLayout22{6, 3, 3, false};
constexpr FrameLayout kLayout23{10, 4, 4, false};
constexpr FrameLayout kLayout24{10, 4, 4, true};

bool IsIdCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The 2.3 frames that 2.2 frames become; their data keep the same layout,
// the picture excepted (see PictureFrom22). Rows of the frames some
// players wrote into 2.2 tags (sort orders, compilation) included.
struct Frame22 {
  const char* v22;
  const char* v23;
};
// clang-format off
constexpr std::array<Frame22, 76> kFrames22 = {{
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"},
    {"EQU", "EQUA"}, {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"MCI", "MCDI"}, {"MLL", "MLLT"},
    {"PIC", "APIC"}, {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"}, {"SLT", "SYLT"},
    {"STC", "SYTC"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"},
    {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"},
    {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"}, {"TMT", "TMED"},
    {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"},
    {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"},
    {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"},
    {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"},
    {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"}, {"ULT", "USLT"}, {"WAF", "WOAF"},
    {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"},
    {"WXX", "WXXX"}, {"TCP", "TCMP"}, {"TST", "TSOT"}, {"TSP", "TSOP"}, {"TSA", "TSOA"},
    {"TS2", "TSO2"}, {"TSC", "TSOC"}, {"TT4", "TIT4"}, {"PCS", "PCST"}, {"TCT", "TCAT"},
    {"TDS", "TDES"}, {"TID", "TGID"}, {"WFD", "WFED"}, {"TK1", "TKWD"}, {"TBT", "TBPT"},
    {"MVN", "MVNM"},
}};
// clang-format on

const char* IdIn23(std::string_view v22) {
  for (const Frame22& row : kFrames22)
    if (v22 == row.v22) return row.v23;
  return nullptr;
}

// A 2.2 picture names its image format in three letters where 2.3 has a
// MIME type ending in NUL; the rest is the same.
std::string PictureFrom22(std::string_view data) {
  if (data.size() < 5) Damaged("a picture frame is too short");
  std::string format(data.substr(1, 3));
  std::string mime;
  if (format == "JPG")
    mime = "image/jpeg";
  else if (format == "PNG")
    mime = "image/png";
  else if (format == "-->")
    mime = "-->";  // a link to the picture instead of the picture
  else {
    mime = "image/";
    for (char c : format) {
      if (c == '\0') break;
      mime.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
  std::string out(1, data[0]);
  out += mime;
  out.push_back('\0');
  out += data.substr(4);
  return out;
}

std::string FrameHeader(uint8_t version, std::string_view id, size_t data_size) {
  std::string out(id);
  out += version == 4 ? SyncSafeBytes(data_size) : BigEndianBytes(data_size, 4);
  out += std::string(2, '\0');
  return out;
}

Frame MakeFrame(uint8_t version, std::string_view id, const std::string& data) {
  if (version == 4 && data.size() > kLargestSyncSafe) Refuse("An ID3v2 frame would be too large.");
  return {std::string(id), FrameHeader(version, id, data.size()) + data};
}

// Undoes unsynchronisation: FF 00 becomes FF.
std::string Resynchronised(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (ByteAt(bytes, i) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0') ++i;
  }
  return out;
}

// The text in the encoding the version writes it in: ISO-8859-1 when the
// text reads back the same from it through the tag code page (which is how
// the reader reads encoding 0), else UTF-16 with a byte-order mark in 2.3
// and UTF-8 in 2.4.
std::string EncodedText(uint8_t version, std::string_view text, char* encoding) {
  *encoding = kLatin1;
  if (IsAscii(text)) return std::string(text);
  const std::u16string wide = TextToUtf16(text);
  bool lossless = false;
  std::string latin1 = EncodeText(wide, kLatin1CodePage, &lossless);
  if (lossless && TagBytesToText(latin1) == text) return latin1;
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

// Where a frame's stored bytes begin after the bytes its format flags add,
// as plain data; nothing when they are compressed, encrypted or grouped.
std::optional<std::string> PlainData(uint8_t version, const Frame& frame) {
  const uint8_t format = ByteAt(frame.bytes, 9);
  std::string_view data = frame.Data();
  if (version == 3) {
    if (format & (kCompressed23 | kEncrypted23 | kGrouped23)) return std::nullopt;
    return std::string(data);
  }
  if (format & (kGrouped24 | kCompressed24 | kEncrypted24)) return std::nullopt;
  if (format & kDataLength24) {
    if (data.size() < 4) return std::nullopt;
    data.remove_prefix(4);
  }
  if (format & kUnsynchronised24) return Resynchronised(data);
  return std::string(data);
}

void RemoveAll(Tag& tag, std::string_view id, size_t from = 0) {
  auto& frames = tag.frames;
  frames.erase(std::remove_if(frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end(),
                              [&](const Frame& f) { return f.id == id; }),
               frames.end());
}

// Sets the frame with identifier id to a text frame, in place of the first
// one there is (any later one goes), or after the last frame; an empty
// text removes them all.
void SetText(Tag& tag, std::string_view id, const std::string& text) {
  auto& frames = tag.frames;
  auto first =
      std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.id == id; });
  const size_t at = static_cast<size_t>(first - frames.begin());
  if (first != frames.end()) RemoveAll(tag, id, at + 1);
  if (text.empty()) {
    if (at < frames.size()) frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  Frame frame = TextFrame(tag.version, id, text);
  if (at < frames.size())
    frames[at] = std::move(frame);
  else
    frames.push_back(std::move(frame));
}

bool IsLanguage(std::string_view bytes) {
  return bytes.size() == 3 && std::all_of(bytes.begin(), bytes.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

// The comment the user edits is the one with an empty description, which
// other taggers show as the comment. Our reader shows the last comment
// frame of the tag, so the edited one must come after every comment frame
// that stays (descriptions such as players' loudness notes): it keeps its
// place when it is the last, and otherwise moves behind the last one. Other
// comments with an empty description go, since they would be shown in its
// place; the first one's language is kept.
void SetComment(Tag& tag, const std::string& text) {
  auto& frames = tag.frames;
  std::string language = "eng";
  std::optional<size_t> first_plain;
  for (size_t i = 0; i < frames.size();) {
    if (frames[i].id != "COMM" || !IsPlainComment(tag.version, frames[i])) {
      ++i;
      continue;
    }
    if (!first_plain) {
      first_plain = i;
      std::optional<std::string> data = PlainData(tag.version, frames[i]);
      if (data && data->size() >= 4 && IsLanguage(std::string_view(*data).substr(1, 3)))
        language = data->substr(1, 3);
      ++i;
    } else {
      frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  std::optional<size_t> last_comment;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].id == "COMM") last_comment = i;

  if (first_plain) {
    if (!text.empty() && *last_comment == *first_plain) {
      frames[*first_plain] = CommentFrame(tag.version, language, text);
      return;
    }
    frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(*first_plain));
    if (*last_comment > *first_plain)
      --*last_comment;
    else
      last_comment.reset();
  }
  if (text.empty()) return;
  Frame frame = CommentFrame(tag.version, language, text);
  if (last_comment)
    frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(*last_comment + 1),
                  std::move(frame));
  else
    frames.push_back(std::move(frame));
}

}  // namespace

std::optional<TagHeader> ParseTagHeader(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, 3) != "ID3") return std::nullopt;
  TagHeader header;
  header.version = ByteAt(bytes, 3);
  header.flags = ByteAt(bytes, 5);
  if (header.version < 2 || header.version > 4) {
    Refuse("The ID3v2 tag has version 2." + std::to_string(header.version) +
           ", which this program does not write; it is left as it is.");
  }
  std::optional<uint64_t> size = SyncSafe(bytes.substr(6, 4));
  if (!size) Damaged("its size is not stored as a tag size is");
  const bool footer = header.version == 4 && (header.flags & kFooter);
  header.room = static_cast<int64_t>(kHeaderSize + *size + (footer ? kFooterSize : 0));
  return header;
}

Tag ParseTag(const TagHeader& header, std::string_view bytes) {
  const uint8_t known_flags = header.version == 2 ? kUnsynchronisation | kExtendedHeader
                              : header.version == 3
                                  ? kUnsynchronisation | kExtendedHeader | kExperimental
                                  : kUnsynchronisation | kExtendedHeader | kExperimental | kFooter;
  if (header.flags & ~known_flags)
    Refuse("The ID3v2 tag has header flags this program does not know; it is left as it is.");
  if (header.version == 2 && (header.flags & kExtendedHeader))
    Refuse("The ID3v2 tag is compressed, which this program does not write; it is left as it is.");

  const bool footer = header.version == 4 && (header.flags & kFooter);
  // A footer repeats the header, beginning with "3DI"; anything else there
  // means the sizes are not what they say.
  if (footer && bytes.substr(bytes.size() - kFooterSize, 3) != "3DI")
    Damaged("its footer is not one");
  std::string_view body =
      bytes.substr(kHeaderSize, bytes.size() - kHeaderSize - (footer ? kFooterSize : 0));
  // Versions 2.2 and 2.3 unsynchronise everything after the tag header:
  // undone here, and the tag is written without it. Version 2.4 does it
  // frame by frame, each frame saying so itself.
  const bool unsynchronised = (header.flags & kUnsynchronisation) != 0;
  std::string resynchronised;
  if (unsynchronised && header.version < 4) {
    resynchronised = Resynchronised(body);
    body = resynchronised;
  }
  size_t position = 0;
  // The extended header (CRC, restrictions) describes the tag as it was;
  // the tag is written without one.
  if (header.version >= 3 && (header.flags & kExtendedHeader)) {
    if (body.size() < 4) Damaged("its extended header does not fit");
    uint64_t size = 0;
    if (header.version == 3) {
      size = 4 + BigEndian(body.substr(0, 4));
    } else {
      std::optional<uint64_t> stored = SyncSafe(body.substr(0, 4));
      if (!stored) Damaged("its extended header does not parse");
      size = *stored;
    }
    if (size < 6 || size > body.size()) Damaged("its extended header does not fit");
    position = static_cast<size_t>(size);
  }

  const FrameLayout& layout = header.version == 2   ? kLayout22
                              : header.version == 3 ? kLayout23
                                                    : kLayout24;
  Tag tag;
  tag.version = header.version == 2 ? 3 : header.version;
  while (position < body.size()) {
    // Padding: the first byte of a frame identifier is never NUL.
    if (body[position] == '\0') break;
    if (body.size() - position < layout.header_size) Damaged("a frame is cut by its end");
    std::string_view id = body.substr(position, layout.id_size);
    // An identifier begins with a capital letter; the reader ends its walk
    // at anything else, so a tag that has more is not one it reads whole.
    if (id[0] < 'A' || id[0] > 'Z' || !std::all_of(id.begin(), id.end(), IsIdCharacter))
      Damaged("a frame does not parse");
    std::string_view size_bytes = body.substr(position + layout.id_size, layout.size_width);
    uint64_t size = 0;
    if (layout.sync_safe) {
      std::optional<uint64_t> stored = SyncSafe(size_bytes);
      if (!stored) Damaged("a frame's size does not parse");
      size = *stored;
    } else {
      size = BigEndian(size_bytes);
    }
    if (size > body.size() - position - layout.header_size) Damaged("a frame does not fit in it");
    const size_t length = layout.header_size + static_cast<size_t>(size);
    if (header.version == 2) {
      const char* id23 = IdIn23(id);
      if (!id23) {
        Refuse("The ID3v2.2 tag holds a frame (" + std::string(id) +
               ") that version 2.3 has no counterpart for; it is left as it is.");
      }
      std::string data(body.substr(position + layout.header_size, static_cast<size_t>(size)));
      if (id == "PIC") data = PictureFrom22(data);
      tag.frames.push_back(MakeFrame(3, id23, data));
    } else {
      // Frame flags (a frame's own unsynchronisation, compression,
      // encryption) concern that frame alone: it is kept as it is.
      tag.frames.push_back({std::string(id), std::string(body.substr(position, length))});
    }
    position += length;
  }
  // A 2.4 tag marked unsynchronised whose frames do not all say so is read
  // differently by different taggers: which of its bytes are meant is not
  // known. One whose frames all say so keeps them as they are.
  if (unsynchronised && header.version == 4) {
    for (const Frame& frame : tag.frames) {
      if (!(ByteAt(frame.bytes, 9) & kUnsynchronised24)) {
        Refuse(
            "The ID3v2 tag is marked unsynchronised but not all of its frames are; it is left as "
            "it is.");
      }
    }
  }
  return tag;
}

bool IsPlainComment(uint8_t version, const Frame& frame) {
  if (frame.id != "COMM") return false;
  std::optional<std::string> stored = PlainData(version, frame);
  if (!stored) return false;
  std::string_view data = *stored;
  if (data.size() <= 4) return true;
  const char encoding = data[0];
  std::string_view description = data.substr(4);
  if (encoding == kUtf16WithBom || encoding == kUtf16BigEndian) {
    if (description.size() >= 2 &&
        ((ByteAt(description, 0) == 0xFF && ByteAt(description, 1) == 0xFE) ||
         (ByteAt(description, 0) == 0xFE && ByteAt(description, 1) == 0xFF)))
      description.remove_prefix(2);
    return description.size() < 2 || (description[0] == '\0' && description[1] == '\0');
  }
  return description[0] == '\0';
}

Frame TextFrame(uint8_t version, std::string_view id, std::string_view text) {
  char encoding = kLatin1;
  std::string encoded = EncodedText(version, text, &encoding);
  return MakeFrame(version, id, std::string(1, encoding) + encoded);
}

Frame CommentFrame(uint8_t version, std::string_view language, std::string_view text) {
  char encoding = kLatin1;
  std::string encoded = EncodedText(version, text, &encoding);
  std::string data(1, encoding);
  data += language;
  // The empty description, with its own byte-order mark in UTF-16.
  data += encoding == kUtf16WithBom ? std::string("\xFF\xFE\0\0", 4) : std::string(1, '\0');
  data += encoded;
  return MakeFrame(version, "COMM", data);
}

void ApplyEdit(Tag& tag, const Id3v2Edit& edit) {
  const std::pair<const std::optional<std::string>*, const char*> texts[] = {
      {&edit.title, "TIT2"}, {&edit.artist, "TPE1"}, {&edit.album, "TALB"},
      {&edit.track, "TRCK"}, {&edit.genre, "TCON"},
  };
  for (const auto& [field, id] : texts)
    if (*field) SetText(tag, id, **field);
  if (edit.year) {
    // 2.3 keeps the year in TYER, 2.4 in the recording time; the other
    // version's frame goes, or it would stand beside the new year.
    const bool v24 = tag.version == 4;
    RemoveAll(tag, v24 ? "TYER" : "TDRC");
    SetText(tag, v24 ? "TDRC" : "TYER", *edit.year);
  }
  if (edit.comment) SetComment(tag, *edit.comment);
}

std::string FrameBytes(const Tag& tag) {
  std::string out;
  size_t total = 0;
  for (const Frame& frame : tag.frames) total += frame.bytes.size();
  out.reserve(total);
  for (const Frame& frame : tag.frames) out += frame.bytes;
  return out;
}

std::string TagBytes(uint8_t version, std::string_view frames, int64_t room) {
  const uint64_t total = std::max<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(room, 0)),
                                            kHeaderSize + frames.size());
  if (total - kHeaderSize > kLargestSyncSafe) Refuse("The ID3v2 tag would be too large.");
  std::string out = "ID3";
  out.push_back(static_cast<char>(version));
  out.push_back('\0');  // revision
  out.push_back('\0');  // flags
  out += SyncSafeBytes(total - kHeaderSize);
  out += frames;
  out.resize(static_cast<size_t>(total), '\0');
  return out;
}

}  // namespace tarvolin::id3v2
