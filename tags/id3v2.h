// The ID3v2 reader: sixteen frames of the tag at the start of an MP3 file
// (versions 2.2, 2.3 and 2.4), turned into plain texts. Read only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tags/id3v2_layer.h"

namespace tarvolin {

class File;

// The frames the reader keeps, by slot: the row of FrameTable that
// describes the frame.
enum FrameSlot : size_t {
  kTitleSlot = 0,
  kArtistSlot = 1,
  kAlbumSlot = 2,
  kTrackSlot = 3,
  kYearSlot = 4,
  kGenreSlot = 5,
  kCommentSlot = 6,
  kComposerSlot = 7,
  kEncoderSlot = 8,
  kRightsSlot = 9,
  kLanguageSlot = 10,
  kLinkSlot = 11,
  kRecordingTimeSlot = 12,  // second choice for the year
  kOriginalArtistSlot = 13,
  kContentGroupSlot = 14,  // second choice for the title
  kOriginalAlbumSlot = 15,
  // Last choices for the year: the original release year (2.3) and time
  // (2.4). A 2.2 tag's TOR becomes TORY when the writer makes it 2.3, so its
  // year reads the same after a write.
  kOriginalYearSlot = 16,
  kOriginalReleaseTimeSlot = 17,
};
constexpr size_t kFrameSlotCount = 18;

// How many bytes of a frame's data the reader keeps on the loading path,
// where only artist and title are needed.
constexpr size_t kKeptFrameBytes = 250;

// How much of each frame a read keeps: the first kKeptFrameBytes bytes of
// its data (a cut never splits a character), or all of it, for the page
// where the user edits the texts.
enum class FrameTexts { kFirstBytes, kWhole };

// What one read gathers before the fields are derived.
struct TagInfo {
  std::array<char, 3> Id{};       // header bytes 0-2
  uint8_t Version = 0;            // header byte 3
  uint8_t Revision = 0;           // header byte 4
  uint8_t Flags = 0;              // header byte 5
  std::array<uint8_t, 4> Size{};  // header bytes 6-9 as stored
  // The file's size in bytes; -1 when the read had no need to learn it.
  int64_t FileSize = -1;
  // One per slot: the slot's frame data with its format flags undone
  // (inflated, resynchronised), at most the bytes the read keeps (fewer
  // when the frame is shorter or cut by the end of the tag); empty when the
  // tag has no such frame.
  std::array<std::string, kFrameSlotCount> FrameData;
  // How many bytes of each frame's data the read kept at most.
  size_t Limit = kKeptFrameBytes;
};

class TID3v2 {
 public:
  TID3v2() { ResetFields(); }

  // Present false, Version 0, TagSize 0, Track and TrackTotal 0, all texts empty.
  void ResetFields();

  // Resets the object and reads the tag of the file at path. True when the
  // file's first 10 bytes could be read, whether they begin with "ID3" or
  // not; false when the file cannot be opened or is shorter. Never throws.
  // A file that does not begin with a tag is read from the tag appended at
  // its end (a 2.4 tag with its footer, before any ID3v1 trailer).
  bool ReadId3v2Tag(const std::string& path, FrameTexts texts = FrameTexts::kFirstBytes);
  // The same read through a file already open for reading, for a caller that
  // goes on to read more of it (ReadRowTags).
  bool ReadId3v2Tag(File& file, FrameTexts texts = FrameTexts::kFirstBytes);

  bool Present;       // the file begins with "ID3", or ends with an appended tag
  uint8_t Version;    // the header's major version
  int32_t TagSize;    // header and frames (and footer); 0 when not present or invalid
  int64_t TagOffset;  // where the tag begins: 0, or the appended tag's place
  std::string Title;
  std::string Artist;
  std::string Album;
  int32_t Track;       // 0 when absent or not a number
  int32_t TrackTotal;  // the whole number after the "/" ("3/12" gives 12); 0 when none
  std::string Year;
  std::string Genre;
  std::string Comment;
  std::string Composer;
  std::string Encoder;
  std::string Rights;
  std::string Language;
  std::string Link;

 private:
  void DeriveFields(const TagInfo& info);
};

using id3v2::FrameKind;

// What a frame's text gives the field it feeds, after the blanks and
// control characters at both ends are gone.
enum class FieldRule {
  kAsIs,   // the text itself
  kTrack,  // the whole number before the first "/", 0 when there is none
  kGenre,  // references to the genre table ("(17)", "17", "(RX)") become names
  kYear,   // the first four characters: the year of a recording time
};

// One frame the reader keeps: its slot, its identifiers, how its data is
// laid out, what its text gives, the field it feeds (none for a frame that
// only stands in for another, and for the track, which is a number), and
// the slot whose frame stands in when this one gives an empty text.
struct FrameRow {
  FrameSlot slot;
  const char* id;      // versions 2.3 and 2.4
  const char* id_v22;  // version 2.2; none for a frame 2.2 does not have
  FrameKind kind;
  FieldRule rule;
  std::string TID3v2::*field;
  std::optional<FrameSlot> fallback;
};

// The frames by slot. The identifiers within each version's column are
// distinct, so a frame feeds one slot at most.
extern const std::array<FrameRow, kFrameSlotCount> FrameTable;

}  // namespace tarvolin
