// The three commands that fill the track list from the browser page: "Add
// directory", "Add all files" and "Add selected".
#pragma once

#include <string>
#include <vector>

#include "platform/app_title.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// The options the commands read at the moment they run.
struct LoadOptions {
  bool read_on_load = true;  // "Read tag on file load"
  bool min_on_load = false;  // "Minimize program on file load" (Add directory only)
};

// What the commands need of the main window.
class LoadWindow {
 public:
  virtual ~LoadWindow() = default;
  virtual void ShowHourglass(bool on) = 0;
  // Minimises the application and sets its taskbar title, or restores it.
  virtual void Minimise(const std::string& title) = 0;
  virtual void Restore(const std::string& title) = 0;
  virtual void RepaintWindow() = 0;
  // The grid's click reaction (the main window's OnTrackListClick).
  virtual void GridClick() = 0;
};

// The hourglass, or the minimised application with its loading title, for
// as long as the object lives: the window is put back also after an error.
// For every command that loads files into the list.
class BusyWindow {
 public:
  BusyWindow(LoadWindow& window, bool minimise) : window_(window), minimise_(minimise) {
    if (minimise_)
      window_.Minimise(std::string(AppTitle) + " - Loading files...");
    else
      window_.ShowHourglass(true);
  }
  ~BusyWindow() {
    if (minimise_)
      window_.Restore(AppTitle);
    else
      window_.ShowHourglass(false);
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  LoadWindow& window_;
  bool minimise_;
};

// The files appended in order with the tag rule of the options, as the
// three commands append them (without the window's part).
void AppendFiles(TrackList& tracks, const LoadOptions& options,
                 const std::vector<std::string>& paths);

// Every "*.mp3" file of the folder and all its subfolders, sorted by full
// path. An IoError of a tag read ends the command at that file (the rows
// before it stay) and reaches the caller, the window restored; its text
// names the file (NamingFile). An empty folder path (no folder chosen)
// appends nothing.
void AddDirectory(TrackList& tracks, LoadWindow& window, const LoadOptions& options,
                  const std::string& folder);

// The files named by the browser list's captions, first to last, in folder.
void AddAllFiles(TrackList& tracks, LoadWindow& window, const LoadOptions& options,
                 const std::string& folder, const std::vector<std::string>& captions);
void AddSelected(TrackList& tracks, LoadWindow& window, const LoadOptions& options,
                 const std::string& folder, const std::vector<std::string>& selected_captions);

}  // namespace tarvolin
