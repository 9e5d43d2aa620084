// The ID3v2 writer: sets, replaces or removes the text frames behind the
// fields the program edits (title, artist, album, year, track, genre,
// comment) and keeps every other frame byte for byte and in its order.
#pragma once

#include <optional>
#include <string>

#include "platform/file_journal.h"
#include "platform/file_system.h"

namespace tarvolin {

// The fields one write changes, in the program's text. An unset field keeps
// its frame as it is; an empty text removes the frame.
struct Id3v2Edit {
  std::optional<std::string> title, artist, album, year, track, genre, comment;
  // Whether any field is set.
  bool Any() const { return title || artist || album || year || track || genre || comment; }
};

// A tag the writer does not rewrite, because it cannot keep what the tag
// holds; the text says why, for the user. The file is left as it was.
class UnwritableTagError : public IoError {
 public:
  using IoError::IoError;
};

// How a write reached the file.
enum class Id3v2WriteResult {
  kInPlace,    // the new tag fitted into the old one's room
  kRewritten,  // the file was written anew beside the old one and put in its place
};

// Writes edit into the ID3v2 tag of the file at path; a file without a tag
// gets a version 2.3 tag. A tag that does not fit into the old one's room
// is written through RewriteFile (platform/file_dates.h); the file's
// modification time is kept when KeepFileDates() is set. Throws IoError with the system's text, or
// UnwritableTagError; either way the file is as it was and no temporary
// file is left behind.
Id3v2WriteResult WriteId3v2Tag(const std::string& path, const Id3v2Edit& edit);

// Removes the ID3v2 tag of the file at path (pictures and every other
// frame go with it). Returns whether it had one. Throws as WriteId3v2Tag.
bool RemoveId3v2Tag(const std::string& path);

}  // namespace tarvolin
