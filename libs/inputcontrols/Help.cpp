/*
 * Fits the balloon window to its text, places it and starts its timer, which HideBalloon, also run
 * by the window's Hidden signal, stops again.
 */
#include "inputcontrols/Help.h"

#include "automation/Conversions.h"

namespace pagewell {

Help::Help() : mfrmHelp(std::make_shared<frmHelp>()) {
  mfrmHelp->Load();
  mfrmHelp->Hidden.connect([this] { HideBalloon(); });
}

Help::~Help() { mfrmHelp->Unload(); }

void Help::setVisible(bool v) {
  if (v) mfrmHelp->Show();
  else mfrmHelp->Hide();
}

int32_t Help::Height() const { return automation::CLng(automation::Variant(mfrmHelp->Height())); }

void Help::PopUpBalloon(const std::string& strHelp, int32_t X, int32_t Y) {
  frmHelp& f = *mfrmHelp;
  f.Hide();
  f.Move(0, 0, 100 * forms::kTwipsPerPixel, 100 * forms::kTwipsPerPixel);
  forms::Label& label = f.lblCaption();
  label.setCaption(strHelp);
  const float height = label.Height() + 100;
  const float width = label.Width() + 150;
  // A label 1050 wide gives a width of 1200, so X = 5000 puts the left edge at 4400.
  f.Move(float(X) - width / 2, float(Y), width, height);
  label.Move(50, 50);
  f.Show();
  EnableTimer();
}

void Help::HideBalloon() {
  DisableTimer();
  mfrmHelp->Hide();
}

}  // namespace pagewell
