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

class Radio : public ElementOptions<InputControl> {
 public:
  Radio();

  int16_t CtlID() const override { return int16_t(ControlID::Radio); }
  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t h);
  std::string Caption(int16_t idx) const { return ugtOption_(idx).Text(); }
  void setCaption(int16_t idx, const std::string& text) override;
  int32_t Bottom(int16_t idx) const;
  int32_t Right(int16_t idx) const;
  int16_t ArrayCount() const { return int16_t(mintUpper + 1); }
  void setArrayCount(int16_t n) override;
  bool Value(int16_t idx) const;
  void setValue(int16_t idx, bool v);
  bool Show() const { return mblnOptionSet; }
  bool UGTVisible(int16_t i) const { return ugtOption_(i).Visible(); }

  void Clear();
  void SetSelectedOption(const std::string& vData);
  std::string GetSelectedOption() const;
  void SetCaption(const std::string& strNewCaption);
  void AddCaption(const std::string& s) { SetCaption(s); }
  std::string GetSelectedAction() const;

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
