// The standard command button; one button of a form may be its default
// (Enter) and one its cancel button (Esc).
#pragma once

#include "forms/Control.h"

namespace forms {

class CommandButton : public Control {
 public:
  CommandButton();
  const std::string& Caption() const { return b_.caption; }
  void setCaption(std::string v);
  // Making a button the default or cancel button takes that role from the
  // form's other buttons.
  bool Default() const { return b_.isDefault; }
  void setDefault(bool v);
  bool Cancel() const { return b_.isCancel; }
  void setCancel(bool v);
  // Setting Value to True clicks the button.
  bool Value() const { return false; }
  void setValue(bool v);
  // Shown pressed without a click (the button's set-state message).
  bool Pressed() const { return pressed_; }
  void setPressed(bool v) { Assign(pressed_, v); }

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    std::string caption;
    bool isDefault = false;
    bool isCancel = false;
  } b_;
  bool pressed_ = false;
};

}  // namespace forms
