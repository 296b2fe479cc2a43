// The input control of one choice out of a group of option buttons: a frame
// with the caption in a rich label over its top edge, and a column of option
// buttons each with its caption in a rich label to its right.
#pragma once

#include <memory>
#include <string>

#include "forms/ControlArray.h"
#include "forms/Frame.h"
#include "forms/OptionButton.h"
#include "inputcontrols/ElementOptions.h"

namespace pagewell {

// Positions and sizes are in twips; elements are counted from 0 to
// ArrayCount() - 1. An error of a setter or command leaves with the source
// "Pagewell::Radio.<member>". Value, setValue and setCaption ignore an
// index with no element; Caption, Bottom, Right, UGTVisible and the part
// accessors raise 340 (control array element missing) for it.
class Radio : public ElementOptions<InputControl> {
 public:
  Radio();

  int16_t CtlID() const override { return int16_t(ControlID::Radio); }
  // The colours of the frame and of every button.
  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  // The height of each button's row (255 twips; 0 sets 255). Setting it
  // moves the buttons below one another 50 twips apart and fits the
  // control's height to them.
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t h);
  // The text beside button idx. Setting it widens the control to fit, keeps
  // the text as the button's tooltip and shows the label when not empty.
  std::string Caption(int16_t idx) const { return ugtOption_(idx).Text(); }
  void setCaption(int16_t idx, const std::string& text) override;
  // The bottom edge of button idx and the right edge of its label, in
  // whole twips from the control's corner.
  int32_t Bottom(int16_t idx) const;
  int32_t Right(int16_t idx) const;
  // The number of buttons. Setting it loads new buttons below the last or
  // unloads those above n - 1, then selects button 0.
  int16_t ArrayCount() const { return int16_t(mintUpper + 1); }
  void setArrayCount(int16_t n) override;
  // Whether button idx is the selected one; an idx outside reads False.
  bool Value(int16_t idx) const;
  void setValue(int16_t idx, bool v);
  // True once an option has been given.
  bool Show() const { return mblnOptionSet; }
  bool UGTVisible(int16_t i) const { return ugtOption_(i).Visible(); }

  // Back to one empty, selected button with no caption and no actions.
  void Clear();
  // Selects the first button whose caption is vData; no match changes
  // nothing.
  void SetSelectedOption(const std::string& vData);
  // The caption of the selected button, or "" when none is.
  std::string GetSelectedOption() const;
  // The control's own caption over the frame, hidden when empty; AddCaption
  // is the same.
  void SetCaption(const std::string& strNewCaption);
  void AddCaption(const std::string& s) { SetCaption(s); }
  // The general actions, then those of the selected button, comma-joined.
  std::string GetSelectedAction() const;

  // The parts, for the page and for tests; i as for Caption.
  forms::Frame& FrameBox() const { return *Frame_; }
  forms::OptionButton& Button(int16_t i) const { return optRadio_(i); }
  glowtag::UGlowtag& OptionLabel(int16_t i) const { return ugtOption_(i); }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  PAGEWELL_KIND_HANDLERS
  forms::Control& Element(int16_t i) const override { return optRadio_(i); }
  int16_t Upper() const override { return mintUpper; }

 private:
  void Paint();
  void ConnectLabel(glowtag::UGlowtag& label);
  std::shared_ptr<forms::Frame> Frame_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  forms::ControlArray<forms::OptionButton> optRadio_;
  forms::ControlArray<glowtag::UGlowtag> ugtOption_;
  int16_t mintUpper = 0;
  int16_t mintElementHeight = 255;
};

}  // namespace pagewell
