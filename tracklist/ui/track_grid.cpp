/*
 * Joins a track list and its grid in both directions: the hooks carry the list's requests to the
 * view, while edits and selection reads go straight to the list, which holds the state.
 */
#include "tracklist/ui/track_grid.h"

#include <utility>

namespace tarvolin {

void TrackGridModel::Attach(ui::GridView* view) {
  TrackListHooks& hooks = tracks_.Hooks();
  if (!view) {
    hooks.click = nullptr;
    hooks.scroll_into_view = nullptr;
    hooks.repaint = nullptr;
    hooks.measure_text = nullptr;
    return;
  }
  // The hooks keep the bare view pointer, so they must be cleared with Attach(nullptr) before the
  // view goes away.
  hooks.click = [view] { view->CurrentRowMoved(); };
  hooks.scroll_into_view = [view](int row) { view->ScrollIntoView(row); };
  hooks.repaint = [view] { view->ModelChanged(); };
  hooks.measure_text = [view](const std::string& text) { return view->MeasureText(text); };
}

bool TrackGridModel::SetCell(int column, int row, std::string text) {
  return tracks_.SetCell(column, row, std::move(text));
}

ui::GridRange TrackGridModel::Selection() const {
  const TrackSelection selection = tracks_.Selection();
  return {selection.Top, selection.Bottom};
}

}  // namespace tarvolin
