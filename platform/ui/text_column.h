// One column of texts for a VirtualGrid: row 0 the fixed header, rows 1 to
// RowCount - 1 texts the user may edit in place (the file renamer's "New
// filenames"). Window-free; the grid it is attached to shows every change.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/grid_model.h"

namespace tarvolin::ui {

// How a grid shows a text column: the list view's own look, one selected
// row of the control's own, the texts edited in place.
inline constexpr GridOptions kTextColumnGridOptions{.fixed_cells = false,
                                                    .model_selection = false,
                                                    .hints = false,
                                                    .edit_in_place = true,
                                                    .deferred_updates = false};

class TextColumn : public GridModel {
 public:
  // Two rows: the header and one empty row; the column 64 pixels wide.
  TextColumn() = default;

  void Attach(GridView* view) override { view_ = view; }

  int RowCount() const override { return static_cast<int>(rows_.size()); }
  int ColumnCount() const override { return 1; }
  // Every text below the header emptied and the column given count rows (at
  // least two: the header and one row); an edit in place ends unsaved.
  void EmptyRows(int count);
  // The row's text; empty outside the column.
  const std::string& Cell(int row) const;
  // Writes a row's text (row 0: the header); false for a row outside.
  bool SetCell(int row, std::string text);

  int ColumnWidth() const { return width_; }
  // A width below 0 is taken as 0.
  void SetColumnWidth(int width);

  // GridModel, for column 0 (other columns hold nothing).
  const std::string& Cell(int column, int row) const override;
  bool SetCell(int column, int row, std::string text) override;
  int ColumnWidth(int column) const override { return column == 0 ? width_ : 0; }
  void SetColumnWidth(int column, int width) override;

 private:
  void Changed();

  std::vector<std::string> rows_{std::string(), std::string()};
  int width_ = 64;
  GridView* view_ = nullptr;
};

}  // namespace tarvolin::ui
