// The standard scroll bars, horizontal and vertical, with 16-bit Min, Max
// and Value (Min may lie above Max). A new Value raises Change; dragging the
// thumb raises Scroll, and Change when the thumb is let go.
#pragma once

#include "forms/Control.h"

namespace forms {

class ScrollBar : public Control {
 public:
  int16_t Min() const { return sb_.min; }
  // A value outside the new range moves to it (and raises Change).
  void setMin(int16_t v);
  int16_t Max() const { return sb_.max; }
  void setMax(int16_t v);
  int16_t Value() const { return value_; }
  // Outside Min..Max raises 380.
  void setValue(int16_t v);
  // 1 to 32767 (380 otherwise).
  int16_t SmallChange() const { return sb_.smallChange; }
  void setSmallChange(int16_t v);
  int16_t LargeChange() const { return sb_.largeChange; }
  void setLargeChange(int16_t v);

  automation::Event<> Change;
  automation::Event<> Scroll;

  // A person drags the thumb to a value, then lets it go.
  void UserDrag(int32_t value);
  void UserDragEnd();
  // A person clicks an arrow (small) or the track (large), towards Max for
  // a positive direction.
  void UserStep(int direction, bool large);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 protected:
  explicit ScrollBar(std::string className);

 private:
  int16_t clamp(int32_t v) const;
  void setValueRaw(int16_t v, bool raiseChange);
  struct State {
    int16_t min = 0;
    int16_t max = 32767;
    int16_t smallChange = 1;
    int16_t largeChange = 1;
  } sb_;
  int16_t value_ = 0;
  bool dragging_ = false;
  int16_t dragStart_ = 0;
};

class HScrollBar : public ScrollBar {
 public:
  HScrollBar() : ScrollBar("HScrollBar") {}
};

class VScrollBar : public ScrollBar {
 public:
  VScrollBar() : ScrollBar("VScrollBar") {}
};

}  // namespace forms
