// What the "File Info" page reads and decides without its window: the track
// number typed into its track box, a track byte as the box shows it, what
// "Update" writes into the ID3v2 tag, and the texts the copy buttons move
// from one group to the other.
#pragma once

#include <cstdint>
#include <string>

#include "tags/id3v2_writer.h"

namespace tarvolin {

// The largest track number a trailer's byte holds.
inline constexpr int kMaxTrack = 255;

// The ID3v1 boxes' limits, in characters: title, artist, album and comment;
// year; track number.
inline constexpr int kId3v1TextChars = 30;
inline constexpr int kYearChars = 4;
inline constexpr int kId3v1TrackChars = 3;
// The ID3v2 track box: a number and a total, "5/12"; up to "999/999".
inline constexpr int kId3v2TrackChars = 7;

// The track box's text as "Update" takes it: its digits, every other
// character dropped.
struct TypedTrackNumber {
  std::string digits;  // in their order; what the box shows after "Update"
  int value = 0;       // the number they spell, held at 100000 so that no text overflows it
  bool Given() const { return !digits.empty(); }
  bool Fits() const { return value <= kMaxTrack; }
};

TypedTrackNumber ParseTrackNumber(const std::string& text);

// The refusal of a number the trailer cannot hold, for the standard error
// message box: "Track number 300 is too large: at most 255" (the digits
// without their leading zeros).
std::string TrackTooLargeText(const TypedTrackNumber& track);

// A track byte as a track box shows it: nothing for 0.
std::string TrackText(int track);

// A read tag's track number and total as the ID3v2 track box shows them:
// "3/12", "3" without a total, "/12" for a total alone, nothing for 0.
std::string Id3v2TrackText(int track, int total);

// The ID3v2 track box's text as the group holds it: the digits before the
// first "/" and, when there are some, "/" and the digits after it ("5/12";
// "5/" when the total was cleared; "/12", a total alone, as a file may hold
// it); every other character dropped.
std::string Id3v2TrackText(const std::string& text);

// What "Update" writes for the track box's text (as Id3v2TrackText gives
// it) when the box showed shown: a number alone keeps the shown total
// ("4" after "3/12" is "4/12"), a number and a total set both, a "/"
// without a total drops it ("4/" is "4"), and an empty text removes the
// frame.
std::string Id3v2TrackToWrite(const std::string& shown, const std::string& typed);

// The texts of the ID3v2 group's boxes.
struct Id3v2Fields {
  std::string title, artist, album, year, track, genre, comment;
  bool operator==(const Id3v2Fields&) const = default;
};

// The ID3v2 group: its tag box and its fields.
struct Id3v2GroupState {
  bool tagged = false;  // the group's "ID3v2 Tag" box
  Id3v2Fields fields;
  bool operator==(const Id3v2GroupState&) const = default;
};

// What "Update" does to the file's ID3v2 tag.
enum class Id3v2Change {
  kNone,    // nothing: no field and not the tag box changed
  kWrite,   // writes the edit (a file without a tag gets one)
  kRemove,  // removes the tag, pictures and every other frame with it
};

struct Id3v2Plan {
  Id3v2Change change = Id3v2Change::kNone;
  Id3v2Edit edit;  // for kWrite: the fields to set (an empty text removes its frame)
  // The track as the file holds it once the plan is carried out: the text
  // written, or the one shown when the track did not change.
  std::string track;
};

// Compares the group as "Update" finds it with what the page showed for the
// file. The box ticked as shown: only the fields that changed go into the
// edit, so untouched frames stay as they are (a "5/12" track, a full
// recording time); nothing changed, nothing written. The track is taken as
// Id3v2TrackToWrite gives it, so a number typed alone keeps the total. Ticked on a file shown
// without a tag: a new tag of every non-empty field. Unticked on a file shown
// with one: the tag is removed.
Id3v2Plan PlanId3v2Update(const Id3v2GroupState& shown, const Id3v2GroupState& now);

// The ID3v2 group's texts fitted into the ID3v1 group's boxes: the texts cut
// to the boxes' limits between characters, the track number before any
// "/" (whole, however many digits it has), and the genre byte of the name in the genre table
// (letter case ignored), 255 when the table lacks it.
struct Id3v1BoxTexts {
  std::string title, artist, album, year, comment, track;
  uint8_t genre = 255;
  bool operator==(const Id3v1BoxTexts&) const = default;
};
Id3v1BoxTexts FitIntoId3v1Boxes(const Id3v2Fields& fields);

}  // namespace tarvolin
