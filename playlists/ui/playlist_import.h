// "Open playlist" and the two playlist readers: the dialog, the window's
// cursor and title while a playlist loads, and the messages.
#pragma once

#include <string>

#include "platform/ui/dialogs.h"
#include "playlists/playlist_import.h"
#include "tracklist/loading.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// What the commands need of the main window: its part of the loaders
// (hourglass, minimise, grid click), and the loaders' options, read when a
// command runs.
class PlaylistImportContext : public LoadWindow {
 public:
  virtual LoadOptions CurrentLoadOptions() const = 0;
};

class PlaylistImport {
 public:
  PlaylistImport(TrackList& tracks, PlaylistImportContext& context);

  // "Open playlist" (F3, the menu, the button): asks for a playlist and
  // reads it by its extension, exactly ".m3u", ".m3u8" or ".pls".
  void OnOpenPlaylistClick();
  // Appends the entries of an extended M3U playlist; a path that names no
  // file reads nothing and says nothing. Also reads Winamp's playlist, with
  // PlaylistWriter::kWinamp (AppendM3uEntries).
  void ReadM3uPlaylist(const std::string& path, PlaylistWriter writer = PlaylistWriter::kAny);
  // Appends the entries of a PLS playlist.
  void ReadPlsPlaylist(const std::string& path);

  // Each of the three ends at an IoError (the playlist cannot be read, or a
  // listed file's tags), which reaches the caller: the rows committed before
  // stay, the cursor and the application's window and title are put back,
  // the columns are not refitted and no count message follows.

  // The open dialog, offering the last chosen name again.
  ui::RememberingFileDialog open_dialog_;

 private:
  LoadOptions Options() const { return context_.CurrentLoadOptions(); }

  TrackList& tracks_;
  PlaylistImportContext& context_;
};

// The name the open dialog offers first: "1.m3u" in the user's documents
// folder.
std::string FirstPlaylistName();

}  // namespace tarvolin
