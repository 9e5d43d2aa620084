// The "HTML playlist" command (Ctrl+H, from the Generate menu and the track
// list's pop-up menu): the track list as a small web page, written on the
// user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress_bar.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// What the command needs of the main window.
class HtmlPlaylistContext {
 public:
  // The main window's progress bar, which the writing steps.
  virtual ui::ProgressBar& Progress() = 0;
  // The address the page links to, read when the command runs.
  virtual std::string HomePage() const = 0;

 protected:
  ~HtmlPlaylistContext() = default;
};

class HtmlPlaylistCommand {
 public:
  HtmlPlaylistCommand(TrackList& tracks, HtmlPlaylistContext& context);

  // Writes the page into the file chosen in save_dialog_. Nothing happens for
  // an empty list, a cancelled dialog or an empty name. A file that cannot
  // be created or written is reported by the standard error message box
  // and is not left half-written.
  void OnHtmlPlaylistClick();

  // Where the date and time on the page come from (the local time unless a
  // test sets another).
  void SetClock(std::function<SYSTEMTIME()> now) { now_ = std::move(now); }

  // "HTML file|*.htm", default extension "htm"; asks before replacing, hides
  // the read-only box, resizable, kept out of the recent documents; offers
  // the last chosen name again.
  ui::RememberingFileDialog save_dialog_;

 private:
  TrackList& tracks_;
  HtmlPlaylistContext& context_;
  std::function<SYSTEMTIME()> now_;
};

}  // namespace tarvolin
