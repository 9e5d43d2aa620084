// The main window's grid over the track list. TrackGridModel lets the window
// layer's VirtualGrid read a TrackList: it forwards the cells, widths, current
// row, selection and top row, and wires the list's hooks (repaint,
// scroll_into_view, click, measure_text) to the grid while one is attached.
// The list itself stays window-free logic, knowing only its hooks.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "platform/ui/grid_model.h"
#include "platform/ui/virtual_grid.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class TrackGridModel : public ui::GridModel {
 public:
  explicit TrackGridModel(TrackList& tracks) : tracks_(tracks) {}

  TrackList& Tracks() { return tracks_; }

  // Sets the list's hooks repaint, scroll_into_view, click and
  // measure_text to the grid's, or clears them (nullptr).
  void Attach(ui::GridView* view) override;

  int RowCount() const override { return tracks_.RowCount(); }
  int ColumnCount() const override { return kTrackListColumns; }
  const std::string& Cell(int column, int row) const override { return tracks_.Cell(column, row); }
  bool SetCell(int column, int row, std::string text) override;
  int ColumnWidth(int column) const override { return tracks_.ColumnWidth(column); }
  void SetColumnWidth(int column, int width) override { tracks_.SetColumnWidth(column, width); }
  void SetGridWidth(int width) override { tracks_.SetGridWidth(width); }

  int Row() const override { return tracks_.Row(); }
  ui::GridRange Selection() const override;
  void SetCurrentRow(int row) override { tracks_.SetCurrentRow(row); }
  void SetSelection(int top, int bottom) override { tracks_.SetSelection(top, bottom); }
  int TopRow() const override { return tracks_.TopRow(); }
  void SetTopRow(int row) override { tracks_.SetTopRow(row); }
  // The last file's row, not the spare row below it (row 1 when the list
  // holds no file).
  int LastKeyRow() const override { return std::max(1, tracks_.FileCount()); }
  std::optional<std::string> HintForY(int y, int row_height) const override {
    return tracks_.HintForY(y, row_height);
  }

 private:
  TrackList& tracks_;
};

// How the track grid looks and acts: a string grid's fixed cells, one range of
// whole rows kept in the list, the "Filename" hint under the pointer.
inline constexpr ui::GridOptions kTrackGridOptions{.fixed_cells = true,
                                                   .model_selection = true,
                                                   .hints = true,
                                                   .edit_in_place = false,
                                                   .deferred_updates = true};

// The track grid: a VirtualGrid over its own TrackGridModel. The
// click reaction (the main window's OnTrackListClick) is OnClick; right click and the menu key
// open OnContextMenu at a screen point, the selection left as it is. The
// model is the first base: made before the grid attaches to it, gone only
// after the grid has detached.
class TrackGrid : private TrackGridModel, public ui::VirtualGrid {
 public:
  // The list must outlive the grid.
  explicit TrackGrid(TrackList& tracks)
      : TrackGridModel(tracks), ui::VirtualGrid(*this, kTrackGridOptions) {}

  using TrackGridModel::Tracks;
};

}  // namespace tarvolin
