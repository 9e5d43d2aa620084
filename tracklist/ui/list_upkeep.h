// The four commands that keep the track list in order: "Update list"
// reloads it from disk, "Clear list" empties it, "Clear selection" takes the
// selected rows out and "Find text in list" moves the current row to the
// next row holding a text.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/progress_bar.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class ListUpkeep {
 public:
  // progress: the main window's ProgressBar1. show_options_page: brings the
  // "Options" page to the front. read_on_load: the "Read tag on file load"
  // box, read when a reload runs.
  ListUpkeep(TrackList& tracks, ui::ProgressBar& progress, std::function<void()> show_options_page,
             std::function<bool()> read_on_load);

  // "Update list": keeps the rows whose file still exists, in order and
  // renumbered, with their tags read anew, and reports how many were gone.
  // An IoError of a tag read ends the reload at that file and reaches the
  // caller, its text naming the file: the rows reloaded before it stay, and
  // that file's row and the ones after it are put back with the cells they
  // had, so no row is lost.
  void Update1Click();
  // "Clear list": empties the list and shows the "Options" page.
  void Clearlist1Click();
  // "Clear selection": removes the selected rows from the list.
  void Clearselection1Click();
  // "Find text in list": shows the find dialog; each press of its find-next
  // button runs FindDialog1Find.
  void Find1Click();
  // Makes the first row below the current one that holds text current, or
  // closes the dialog and says so when none does.
  void FindDialog1Find(const std::string& text, bool match_case);

 private:
  TrackList& tracks_;
  ui::ProgressBar& progress_;
  std::function<void()> show_options_page_;
  std::function<bool()> read_on_load_;
};

}  // namespace tarvolin
