#include "tracklist/ui/list_upkeep.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/app_title.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tracklist/list_upkeep.h"

namespace tarvolin {
namespace {

// Advances the bar by its step once per file, but writes it to the control
// only when its fill grows by a pixel or it is full: under Wine every change
// of a progress bar costs a tenth to a third of a millisecond, which a reload of
// a hundred thousand rows would otherwise pay per row. What the bar shows
// is the same.
class ProgressSteps {
 public:
  ProgressSteps(ui::ProgressBar& bar, int count)
      : bar_(bar), max_(count), step_(bar.Step()), pixels_(std::max(1, bar.Width())) {
    bar_.SetRange(0, count);
    bar_.SetPosition(0);
  }
  void Step() {
    ++steps_;
    const int64_t position = std::clamp<int64_t>(steps_ * step_, 0, max_);
    const int64_t fill = max_ > 0 ? position * pixels_ / max_ : 0;
    if (position == shown_ || (fill == shown_fill_ && position != max_)) return;
    bar_.SetPosition(static_cast<int>(position));
    shown_ = position;
    shown_fill_ = fill;
  }

 private:
  ui::ProgressBar& bar_;
  const int64_t max_;
  const int64_t step_;
  const int64_t pixels_;
  int64_t steps_ = 0;
  int64_t shown_ = 0;
  int64_t shown_fill_ = 0;
};

}  // namespace

ListUpkeep::ListUpkeep(TrackList& tracks, ListUpkeepContext& context)
    : tracks_(tracks), context_(context) {}

void ListUpkeep::OnUpdateListClick() {
  if (tracks_.RowCount() <= 2) return;
  std::vector<std::string> missing;
  try {
    ui::WaitCursor wait;
    std::optional<ProgressSteps> bar;
    missing = ReloadTrackList(
        tracks_, [this] { return context_.ReadTagOnLoad(); },
        {[&](int files) { bar.emplace(context_.Progress(), files); }, [&] { bar->Step(); }});
  } catch (...) {
    // The cursor is back already; the bar must not stay half full, and the
    // count shows what the list now holds. The columns are not refitted.
    context_.Progress().SetPosition(0);
    tracks_.ShowFileCount();
    throw;
  }

  tracks_.ShowFileCount();
  if (!missing.empty())
    ui::Dialogs().ShowMessage({MissingFilesText(missing), "Information",
                               ui::MessageIcon::Information, ui::MessageButtons::Ok});
  tracks_.FitColumn(kArtistColumn);
  tracks_.FitColumn(kTitleColumn);
  context_.Progress().SetPosition(0);
}

void ListUpkeep::OnClearListClick() {
  tracks_.ClearTrackList();
  context_.ShowOptionsPage();
  // The singular form, only here.
  if (tracks_.Hooks().show_status) tracks_.Hooks().show_status("0 file in list.");
}

void ListUpkeep::OnClearSelectionClick() {
  if (tracks_.FileCount() >= 1) {
    ui::WaitCursor wait;
    const TrackSelection selection = tracks_.Selection();
    tracks_.RemoveRows(selection.Top, selection.Bottom);
  }
  tracks_.ShowFileCount();
}

void ListUpkeep::OnFindTextClick() {
  ui::Dialogs().ShowFindDialog(
      {[this](const std::string& text, bool match_case) { OnFindNext(text, match_case); },
       nullptr});
}

void ListUpkeep::OnFindNext(const std::string& text, bool match_case) {
  const int found = FindRowWithText(tracks_, text, match_case);
  if (found) {
    tracks_.SetCurrentRow(found);
    return;
  }
  if (tracks_.FileCount() < 1) return;  // nothing to search: the dialog stays
  ui::Dialogs().CloseFindDialog();
  ui::Dialogs().ShowMessage(
      {"Search string not found", AppTitle, ui::MessageIcon::None, ui::MessageButtons::Ok});
}

}  // namespace tarvolin
