// The standard check box: Value 0 unchecked, 1 checked, 2 greyed. A new
// Value, from code or from a click, raises Click. The graphical style is a
// button with a picture that stays pressed while Value is 1.
#pragma once

#include <memory>

#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

class CheckBox : public Control {
 public:
  CheckBox();
  const std::string& Caption() const { return c_.caption; }
  void setCaption(std::string v);
  int16_t Value() const { return c_.value; }
  // Values other than 0, 1 and 2 raise 380.
  void setValue(int16_t v);
  // 0 the box left of the caption, 1 right of it.
  int16_t Alignment() const { return c_.alignment; }
  void setAlignment(int16_t v);
  // 0 the standard box, 1 graphical (380 otherwise); read when the control's
  // window is made.
  int16_t Style() const { return c_.style; }
  void setStyle(int16_t v);
  // The picture of the graphical style, or nullptr.
  const std::shared_ptr<forms::Picture>& Picture() const { return c_.picture; }
  void setPicture(std::shared_ptr<forms::Picture> v);

  // A click checks an unchecked or greyed box and clears a checked one.
  void UserClick() override;

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    std::string caption;
    int16_t value = 0;
    int16_t alignment = 0;
    int16_t style = 0;
    std::shared_ptr<forms::Picture> picture;
  } c_;
};

}  // namespace forms
