// The input control of free-text answers: one-line text fields stacked one
// below the other, each with an optional caption in a rich label to its left.
#pragma once

#include <memory>
#include <string>

#include "forms/ControlArray.h"
#include "forms/TextBox.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

class StringBox : public InputControl {
 public:
  StringBox();

  int16_t CtlID() const override { return int16_t(ControlID::StringBox); }
  int16_t ElementWidth() const { return mintElementWidth; }
  void setElementWidth(int16_t v);
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t v);
  std::string Caption(int16_t idx) const;
  void setCaption(int16_t idx, const std::string& text);
  int16_t CaptionWidth() const;
  void setCaptionWidth(int16_t v);
  int16_t FieldWidth() const { return mintFieldWidth; }
  void setFieldWidth(int16_t v);
  std::string Text() const { return StringBox_(0).Text(); }
  void setText(const std::string& v) { StringBox_(0).setText(v); }
  int32_t Bottom(int16_t idx) const;
  int32_t Right(int16_t idx) const;
  int16_t ArrayCount() const { return int16_t(mintUpper + 1); }
  void setArrayCount(int16_t n);
  std::string Value(int16_t idx) const;
  void setValue(int16_t idx, const std::string& text);
  std::string Action(int16_t idx) const;
  void setAction(int16_t idx, const std::string& text);
  forms::OleColor ForeColor() const { return forms::UserControl::ForeColor(); }
  void setForeColor(forms::OleColor v);
  forms::OleColor BackColor() const { return forms::UserControl::BackColor(); }
  void setBackColor(forms::OleColor v);
  bool Show() const { return true; }

  void Clear();
  void AddOption(const std::string& vData);
  void AddAction(const std::string& vData);
  void AddHelp(const std::string&) {}
  void AddCaption(const std::string& s) { setCaption(0, s); }
  void SetSelectedOption(const std::string& vData);
  std::string GetSelectedOption() const;
  std::string GetSelectedAction() const;
  void SetCaption(const std::string& s) { setCaption(0, s); }

  forms::TextBox& Field(int16_t i) const { return StringBox_(i); }
  glowtag::UGlowtag& CaptionLabel(int16_t i) const { return ugtCaption_(i); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "StringBox"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
  forms::ControlArray<forms::TextBox> StringBox_;
  forms::ControlArray<glowtag::UGlowtag> ugtCaption_;
  int16_t mintUpper = 0;
  int16_t mintElementHeight = 255;
  int16_t mintElementWidth = 2600;
  int16_t mintCaptionWidth = 0;
  int16_t mintFieldWidth = 0;
  bool mblnOptionSet = false;
  bool mblnFirstFree = true;
  int16_t mintMaxCaptionWidth = 0;
};

}  // namespace pagewell
