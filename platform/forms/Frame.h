// The standard frame: a captioned container of other controls.
#pragma once

#include "forms/Control.h"

namespace forms {

class Frame : public Control {
 public:
  Frame();
  const std::string& Caption() const { return f_.caption; }
  void setCaption(std::string v);
  int16_t BorderStyle() const { return f_.borderStyle; }
  void setBorderStyle(int16_t v);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    std::string caption;
    int16_t borderStyle = 1;
  } f_;
};

}  // namespace forms
