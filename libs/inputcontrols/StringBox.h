// The input control of free-text answers: one-line text fields stacked one
// below the other, each with an optional caption in a rich label to its left.
#pragma once

#include <memory>
#include <string>

#include "forms/TextBox.h"
#include "inputcontrols/CaptionedFields.h"

namespace pagewell {

class StringBox : public CaptionedFields<forms::TextBox> {
 public:
  StringBox();

  int16_t CtlID() const override { return int16_t(ControlID::StringBox); }
  int16_t ElementWidth() const { return mintElementWidth; }
  void setElementWidth(int16_t v);
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t v);
  std::string Caption(int16_t idx) const;
  void setCaption(int16_t idx, const std::string& text);
  int16_t FieldWidth() const { return mintFieldWidth; }
  std::string Text() const { return fields_(0).Text(); }
  void setText(const std::string& v) { fields_(0).setText(v); }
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

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "StringBox"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
  int16_t mintElementHeight = 255;
  int16_t mintElementWidth = 2600;
  bool mblnOptionSet = false;
  bool mblnFirstFree = true;
};

}  // namespace pagewell
