// The ID3v2 tag as the writer sees it: the header, the frames in their
// order with their bytes as they lie in the tag, and the edit of the text
// frames behind the program's fields. Bytes in, bytes out; no file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2_layer.h"
#include "tags/id3v2_writer.h"

namespace tarvolin::id3v2 {

// What the ten header bytes say of a tag at the start of a file.
struct TagHeader {
  uint8_t version = 0;  // 2, 3 or 4
  uint8_t flags = 0;
  // The bytes the tag takes at the start of the file: header, frames,
  // padding and footer.
  int64_t room = 0;
};

// The header of the tag the bytes begin with; nothing when they do not
// begin with "ID3" (or are fewer than ten). Throws UnwritableTagError for a
// header the writer cannot rewrite (an unknown version, flags it does not
// know, a size that is not sync-safe).
std::optional<TagHeader> ParseTagHeader(std::string_view bytes);

// One frame, in the layout of the version the tag is written in (2.3 or
// 2.4): its header and data as they lie in the tag.
struct Frame {
  std::string id;
  std::string bytes;
  std::string_view Data() const { return std::string_view(bytes).substr(kHeaderSize); }
};

// A tag taken apart: the version it is written in (a 2.2 tag becomes 2.3)
// and its frames in their order. Neither the extended header nor the
// padding or footer are kept: the tag is written without them.
struct Tag {
  uint8_t version = 3;
  std::vector<Frame> frames;
};

// Takes apart the tag that bytes hold whole (all header.room bytes), through
// the byte layer the reader uses. Whole-tag unsynchronisation (2.2, 2.3) is
// undone and the tag written without it; a 2.4 tag marked unsynchronised
// has each frame marked so instead; plain frame sizes of a 2.4 tag are
// written sync-safe. Frames with their own flags (compressed, encrypted,
// grouped) are kept byte for byte. Throws UnwritableTagError for a tag the
// writer cannot keep: a 2.2 tag marked compressed, header flags it does not
// know, a frame that does not parse or does not fit, a 2.2 frame without a
// 2.3 counterpart.
Tag ParseTag(const TagHeader& header, std::string_view bytes);

// Sets, replaces or removes the frames behind the edit's fields. A replaced
// frame keeps its position, a new one goes after the last frame (a new
// comment after the last comment frame), later frames with the same
// identifier go. Comments are the exception: only the first one with an
// empty description is the edited one, and every other comment frame stays;
// an emptied comment removes every one without a description, so that the
// comment reads empty afterwards.
void ApplyEdit(Tag& tag, const Id3v2Edit& edit);

// The size of the frames one after another, as they follow the tag header.
size_t FramesSize(const Tag& tag);

// A tag header and the frames, then zero padding up to room bytes in all.
// Throws UnwritableTagError when the tag would be larger than a tag can be.
std::string TagBytes(const Tag& tag, int64_t room);

// The frame that holds text in the version's layout, in ISO-8859-1 when
// that reads back as the same text as encoding 0 is read, otherwise in
// UTF-16 with a byte-order mark (2.3) or UTF-8 (2.4).
Frame TextFrame(uint8_t version, std::string_view id, std::string_view text);
// A comment with an empty description in language (three letters).
Frame CommentFrame(uint8_t version, std::string_view language, std::string_view text);

// Whether a comment frame has an empty description: the comment the user
// edits, also when it is compressed or unsynchronised. An encrypted frame
// has no description the writer can read, and counts as described.
bool IsPlainComment(uint8_t version, const Frame& frame);

}  // namespace tarvolin::id3v2
