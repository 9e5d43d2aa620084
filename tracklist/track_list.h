// The track list: the cells of the main window's track grid and the operations that
// change them. Row 0 is the header, rows 1 to N hold one loaded file each and
// row N + 1 is the spare row that appends fill before committing it. The
// model knows no window; the window that shows it sets the hooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvolin {

// Columns of the track list.
inline constexpr int kNumColumn = 0;
inline constexpr int kFilenameColumn = 1;
inline constexpr int kArtistColumn = 2;
inline constexpr int kTitleColumn = 3;
inline constexpr int kTrackListColumns = 4;

// Column widths in pixels as the grid is designed.
inline constexpr std::array<int, kTrackListColumns> kDesignColumnWidths = {30, 297, 112, 144};

// The selected range of whole rows; it always contains the current row.
struct TrackSelection {
  int Top = 1;
  int Bottom = 1;
};

// What the model needs from the window that shows it. An empty hook does
// nothing.
struct TrackListHooks {
  // The grid's click reaction (the main window's OnTrackListClick).
  std::function<void()> click;
  // Scroll the grid so that the row is visible.
  std::function<void(int row)> scroll_into_view;
  // Something the grid shows changed (cells, row count, current row,
  // selection, top row or column widths): redraw from the model.
  std::function<void()> repaint;
  // Width in pixels of a text as the grid shows it in a cell (the text in
  // the grid's font, and the cell's margins beyond the fit's 3 pixels).
  std::function<int(const std::string& text)> measure_text;
  // The first panel of the status bar.
  std::function<void(const std::string& text)> show_status;
  // A steady clock in milliseconds. Without it a load shows no progress.
  std::function<int64_t()> clock_ms;
  // A load that has run for a while: show the rows committed since it began
  // (committed) of the rows it expects (expected: 0 when it cannot tell,
  // kProgressOfCommand when the command drives the progress bar itself) and
  // draw the window now. Called at most a few times a second (LoadProgress).
  std::function<void(int committed, int expected)> show_progress;
  // The load that showed progress has ended: put back the status text it
  // replaced and the bar's scale, the bar empty.
  std::function<void()> end_progress;
};

// The expected count of a load whose command steps the progress bar itself.
inline constexpr int kProgressOfCommand = -1;

class TrackList {
 public:
  // Progress of a load: none in its first half second, then once every
  // quarter of a second, both checked as rows are committed.
  static constexpr int64_t kFirstProgressMs = 500;
  static constexpr int64_t kProgressEveryMs = 250;

  // An empty list: the header row and the spare row, row 1 current.
  TrackList();

  TrackListHooks& Hooks() { return hooks_; }

  // Writes "Num", "Filename", "Artist", "Title" into row 0.
  void WriteHeader();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int FileCount() const { return RowCount() - 2; }

  // The cell's text; empty for a cell outside the list.
  const std::string& Cell(int column, int row) const;
  // Rewrites a cell of rows 0 to RowCount - 1 in place. A cell outside the
  // list is not written (false), so nothing can be stored beyond the spare row.
  bool SetCell(int column, int row, std::string text);

  // Writes text into the column of the spare row; an empty text is written as
  // a single blank. A column outside 0 to 3 is ignored.
  void AppendToColumn(int column, const std::string& text);
  // The spare row becomes the last file row, numbered with its index, and a
  // new empty spare row is added below it.
  void CommitRow();
  // Fills the spare row with the number and the path (and the tag texts) and
  // commits it.
  void AppendTrack(const std::string& path);
  void AppendTrack(const std::string& path, const std::string& artist, const std::string& title);

  // Removes the file rows from top to bottom; rows outside 1 to N are left
  // alone. When the range reaches into the spare row, the spare row is
  // emptied. The remaining rows are renumbered.
  void RemoveRows(int top, int bottom);
  // Empties every row below the header; the list then holds no file.
  void ClearTrackList();

  int Row() const { return row_; }
  TrackSelection Selection() const { return selection_; }
  // Makes r current (r from 1 to RowCount - 1; other values are ignored):
  // shrinks the selection to it, scrolls it into view and runs the click
  // reaction. Nothing happens when r is already current.
  void SetCurrentRow(int r);
  // True when the row holds a file: its "Filename" cell is neither empty
  // (the spare row) nor blanked.
  bool HoldsFile(int row) const;
  // The "Filename" cells of the selected rows that hold a file, top to
  // bottom: what a command on the selection works on and counts.
  std::vector<std::string> SelectedPaths() const;
  // The range the user selected, taken in either order, limited to rows 1
  // to RowCount - 1 and widened to take in the current row. Runs no click
  // reaction.
  void SetSelection(int top, int bottom);

  // The top visible data row, from 1 to RowCount - 1.
  int TopRow() const { return top_row_; }
  void SetTopRow(int row);

  // The hint for the mouse pointer at y pixels below the grid's top edge,
  // with row_height the height of row 1: the "Filename" cell of the row under
  // the pointer (empty below the last row), or nothing (the hint stays as it
  // was) when y is not above 0.
  std::optional<std::string> HintForY(int y, int row_height) const;

  int ColumnWidth(int column) const;
  // A width below 0 is taken as 0; a column outside 0 to 3 is ignored.
  void SetColumnWidth(int column, int width);
  int GridWidth() const { return grid_width_; }
  void SetGridWidth(int width);

  // Fits column c to its widest text (header and file rows), gives the
  // "Filename" column the rest of the grid's width, and repaints. Without a
  // text measure nothing can be measured: column c keeps its width and only
  // the rest is handed to "Filename".
  void FitColumn(int c);

  // Shows "<FileCount> files in list." in the status bar.
  void ShowFileCount();

  // Begins and ends a load's progress (see LoadProgress). A load begun
  // within another one is part of it: only the outermost one counts.
  void BeginLoad(int expected);
  void EndLoad();

 private:
  struct Load {
    int depth = 0;
    int base = 0;  // FileCount when the load began
    int expected = 0;
    int64_t next_ms = 0;
    bool shown = false;
  };

  using Cells = std::array<std::string, kTrackListColumns>;

  // After a change of RowCount: keeps the current row if it still exists,
  // else takes the last row; the selection shrinks to it. No click reaction.
  void AdjustToRowCount();
  void Repaint();

  std::vector<Cells> rows_;
  int row_ = 1;
  TrackSelection selection_;
  int top_row_ = 1;
  std::array<int, kTrackListColumns> widths_ = kDesignColumnWidths;
  int grid_width_;
  TrackListHooks hooks_;
  Load load_;
};

// The progress of one load for as long as the object lives: every command
// that fills the list from files holds one around its appends. It ends also
// when the load ends with an error.
class LoadProgress {
 public:
  LoadProgress(TrackList& tracks, int expected) : tracks_(tracks) { tracks_.BeginLoad(expected); }
  ~LoadProgress() { tracks_.EndLoad(); }
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

 private:
  TrackList& tracks_;
};

}  // namespace tarvolin
