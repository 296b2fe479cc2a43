/*
 * Sets up the help window and hides it on a timer tick or on losing activation. Both handlers hide
 * the form before they raise Hidden, so listeners run after the Hide call.
 */
#include "inputcontrols/frmHelp.h"

namespace pagewell {

frmHelp::frmHelp() {
  setName("frmHelp");
  setCaption("");
  setControlBox(false);
  setBorderStyle(0);
  setTopMost(true);
  setBackColor(kBalloonColor);
  outline_ = Add<forms::Shape>("Outline");
  lblCaption_ = Add<forms::Label>("lblCaption");
  lblCaption_->setBackColor(kBalloonColor);
  lblCaption_->setWordWrap(false);
  lblCaption_->setAutoSize(true);
  Timer1_ = Add<forms::Timer>("Timer1");
  Timer1_->setInterval(kInterval);
  Timer1_->TimerEvent.connect([this] { Timer1_Timer(); });
  Deactivate.connect([this] { Form_Deactivate(); });
  Resize.connect([this] { outline_->Move(0, 0, Width(), Height()); });
}

void frmHelp::Timer1_Timer() {
  Hide();
  Timer1_->setEnabled(false);
  Hidden();
}

void frmHelp::Form_Deactivate() {
  // A deactivation that arrives when the window is already hidden must not raise Hidden again.
  if (!Visible()) return;
  Hide();
  Hidden();
}

}  // namespace pagewell
