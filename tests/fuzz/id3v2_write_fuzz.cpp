// Writes a random edit into the ID3v2 tag of the file the input holds and
// checks what must hold for any input: the tag is refused and the file left
// as it was, or the edited fields read back, every other frame is the same
// and in its order, and the bytes after the tag are those after the old one.
//
// Input: byte 0 chooses the fields the edit sets (bit 7: remove the tag
// instead), byte 1 which of them are emptied, byte 2 the tag code page,
// bytes 3 to 9 each field's text; the rest is the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_writer.h"

namespace {

using namespace tarvolin;

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr size_t kControlBytes = 10;
const char kPath[] = "C:\\fuzz.mp3";

// Texts without blanks at their ends, ")" or "/", short enough for the
// reader's 250 bytes in every encoding.
const char* const kTexts[] = {
    "A",
    "Plain text",
    "Caf\xC3\xA9 \xC3\xBC\xC3\x9F",               // Latin-1
    "\xC2\x80\xC2\x9F control",                   // Latin-1 controls, not in 1252
    "\xE2\x82\xAC 5",                             // in 1252 only
    "\xD0\x96\xD1\x83\xD0\xBA",                   // Cyrillic
    "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB5",  // CJK and a character beyond the BMP
    "1999",
    "2024-05-06",
    "Trip-Hop",
    "0123456789012345678901234567890123456789012345678901234567890123456789",
    "x\xC3\xA9y\xD0\x96z",
};
constexpr size_t kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);

// Track texts and the numbers the reader makes of them.
struct TrackText {
  const char* text;
  int32_t number;
};
const TrackText kTracks[] = {{"7", 7}, {"12/20", 12}, {"003", 3}, {"x", 0}, {"4/", 4}};
constexpr size_t kTrackCount = sizeof(kTracks) / sizeof(kTracks[0]);

// The fields in the order of the control bits, with the identifiers of
// the frames behind each.
enum Field { kTitle, kArtist, kAlbum, kYear, kTrack, kGenre, kComment, kFieldCount };

bool FrameOfField(const std::string& id, bool edited[kFieldCount]) {
  return (edited[kTitle] && id == "TIT2") || (edited[kArtist] && id == "TPE1") ||
         (edited[kAlbum] && id == "TALB") || (edited[kYear] && (id == "TYER" || id == "TDRC")) ||
         (edited[kYear] && (id == "TDAT" || id == "TIME" || id == "TRDA")) ||
         (edited[kTrack] && id == "TRCK") || (edited[kGenre] && id == "TCON");
}

// The comments without a description an edit of the comment touches.
enum class PlainEdited {
  kNone,   // the comment is not edited
  kFirst,  // the tag's first one is the edited one; every other comment frame stays
  kAll,    // the comment is emptied: every one goes, described ones stay
};

// The frames the edit must leave alone, in their order: every comment but
// the edited ones stays too when the comment is edited.
std::vector<std::string> Untouched(const id3v2::Tag& tag, bool edited[kFieldCount],
                                   PlainEdited plain_edited) {
  std::vector<std::string> out;
  bool skipped = false;
  for (const id3v2::Frame& frame : tag.frames) {
    if (FrameOfField(frame.id, edited)) continue;
    if (plain_edited != PlainEdited::kNone && (plain_edited == PlainEdited::kAll || !skipped) &&
        id3v2::IsPlainComment(tag.version, frame)) {
      skipped = true;
      continue;
    }
    out.push_back(frame.bytes);
  }
  return out;
}

size_t PlainComments(const id3v2::Tag& tag) {
  size_t n = 0;
  for (const id3v2::Frame& frame : tag.frames) n += id3v2::IsPlainComment(tag.version, frame);
  return n;
}

size_t Count(const id3v2::Tag& tag, const char* id) {
  size_t n = 0;
  for (const id3v2::Frame& frame : tag.frames) n += frame.id == id;
  return n;
}

