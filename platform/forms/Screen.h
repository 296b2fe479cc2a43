// The Screen object: its size, twips per pixel, the global mouse pointer,
// the active form and control.
#pragma once

#include "automation/Dispatch.h"

namespace forms {

class Control;
class Form;

class Screen : public automation::Dispatch {
 public:
  float TwipsPerPixelX() const;
  float TwipsPerPixelY() const;
  // The screen's size in twips (1024 x 768 pixels without a window system).
  float Width() const;
  float Height() const;
  int16_t MousePointer() const { return mousePointer_; }
  // Values outside 0 to 15 and 99 raise 380.
  void setMousePointer(int16_t v);
  Form* ActiveForm() const;
  Control* ActiveControl() const;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Screen"; }

 private:
  int16_t mousePointer_ = 0;
};

// The one Screen object of the thread.
Screen& TheScreen();

}  // namespace forms
