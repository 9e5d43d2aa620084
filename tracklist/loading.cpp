#include "tracklist/loading.h"

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "tracklist/find_files.h"
#include "tracklist/row_tags.h"

namespace tarvolin {

namespace {

std::vector<std::string> PathsIn(const std::string& folder,
                                 const std::vector<std::string>& captions) {
  std::vector<std::string> paths;
  if (folder.empty()) return paths;  // no folder chosen: nothing to name
  paths.reserve(captions.size());
  for (const std::string& caption : captions) paths.push_back(JoinPath(folder, caption));
  return paths;
}

}  // namespace

// One ID3v2 reader per thread serves the whole command. Tags are read before
// anything is written into the spare row, so a file whose trailer cannot be
// read leaves no trace. Its error names it: among thousands of files the
// system's text alone does not say which one failed. The tags are read
// ahead on worker threads; the rows and the progress follow here, file by
// file in the list's order, so that an error at a file finds the files
// after it untouched.
void AppendFiles(TrackList& tracks, const LoadOptions& options,
                 const std::vector<std::string>& paths) {
  LoadProgress progress(tracks, static_cast<int>(paths.size()));
  if (!options.read_on_load) {
    for (const std::string& path : paths) tracks.AppendTrack(path);
    return;
  }
  RowTagsInOrder tags_in_order(paths);
  for (const std::string& path : paths) {
    RowTags tags;
    try {
      tags = tags_in_order.Next();
    } catch (const IoError& error) {
      throw NamingFile(path, error);
    }
    tracks.AppendTrack(path, tags.artist, tags.title);
  }
}

// After an error the command ends there and the columns are not refitted,
// but the file count shows what the list now holds.

void AddDirectory(TrackList& tracks, LoadWindow& window, const LoadOptions& options,
                  const std::string& folder) {
  try {
    BusyWindow busy(window, options.min_on_load);
    if (!folder.empty()) {  // an empty path: no folder chosen in the tree
      std::vector<std::string> paths;
      FindFiles(folder.back() == '\\' ? folder : folder + "\\", "*.mp3", paths);
      AppendFiles(tracks, options, paths);
    }
  } catch (...) {
    tracks.ShowFileCount();
    throw;
  }
  tracks.FitColumn(kArtistColumn);
  tracks.FitColumn(kTitleColumn);
  tracks.ShowFileCount();
  window.GridClick();
}

void AddAllFiles(TrackList& tracks, LoadWindow& window, const LoadOptions& options,
                 const std::string& folder, const std::vector<std::string>& captions) {
  window.RepaintWindow();
  try {
    BusyWindow busy(window, /*minimise=*/false);
    AppendFiles(tracks, options, PathsIn(folder, captions));
  } catch (...) {
    tracks.ShowFileCount();
    throw;
  }
  tracks.ShowFileCount();
  tracks.FitColumn(kArtistColumn);
  tracks.FitColumn(kTitleColumn);
  window.GridClick();
}

void AddSelected(TrackList& tracks, LoadWindow& window, const LoadOptions& options,
                 const std::string& folder, const std::vector<std::string>& selected_captions) {
  try {
    AppendFiles(tracks, options, PathsIn(folder, selected_captions));
  } catch (...) {
    tracks.ShowFileCount();
    throw;
  }
  tracks.FitColumn(kFilenameColumn);
  tracks.FitColumn(kArtistColumn);
  tracks.FitColumn(kTitleColumn);
  window.GridClick();
  tracks.ShowFileCount();
}

}  // namespace tarvolin
