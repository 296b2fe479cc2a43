// The error dialog: title, description, comment and the stack of the
// procedures the error passed, with Retry, Ignore and Abort. It opens
// centred over the window it is shown for; Esc or its close box answer no
// choice (0).
#pragma once

#include <cstdint>
#include <memory>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListBox.h"

namespace runvale {

class frmError : public forms::Form {
 public:
  frmError();

  // The button chosen: 3 Abort, 4 Retry, 5 Ignore; 0 before any.
  int32_t Answer = 0;

  std::shared_ptr<forms::Label> lblError, lblDescriptionCaption, lblDescription, lblCommentsCaption, lblComments;
  std::shared_ptr<forms::Frame> fraStack;
  std::shared_ptr<forms::ListBox> lstStack;
  std::shared_ptr<forms::Image> Image1;
  std::shared_ptr<forms::CommandButton> cmdRetry, cmdIgnore, cmdAbort;

 protected:
  void Form_Load() override;

 private:
  void Choose(int32_t answer);
};

}  // namespace runvale
