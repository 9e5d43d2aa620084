// The run of the "Tag writer" page without its window: what a run writes,
// the trailer it fills into each file, the ID3v2 edit it makes of the same
// fields, and the run over the listed files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tags/genres.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"

namespace tarvolin {

// What a run writes, taken from the page when it starts. An unset field is
// kept in a tagged file and blank in an untagged one.
struct TagWriterFields {
  bool write = true;  // false: clear mode, every trailer removed
  std::optional<std::string> title, artist, album, year, comment;
  // When Genre is ticked: the genre box's selection (what GenreByteFromBox
  // needs of it), copied once, since every look at the control is a window
  // message and costs about as much as a file's trailer under Wine.
  std::optional<GenreList> genre;
  bool title_from_file_name = false;  // "Attempt to get title from filename"
  // The ID3v2 tag too: in write mode the set fields go into it ("Write
  // ID3v2 too"), in clear mode it is removed ("Remove ID3v2 tags too").
  bool id3v2 = false;
  // By file, in the order of the listed paths: the ID3v1 tag is left as it
  // was (the user chose to write only the ID3v2 tag where the tag code page
  // cannot hold the texts; without ID3v2 the file is left alone). Empty:
  // every file gets its ID3v1 tag.
  std::vector<bool> id3v1_kept;
};

// The files of a write-mode run whose trailer would get a character the tag
// code page cannot hold (each would become "?"), by index into paths, and
// the names of the fields that would, in field order.
struct Id3v1Losses {
  std::vector<bool> files;
  size_t count = 0;  // how many of files are set
  size_t first = 0;  // the first of them, when count > 0
  std::vector<std::string> fields;
};
Id3v1Losses FindId3v1Losses(const std::vector<std::string>& paths, const TagWriterFields& fields);

// The fill of a write-mode run: "TAG", the set fields, blanks (and genre
// 255) for the unset ones of an untagged file, then the derived title when
// it is not blank. An untagged file never gets its genre from its audio
// bytes: a genre box without a name selected gives it 255.
void FillTagWriterTrailer(const TagWriterFields& fields, const std::string& derived_title,
                          Trailer& buffer, bool had_tag);

// The ID3v2 edit of a write-mode run: the set texts as they are, the
// genre as its name (the empty entry removes it, a box without a
// selection keeps it), and the derived title, without its trailing blanks,
// in place of the title when it is not blank. The track is never set.
Id3v2Edit Id3v2EditOf(const TagWriterFields& fields, const std::string& derived_title);

// The selected entry of a genre box alone, as a box of one or two entries
// (the empty entry, then the selected name) that GenreByteFromBox reads as
// it reads the original; an empty box when nothing is selected.
GenreList CopyGenreSelection(const GenreBox& box);

// Where a run stands in the file in hand, for the message when it fails.
enum class TagRunStep {
  kFile,             // a run of ID3v1 tags alone, or no ID3v2 change made yet
  kId3v2,            // writing (removing) the ID3v2 tag: nothing of the file changed
  kId3v1AfterId3v2,  // the ID3v2 tag is written (removed); the ID3v1 tag is next
};

// A listed file that a run could not change: its path, the system's text
// (or the writer's reason for refusing its tag) and where the run stood in
// it.
struct TagRunFailure {
  std::string path;
  std::string error;
  TagRunStep step = TagRunStep::kFile;
};

// What a run did: how many files it changed, and every file it could not.
struct TagRunResult {
  int written = 0;
  std::vector<TagRunFailure> failures;
};

// Every file of paths (the listed files in row order) through
// ReplaceId3v1Trailer and, when fields.id3v2 is set, first through
// WriteId3v2Tag (when the edit sets anything) or RemoveId3v2Tag;
// after_file is called once each file is done or has failed. A file that
// fails (UnwritableTagError among the reasons) is noted and the run goes
// on with the next; a file left wholly alone at the user's word is neither
// written nor failed.
TagRunResult WriteTagsInList(const std::vector<std::string>& paths, const TagWriterFields& fields,
                             const std::function<void()>& after_file);

// The most failed files one message names; the others are counted.
inline constexpr size_t kFailuresNamed = 20;

// The message after a run with failures: for each failed file (the first
// kFailuresNamed of them) which file and which of its tags, the system's
// text and what of the file was changed; then how many of the listed files
// were written and how many could not be.
std::string TagWriterFailureText(bool write, const TagRunResult& result, size_t listed);

}  // namespace tarvolin
