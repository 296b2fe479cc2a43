// The input control of free-text answers: one-line text fields stacked one
// below the other, each with an optional caption in a rich label to its left.
#pragma once

#include <memory>
#include <string>

#include "forms/TextBox.h"
#include "inputcontrols/CaptionedFields.h"
#include "inputcontrols/ElementOptions.h"

namespace pagewell {

class StringBox : public ElementOptions<CaptionedFields<forms::TextBox>> {
 public:
  StringBox();

  int16_t CtlID() const override { return int16_t(ControlID::StringBox); }
  void setElementWidth(int16_t v);
  void setElementHeight(int16_t v);
  std::string Caption(int16_t idx) const;
  void setCaption(int16_t idx, const std::string& text) override;
  int16_t FieldWidth() const { return mintFieldWidth; }
  std::string Text() const { return fields_(0).Text(); }
  void setText(const std::string& v) { fields_(0).setText(v); }
  void setArrayCount(int16_t n) override;
  std::string Value(int16_t idx) const;
  void setValue(int16_t idx, const std::string& text);
  void setForeColor(forms::OleColor v);
  void setBackColor(forms::OleColor v);
  bool Show() const { return true; }

  void Clear();
  void SetSelectedOption(const std::string& vData);
  std::string GetSelectedOption() const;
  std::string GetSelectedAction() const;

  PAGEWELL_KIND_HANDLERS
  forms::Control& Element(int16_t i) const override { return fields_(i); }
  int16_t Upper() const override { return mintUpper; }

 private:
  void Paint();
};

}  // namespace pagewell
