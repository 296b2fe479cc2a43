// The Test Options dialog: normal or step-through run, where the run
// starts, how referenced controls get their values, which value panes open
// with a test and whether the dialog shows before each test. It reads the
// test controller's options when it loads and writes them on Apply and OK;
// Cancel only marks the showing cancelled.
#pragma once

#include <memory>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/TabStrip.h"

namespace forms {
class CommandBars;
}

namespace designer {

struct TestModeOptions;

class frmTestModeOptions : public forms::Form {
 public:
  // testCancelled is the controller's flag of this showing; bars carry the
  // View menu whose value-window tools Apply checks (none: not checked).
  frmTestModeOptions(TestModeOptions& options, bool& testCancelled, forms::CommandBars* bars);

  void TabStrip1_Click();
  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  // The page now in front.
  forms::Frame* FrontPage() const { return front_; }

  std::shared_ptr<forms::TabStrip> TabStrip1;
  std::shared_ptr<forms::Frame> frameTestMode, frameDebug, frameStep;
  std::shared_ptr<forms::Frame> frameMode, frameDebugSettings, frameStart, frameReference;
  std::shared_ptr<forms::Label> lblTestModeDescription;
  std::shared_ptr<forms::OptionButton> optTestNormal, optStep;
  std::shared_ptr<forms::OptionButton> optStartFirst, optStartSelected, optStartDecision;
  std::shared_ptr<forms::OptionButton> optUseDefault, optAskValues;
  std::shared_ptr<forms::CheckBox> chkShowDValues, chkShowCLValues, chkAskTestMode;
  std::shared_ptr<forms::ListBox> lstDecision;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel, cmdApply;

 protected:
  void Form_Load() override;

 private:
  void BringForward(forms::Frame& page);
  TestModeOptions& options_;
  bool& cancelled_;
  forms::CommandBars* bars_;
  forms::Frame* front_ = nullptr;
};

}  // namespace designer
