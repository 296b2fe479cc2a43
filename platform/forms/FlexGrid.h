// A grid of text cells: rows and columns with fixed first rows and columns,
// a current cell and a selected block moved by the mouse and the arrow keys,
// cell texts by row and column, by one index or as block text, rows added
// from tab-separated text, column widths, cell colours and the geometry of
// the current cell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"
#include "forms/Forms.h"

namespace forms {

class FlexGrid : public Control {
 public:
  static constexpr float kDefaultColWidth = 960;
  static constexpr float kDefaultRowHeight = 240;
  // FillStyle: Text sets the current cell only, or every selected cell.
  static constexpr int16_t flexFillSingle = 0, flexFillRepeat = 1;
  // FocusRect: none, light, heavy. HighLight: never, always, with the focus.
  static constexpr int16_t flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2;
  static constexpr int16_t flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2;
  // AllowUserResizing: none, or the columns by their borders in the fixed rows.
  static constexpr int16_t flexResizeNone = 0, flexResizeColumns = 1;
  // How near a column's right border a press in the fixed rows takes it
  // (twips, either side), and the narrowest a drag makes a column.
  static constexpr float kResizeMargin = 60, kMinResizedWidth = 120;

  FlexGrid();

  // Counts of 0 or more (380 otherwise); texts of the rows and columns that
  // stay are kept; the fixed counts shrink with the grid; the current cell
  // and the selection stay within it.
  int32_t Rows() const { return rows_; }
  void setRows(int32_t v);
  int32_t Cols() const { return cols_; }
  void setCols(int32_t v);
  int32_t FixedRows() const { return fixedRows_; }
  void setFixedRows(int32_t v);
  int32_t FixedCols() const { return fixedCols_; }
  void setFixedCols(int32_t v);

  // The current cell. A row or column outside the grid raises 381; a change
  // raises LeaveCell first and EnterCell after. Setting either also moves
  // the selection's opposite corner onto the current cell.
  int32_t Row() const { return row_; }
  void setRow(int32_t v);
  int32_t Col() const { return col_; }
  void setCol(int32_t v);
  // The opposite corner of the selected block (381 outside the grid).
  int32_t RowSel() const { return rowSel_; }
  void setRowSel(int32_t v);
  int32_t ColSel() const { return colSel_; }
  void setColSel(int32_t v);
  // Whether the cell lies in the block from (Row, Col) to (RowSel, ColSel).
  bool IsSelected(int32_t row, int32_t col) const;

  // Cell texts (381 outside the grid).
  const std::string& TextMatrix(int32_t row, int32_t col) const;
  void setTextMatrix(int32_t row, int32_t col, std::string v);
  // By the index row x Cols + col.
  const std::string& TextArray(int32_t index) const;
  void setTextArray(int32_t index, std::string v);
  // The current cell's text; with flexFillRepeat setting it fills every
  // selected cell.
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void setText(std::string v);
  int16_t FillStyle() const { return fillStyle_; }
  void setFillStyle(int16_t v) { fillStyle_ = v; }

  // The selected block as text: TAB between the cells of a row, CR between
  // rows. Set: the text's lines (at CR) and cells (at TAB) go into the block
  // from its top-left corner; what lies beyond the block is dropped.
  std::string Clip() const;
  void setClip(std::string_view v);

  // Adds a row at index (-1: at the end; 381 outside 0..Rows) whose cells are
  // the TAB-separated parts of item; parts beyond the last column are
  // dropped, missing parts leave cells empty. Amortised O(1) at the end.
  void AddItem(std::string_view item, int32_t index = -1);
  // Removes the row at index (381 outside the grid).
  void RemoveItem(int32_t index);
  // Empties every cell's text; the layout stays.
  void Clear();
  // An empty column before col (col = Cols appends one), and the removal of
  // column col: the cells move directly (381 outside the grid).
  void InsertCol(int32_t col);
  void RemoveCol(int32_t col);

  // Widths and heights in twips (381 outside the grid; a negative width or
  // height, such as -1, goes back to the default).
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

