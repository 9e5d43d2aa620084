// A one-column grid of texts the user can edit in place: the file renamer's
// "New filenames". Row 0 is the fixed header row, shown as the list view's
// column header; rows 1 to RowCount - 1 are the items of a virtual report
// list view, drawn from the grid's own texts. An edit in place is written
// back into those texts. The column is sized by dragging the header's edge;
// rows all have the list view's one height.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace tarvolin::ui {

class NameGrid : public Window {
 public:
  // Created with two rows: the header and one empty row.
  void Create(HWND parent, int left, int top, int width, int height);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Every text below the header emptied and the grid given count rows (at
  // least two: the header and one row).
  void EmptyRows(int count);
  // The row's text; empty outside the grid.
  const std::string& Cell(int row) const;
  // Writes a row's text (row 0: the header); false for a row outside the grid.
  bool SetCell(int row, std::string text);

  int ColumnWidth() const;
  void SetColumnWidth(int width);

  // Opens the in-place editor on a row, as F2, a double click or a click on
  // the current row does; its edit box, or nullptr for a row that cannot be
  // edited (the header, or outside the grid).
  HWND EditCell(int row);
  // Whether a row is being edited in place.
  bool Editing() const;

  // A row's text changed by the user's edit, after it is written back.
  std::function<void(int row)> OnEdited;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnNotify(NMHDR* header, LRESULT* result) override;

 private:
  void ShowHeader();
  void ShowRowCount();
  bool FillCell(NMHDR* header);
  void EndEdit(NMHDR* header);

  std::vector<std::string> rows_{std::string(), std::string()};
  bool cancelling_ = false;
};

}  // namespace tarvolin::ui
