#pragma once

#include <cstdint>
#include <string>

#include "selectors/CvCriteriaList.h"
#include "shell/EditServices.h"

namespace designer {

// The undo replay's editor over a selector view: the grid's cells and
// structure, the clipboard, and bringing the view to the front. Rows and
// columns count from 0, row 0 holding the property names and column 0 the
// item names. The structure and clipboard members run the view's own
// commands, as the author's would: they log a failure through the view's
// error trap rather than raise it, mark the selector changed and record
// their own undo. The cell members act on the grid directly and raise.
class SelectorViewEditor : public ISelectorEditor {
 public:
  explicit SelectorViewEditor(CvCriteriaList& v) : v_(v) {}
  // The grid's size, its fixed name row and column included.
  int32_t Rows() const override { return v_.Grid().Rows(); }
  int32_t Cols() const override { return v_.Grid().Cols(); }
  // The current cell, where the structure commands act; a row or column
  // outside the grid raises 381 (invalid index).
  void setRow(int32_t row) override { v_.Grid().setRow(row); }
  void setCol(int32_t col) override { v_.Grid().setCol(col); }
  // Writes a cell's text as it stands, without an undo record of its own;
  // out of range raises as setRow does.
  void setTextMatrix(int32_t row, int32_t col, const std::string& text) override {
    v_.Grid().setTextMatrix(row, col, text);
  }
  // An empty column before the current one (after it when it is the last);
  // with the item-name column current the view shows its warning instead.
  void InsertColumn() override { v_.InsertColumn(); }
  // An empty column after the last, without an undo record.
  void AppendColumn() override { v_.Grid().setCols(v_.Grid().Cols() + 1); }
  // An empty row below the current one, which becomes current.
  void InsertRow() override { v_.InsertRow(); }
  // Removes the current column; the item-name column stays, with a warning.
  void DeleteColumn() override { v_.DeleteColumn(); }
  // Removes the current row; the only item row stays.
  void DeleteRow() override { v_.DeleteRow(); }
  // Gives the view's window the focus.
  void BringToFront() override { v_.setGotFocus(true); }
  // The selected cells to the clipboard as tab- and line-separated text;
  // Cut then empties them; Paste writes the clipboard's block from the
  // current cell, cut at the grid's edges, and does nothing for an empty
  // clipboard.
  void CopyCells() override { v_.Copy(); }
  void CutCells() override { v_.Cut(); }
  void PasteCells() override { v_.Paste(); }

 private:
  CvCriteriaList& v_;
};

}  // namespace designer
