// Chooses how the desktop runtime runs the design: stand-alone (target type
// 2) or started from another application (3). OK stores the choice in the
// document's FileType without marking it changed; Cancel and Escape on the
// first option change nothing.
#pragma once

#include <memory>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"

namespace designer {

class CmDocument;

class frmRVQCompile : public forms::Form {
 public:
  explicit frmRVQCompile(CmDocument& document);

  void cmdOK_Click();
  void cmdCancel_Click();
  void optStandAlone_KeyDown(int16_t& keyCode, int16_t shift);

  std::shared_ptr<forms::Frame> frameRVQ;
  std::shared_ptr<forms::Label> lblDesciption;
  std::shared_ptr<forms::OptionButton> optStandAlone, optFromOtherApp;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel;

 protected:
  void Form_Load() override;

 private:
  CmDocument& document_;
};

}  // namespace designer
