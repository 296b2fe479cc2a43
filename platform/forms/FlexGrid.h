// A grid of text cells: rows and columns with a fixed first row and column,
// a current cell moved by the mouse and the arrow keys, cell texts by row and
// column or by one index, column widths and the geometry of the current cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

class FlexGrid : public Control {
 public:
  static constexpr float kDefaultColWidth = 960;
  static constexpr float kDefaultRowHeight = 240;

  FlexGrid();

  // Counts of 0 or more (380 otherwise); texts of the rows and columns that
  // stay are kept; the current cell stays within the grid.
  int32_t Rows() const { return rows_; }
  void setRows(int32_t v);
  int32_t Cols() const { return cols_; }
  void setCols(int32_t v);
  int32_t FixedRows() const { return fixedRows_; }
  void setFixedRows(int32_t v);
  int32_t FixedCols() const { return fixedCols_; }
  void setFixedCols(int32_t v);

  // The current cell. A row or column outside the grid raises 381; a change
  // raises LeaveCell first.
  int32_t Row() const { return row_; }
  void setRow(int32_t v);
  int32_t Col() const { return col_; }
  void setCol(int32_t v);

  // Cell texts (381 outside the grid).
  const std::string& TextMatrix(int32_t row, int32_t col) const;
  void setTextMatrix(int32_t row, int32_t col, std::string v);
  // By the index row x Cols + col.
  const std::string& TextArray(int32_t index) const;
  void setTextArray(int32_t index, std::string v);
  // The current cell's text.
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void setText(std::string v) { setTextMatrix(row_, col_, std::move(v)); }

  // Widths and heights in twips (381 outside the grid; a negative width or
  // height goes back to the default).
  float ColWidth(int32_t col) const;
  void setColWidth(int32_t col, float v);
  float RowHeight(int32_t row) const;
  void setRowHeight(int32_t row, float v);

  // The current cell's rectangle in twips from the grid's top-left corner.
  float CellLeft() const { return ColPos(col_); }
  float CellTop() const { return RowPos(row_); }
  float CellWidth() const { return ColWidth(col_); }
  float CellHeight() const { return RowHeight(row_); }
  float ColPos(int32_t col) const;
  float RowPos(int32_t row) const;

  // Raised before the current cell changes.
  automation::Event<> LeaveCell;
  automation::Event<> EnterCell;

  // A press on a scrollable cell makes it current; the arrow keys move the
  // current cell within the scrollable cells.
  void UserMouseDown(int16_t button, int16_t shift, float x, float y) override;
  int16_t UserKeyDown(int16_t keyCode, int16_t shift) override;

  void CopySettingsFrom(const Control& other) override;

 private:
  void Check(int32_t row, int32_t col) const;
  void Resize(int32_t rows, int32_t cols);
  void MoveTo(int32_t row, int32_t col);

  int32_t rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int32_t row_ = 1, col_ = 1;
  std::vector<std::string> cells_;
  std::vector<float> colWidths_, rowHeights_;
};

}  // namespace forms
