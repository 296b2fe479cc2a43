// The help balloon as its owner sees it: shown with a text at a point of the
// screen, hidden again by its owner, by its timer or when it loses the
// activation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "inputcontrols/frmHelp.h"

namespace pagewell {

class Help {
 public:
  Help();
  ~Help();
  Help(const Help&) = delete;
  Help& operator=(const Help&) = delete;

  bool Visible() const { return mfrmHelp->Visible(); }
  void setVisible(bool v);
  std::string Caption() const { return mfrmHelp->lblCaption().Caption(); }
  void setCaption(const std::string& v) { mfrmHelp->lblCaption().setCaption(v); }
  int32_t Height() const;
  void setHeight(int32_t v) { mfrmHelp->setHeight(float(v)); }

  // Shows the text centred on X with the balloon's top edge at Y (screen
  // twips) and starts the timer.
  void PopUpBalloon(const std::string& strHelp, int32_t X, int32_t Y);
  void EnableTimer() { mfrmHelp->Timer1().setEnabled(true); }
  void DisableTimer() { mfrmHelp->Timer1().setEnabled(false); }
  void SetTimer(int16_t interval) { mfrmHelp->Timer1().setInterval(interval); }
  void HideBalloon();

  frmHelp& Window() const { return *mfrmHelp; }

 private:
  std::shared_ptr<frmHelp> mfrmHelp;
};

}  // namespace pagewell
