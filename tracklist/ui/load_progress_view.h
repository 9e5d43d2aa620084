// What a long load shows while it runs: the progress bar and the status bar's
// count follow the committed rows, and the window is drawn, a few times a
// second. Input stays blocked: only paint messages are handled, so no click
// or key reaches the program before the load ends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/progress_bar.h"
#include "tracklist/track_list.h"

namespace tarvolin {

struct LoadProgressViewArgs {
  ui::ProgressBar* bar = nullptr;
  // The status bar's first panel as it reads now.
  std::function<std::string()> status_text;
  HWND window = nullptr;  // the main window: what needs painting in it is painted
  HWND status = nullptr;  // the status bar
};

class LoadProgressView {
 public:
  // Sets the track list's progress hooks; a missing clock hook gets the
  // system's tick count. The status hook must be set before: the view
  // watches it, to know whether the command wrote its own text.
  LoadProgressView(TrackList& tracks, LoadProgressViewArgs args);
  // Takes its hooks back: the list may outlive the view.
  ~LoadProgressView();
  LoadProgressView(const LoadProgressView&) = delete;
  LoadProgressView& operator=(const LoadProgressView&) = delete;

  // The progress hooks' work, also for tests.
  void Show(int committed, int expected);
  void End();

  // How many times progress was drawn since the view was made.
  int64_t Shown() const { return shown_; }

 private:
  TrackList& tracks_;
  LoadProgressViewArgs args_;
  bool active_ = false;
  bool bar_saved_ = false;                               // the bar is the view's, not the command's
  bool showing_ = false;                                 // the view itself writes the status text
  bool status_taken_ = false;                            // the command wrote it after the view
  std::function<void(const std::string&)> show_status_;  // the window's own
  int saved_min_ = 0, saved_max_ = 0;
  std::string saved_status_;
  int64_t shown_ = 0;
};

}  // namespace tarvolin
