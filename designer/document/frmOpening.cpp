/*
 * Builds a hidden panel whose one-shot timer, started at load, shows it after kShowAfter, so an
 * open that unloads it sooner never brings it up. The button and an attempt to close the window
 * both end in cmdCancel_Click, which runs the callback given to the constructor. The panel then
 * stays until code unloads it.
 */
#include "document/frmOpening.h"

#include <utility>

#include "forms/App.h"
#include "forms/FormLayout.h"

namespace designer {

frmOpening::frmOpening(std::function<void()> cancel) : cancel_(std::move(cancel)) {
  // A panel above the main window, without a frame of its own: the main
  // window keeps the activation, its focus and its keys.
  DesignDialog(*this, "frmOpening", 0, 4800, 1335);
  setCaption(forms::TheApp().Title());
  setTopMost(true);
  fraOpening = Place<forms::Frame>(*this, "fraOpening", 0, 0, 4800, 1335);
  PlaceAll(*fraOpening, {
                            {lblOpening, "lblOpening", 240, 240, 4320, 495},
                            {cmdCancel, "cmdCancel", 3465, 795, 1095, 375, "Cancel"},
                        });
  tmrShow = Add<forms::Timer>("tmrShow");
  tmrShow->setEnabled(false);
  tmrShow->setInterval(kShowAfter);
  lblOpening->setWordWrap(true);
  cmdCancel->setCancel(true);
  cmdCancel->setDefault(true);
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  tmrShow->TimerEvent.connect([this] {
    tmrShow->setEnabled(false);
    // A main window that is absent or hidden is not passed as the owner.
    Show(forms::vbModeless, main_ && main_->Visible() ? main_ : nullptr);
  });
}

void frmOpening::Form_Load() {
  Form::Form_Load();
  tmrShow->setEnabled(true);
}

void frmOpening::setDesign(const std::string& name, forms::Form* main) {
  main_ = main;
  lblOpening->setCaption("Opening " + (name.empty() ? std::string("the design") : "\"" + name + "\"") + "...");
}

void frmOpening::cmdCancel_Click() {
  // The disabled button also records that the callback was run; Form_QueryUnload tests it.
  cmdCancel->setEnabled(false);
  lblOpening->setCaption("Stopping the open...");
  if (cancel_) cancel_();
}

void frmOpening::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  Form::Form_QueryUnload(cancel, unloadMode);
  if (cancel || unloadMode == forms::vbFormCode) return;
  // Refuses the close; a second attempt finds the button disabled and calls nothing.
  cancel = 1;
  if (cmdCancel->Enabled()) cmdCancel_Click();
}

}  // namespace designer
