#include "tracklist/ui/load_progress_view.h"

#include <algorithm>
#include <utility>

namespace tarvolin {

LoadProgressView::LoadProgressView(TrackList& tracks, LoadProgressViewArgs args)
    : tracks_(tracks), args_(std::move(args)) {
  TrackListHooks& hooks = tracks_.Hooks();
  if (!hooks.clock_ms) hooks.clock_ms = [] { return static_cast<int64_t>(GetTickCount64()); };
  show_status_ = hooks.show_status;
  hooks.show_status = [this](const std::string& text) {
    if (active_ && !showing_) status_taken_ = true;
    if (show_status_) show_status_(text);
  };
  hooks.show_progress = [this](int committed, int expected) { Show(committed, expected); };
  hooks.end_progress = [this] { End(); };
}

LoadProgressView::~LoadProgressView() {
  tracks_.Hooks().show_status = show_status_;
  tracks_.Hooks().show_progress = nullptr;
  tracks_.Hooks().end_progress = nullptr;
}

void LoadProgressView::Show(int committed, int expected) {
  ui::ProgressBar* bar = args_.bar;
  if (!active_) {
    // Kept to be put back when the load ends: the command's own end then
    // leaves the status text as without progress, and the bar's scale.
    active_ = true;
    bar_saved_ = bar && expected != kProgressOfCommand;
    if (bar_saved_) {
      saved_min_ = bar->Min();
      saved_max_ = bar->Max();
    }
    if (args_.status_text) saved_status_ = args_.status_text();
    status_taken_ = false;
  }
  if (bar && expected != kProgressOfCommand) {
    // A load that cannot tell how many rows will come (a playlist) gets a
    // scale that doubles whenever the rows reach it.
    int max = expected;
    if (max <= 0) {
      max = std::max(bar->Max(), 100);
      while (committed >= max && max < (1 << 30)) max *= 2;
    }
    if (bar->Min() != 0 || bar->Max() != max) bar->SetRange(0, max);
    bar->SetPosition(std::min(committed, max));
  }
  showing_ = true;
  tracks_.ShowFileCount();
  showing_ = false;
  ++shown_;
  // The bar and the status bar paint their new state, and whatever else
  // of the window needs painting (a part another window uncovered) is
  // painted, all sent straight to the windows: nothing is taken from the
  // queue, so input waits there until the load ends. The grid shows the
  // new rows when it is next painted or asked, as it does after any load:
  // bringing it up to date costs more than the rest of an update together.
  for (HWND window : {bar ? bar->Handle() : nullptr, args_.status})
    if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (args_.window) RedrawWindow(args_.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void LoadProgressView::End() {
  if (!active_) return;
  active_ = false;
  if (bar_saved_) {
    // The scale comes back, the bar empty: a load that showed its progress
    // ends as the reload and the playlist makers do.
    args_.bar->SetRange(saved_min_, saved_max_);
    args_.bar->SetPosition(saved_min_);
  }
  // A command that wrote its own text during the load (a playlist's count)
  // keeps it; else the text before the load comes back, for the command's
  // end to write as it always does.
  if (!status_taken_ && show_status_) show_status_(saved_status_);
}

}  // namespace tarvolin
