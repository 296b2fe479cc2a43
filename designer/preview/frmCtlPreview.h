// The input-interface preview window: a page host and a centred status
// label, docked as the tool "frmCtlPreview" of the band "barCtlPreview".
#pragma once

#include <functional>
#include <memory>

#include "forms/Form.h"
#include "forms/Label.h"
#include "inputcontrols/ControlPort.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmCtlPreview : public forms::Form {
 public:
  explicit frmCtlPreview(forms::CommandBars& bars);

  std::shared_ptr<pagewell::ControlPort> ControlPort1;
  std::shared_ptr<forms::Label> lblStatus;

  // The label's left and top put its centre on the window's centre.
  void CenterStatus();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;
  void Form_Activate() override;

 private:
  // While the control wizard runs, its window comes back to the front.
  void BringBuilderForward();
  forms::CommandBars& bars_;
};

}  // namespace designer
