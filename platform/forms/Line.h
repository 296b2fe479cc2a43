// The standard line: from (X1, Y1) to (X2, Y2) in its container's twips.
#pragma once

#include "forms/Control.h"

namespace forms {

class Line : public Control {
 public:
  Line();
  float X1() const { return l_.x1; }
  void setX1(float v) { Assign(l_.x1, v); }
  float Y1() const { return l_.y1; }
  void setY1(float v) { Assign(l_.y1, v); }
  float X2() const { return l_.x2; }
  void setX2(float v) { Assign(l_.x2, v); }
  float Y2() const { return l_.y2; }
  void setY2(float v) { Assign(l_.y2, v); }
  OleColor BorderColor() const { return l_.borderColor; }
  void setBorderColor(OleColor v);
  int16_t BorderWidth() const { return l_.borderWidth; }
  // 1 to 8192 pixels (380 otherwise).
  void setBorderWidth(int16_t v);
  // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
  int16_t BorderStyle() const { return l_.borderStyle; }
  void setBorderStyle(int16_t v);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    OleColor borderColor = vbWindowText;
    int16_t borderWidth = 1;
    int16_t borderStyle = 1;
  } l_;
};

}  // namespace forms
