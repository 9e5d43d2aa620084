#include "tracklist/track_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tarvolin {
namespace {

const std::string kEmpty;

// Until the window tells its real width, the grid is as wide as the designed
// columns plus the margins the rest formula takes off, so that fitting a
// column leaves "Filename" at its designed width.
constexpr int kGridMargin = 16 + 2 * kTrackListColumns;
constexpr int kDesignGridWidth = kDesignColumnWidths[0] + kDesignColumnWidths[1] +
                                 kDesignColumnWidths[2] + kDesignColumnWidths[3] + kGridMargin;

// The grid line and the two pixels of room each fitted column gets.
constexpr int kFitExtra = 1 + 2;

bool IsColumn(int column) { return column >= 0 && column < kTrackListColumns; }

}  // namespace

TrackList::TrackList() : rows_(2), grid_width_(kDesignGridWidth) { WriteHeader(); }

void TrackList::WriteHeader() {
  rows_[0] = {"Num", "Filename", "Artist", "Title"};
  Repaint();
}

const std::string& TrackList::Cell(int column, int row) const {
  if (!IsColumn(column) || row < 0 || row >= RowCount()) return kEmpty;
  return rows_[row][column];
}

bool TrackList::SetCell(int column, int row, std::string text) {
  if (!IsColumn(column) || row < 0 || row >= RowCount()) return false;
  rows_[row][column] = std::move(text);
  Repaint();
  return true;
}

void TrackList::AppendToColumn(int column, const std::string& text) {
  if (!IsColumn(column)) return;
  rows_.back()[column] = text.empty() ? std::string(" ") : text;
  Repaint();
}

void TrackList::CommitRow() {
  // Loaders write this number themselves; writing it here too keeps "Num"
  // equal to the index even for a caller that did not.
  rows_.back()[kNumColumn] = std::to_string(RowCount() - 1);
  rows_.emplace_back();
  AdjustToRowCount();
  // One clock reading per row: far below the cost of the file it came from.
  if (load_.depth > 0 && hooks_.clock_ms && hooks_.show_progress) {
    const int64_t now = hooks_.clock_ms();
    if (now >= load_.next_ms) {
      load_.next_ms = now + kProgressEveryMs;
      load_.shown = true;
      hooks_.show_progress(FileCount() - load_.base, load_.expected);
    }
  }
}

void TrackList::BeginLoad(int expected) {
  if (load_.depth++ > 0) return;
  load_.base = FileCount();
  load_.expected = expected;
  load_.shown = false;
  load_.next_ms = (hooks_.clock_ms ? hooks_.clock_ms() : 0) + kFirstProgressMs;
}

void TrackList::EndLoad() {
  if (load_.depth <= 0 || --load_.depth > 0) return;
  if (load_.shown && hooks_.end_progress) hooks_.end_progress();
  load_.shown = false;
}

void TrackList::AppendTrack(const std::string& path) {
  AppendToColumn(kNumColumn, std::to_string(RowCount() - 1));
  AppendToColumn(kFilenameColumn, path);
  CommitRow();
}

void TrackList::AppendTrack(const std::string& path, const std::string& artist,
                            const std::string& title) {
  AppendToColumn(kNumColumn, std::to_string(RowCount() - 1));
  AppendToColumn(kFilenameColumn, path);
  AppendToColumn(kArtistColumn, artist);
  AppendToColumn(kTitleColumn, title);
  CommitRow();
}

void TrackList::RemoveRows(int top, int bottom) {
  const int files = FileCount();
  if (files <= 0 || top > bottom) return;
  const int spare = RowCount() - 1;
  const int first = std::max(top, 1);
  const int last = std::min(bottom, files);
  const bool reaches_spare = bottom >= spare && first <= spare;
  if (first > last) {
    // No file row in the range; at most the spare row.
    if (reaches_spare) {
      rows_.back() = Cells();
      Repaint();
    }
    return;
  }
  // One erase moves every later row up at once, the spare row included; the
  // erased strings are destroyed, so nothing of them can come back.
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
  if (reaches_spare) rows_.back() = Cells();
  for (int r = 1; r < RowCount() - 1; ++r) rows_[r][kNumColumn] = std::to_string(r);
  AdjustToRowCount();
}

