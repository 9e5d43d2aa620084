// The ID3v2 reader: sixteen frames of the tag at the start of an MP3 file
// (versions 2.2, 2.3 and 2.4), turned into plain texts. Read only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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
};
constexpr size_t kFrameSlotCount = 16;

// How many bytes of a frame's data the reader keeps.
constexpr size_t kKeptFrameBytes = 250;

// What one read gathers before the fields are derived.
struct TagInfo {
  std::array<char, 3> Id{};       // header bytes 0-2
  uint8_t Version = 0;            // header byte 3
  uint8_t Revision = 0;           // header byte 4
  uint8_t Flags = 0;              // header byte 5
  std::array<uint8_t, 4> Size{};  // header bytes 6-9 as stored
  // The file's size in bytes; -1 when the read had no need to learn it.
  int64_t FileSize = -1;
  // One per slot: the first kKeptFrameBytes bytes of the slot's frame data
  // (fewer when the frame is shorter or cut by the end of the file) as they
  // lie in the file; empty when the tag has no such frame.
  std::array<std::string, kFrameSlotCount> FrameData;
};

class TID3v2 {
 public:
  TID3v2() { ResetFields(); }

  // Present false, Version 0, TagSize 0, Track 0, all texts empty.
  void ResetFields();

  // Resets the object and reads the tag of the file at path. True when the
  // file's first 10 bytes could be read, whether they begin with "ID3" or
  // not; false when the file cannot be opened or is shorter. Never throws.
  bool ReadId3v2Tag(const std::string& path);
  // The same read through a file already open for reading, for a caller that
  // goes on to read more of it (ReadRowTags).
  bool ReadId3v2Tag(File& file);

  bool Present;     // the file begins with "ID3"
  uint8_t Version;  // the header's major version
  int32_t TagSize;  // header and frames (and footer); 0 when not present or invalid
  std::string Title;
  std::string Artist;
  std::string Album;
  int32_t Track;  // 0 when absent or not a number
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

// How a frame's data is laid out after its encoding byte.
enum class FrameKind {
  kText,     // the strings
  kComment,  // a language of three letters, a description ending in NUL, the text
  kLink,     // a description ending in NUL, the address (always ISO-8859-1)
};

// What a frame's text gives the field it feeds, after the blanks and
// control characters at both ends are gone.
enum class FieldRule {
  kAsIs,   // the text itself
  kTrack,  // the whole number before the first "/", 0 when there is none
  kGenre,  // what follows the last ")": numeric references stand before the name
  kYear,   // the first four characters: the year of a recording time
};

// One frame the reader keeps: its slot, its identifiers, how its data is
// laid out, what its text gives, the field it feeds (none for a frame that
// only stands in for another, and for the track, which is a number), and
// the slot whose frame stands in when this one gives an empty text.
struct FrameRow {
  FrameSlot slot;
  const char* id;      // versions 2.3 and 2.4
  const char* id_v22;  // version 2.2
  FrameKind kind;
  FieldRule rule;
  std::string TID3v2::*field;
  std::optional<FrameSlot> fallback;
};

// The frames by slot. The identifiers within each version's column are
// distinct, so a frame feeds one slot at most.
extern const std::array<FrameRow, kFrameSlotCount> FrameTable;

}  // namespace tarvolin
