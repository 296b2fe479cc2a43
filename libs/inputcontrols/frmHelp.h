// The window of the help balloon: a pale-yellow top-most window without a
// title bar that holds the help text in a label and hides itself when its
// timer ticks or when it loses the activation.
#pragma once

#include <memory>

#include "automation/Event.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Shape.h"
#include "forms/Timer.h"

namespace pagewell {

class frmHelp : public forms::Form {
 public:
  static constexpr forms::OleColor kBalloonColor = 0x00C0FFFF;
  static constexpr int32_t kInterval = 2500;

  frmHelp();

  forms::Label& lblCaption() const { return *lblCaption_; }
  forms::Timer& Timer1() const { return *Timer1_; }
  // The thin border around the window.
  forms::Shape& Outline() const { return *outline_; }

  // Raised each time the window hides itself.
  automation::Event<> Hidden;

  std::string ClassName() const override { return "frmHelp"; }

 private:
  void Timer1_Timer();
  void Form_Deactivate();
  std::shared_ptr<forms::Label> lblCaption_;
  std::shared_ptr<forms::Timer> Timer1_;
  std::shared_ptr<forms::Shape> outline_;
};

}  // namespace pagewell
