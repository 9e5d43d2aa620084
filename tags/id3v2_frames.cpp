#include "tags/id3v2_frames.h"

#include <algorithm>
#include <array>

#include "platform/text_codec.h"

namespace tarvolin::id3v2 {

namespace {

[[noreturn]] void Refuse(const std::string& why) { throw UnwritableTagError(why); }

[[noreturn]] void Damaged(const std::string& what) {
  Refuse("The ID3v2 tag is damaged (" + what + "); it is left as it is.");
}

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

std::string HeaderBytes(uint8_t version, std::string_view id, size_t data_size) {
  std::string out(id);
  out += version == 4 ? SyncSafeBytes(data_size) : BigEndianBytes(data_size, 4);
  out += std::string(2, '\0');
  return out;
}

Frame MakeFrame(uint8_t version, std::string_view id, const std::string& data) {
  if (version == 4 && data.size() > kLargestSyncSafe) Refuse("An ID3v2 frame would be too large.");
  return {std::string(id), HeaderBytes(version, id, data.size()) + data};
}

// A frame's data with its format flags undone; nothing when it is
// encrypted or does not decode.
std::optional<std::string> PlainData(uint8_t version, const Frame& frame) {
  const FrameLayout* layout = LayoutOf(version);
  if (!layout || frame.bytes.size() < kHeaderSize) return std::nullopt;
  FrameContent content = DecodeFrameContent(*layout, ByteAt(frame.bytes, 9), false, frame.Data());
  if (content.status != ContentStatus::kReadable) return std::nullopt;
  return std::move(content.data);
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

// The comment the user edits is the first one with an empty description,
// in whatever language: the one our reader shows and other taggers show as
// the comment. It is replaced in its place with its language; every other
// comment frame (described ones such as players' loudness notes, later
// plain ones) stays byte for byte. A tag without one gets a new one behind
// its last comment frame. An empty text removes every comment without a
// description: removing only the first would make the next one the comment
// read from then on, so the field would not read empty and the same edit
// written again would remove another frame.
void SetComment(Tag& tag, const std::string& text) {
  auto& frames = tag.frames;
  if (text.empty()) {
    std::erase_if(frames, [&](const Frame& f) { return IsPlainComment(tag.version, f); });
    return;
  }
  std::optional<size_t> last_comment;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != "COMM") continue;
    if (IsPlainComment(tag.version, frames[i])) {
      std::string language = "eng";
      std::optional<std::string> data = PlainData(tag.version, frames[i]);
      if (data && data->size() >= 4 && IsLanguage(std::string_view(*data).substr(1, 3)))
        language = data->substr(1, 3);
      frames[i] = CommentFrame(tag.version, language, text);
      return;
    }
    last_comment = i;
  }
  Frame frame = CommentFrame(tag.version, "eng", text);
  if (last_comment)
    frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(*last_comment + 1),
                  std::move(frame));
  else
    frames.push_back(std::move(frame));
}

}  // namespace

std::optional<TagHeader> ParseTagHeader(std::string_view bytes) {
  const std::optional<TagHeaderFields> fields = ParseTagHeaderFields(bytes);
  if (!fields) return std::nullopt;
  TagHeader header;
  header.version = fields->version;
  header.flags = fields->flags;
  if (header.version < 2 || header.version > 4) {
    Refuse("The ID3v2 tag has version 2." + std::to_string(header.version) +
           ", which this program does not write; it is left as it is.");
  }
  std::optional<uint64_t> size = SyncSafe(fields->size_bytes);
  if (!size) Damaged("its size is not stored as a tag size is");
  const bool footer = header.version == 4 && (header.flags & kTagFooter);
  header.room = static_cast<int64_t>(kHeaderSize + *size + (footer ? kFooterSize : 0));
  return header;
}

