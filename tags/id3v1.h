// The ID3v1 trailer: the last 128 bytes of an MP3 file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tarvolin {

class EditedFile;
class File;
class FileSystem;

constexpr size_t kTrailerSize = 128;
using Trailer = std::array<uint8_t, kTrailerSize>;

// Where each field of the trailer lies.
struct TrailerField {
  size_t offset;
  size_t width;
};
constexpr TrailerField kTagId{0, 3};
constexpr TrailerField kTitleField{3, 30};
constexpr TrailerField kArtistField{33, 30};
constexpr TrailerField kAlbumField{63, 30};
constexpr TrailerField kYearField{93, 4};
constexpr TrailerField kCommentField{97, 30};
// The comment of a trailer that carries a track number in its last two
// bytes.
constexpr TrailerField kCommentBeforeTrackField{97, 28};
constexpr size_t kTrackMarkerOffset = 125;
constexpr size_t kTrackOffset = 126;
constexpr size_t kGenreOffset = 127;
constexpr uint8_t kNoGenre = 255;

// A trailer as read, its texts decoded from the tag code page into the
// program's text. Title, Artist, Album and Comment are their whole fields,
// padding included (blanks and NULs are the same in every code page), and
// are trimmed by their users; Year is trimmed already. Comment keeps the
// track bytes at its end; when they carry a track number they are decoded
// apart from the text, so that no character joins text and track bytes.
struct Id3v1Record {
  bool Present = false;
  std::string Title, Artist, Album, Year, Comment;
  uint8_t Genre = 0;  // 0 to 147, or 255 for none
  uint8_t Track = 0;  // 1 to 255, or 0 for none
};

// The record of a file without a tag: Present false, texts empty, Genre 255,
// Track 0.
Id3v1Record NoId3v1Tag();

// Decodes 128 trailer bytes; NoId3v1Tag when they do not begin with "TAG".
Id3v1Record ParseId3v1Trailer(const uint8_t* trailer);

// Reads the trailer of the file at path. No file at path, or a file shorter
// than 128 bytes, gives NoId3v1Tag. A read changes nothing on disk: not the
// file's bytes, not its attributes (read-only, hidden and system stay as
// they are). Throws IoError for a file that cannot be opened or read. The
// first form reads through the program's file binding (Files()).
Id3v1Record ReadId3v1Tag(const std::string& path);
Id3v1Record ReadId3v1Tag(FileSystem& files, const std::string& path);
// The same read through a file already open for reading, for a caller that
// opened it anyway: one opening instead of two. Safe on a worker thread.
Id3v1Record ReadId3v1Trailer(File& file);

// The text without its trailing blanks and NULs.
std::string TrimTagText(std::string text);

// Puts "TAG" into bytes 0 to 2.
void FillTagId(Trailer& trailer);
// Writes text, encoded in the tag code page (in its spelling, see
// InCodePageForm), into a field from its first byte on, then blanks up to
// the field's width. A character the code page lacks becomes "?" (the
// writers ask first, TextFitsTagCodePage); a longer text is cut before the
// first character that does not fit whole, never inside a multi-byte one
// nor between a letter and its marks.
void FillTagField(Trailer& trailer, TrailerField field, const std::string& text);
// The same over a tag's field, which keeps its bytes when it holds the text
// already (padded with blanks or NULs, whichever its tagger used): an edit
// that changes nothing rewrites nothing.
void UpdateTagField(Trailer& trailer, TrailerField field, const std::string& text);

// Removes the file's trailer when it has one and, when write is set, gives it
// the new trailer that fill prepares. fill receives a buffer holding the last
// 128 bytes of the file (the old trailer, or audio data when had_tag is
// false; NULs for a file shorter than 128 bytes, which has no tag and gets
// one appended) and changes what it needs. Returns whether the file had a
// tag. The file is opened as the ID3v2 writer opens it (platform/
// file_journal.h: no other writer meanwhile; a read-only file is written and
// stays read-only). Throws IoError; a failing write leaves the file as it
// was.
using TrailerFill = std::function<void(Trailer& buffer, bool had_tag)>;
bool ReplaceId3v1Trailer(const std::string& path, bool write, const TrailerFill& fill);
// The same through a file already open for the change, so that a caller
// writes both tags through one opening.
bool ReplaceId3v1Trailer(EditedFile& file, bool write, const TrailerFill& fill);

}  // namespace tarvolin
