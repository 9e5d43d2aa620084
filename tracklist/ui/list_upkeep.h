// The four commands that keep the track list in order: "Update list"
// reloads it from disk, "Clear list" empties it, "Clear selection" takes the
// selected rows out and "Find text in list" moves the current row to the
// next row holding a text.
#pragma once

#include <string>

#include "platform/ui/progress_bar.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// What the commands need of the main window.
class ListUpkeepContext {
 public:
  // The main window's progress bar, which a reload steps.
  virtual ui::ProgressBar& Progress() = 0;
  // Brings the "Options" page to the front.
  virtual void ShowOptionsPage() = 0;
  // The "Read tag on file load" box, read when a reload runs.
  virtual bool ReadTagOnLoad() const = 0;

 protected:
  ~ListUpkeepContext() = default;
};

class ListUpkeep {
 public:
  ListUpkeep(TrackList& tracks, ListUpkeepContext& context);

  // "Update list": keeps the rows whose file still exists, in order and
  // renumbered, with their tags read anew, and reports how many were gone
  // and which (MissingFilesText).
  // An IoError of a tag read ends the reload at that file and reaches the
  // caller, its text naming the file: the rows reloaded before it stay, and
  // that file's row and the ones after it are put back with the cells they
  // had, so no row is lost.
  void OnUpdateListClick();
  // "Clear list": empties the list and shows the "Options" page.
  void OnClearListClick();
  // "Clear selection": removes the selected rows from the list.
  void OnClearSelectionClick();
  // "Find text in list": shows the find dialog; each press of its find-next
  // button runs OnFindNext.
  void OnFindTextClick();
  // Makes the first row below the current one that holds text current, or
  // closes the dialog and says so when none does.
  void OnFindNext(const std::string& text, bool match_case);

 private:
  TrackList& tracks_;
  ListUpkeepContext& context_;
};

}  // namespace tarvolin
