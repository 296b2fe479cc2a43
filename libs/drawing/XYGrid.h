// The point table: the points of one drawing entity in a three-column grid
// (the two daylighting reference points first, then the outline points),
// edited through a box that floats over the current cell and written back
// into the entity on request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drawing/CDrwEntity.h"
#include "forms/FlexGrid.h"
#include "forms/TextBox.h"
#include "forms/UserControl.h"

namespace plotboard {

class XYGrid : public forms::UserControl {
 public:
  static constexpr const char* kOnlyNumbers = "Can only type numbers.  ";
  static constexpr const char* kThreeVertices = "A closed polygon must have at least three vertices";

  XYGrid();
  ~XYGrid() override;

  // The entity; a new empty one is made and kept when none is set.
  const CDrwEntityPtr& Entity();
  // Keeps the entity and fills the table from it.
  void setEntity(CDrwEntityPtr v);
  // The number of point rows; the grid gets that many plus three rows.
  int16_t NumberPts() const { return numberPts_; }
  void setNumberPts(int16_t v);

  // Column widths and the labels; empties the edit box.
  void SetupGrid();
  // One line "X=<x>, Y=<y>" and CR LF per row below the header.
  std::string GetData() const;
  // Fills the table from the entity (91 without one). Always False.
  bool RefreshGrid();
  // Writes the table into the entity: the daylighting rows first (13 and
  // nothing changed when one of their cells is not a number), then, with at
  // least three point rows, a new point collection. True when the points
  // were replaced.
  bool UpdateEntity();
  // An empty point row below the current row (from "Dayl 2" on). Always False.
  bool InsertRow();
  // Deletes the current point row while more than three remain. Always False.
  bool DeleteRow();
  int32_t CellIndex(int32_t row, int32_t col) const { return row * FG_->Cols() + col; }

  forms::FlexGrid& FG() { return *FG_; }
  forms::TextBox& txtEdit() { return *txtEdit_; }

  std::string ClassName() const override { return "XYGrid"; }

 protected:
  void UserControl_InitProperties() override {}
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;
  void UserControl_Resize() override;

 private:
  void AddPointRow();
  void RemovePointRow();
  void WriteLabels();
  // Starts editing the current cell with a typed character (above 32) or
  // with the cell's text (0 to 32).
  void EditCell(int16_t keyAscii);
  static bool IsNumberKey(int16_t keyAscii);
  // The box's text into the cell; the box hides.
  void CommitEdit();
  void txtEdit_KeyDown(int16_t& keyCode, int16_t shift);

  std::shared_ptr<forms::FlexGrid> FG_;
  std::shared_ptr<forms::TextBox> txtEdit_;
  CDrwEntityPtr entity_;
  int16_t numberPts_ = 0;
};

}  // namespace plotboard