void TrackList::ClearTrackList() {
  rows_.resize(2);
  rows_[1] = Cells();
  AdjustToRowCount();
}

void TrackList::SetCurrentRow(int r) {
  if (r < 1 || r >= RowCount() || r == row_) return;
  row_ = r;
  selection_ = {r, r};
  if (hooks_.scroll_into_view) hooks_.scroll_into_view(r);
  Repaint();
  if (hooks_.click) hooks_.click();
}

void TrackList::SetSelection(int top, int bottom) {
  if (top > bottom) std::swap(top, bottom);
  const int last = RowCount() - 1;
  top = std::clamp(top, 1, last);
  bottom = std::clamp(bottom, 1, last);
  TrackSelection wanted{std::min(top, row_), std::max(bottom, row_)};
  if (wanted.Top == selection_.Top && wanted.Bottom == selection_.Bottom) return;
  selection_ = wanted;
  Repaint();
}

bool TrackList::HoldsFile(int row) const {
  const std::string& path = Cell(kFilenameColumn, row);
  return path.find_first_not_of(' ') != std::string::npos;
}

std::vector<std::string> TrackList::SelectedPaths() const {
  std::vector<std::string> paths;
  for (int row = selection_.Top; row <= selection_.Bottom; ++row)
    if (HoldsFile(row)) paths.push_back(Cell(kFilenameColumn, row));
  return paths;
}

void TrackList::SetTopRow(int row) {
  row = std::clamp(row, 1, RowCount() - 1);
  if (row == top_row_) return;
  top_row_ = row;
  Repaint();
}

std::optional<std::string> TrackList::HintForY(int y, int row_height) const {
  if (y <= 0 || row_height <= 0) return std::nullopt;
  // 64 bits: a far pointer position cannot overflow the row number.
  const int64_t r = top_row_ + (static_cast<int64_t>(y) - row_height) / row_height;
  if (r >= RowCount()) return std::string();
  return rows_[static_cast<size_t>(r)][kFilenameColumn];
}

int TrackList::ColumnWidth(int column) const { return IsColumn(column) ? widths_[column] : 0; }

void TrackList::SetColumnWidth(int column, int width) {
  if (!IsColumn(column)) return;
  widths_[column] = std::max(width, 0);
  Repaint();
}

void TrackList::SetGridWidth(int width) { grid_width_ = std::max(width, 0); }

void TrackList::FitColumn(int c) {
  if (!IsColumn(c)) return;
  if (hooks_.measure_text) {
    // The header and every file row; the spare row is not measured.
    int widest = 0;
    for (int r = 0; r < RowCount() - 1; ++r) {
      const std::string& text = rows_[r][c];
      if (!text.empty()) widest = std::max(widest, hooks_.measure_text(text));
    }
    widths_[c] = widest + kFitExtra;
  }
  widths_[kFilenameColumn] =
      std::max(0, grid_width_ - widths_[kNumColumn] - widths_[kArtistColumn] -
                      widths_[kTitleColumn] - kGridMargin);
  Repaint();
}

void TrackList::ShowFileCount() {
  if (hooks_.show_status) hooks_.show_status(std::to_string(FileCount()) + " files in list.");
}

void TrackList::AdjustToRowCount() {
  row_ = std::min(row_, RowCount() - 1);
  selection_ = {row_, row_};
  top_row_ = std::min(top_row_, RowCount() - 1);
  Repaint();
}

void TrackList::Repaint() {
  if (hooks_.repaint) hooks_.repaint();
}

}  // namespace tarvolin
