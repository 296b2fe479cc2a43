// Asks whether a new Solution Set Selector is internal or external. The
// caller reads Cancelled and optExternal, then unloads the dialog; the
// close box counts as Cancel.
#pragma once

#include <memory>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"

namespace designer {

class frmCLType : public forms::Form {
 public:
  frmCLType();

  void cmdOK_Click();
  void cmdCancel_Click();

  bool Cancelled = true;

  std::shared_ptr<forms::Label> lblDescription;
  std::shared_ptr<forms::Frame> frameCLType;
  std::shared_ptr<forms::OptionButton> optCL, optExternal;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdCancel;

 protected:
  void Form_Load() override;
};

}  // namespace designer
