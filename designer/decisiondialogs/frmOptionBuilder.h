// Builds the option list of one decision: its options and actions as a
// tree, a paragraph on what options mean for its input type, and entry
// fields for a new option (a name, or a low and a high value for the
// numeric types). Given a decision, OK replaces its lines (one undo step);
// given none, it works on a copy of the Decision Properties dialog's tree
// and OK copies the tree back. Cancel writes nothing. OK and Cancel unload
// the dialog.
#pragma once

#include <memory>

#include "decisiondialogs/DecisionDialogServices.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "forms/TreeView.h"
#include "forms/UpDown.h"

namespace designer {

class frmOptionBuilder : public forms::Form, public IOptionBuilder {
 public:
  frmOptionBuilder();

  // Fills the dialog for the decision, or for the Decision Properties
  // dialog's tree and input type when given none. Errors are reported under
  // "frmOptionBuilder.LoadDecision" and the next step goes on.
  void LoadDecision(const std::shared_ptr<CmDecisionItem>& decision) override;
  void ShowModal(forms::Form* owner) override;

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  std::shared_ptr<forms::TextBox> txtDescription;
  std::shared_ptr<forms::Frame> frameNewOption, frameOptions;
  std::shared_ptr<forms::TextBox> txtNewOption, txtLow, txtHigh;
  std::shared_ptr<forms::Label> lblLow, lblHigh;
  std::shared_ptr<forms::UpDown> updLow, updHigh;
  std::shared_ptr<forms::TreeView> tvwOptions;
  std::shared_ptr<forms::CommandButton> cmdAdd, cmdRemove, cmdUp, cmdDown, cmdOK, cmdCancel;

  // The explanation box's text for the types that have none of their own.
  static constexpr const char* kDesignDescription = "Options are the choices this control offers.";

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void ShowRangeEntry();
  // Enables the Up and Down buttons by the selected node's neighbours.
  void SetMoveButtons();
  void txtNewOption_KeyDown(int16_t keyCode);
  std::shared_ptr<CmDecisionItem> decision_;
};

}  // namespace designer
