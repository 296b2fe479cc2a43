// The input control of a yes/no question: a check box with its caption in a
// rich label to its right, and action lists for the general, the checked and
// the unchecked state.
#pragma once

#include <memory>
#include <string>

#include "forms/CheckBox.h"
#include "inputcontrols/TruthOptions.h"

namespace pagewell {

class Check : public TruthOptions {
 public:
  Check();

  int16_t CtlID() const override { return int16_t(ControlID::Check); }
  void setForeColor(forms::OleColor v);
  void setBackColor(forms::OleColor v);
  std::string Caption() const;
  void setCaption(std::string s);
  int32_t Bottom() const;
  int32_t Right() const;
  bool Value() const;
  void setValue(bool v);
  bool Show() const { return true; }

  void Clear();
  void AddCaption(const std::string& s) { setCaption(s); }
  void SetSelectedOption(bool v);
  bool GetSelectedOption() const;
  std::string GetSelectedAction() const;
  void SetCaption(std::string s) { setCaption(std::move(s)); }

  forms::CheckBox& Box() const { return *chk_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  PAGEWELL_KIND_HANDLERS
  forms::Control& Element() const override { return *chk_; }

 private:
  void Paint();
  std::shared_ptr<forms::CheckBox> chk_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
};

}  // namespace pagewell
