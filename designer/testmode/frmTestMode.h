// The modal dialog "Test Mode" shown before a run: normal or step-through
// run, the start decision and whether referenced values are asked for. It
// reads and writes the settings of the test controller.
#pragma once

#include <memory>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"

namespace designer {

class CcDecisionTest;

class frmTestMode : public forms::Form {
 public:
  explicit frmTestMode(CcDecisionTest& test);

  std::shared_ptr<forms::Label> lblDescription;
  std::shared_ptr<forms::OptionButton> optRun, optStep, optUseDefault, optPromptUser;
  std::shared_ptr<forms::Frame> frameStep, frameValues;
  std::shared_ptr<forms::ListBox> lstDecision;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel;

 protected:
  void Form_Load() override;

 private:
  // optRun (false) or optStep (true) clicked: the list and the value options
  // are enabled for a step-through run only.
  void ChooseStep(bool step);
  // A step-through caption too long for one line of optStep gets the lines
  // it wraps to: the option grows and what lies below it moves down.
  void FitStepCaption();
  void cmdOK_Click();
  void cmdCancel_Click();
  CcDecisionTest& test_;
};

}  // namespace designer
