#include "forms/FlexGrid.h"

#include <algorithm>

#include "automation/Error.h"

namespace forms {

namespace {
constexpr int32_t kErrBadIndex = 381;
}

FlexGrid::FlexGrid() : Control("MSFlexGrid") {
  Resize(rows_, cols_);
  setCanGetFocus(true);
}

void FlexGrid::Resize(int32_t rows, int32_t cols) {
  std::vector<std::string> cells(size_t(rows) * size_t(cols));
  for (int32_t r = 0; r < std::min(rows, rows_); ++r)
    for (int32_t c = 0; c < std::min(cols, cols_); ++c)
      if (size_t(r) * size_t(cols_) + size_t(c) < cells_.size())
        cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  colWidths_.resize(size_t(cols), kDefaultColWidth);
  rowHeights_.resize(size_t(rows), kDefaultRowHeight);
  row_ = std::clamp(row_, std::min(fixedRows_, std::max(rows - 1, 0)), std::max(rows - 1, 0));
  col_ = std::clamp(col_, std::min(fixedCols_, std::max(cols - 1, 0)), std::max(cols - 1, 0));
  StateChanged();
}

void FlexGrid::setRows(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Resize(v, cols_);
}
void FlexGrid::setCols(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Resize(rows_, v);
}
void FlexGrid::setFixedRows(int32_t v) {
  if (v < 0 || v > rows_) automation::Raise(automation::errInvalidProperty);
  fixedRows_ = v;
  StateChanged();
}
void FlexGrid::setFixedCols(int32_t v) {
  if (v < 0 || v > cols_) automation::Raise(automation::errInvalidProperty);
  fixedCols_ = v;
  StateChanged();
}

void FlexGrid::Check(int32_t row, int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) automation::Raise(kErrBadIndex);
}

void FlexGrid::MoveTo(int32_t row, int32_t col) {
  Check(row, col);
  if (row == row_ && col == col_) return;
  LeaveCell();
  row_ = row;
  col_ = col;
  StateChanged();
  EnterCell();
}

void FlexGrid::setRow(int32_t v) { MoveTo(v, col_); }
void FlexGrid::setCol(int32_t v) { MoveTo(row_, v); }

const std::string& FlexGrid::TextMatrix(int32_t row, int32_t col) const {
  Check(row, col);
  return cells_[size_t(row) * size_t(cols_) + size_t(col)];
}

void FlexGrid::setTextMatrix(int32_t row, int32_t col, std::string v) {
  Check(row, col);
  cells_[size_t(row) * size_t(cols_) + size_t(col)] = std::move(v);
  StateChanged();
}

const std::string& FlexGrid::TextArray(int32_t index) const {
  if (cols_ == 0 || index < 0) automation::Raise(kErrBadIndex);
  return TextMatrix(index / cols_, index % cols_);
}

void FlexGrid::setTextArray(int32_t index, std::string v) {
  if (cols_ == 0 || index < 0) automation::Raise(kErrBadIndex);
  setTextMatrix(index / cols_, index % cols_, std::move(v));
}

float FlexGrid::ColWidth(int32_t col) const {
  if (col < 0 || col >= cols_) automation::Raise(kErrBadIndex);
  return colWidths_[size_t(col)];
}
void FlexGrid::setColWidth(int32_t col, float v) {
  if (col < 0 || col >= cols_) automation::Raise(kErrBadIndex);
  colWidths_[size_t(col)] = v < 0 ? kDefaultColWidth : v;
  StateChanged();
}
float FlexGrid::RowHeight(int32_t row) const {
  if (row < 0 || row >= rows_) automation::Raise(kErrBadIndex);
  return rowHeights_[size_t(row)];
}
void FlexGrid::setRowHeight(int32_t row, float v) {
  if (row < 0 || row >= rows_) automation::Raise(kErrBadIndex);
  rowHeights_[size_t(row)] = v < 0 ? kDefaultRowHeight : v;
  StateChanged();
}

float FlexGrid::ColPos(int32_t col) const {
  float x = 0;
  for (int32_t c = 0; c < col && c < cols_; ++c) x += colWidths_[size_t(c)];
  return x;
}
float FlexGrid::RowPos(int32_t row) const {
  float y = 0;
  for (int32_t r = 0; r < row && r < rows_; ++r) y += rowHeights_[size_t(r)];
  return y;
}

void FlexGrid::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (!Enabled()) return;
  int32_t row = -1, col = -1;
  for (int32_t r = 0; r < rows_ && row < 0; ++r)
    if (y >= RowPos(r) && y < RowPos(r) + rowHeights_[size_t(r)]) row = r;
  for (int32_t c = 0; c < cols_ && col < 0; ++c)
    if (x >= ColPos(c) && x < ColPos(c) + colWidths_[size_t(c)]) col = c;
  if (row >= fixedRows_ && col >= fixedCols_) MoveTo(row, col);
  Control::UserMouseDown(button, shift, x, y);
}

int16_t FlexGrid::UserKeyDown(int16_t keyCode, int16_t shift) {
  keyCode = Control::UserKeyDown(keyCode, shift);
  int32_t row = row_, col = col_;
  switch (keyCode) {
    case vbKeyLeft: col = std::max(col - 1, fixedCols_); break;
    case vbKeyRight: col = std::min(col + 1, cols_ - 1); break;
    case vbKeyUp: row = std::max(row - 1, fixedRows_); break;
    case vbKeyDown: row = std::min(row + 1, rows_ - 1); break;
    default: return keyCode;
  }
  if (row >= 0 && col >= 0) MoveTo(row, col);
  return 0;
}

void FlexGrid::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  if (auto* g = dynamic_cast<const FlexGrid*>(&other)) {
    fixedRows_ = 0;
    fixedCols_ = 0;
    Resize(g->rows_, g->cols_);
    cells_ = g->cells_;
    colWidths_ = g->colWidths_;
    rowHeights_ = g->rowHeights_;
    fixedRows_ = g->fixedRows_;
    fixedCols_ = g->fixedCols_;
    row_ = g->row_;
    col_ = g->col_;
  }
}

}  // namespace forms
