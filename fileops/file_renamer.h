// The file renamer's logic: the new names it proposes for the listed files,
// built from a track number, the artist and the title by the user's options,
// and the renaming of the files as the user left the names. No window here:
// the form FileRenamerForm wires this to its controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// The check boxes of "File name options", as they stand at program start.
struct RenamerOptions {
  bool write_track_number = true;      // "Track number"
  bool number_from_file_name = true;   // "Get track number from current filename"
  bool tags_from_table = true;         // "Take tags from table"
  bool spaces_to_underscores = false;  // "Convert space to underscores"
  bool write_artist = false;           // "Artist"
  bool write_title = true;             // "Title"
  bool append_to_current = false;      // "Append new name to current"
  bool show_path = false;              // "Show path"
};

// The decimal digits of number with "0" in front up to three characters; a
// number of three or more digits keeps all of them.
std::string ZeroPad3(int64_t number);

// The "First number" text with every character but "0" to "9" removed.
std::string CleanFirstNumber(const std::string& text);
// The number a cleaned text stands for; 0 for the empty text. A text longer
// than the box allows (the program can set one) counts up to 999999999999.
int64_t FirstNumberValue(const std::string& digits);

// One listed file as the name is built from it: its path, its artist and
// title (untrimmed: from the table's cells or the ID3v1 tag), and its list
// position.
struct RenamerSource {
  std::string path;
  std::string artist;
  std::string title;
  int position = 1;
};

// The new name for one file: number, artist and title joined by " - ",
// optionally behind the current name, the folder in front, blanks made "_",
// double quotes made grave accents, and ".mp3". first_number is F: a
// counted number is F + position.
std::string BuildNewName(const RenamerOptions& options, const RenamerSource& source,
                         int64_t first_number);

// What a generation needs from outside; an empty member uses the program's
// own: Files().FileExists, ReadId3v1Tag, no progress.
struct RenamerHooks {
  std::function<bool(const std::string& path)> file_exists;
  // Fills artist and title from the file's ID3v1 tag (both empty without
  // one); throws IoError when the tag cannot be read.
  std::function<void(const std::string& path, std::string& artist, std::string& title)> read_tags;
  // Once for every file that exists.
  std::function<void()> step;
};

// Builds the names of rows 1 to FileCount in list order and hands each to
// put with its row as soon as it is made. A row whose file does not exist is
// passed over: no put, no step. A failing tag read ends the run with its
// IoError; the names put before it stand.
void GenerateNewNames(const TrackList& tracks, const RenamerOptions& options, int64_t first_number,
                      const std::function<void(int row, const std::string& name)>& put,
                      const RenamerHooks& hooks = {});

// Renaming.

inline constexpr char kNameExistsReason[] = "a file with this name already exists";
inline constexpr char kBadCharacterReason[] =
    "the name holds a character that file names cannot hold";
inline constexpr char kFolderUnknownReason[] = "the folder of the file is not known";

// Where a grid text sends a file. The text, trimmed of blanks at both ends,
// is a bare file name for the file's own folder (also with that folder, as
// the row spells it, in front), or, when it holds "\" or ":", a full path
// ("X:\..." or "\\server\..."). A bare name goes behind the old path's
// folder part as it stands, so that a row kept relative (a playlist's
// entry) keeps its file in the folder the program opens it from. acceptable
// is false, with kBadCharacterReason, for a name part that is empty or
// holds < > : " / \ | ? * or a code below 32, a folder part holding
// < > " | ? * or a code below 32, and a path that is not absolute; and, with
// kFolderUnknownReason, for a bare name when the old path names no file.
// path then still says what was asked, for the report.
struct RenameTarget {
  std::string path;
  bool acceptable = true;
  std::string reason;  // why it is not acceptable
};
RenameTarget ResolveRenameTarget(const std::string& old_path, const std::string& text);

// The text without the blanks at its ends.
std::string TrimBlanks(const std::string& text);

// One grid row for "Rename!": the path its name was made for, and the grid
// text as it stands now.
struct RenameRow {
  std::string path;
  std::string text;
};

struct RenameFailure {
  std::string from;
  std::string to;
  std::string reason;
};

// The rows whose trimmed text is not empty.
int CountNamedRows(const std::vector<RenameRow>& rows);

// Renames every named row's file with Files().Move, one row after the
// other; a refused or failing row is recorded and the next one goes on.
// Never over an existing file or folder; a target that differs from the
// old path only in letter case is the same file and is renamed. A renamed
// row's path becomes the new one, and so does every "Filename" cell of
// tracks that holds exactly the old path. step runs once for every named
// row.
std::vector<RenameFailure> RenameFiles(std::vector<RenameRow>& rows, TrackList& tracks,
                                       const std::function<void()>& step = {});

// At most this many failures are listed one by one in the report.
inline constexpr int kListedRenameFailures = 20;
// The report's text: "Can not rename file(s):", then a line "old -> new:
// reason" per failure, the lines joined by CR; past the limit a last line
// "... and N more".
std::string RenameFailureText(const std::vector<RenameFailure>& failures);

}  // namespace tarvolin
