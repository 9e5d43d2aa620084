// The annotation text: lines for the cover of a disc or cassette, made from
// the track list's cells (no tag is read), and its sort step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

enum class AnnotationMode {
  EachArtistOnce,  // "Short - each artist once (MP3 CD)"
  TitlesOnly,      // "Short - titles only (cassette)"
  Detailed,        // "Detailed - artist and title"
};

struct AnnotationOptions {
  AnnotationMode mode = AnnotationMode::Detailed;
  bool add_number = true;             // "Add number"
  bool number_from_file_name = true;  // "Get from filename"
};

// Upper-cases a text by the user's locale rules (the window layer has them).
using UpperCaseFunction = std::function<std::string(const std::string&)>;

// The lines of rows 1 to FileCount in list order. step runs once for every
// row visited, skipped rows included. In EachArtistOnce a row is used only
// when its artist is not empty and no later row has the same upper-cased
// artist, and lines are numbered by their own place; the other modes skip a
// row whose artist and title are both empty and number a line by the row's
// number cell or, with number_from_file_name, by its file name.
std::vector<std::string> BuildAnnotationLines(const TrackList& tracks,
                                              const AnnotationOptions& options,
                                              const UpperCaseFunction& upper_case,
                                              const std::function<void()>& step = {});

// The sort step, letter case ignored by the user's locale, equal lines all
// kept in their order. With add_number, each line loses everything up to and
// including its first "." before sorting and is then numbered by its sorted
// place: "12. Title" sorting first becomes "1.  Title" (its own blank stays).
std::vector<std::string> SortAnnotationLines(const std::vector<std::string>& lines,
                                             bool add_number);

// A text box's text and its lines: lines are joined by CR LF, with none after
// the last. Splitting the empty text gives no line.
std::string JoinTextLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitTextLines(const std::string& text);

}  // namespace tarvolin
