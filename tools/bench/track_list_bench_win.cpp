#include "tools/bench/bench.h"
#include "tracklist/track_list.h"

namespace tarvolin::bench {

TrackListTimes TrackListBench(int rows) {
  TrackListTimes times;
  times.rows = rows;
  TrackList tracks;
  // What a grid's font gives, roughly, at no cost of its own.
  tracks.Hooks().measure_text = [](const std::string& text) {
    return static_cast<int>(text.size()) * 7;
  };

  std::vector<std::string> paths, artists, titles;
  paths.reserve(rows);
  for (int i = 0; i < rows; ++i) {
    paths.push_back("C:\\Music\\Folder " + std::to_string(i / 100) + "\\" + std::to_string(i) +
                    " - A Song With A Longer Name.mp3");
    artists.push_back("Artist " + std::to_string(i % 997));
    titles.push_back("Title number " + std::to_string(i));
  }

  double start = Now();
  for (int i = 0; i < rows; ++i) tracks.AppendTrack(paths[i], artists[i], titles[i]);
  times.append = Now() - start;

  start = Now();
  tracks.FitColumn(kFilenameColumn);
  tracks.FitColumn(kArtistColumn);
  tracks.FitColumn(kTitleColumn);
  times.fit = (Now() - start) / 3;

  // A fifth of the rows from the middle, then a single row from the middle
  // of what is left: both move and renumber every later row.
  const int before = tracks.FileCount();
  const int top = rows * 2 / 5 + 1, bottom = rows * 3 / 5;
  start = Now();
  tracks.RemoveRows(top, bottom);
  times.remove_range = Now() - start;
  times.removed = before - tracks.FileCount();

  start = Now();
  tracks.RemoveRows(tracks.FileCount() / 2, tracks.FileCount() / 2);
  times.remove_one = Now() - start;

  start = Now();
  tracks.ClearTrackList();
  times.clear = Now() - start;
  return times;
}

}  // namespace tarvolin::bench
