// The panel that comes up when a design takes a while to open: which
// design, and a Cancel button that stops the open. It stands above the main
// window without taking the activation; the open unloads it when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/Timer.h"

namespace designer {

class frmOpening : public forms::Form {
 public:
  // How long an open runs before the window shows (milliseconds).
  static constexpr int32_t kShowAfter = 300;

  // cancel runs when the person presses Cancel or closes the window.
  explicit frmOpening(std::function<void()> cancel);

  // Its edge, holding the text and the button.
  std::shared_ptr<forms::Frame> fraOpening;
  std::shared_ptr<forms::Label> lblOpening;
  std::shared_ptr<forms::CommandButton> cmdCancel;
  // Shows the window once, kShowAfter after it was loaded.
  std::shared_ptr<forms::Timer> tmrShow;

  // "Opening" and the design's name; the window shows centred over main
  // (which must outlive it), or where the screen puts it without one.
  void setDesign(const std::string& name, forms::Form* main);
  void cmdCancel_Click();

 protected:
  void Form_Load() override;
  // Closing the window is pressing Cancel; the open unloads it.
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;

 private:
  std::function<void()> cancel_;
  forms::Form* main_ = nullptr;
};

}  // namespace designer
