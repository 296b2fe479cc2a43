// The standard option button: choosing one clears the other option buttons
// of the same container. Becoming chosen raises Click.
#pragma once

#include "forms/Control.h"

namespace forms {

class OptionButton : public Control {
 public:
  OptionButton();
  const std::string& Caption() const { return o_.caption; }
  void setCaption(std::string v);
  bool Value() const { return o_.value; }
  void setValue(bool v);

  void UserClick() override;
  // A person presses an arrow key on the button: the next option button of
  // the same container (the previous one when next is false), in tab order
  // and round the end, that is shown and enabled takes the focus and becomes
  // the chosen one.
  void UserArrow(bool next);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    std::string caption;
    bool value = false;
  } o_;
};

}  // namespace forms
