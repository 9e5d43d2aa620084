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
  kInPlace,  // the new tag fitted into the old one's room
  kGrown,    // the tag grew: the rest of the file moved toward its end
};

// Writes edit into the ID3v2 tag of the file at path; a file without a tag
// gets a version 2.3 tag. The file is changed in place through one handle
// and journaled (platform/file_journal.h), so it keeps its identity and a
// stop at any moment leaves the old or the new bytes; its modification time
// is kept when KeepFileDates() is set. Throws IoError naming the file and
// the cause, or UnwritableTagError; either way the file is as it was.
Id3v2WriteResult WriteId3v2Tag(const std::string& path, const Id3v2Edit& edit);
// The same through a file already open for the change, which stays open
// (a batch writes both tags through one opening).
Id3v2WriteResult WriteId3v2Tag(EditedFile& file, const Id3v2Edit& edit);

// Removes every ID3v2 tag at the start of the file at path (pictures and
// every other frame go with them). Returns whether it had one. Throws as
// WriteId3v2Tag.
bool RemoveId3v2Tag(const std::string& path);
bool RemoveId3v2Tag(EditedFile& file);

}  // namespace tarvolin
