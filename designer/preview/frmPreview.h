// The page preview pane: the page picture on the left, the page heading and
// the page host on the right, a separator and the row of page buttons, laid
// out as the runtime's page window. Docked as the tool "frmPreview" of the
// band "barPreview".
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Line.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Heading.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmPreview : public forms::Form {
 public:
  static constexpr float kWidth = 8085;
  static constexpr float kHeight = 5070;

  explicit frmPreview(forms::CommandBars& bars);

  std::shared_ptr<forms::Image> imgMain;
  std::shared_ptr<pagewell::Heading> Heading;
  std::shared_ptr<pagewell::ControlPort> ControlPort;
  // The upper (grey) and lower (white) separator lines.
  std::array<std::shared_ptr<forms::Line>, 2> Line1;
  std::shared_ptr<forms::CommandButton> cmdHelp, cmdCancel, cmdBack, cmdNext, cmdFinish;

  // A click on a button or the picture.
  std::function<void()> onClose;
  // The window was activated.
  std::function<void()> onActivate;

  // Releases what the tool "frmPreview" holds, then hosts this window there.
  void Dock();
  // Releases the window from the tool.
  void Undock();

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;
  void Form_Activate() override;

 private:
  forms::CommandBars& bars_;
};

}  // namespace designer
