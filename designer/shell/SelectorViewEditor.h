#pragma once

#include <cstdint>
#include <string>

#include "selectors/CvCriteriaList.h"
#include "shell/EditServices.h"

namespace designer {

// The undo replay's editor over a selector view: the grid's cells and
// structure, the clipboard, and bringing the view to the front.
class SelectorViewEditor : public ISelectorEditor {
 public:
  explicit SelectorViewEditor(CvCriteriaList& v) : v_(v) {}
  int32_t Rows() const override { return v_.Grid().Rows(); }
  int32_t Cols() const override { return v_.Grid().Cols(); }
  void setRow(int32_t row) override { v_.Grid().setRow(row); }
  void setCol(int32_t col) override { v_.Grid().setCol(col); }
  void setTextMatrix(int32_t row, int32_t col, const std::string& text) override {
    v_.Grid().setTextMatrix(row, col, text);
  }
  void InsertColumn() override { v_.InsertColumn(); }
  void AppendColumn() override { v_.Grid().setCols(v_.Grid().Cols() + 1); }
  void InsertRow() override { v_.InsertRow(); }
  void DeleteColumn() override { v_.DeleteColumn(); }
  void DeleteRow() override { v_.DeleteRow(); }
  void BringToFront() override { v_.setGotFocus(true); }
  void CopyCells() override { v_.Copy(); }
  void CutCells() override { v_.Cut(); }
  void PasteCells() override { v_.Paste(); }

 private:
  CvCriteriaList& v_;
};

}  // namespace designer
