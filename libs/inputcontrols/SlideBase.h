// What the two slider controls share: a frame that fills the control, the
// slider, the caption label at the top left, the end captions, the caption
// of the thumb's place below the slider and the label that lies under it;
// the caption sizing, the resize layout, the paint step, the arrow keys and
// the help-balloon events.
#pragma once

#include <memory>
#include <string>

#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/Slider.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

class SlideBase : public InputControl {
 public:
  std::string Caption() const;
  void setCaption(const std::string& text);
  void SetCaption(const std::string& s) { setCaption(s); }
  void AddCaption(const std::string& s) { setCaption(s); }

  // The host shows a help balloon with the text at X, Y (twips in the
  // control's coordinates) and hides it again.
  automation::Event<std::string&, int32_t&, int32_t&> HelpPop;
  automation::Event<> Hidepop;

  // The step of an arrow key (large: of a page key or a click on the
  // track), in slider positions.
  virtual int32_t KeyStep(bool large) const;

  forms::Frame& FrameBox() const { return *vseFrame_; }
  forms::Slider& Slider() const { return *Slide_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }
  glowtag::UGlowtag& MinLabel() const { return *ugtMin_; }
  glowtag::UGlowtag& MaxLabel() const { return *ugtMax_; }
  glowtag::UGlowtag& TickCaptionLabel() const { return *ugtTickCaption_; }
  forms::Label& TickLabel() const { return *lblTickCaption_; }

 protected:
  // The continuous kind keeps its frame at the top, shows its caption label
  // only with a caption, and shows the label under the thumb's caption.
  SlideBase(const std::string& className, bool continuous);

  // A single-line label that takes the size of its text.
  static std::shared_ptr<glowtag::UGlowtag> NewSelfSizingLabel(const std::string& name, float left, float top);
  // "Pagewell::<Class>.<member>"
  std::string Source(const char* member) const;
  void UserControl_Resize() override;
  void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
  // Places the end captions and the caption under the slider for their
  // present widths (steps of the resize layout), so that a caption whose text
  // changed stands in its third again.
  virtual void PlaceCaptions();
  // The start of the initialisation: control and frame 1000 twips high, the
  // slider out of the tab order (the control takes the focus).
  void StartLayout() {
    setHeight(1000);
    vseFrame_->setHeight(1000);
    Slide_->setTabStop(false);
  }
  // "Height" and "Width" of the control, 1000 and 3500 by default.
  void WriteSize(forms::PropertyBag& bag);
  void ReadSize(forms::PropertyBag& bag);
  // The paint step; refreshes the kind's own set of children.
  void Paint();
  // Raises the help events for a help text (empty: Hidepop) and puts the
  // text, or the fallback, into the slider's drag tip.
  void PopHelp(std::string help, float x, const std::string& fallback);
  // Runs after an arrow key moved the thumb.
  virtual void AfterKeyStep() {}
  // Moves the thumb one key step towards Max (direction 1) or Min (-1),
  // within the limits; the slider's change step then does what a move does.
  void StepThumb(int direction, bool large);
  // Gives the slider the focus when it can take it.
  void FocusSlider();

  const bool continuous_;
  std::shared_ptr<forms::Frame> vseFrame_;
  std::shared_ptr<forms::Slider> Slide_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  std::shared_ptr<glowtag::UGlowtag> ugtMin_;
  std::shared_ptr<glowtag::UGlowtag> ugtMax_;
  std::shared_ptr<glowtag::UGlowtag> ugtTickCaption_;
  std::shared_ptr<forms::Label> lblTickCaption_;
};

}  // namespace pagewell
