// The part of the list's upkeep commands that needs no window: the reload
// behind "Update list" and the search behind "Find text in list".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// What a reload tells its window as it goes: start once the list is
// emptied, with the number of files to reload; step before each of them.
struct ReloadSteps {
  std::function<void(int files)> start;
  std::function<void()> step;
};

// "Update list" without its window: every listed file that still exists
// (rows up to the spare row; a row whose path is blank is no file) is
// listed anew in its order, with its tags read again when read_tags (asked
// once, after start) says so, else without. The row of the path that was
// current becomes current again, once. Returns the paths of the listed
// files not found, one per row, in list order. A file whose tags cannot
// be read ends the reload with an IoError naming it; that row and every
// row after it go back with the cells they had, so that nothing is lost.
std::vector<std::string> ReloadTrackList(TrackList& tracks, const std::function<bool()>& read_tags,
                                         const ReloadSteps& steps);

// At most this many missing files are named one by one after a reload.
inline constexpr int kListedMissingFiles = 20;
// The message after a reload that did not find every file: "List
// reloaded.", "N files not found!", then a line per path (past the limit a
// line "... and N more"), joined by CR.
std::string MissingFilesText(const std::vector<std::string>& missing);

// The first file row below the current one whose text (its four cells, each
// followed by CR LF) holds text: byte for byte when match_case, else both
// upper-cased by the user's locale. 0 when no row does or text is empty;
// the search does not wrap to the top, and the spare row is no file.
int FindRowWithText(const TrackList& tracks, const std::string& text, bool match_case);

}  // namespace tarvolin
