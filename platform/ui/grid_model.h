// What a VirtualGrid shows and what it writes back: rows of texts in
// columns, row 0 the header and rows 1 to RowCount - 1 the grid's items, with
// their column widths and, for a grid that keeps them in the model, the
// current row, one selected range of whole rows and the top visible row.
// Window-free, so that any model can be written against it; the model tells
// the grid its changes through GridView.
#pragma once

#include <optional>
#include <string>

namespace tarvolin::ui {

// A range of whole rows, top to bottom.
struct GridRange {
  int top = 1;
  int bottom = 1;
};

// How a grid looks and what it hands to its model.
struct GridOptions {
  // A string grid's look: rows 16 pixels high, whole rows highlighted, the
  // header and column 0 drawn as fixed cells. Else the list view's own.
  bool fixed_cells = false;
  // The model keeps the current row, one selected range of whole rows and
  // the top row. Every click on a row and every move of the current row runs
  // OnClick; a right click leaves the selection and opens OnContextMenu; the
  // grid neither scrolls sideways nor moves on typed letters. Else the
  // control keeps one selected row of its own.
  bool model_selection = false;
  // A tooltip shows the model's hint for the row under the pointer.
  bool hints = false;
  // The cells of column 0 are edited in place (F2, a double click, a click
  // on the current row) and written back into the model.
  bool edit_in_place = false;
  // Model changes are shown when the control is next asked anything or the
  // event loop comes round, so that a run of them (a loader's hundred
  // thousand appends) costs one update of the control. Else each is shown
  // at once.
  bool deferred_updates = false;
};

// What a model tells the grid that shows it.
class GridView {
 public:
  // Something the grid shows changed (texts, row count, current row,
  // selection, top row, column widths): shown before the grid next answers
  // or paints.
  virtual void ModelChanged() = 0;
  // Every row was replaced: an edit in place ends, and its text is dropped.
  virtual void RowsReplaced() = 0;
  // The model made this row current: the grid scrolls it into view.
  virtual void ScrollIntoView(int row) = 0;
  // The model made another row current: the grid runs its click reaction.
  virtual void CurrentRowMoved() = 0;
  // Width in pixels of a text as the grid's cells show it: the text in the
  // grid's font and whatever margins the cells keep beyond the 3 pixels that
  // a column fitted to its texts adds.
  virtual int MeasureText(const std::string& text) const = 0;

 protected:
  ~GridView() = default;
};

class GridModel {
 public:
  virtual ~GridModel() = default;

  // The grid that shows the model from now on, or nullptr when it goes.
  virtual void Attach(GridView* view) = 0;

  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  // The cell's text; row 0 holds the header texts.
  virtual const std::string& Cell(int column, int row) const = 0;
  // An edit in place written back; false for a cell outside the model.
  virtual bool SetCell(int column, int row, std::string text) = 0;
  virtual int ColumnWidth(int column) const = 0;
  virtual void SetColumnWidth(int column, int width) = 0;
  // The grid's width in pixels, told when it is made and at every resize.
  virtual void SetGridWidth(int /*width*/) {}

  // Read and written only by a grid that keeps its selection in the model
  // (GridOptions::model_selection).
  virtual int Row() const { return 1; }
  virtual GridRange Selection() const { return {}; }
  virtual void SetCurrentRow(int /*row*/) {}
  virtual void SetSelection(int /*top*/, int /*bottom*/) {}
  virtual int TopRow() const { return 1; }
  virtual void SetTopRow(int /*row*/) {}
  // The row End (and Ctrl+End) makes current: the last one by default; a
  // model whose last row is a spare one names the row before it.
  virtual int LastKeyRow() const { return RowCount() - 1; }

  // The hint for the pointer y pixels below the grid's top edge, rows
  // counted with the header as high as a row; nothing keeps the hint as it
  // was. Asked only by a grid with hints (GridOptions::hints).
  virtual std::optional<std::string> HintForY(int /*y*/, int /*row_height*/) const {
    return std::nullopt;
  }
};

}  // namespace tarvolin::ui
