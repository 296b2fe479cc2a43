#include "selectors/frmCriteriaListEdit.h"

namespace designer {

frmCriteriaListEdit::frmCriteriaListEdit() {
  setName("frmCriteriaListEdit");
  SSTitle_ = Add<forms::Label>("SSTitle");
  grdKill_ = Add<forms::FlexGrid>("grdKill");
  txtEdit_ = Add<forms::TextBox>("txtEdit");
  txtEdit_->setVisible(false);
  // Assigning Text empties every selected cell (the clearing of a block).
  grdKill_->setFillStyle(forms::FlexGrid::flexFillRepeat);
  // Column 0 is the first property, not a header.
  grdKill_->setFixedCols(0);
  Resize.connect([this] { Place(); });
  setClientSize(7200, 4800);
  Place();
}

void frmCriteriaListEdit::Place() {
  const float width = ScaleWidth(), height = ScaleHeight();
  SSTitle_->Move(0, 0, width, kTitleHeight);
  grdKill_->Move(0, kTitleHeight, width, std::max(0.0f, height - kTitleHeight));
}

}  // namespace designer
