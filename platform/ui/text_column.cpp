/*
 * Stores a grid column's texts and width, and ends each accepted write in Changed, which notifies
 * the attached view.
 */
#include "platform/ui/text_column.h"

#include <algorithm>
#include <utility>

namespace tarvolin::ui {

namespace {

// Cell returns a reference, so its empty answer must be an object that outlives the call.
const std::string kNoText;

}  // namespace

void TextColumn::EmptyRows(int count) {
  // Told before the rows go, so an open editor cannot save its old text into a new row.
  if (view_) view_->RowsReplaced();
  // A copy, since assign overwrites row 0 too.
  const std::string header = rows_[0];
  rows_.assign(std::max(count, 2), std::string());
  rows_[0] = header;
  Changed();
}

const std::string& TextColumn::Cell(int row) const {
  return row >= 0 && row < RowCount() ? rows_[row] : kNoText;
}

bool TextColumn::SetCell(int row, std::string text) {
  if (row < 0 || row >= RowCount()) return false;
  rows_[row] = std::move(text);
  Changed();
  return true;
}

void TextColumn::SetColumnWidth(int width) {
  width_ = std::max(width, 0);
  Changed();
}

const std::string& TextColumn::Cell(int column, int row) const {
  return column == 0 ? Cell(row) : kNoText;
}

bool TextColumn::SetCell(int column, int row, std::string text) {
  return column == 0 && SetCell(row, std::move(text));
}

void TextColumn::SetColumnWidth(int column, int width) {
  if (column == 0) SetColumnWidth(width);
}

void TextColumn::Changed() {
  if (view_) view_->ModelChanged();
}

}  // namespace tarvolin::ui
