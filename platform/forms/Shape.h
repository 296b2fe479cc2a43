// The standard shape: a rectangle, square, oval, circle or rounded one.
#pragma once

#include "forms/Control.h"

namespace forms {

class Shape : public Control {
 public:
  Shape();
  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
  int16_t ShapeKind() const { return sh_.shape; }
  void setShape(int16_t v);
  OleColor BorderColor() const { return sh_.borderColor; }
  void setBorderColor(OleColor v);
  int16_t BorderWidth() const { return sh_.borderWidth; }
  void setBorderWidth(int16_t v);
  int16_t BorderStyle() const { return sh_.borderStyle; }
  void setBorderStyle(int16_t v);
  OleColor FillColor() const { return sh_.fillColor; }
  void setFillColor(OleColor v);
  // 0 solid, 1 transparent, 2 to 7 hatches.
  int16_t FillStyle() const { return sh_.fillStyle; }
  void setFillStyle(int16_t v);
  // 0 transparent, 1 opaque (the back colour fills the shape).
  int16_t BackStyle() const { return sh_.backStyle; }
  void setBackStyle(int16_t v);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    int16_t shape = 0;
    OleColor borderColor = vbWindowText;
    int16_t borderWidth = 1;
    int16_t borderStyle = 1;
    OleColor fillColor = 0;
    int16_t fillStyle = 1;
    int16_t backStyle = 0;
  } sh_;
};

}  // namespace forms