Tag ParseTag(const TagHeader& header, std::string_view bytes) {
  const uint8_t known_flags =
      header.version == 2 ? kTagUnsynchronised | kTagExtendedHeader
      : header.version == 3
          ? kTagUnsynchronised | kTagExtendedHeader | kTagExperimental
          : kTagUnsynchronised | kTagExtendedHeader | kTagExperimental | kTagFooter;
  if (header.flags & ~known_flags)
    Refuse("The ID3v2 tag has header flags this program does not know; it is left as it is.");
  if (header.version == 2 && (header.flags & kTagExtendedHeader))
    Refuse("The ID3v2 tag is compressed, which this program does not write; it is left as it is.");

  const bool footer = header.version == 4 && (header.flags & kTagFooter);
  // A footer repeats the header, beginning with "3DI"; anything else there
  // means the sizes are not what they say.
  if (footer && bytes.substr(bytes.size() - kFooterSize, 3) != "3DI")
    Damaged("its footer is not one");
  std::string_view body =
      bytes.substr(kHeaderSize, bytes.size() - kHeaderSize - (footer ? kFooterSize : 0));
  // Versions 2.2 and 2.3 unsynchronise everything after the tag header:
  // undone here, and the tag is written without it. In 2.4 each frame says
  // so itself; a 2.4 tag header that says so covers every frame, which
  // peers read resynchronised, so such frames are marked on their own.
  const bool unsynchronised = (header.flags & kTagUnsynchronised) != 0;
  const bool mark_frames = unsynchronised && header.version == 4;
  std::string resynchronised;
  if (unsynchronised && header.version < 4) {
    resynchronised = Resynchronised(body);
    body = resynchronised;
  }
  int64_t position = 0;
  // The extended header (CRC, restrictions) describes the tag as it was;
  // the tag is written without one.
  if (header.version >= 3 && (header.flags & kTagExtendedHeader)) {
    std::optional<size_t> length =
        ExtendedHeaderLength(header.version, body.substr(0, 4), body.size());
    if (!length) Damaged("its extended header does not fit");
    position = static_cast<int64_t>(*length);
  }

  const FrameLayout& layout = *LayoutOf(header.version);
  Tag tag;
  tag.version = header.version == 2 ? 3 : header.version;
  MemorySource source(body);
  FrameWalker walker(source, layout, position, static_cast<int64_t>(body.size()));
  while (std::optional<FrameHeader> frame = walker.Next()) {
    // An identifier begins with a capital letter and holds capitals and
    // digits; a tag that has more is not one the reader reads whole.
    if (!IsFrameId(frame->id)) Damaged("a frame does not parse");
    if (frame->stored < frame->declared) Damaged("a frame does not fit in it");
    const auto start = static_cast<size_t>(frame->position);
    const auto data_start = static_cast<size_t>(frame->data_start);
    const auto size = static_cast<size_t>(frame->stored);
    if (header.version == 2) {
      const char* id23 = IdIn23(frame->id);
      if (!id23) {
        Refuse("The ID3v2.2 tag holds a frame (" + frame->id +
               ") that version 2.3 has no counterpart for; it is left as it is.");
      }
      std::string data(body.substr(data_start, size));
      if (frame->id == "PIC") data = PictureFrom22(data);
      tag.frames.push_back(MakeFrame(3, id23, data));
    } else if (walker.PlainSizes() || (mark_frames && !(frame->format_flags & 0x02)) ||
               (header.version == 4 && body.substr(start + 4, 4) != SyncSafeBytes(size))) {
      // The data as they are, under a header that says what the reader read
      // (a 2.4 size whose bytes are not sync-safe is written as one that is).
      std::string bytes_out = frame->id + SyncSafeBytes(size);
      bytes_out.push_back(static_cast<char>(frame->status_flags));
      bytes_out.push_back(static_cast<char>(frame->format_flags | (mark_frames ? 0x02 : 0)));
      bytes_out += body.substr(data_start, size);
      tag.frames.push_back({frame->id, std::move(bytes_out)});
    } else {
      // Frame flags (a frame's own unsynchronisation, compression,
      // encryption) concern that frame alone: it is kept as it is.
      tag.frames.push_back({frame->id, std::string(body.substr(start, data_start - start + size))});
    }
  }
  switch (walker.End()) {
    case WalkEnd::kTagEnd:
    case WalkEnd::kPadding:
      break;
    case WalkEnd::kCutHeader:
      Damaged("a frame is cut by its end");
    case WalkEnd::kBeyondTag:
      Damaged("a frame does not fit in it");
    case WalkEnd::kNotAFrame:
    case WalkEnd::kReadFailed:
      Damaged("a frame does not parse");
  }
  return tag;
}

bool IsPlainComment(uint8_t version, const Frame& frame) {
  if (frame.id != "COMM") return false;
  std::optional<std::string> data = PlainData(version, frame);
  if (!data) return false;
  return DecodeFrameParts(*data, FrameKind::kComment).description.empty();
}

Frame TextFrame(uint8_t version, std::string_view id, std::string_view text) {
  uint8_t encoding = kLatin1;
  std::string encoded = EncodedText(version, text, &encoding);
  return MakeFrame(version, id, std::string(1, static_cast<char>(encoding)) + encoded);
}

Frame CommentFrame(uint8_t version, std::string_view language, std::string_view text) {
  uint8_t encoding = kLatin1;
  std::string encoded = EncodedText(version, text, &encoding);
  std::string data(1, static_cast<char>(encoding));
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
    // version's frame goes, or it would stand beside the new year. So do
    // 2.3's date, time and recording dates, which peers join to the year
    // into a date nobody entered.
    const bool v24 = tag.version == 4;
    RemoveAll(tag, v24 ? "TYER" : "TDRC");
    for (const char* id : {"TDAT", "TIME", "TRDA"}) RemoveAll(tag, id);
    SetText(tag, v24 ? "TDRC" : "TYER", *edit.year);
  }
  if (edit.comment) SetComment(tag, *edit.comment);
}

size_t FramesSize(const Tag& tag) {
  size_t total = 0;
  for (const Frame& frame : tag.frames) total += frame.bytes.size();
  return total;
}

std::string TagBytes(const Tag& tag, int64_t room) {
  const size_t frames = FramesSize(tag);
  const uint64_t total =
      std::max<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(room, 0)), kHeaderSize + frames);
  if (total - kHeaderSize > kLargestSyncSafe) Refuse("The ID3v2 tag would be too large.");
  // One buffer of the whole size: a tag holding a picture is large, and
  // every copy of it costs.
  std::string out;
  out.reserve(static_cast<size_t>(total));
  out = "ID3";
  out.push_back(static_cast<char>(tag.version));
  out.push_back('\0');  // revision
  out.push_back('\0');  // flags
  out += SyncSafeBytes(total - kHeaderSize);
  for (const Frame& frame : tag.frames) out += frame.bytes;
  out.resize(static_cast<size_t>(total), '\0');
  return out;
}

}  // namespace tarvolin::id3v2