  // The current cell's own background colour, 0 for the grid's; setting it
  // with flexFillRepeat colours every selected cell.
  OleColor CellBackColor() const;
  void setCellBackColor(OleColor v);
  // The background of a cell as drawn: its own colour, else the fixed or the
  // grid's background.
  OleColor CellBackColorAt(int32_t row, int32_t col) const;
  OleColor BackColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(OleColor v);
  OleColor BackColorSel() const { return backColorSel_; }
  void setBackColorSel(OleColor v);
  OleColor GridColor() const { return gridColor_; }
  void setGridColor(OleColor v);

  // With flexResizeColumns a press on a column's right border in the fixed
  // rows and a drag with the left button held set the column's width (the
  // selection stays), and a double click there fits the column to its
  // widest text, no DblClick raised. Another value raises 380.
  int16_t AllowUserResizing() const { return allowUserResizing_; }
  void setAllowUserResizing(int16_t v);
  // The column whose right border in the fixed rows lies under the point,
  // -1 when none does or resizing is off (where the window shows the
  // resize pointer).
  int32_t ResizeColAt(float x, float y) const;
  // Fits the column's width to its widest text, the fixed rows' included,
  // as the text metric measures it in the grid's font (381 outside).
  void AutoFitCol(int32_t col);

  int16_t FocusRect() const { return focusRect_; }
  void setFocusRect(int16_t v);
  int16_t HighLight() const { return highLight_; }
  void setHighLight(int16_t v);

  // What changed, for the window that shows the grid: layout counts the
  // changes of shape and row heights, widths those of column widths alone,
  // cells those of texts and colours, marks
  // those of the current cell, the selection and the marking modes. When
  // the last change of cells was one cell, row and col name it (else -1).
  struct Revisions {
    uint64_t layout = 0, widths = 0, cells = 0, marks = 0;
    int32_t row = -1, col = -1;
  };
  const Revisions& Changes() const { return revisions_; }

  // Raised before and after the current cell changes.
  automation::Event<> LeaveCell;
  automation::Event<> EnterCell;
  // A character typed that has no key code (beyond Latin-1), as its text.
  automation::Event<const std::string&> KeyPressText;

  // A press on a scrollable cell makes it current; a press on a property of
  // the fixed rows selects that column's scrollable cells; a move with the
  // left button held extends the selection to the cell under the mouse. The
  // arrow keys move the current cell within the scrollable cells (with
  // Shift, the selection's corner).
  void UserMouseDown(int16_t button, int16_t shift, float x, float y) override;
  void UserMouseMove(int16_t button, int16_t shift, float x, float y) override;
  void UserMouseUp(int16_t button, int16_t shift, float x, float y) override;
  void UserDblClick() override;
  int16_t UserKeyDown(int16_t keyCode, int16_t shift) override;
  // Text typed on the grid: each Latin-1 character as KeyPress, any other
  // as KeyPressText. Nothing happens on a disabled grid.
  void UserType(const std::string& text);

  void CopySettingsFrom(const Control& other) override;

 private:
  struct Cell {
    std::string text;
    OleColor back = 0;
  };
  void Check(int32_t row, int32_t col) const;
  void Resize(int32_t rows, int32_t cols);
  void MoveTo(int32_t row, int32_t col);
  // The row and column under a point, -1 outside.
  int32_t RowAt(float y) const;
  int32_t ColAt(float x) const;
  void Fill(const std::function<void(Cell&)>& f);
  void LayoutChanged();
  void CellsChanged(int32_t row = -1, int32_t col = -1);
  void MarksChanged();

  int32_t rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int32_t row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int16_t allowUserResizing_ = flexResizeNone;
  // The column whose border the last press took (-1: none), and how far
  // right of the pointer that border stood.
  int32_t resizing_ = -1;
  float grabOffset_ = 0;
  bool dragging_ = false;
  int16_t fillStyle_ = flexFillSingle, focusRect_ = flexFocusLight, highLight_ = flexHighlightAlways;
  OleColor backColorFixed_ = vbButtonFace, backColorSel_ = vbHighlight, gridColor_ = 0xC0C0C0;
  std::vector<std::vector<Cell>> cells_;  // by row
  std::vector<float> colWidths_, rowHeights_;
  Revisions revisions_;
};

}  // namespace forms
