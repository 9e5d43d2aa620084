// The part of the list's upkeep commands that needs no window: the search
// behind "Find text in list".
#pragma once

#include <string>

#include "tracklist/track_list.h"

namespace tarvolin {

// The first file row below the current one whose text (its four cells, each
// followed by CR LF) holds text: byte for byte when match_case, else both
// upper-cased by the user's locale. 0 when no row does or text is empty;
// the search does not wrap to the top, and the spare row is no file.
int FindRowWithText(const TrackList& tracks, const std::string& text, bool match_case);

}  // namespace tarvolin
