// The editor window of one Solution Set Selector: the title strip with the
// selector's name, the grid of its properties and items, and the in-place
// edit box (hidden until a cell is edited). Loading and activating it
// switch the main window's bands and make its selector the active one; its
// view handles the unload.
#pragma once

#include <memory>

#include "forms/FlexGrid.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

namespace designer {

class frmCriteriaListEdit : public forms::Form {
 public:
  static constexpr float kTitleHeight = 300, kTitleMargin = 60;

  frmCriteriaListEdit();

  forms::Label& SSTitle() { return *SSTitle_; }
  forms::FlexGrid& grdKill() { return *grdKill_; }
  forms::TextBox& txtEdit() { return *txtEdit_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;

 private:
  std::shared_ptr<forms::Label> SSTitle_;
  std::shared_ptr<forms::FlexGrid> grdKill_;
  std::shared_ptr<forms::TextBox> txtEdit_;
};

}  // namespace designer
