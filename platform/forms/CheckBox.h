// The standard check box: Value 0 unchecked, 1 checked, 2 greyed. A new
// Value, from code or from a click, raises Click.
#pragma once

#include "forms/Control.h"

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

  // A click checks an unchecked or greyed box and clears a checked one.
  void UserClick() override;

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    std::string caption;
    int16_t value = 0;
    int16_t alignment = 0;
  } c_;
};

}  // namespace forms
