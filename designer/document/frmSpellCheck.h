// The Spell Check dialog: the whole decision tree and all or some of the
// selectors. It stays open after a check; Cancel (Close after a completed
// check) unloads it.
#pragma once

#include <memory>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"

namespace designer {

class CcSpellCheck;
class ISpellHost;

class frmSpellCheck : public forms::Form {
 public:
  frmSpellCheck(CcSpellCheck& checker, ISpellHost& host);

  void chkCL_Click();
  void optAllCL_Click();
  void optSelectCL_Click();
  // Clears the decision selection, checks what is chosen, clears status and
  // progress, and shows "Spell Check is complete." unless the last check
  // was cancelled.
  void cmdSpellCheck_Click();
  void cmdCancel_Click();

  std::shared_ptr<forms::Frame> frameSpellCheck, frameCL;
  std::shared_ptr<forms::CheckBox> chkDT, chkCL;
  std::shared_ptr<forms::OptionButton> optAllCL, optSelectCL;
  // One entry per selector; a chosen entry counts as checked.
  std::shared_ptr<forms::ListBox> lstCL;
  std::shared_ptr<forms::CommandButton> cmdSpellCheck, cmdCancel;

 protected:
  void Form_Load() override;

 private:
  void LoadSelectorList();

  CcSpellCheck& checker_;
  ISpellHost& host_;
};

}  // namespace designer