// The tag the bytes begin with, taken apart, and its room; no tag gives an
// empty 2.3 one and room 0.
std::optional<id3v2::Tag> TagOf(const std::string& bytes, int64_t* room) {
  std::optional<id3v2::TagHeader> header = id3v2::ParseTagHeader(bytes);
  if (!header) {
    *room = 0;
    return id3v2::Tag{};
  }
  *room = header->room;
  if (header->room > static_cast<int64_t>(bytes.size())) return std::nullopt;
  return id3v2::ParseTag(*header, std::string_view(bytes).substr(0, header->room));
}

struct Fields {
  std::string title, artist, album, year, genre, comment;
  int32_t track = 0;
  bool operator==(const Fields&) const = default;
};

Fields Read(TID3v2& tag) {
  tag.ReadId3v2Tag(kPath);
  return {tag.Title, tag.Artist, tag.Album, tag.Year, tag.Genre, tag.Comment, tag.Track};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kControlBytes) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + kControlBytes,
                          size - kControlBytes);
  MemoryFileSystem files;
  files.AddFile(kPath, input);
  ScopedFileSystem scope(files);
  const unsigned code_pages[] = {kWestern1252CodePage, 1251, 932, kLatin1CodePage};
  SetTagCodePage(code_pages[data[2] % 4]);
  // The code page of encoding 0 too: the standard, or a legacy one.
  const unsigned latin1_code_pages[] = {0, 1251, 932, kWestern1252CodePage};
  SetId3v2Latin1CodePage(latin1_code_pages[(data[2] >> 2) % 4]);

  if (data[0] & 0x80) {
    try {
      // Every tag in a row at the start goes; without one, a tag appended at
      // the end (as the reader finds it) goes, and what followed it moves up.
      TID3v2 appended;
      appended.ReadId3v2Tag(kPath);
      const bool had = RemoveId3v2Tag(kPath);
      size_t room = 0;
      while (const std::optional<id3v2::TagHeader> header =
                 id3v2::ParseTagHeader(std::string_view(input).substr(room)))
        room += static_cast<size_t>(header->room);
      std::string expected = input.substr(room);
      if (room == 0 && appended.Present && appended.TagOffset > 0) {
        expected = input.substr(0, static_cast<size_t>(appended.TagOffset)) +
                   input.substr(static_cast<size_t>(appended.TagOffset + appended.TagSize));
      }
      Check(had == (expected != input));
      Check(files.Bytes(kPath) == expected);
    } catch (const UnwritableTagError&) {
      Check(files.Bytes(kPath) == input);
    }
    Check(files.OpenCount() == 0);
    return 0;
  }

  Id3v2Edit edit;
  std::optional<std::string>* slots[kFieldCount] = {
      &edit.title, &edit.artist, &edit.album, &edit.year, &edit.track, &edit.genre, &edit.comment};
  bool edited[kFieldCount] = {};
  for (int i = 0; i < kFieldCount; ++i) {
    if (!(data[0] & (1 << i))) continue;
    edited[i] = true;
    if (data[1] & (1 << i))
      *slots[i] = "";
    else if (i == kTrack)
      *slots[i] = kTracks[data[3 + i] % kTrackCount].text;
    else
      *slots[i] = kTexts[data[3 + i] % kTextCount];
  }

  TID3v2 before_read;
  const Fields before = Read(before_read);

  Id3v2WriteResult how;
  try {
    how = WriteId3v2Tag(kPath, edit);
  } catch (const UnwritableTagError&) {
    Check(files.Bytes(kPath) == input);
    Check(files.OpenCount() == 0);
    return 0;
  }
  Check(files.OpenCount() == 0);
  const std::string output = files.Bytes(kPath);

  // A tag the writer accepted parses, and the written one too.
  int64_t old_room = 0, new_room = 0;
  const std::optional<id3v2::Tag> old_tag = TagOf(input, &old_room);
  Check(old_tag.has_value());
  const std::optional<id3v2::Tag> new_tag = TagOf(output, &new_room);
  Check(new_tag.has_value());
  Check(new_tag->version == old_tag->version);
  Check(static_cast<uint8_t>(output[3]) == new_tag->version);
  Check(how == Id3v2WriteResult::kInPlace ? new_room == old_room : new_room > old_room);

  // Every other byte is the same.
  Check(output.substr(static_cast<size_t>(new_room)) ==
        input.substr(static_cast<size_t>(old_room)));
  // The edited comment is the old tag's first plain one, and the new tag's
  // first plain one; emptied, every plain one is gone.
  const bool comment_written = edited[kComment] && !edit.comment->empty();
  const PlainEdited plain_edited = !edited[kComment] ? PlainEdited::kNone
                                   : comment_written ? PlainEdited::kFirst
                                                     : PlainEdited::kAll;
  Check(Untouched(*new_tag, edited, plain_edited) == Untouched(*old_tag, edited, plain_edited));

  // One frame for each field written, none for each emptied.
  const bool v24 = new_tag->version == 4;
  const char* ids[kFieldCount] = {"TIT2", "TPE1", "TALB", v24 ? "TDRC" : "TYER",
                                  "TRCK", "TCON", "COMM"};
  for (int i = 0; i < kFieldCount; ++i) {
    if (!edited[i] || i == kComment) continue;
    Check(Count(*new_tag, ids[i]) == (slots[i]->value().empty() ? 0u : 1u));
  }
  if (edited[kYear]) {
    Check(Count(*new_tag, v24 ? "TYER" : "TDRC") == 0);
    for (const char* id : {"TDAT", "TIME", "TRDA"}) Check(Count(*new_tag, id) == 0);
  }
  // The edited comment replaces the first plain one, or is new; emptied,
  // no plain one is left.
  const size_t plain_comments = PlainComments(*new_tag);
  const size_t plain_before = PlainComments(*old_tag);
  if (edited[kComment])
    Check(plain_comments == (comment_written ? std::max<size_t>(plain_before, 1) : 0));

  // The edited fields read back; an emptied one gives way to the frame the
  // reader takes in its place, if there is one.
  TID3v2 after_read;
  const Fields after = Read(after_read);
  Check(after_read.Present && after_read.TagSize == new_room);
  auto expect = [&](Field field, const std::string& got,
                    std::initializer_list<const char*> stand_ins) {
    if (!edited[field]) return;
    const std::string& text = **slots[field];
    size_t standing_in = 0;
    for (const char* id : stand_ins) standing_in += Count(*new_tag, id);
    if (!text.empty())
      Check(got == (field == kYear && v24 ? TextPrefix(text, 4) : text));
    else if (standing_in == 0)
      Check(got.empty());
  };
  expect(kTitle, after.title, {"TIT1"});
  expect(kArtist, after.artist, {"TOPE"});
  expect(kAlbum, after.album, {"TOAL"});
  // The original release year and time are the year's last choices.
  expect(kYear, after.year, {"TORY", "TDOR"});
  expect(kGenre, after.genre, {});
  // A described comment is never the comment: an emptied one reads empty.
  if (edited[kComment]) Check(after.comment == *edit.comment);
  if (edited[kTrack]) {
    int32_t number = 0;
    for (const TrackText& t : kTracks)
      if (*edit.track == t.text) number = t.number;
    Check(after.track == number);
  }
  // The fields not edited read as before: the reader and the writer share
  // their byte layer, so a tag the writer takes is one the reader reads
  // the same way, a 2.2 tag made 2.3 included.
  const bool same_walk = before_read.Present && before_read.TagSize > 0 &&
                         before_read.TagOffset == 0 && before_read.Version >= 2 &&
                         before_read.Version <= 4;
  if (same_walk || !before_read.Present) {
    if (!edited[kTitle]) Check(after.title == before.title);
    if (!edited[kArtist]) Check(after.artist == before.artist);
    if (!edited[kAlbum]) Check(after.album == before.album);
    if (!edited[kYear]) Check(after.year == before.year);
    if (!edited[kTrack]) Check(after.track == before.track);
    if (!edited[kGenre]) Check(after.genre == before.genre);
    if (!edited[kComment]) Check(after.comment == before.comment);
  }

  // The same edit again fits in place and changes nothing.
  Check(WriteId3v2Tag(kPath, edit) == Id3v2WriteResult::kInPlace);
  Check(files.Bytes(kPath) == output);
  return 0;
}
