/*
 * Turns the track list's cells into annotation lines, sorts such lines, and converts them to and
 * from one text. BuildAnnotationLines picks one of two builders by mode; both walk the rows
 * upwards from 1 and run the step before deciding whether to skip a row. SortAnnotationLines sees
 * only finished text, so it strips the numbers and makes new ones without asking the track list.
 * Nothing is kept between calls.
 */
#include "playlists/annotation_maker.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "platform/text_compare.h"
#include "tracklist/track_number.h"

namespace tarvolin {

namespace {

// Calling an empty std::function throws, and the step is empty by default, so it is tested first.
void Step(const std::function<void()>& step) {
  if (step) step();
}

// Rows whose artist no later row repeats, letter case ignored: one pass from
// the end, remembering the artists seen so far.
std::vector<bool> LastRowOfEachArtist(const TrackList& tracks,
                                      const UpperCaseFunction& upper_case) {
  const int count = tracks.FileCount();
  // The spare element lets rows, which count from 1, be used as indexes directly; element 0 stays
  // false.
  std::vector<bool> used(static_cast<size_t>(count) + 1, false);
  std::unordered_set<std::string> later;
  for (int r = count; r >= 1; --r) {
    const std::string& artist = tracks.Cell(kArtistColumn, r);
    if (artist.empty()) continue;
    // insert reports true only for a key not seen yet, which from the end means the artist's last
    // row. For "Abba", "Cher", "ABBA", rows 3 and 2 are marked and row 1 is not.
    used[r] = later.insert(upper_case(artist)).second;
  }
  return used;
}

std::vector<std::string> EachArtistOnce(const TrackList& tracks, const AnnotationOptions& options,
                                        const UpperCaseFunction& upper_case,
                                        const std::function<void()>& step) {
  const std::vector<bool> used = LastRowOfEachArtist(tracks, upper_case);
  std::vector<std::string> lines;
  for (int r = 1; r <= tracks.FileCount(); ++r) {
    Step(step);
    if (!used[r]) continue;
    const std::string& artist = tracks.Cell(kArtistColumn, r);
    // The size is read before the line is added, so the first line gets 1 and skipped rows leave
    // no gap in the numbers.
    lines.push_back(options.add_number ? std::to_string(lines.size() + 1) + ". " + artist : artist);
  }
  return lines;
}

std::vector<std::string> TitlesOrDetailed(const TrackList& tracks, const AnnotationOptions& options,
                                          const std::function<void()>& step) {
  const bool detailed = options.mode == AnnotationMode::Detailed;
  std::vector<std::string> lines;
  for (int r = 1; r <= tracks.FileCount(); ++r) {
    Step(step);
    const std::string& artist = tracks.Cell(kArtistColumn, r);
    const std::string& title = tracks.Cell(kTitleColumn, r);
    if (artist.empty() && title.empty()) continue;
    std::string line;
    if (options.add_number) {
      line = options.number_from_file_name
                 ? TrackNumberFromFileName(tracks.Cell(kFilenameColumn, r))
                 : tracks.Cell(kNumColumn, r);
      line += ". ";
    }
    // The separator is added even for an empty artist, so a row with only the title "Song" ends in
    // " - Song".
    if (detailed) line += artist + " - ";
    line += title;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::vector<std::string> BuildAnnotationLines(const TrackList& tracks,
                                              const AnnotationOptions& options,
                                              const UpperCaseFunction& upper_case,
                                              const std::function<void()>& step) {
  if (options.mode == AnnotationMode::EachArtistOnce)
    return EachArtistOnce(tracks, options, upper_case, step);
  return TitlesOrDetailed(tracks, options, step);
}

std::vector<std::string> SortAnnotationLines(const std::vector<std::string>& lines,
                                             bool add_number) {
  std::vector<std::string> stripped;
  stripped.reserve(lines.size());
  for (const std::string& line : lines) {
    // A line without a "." is kept whole, and still gets a number below.
    const size_t dot = add_number ? line.find('.') : std::string::npos;
    stripped.push_back(dot == std::string::npos ? line : line.substr(dot + 1));
  }
  // One sort key per line is far cheaper than a locale comparison per pair.
  std::vector<std::string> keys;
  keys.reserve(stripped.size());
  for (const std::string& line : stripped) keys.push_back(SortKeyIgnoreCase(line));
  std::vector<size_t> order(stripped.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting indexes leaves keys and stripped lines matched by position: for the lines "b", "a",
  // "c" the order becomes 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });

  std::vector<std::string> sorted;
  sorted.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    std::string& line = stripped[order[i]];
    // Each index occurs once in order, so a line's text can be moved out here without being needed
    // again.
    sorted.push_back(add_number ? std::to_string(i + 1) + ". " + line : std::move(line));
  }
  return sorted;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    // Only the full pair separates lines; a lone CR or LF stays inside its line. In "a\r\nb" the
    // pair is found at 1 and the next search starts at 3.
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // The rest after the last separator is a line even when it is empty: "a\r\n" gives "a" and "".
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace tarvolin
