// The cells of a track list as texts, for comparing two lists in a test.
#pragma once

#include <string>
#include <vector>

#include "tracklist/track_list.h"

namespace tarvolin {

// The four cells of every file row, top to bottom.
inline std::vector<std::vector<std::string>> FileRowCells(const TrackList& tracks) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= tracks.FileCount(); ++r) {
    std::vector<std::string> cells;
    for (int col = 0; col < kTrackListColumns; ++col) cells.push_back(tracks.Cell(col, r));
    rows.push_back(cells);
  }
  return rows;
}

// The spare row's cells, each followed by "|".
inline std::string SpareRowCells(const TrackList& tracks) {
  std::string spare;
  for (int col = 0; col < kTrackListColumns; ++col)
    spare += tracks.Cell(col, tracks.RowCount() - 1) + "|";
  return spare;
}

}  // namespace tarvolin
