// The input control of a real number: a number field that takes back any
// edit that leaves no number, up-down buttons that step the last decimal
// place shown, and the caption to their right; ranges of the value carry
// actions.
#pragma once

#include "inputcontrols/NumberBox.h"

namespace pagewell {

class RealNumBox : public NumberBox<float> {
 public:
  // The ends of the single-precision range stand for no limit.
  static constexpr float kOpenMin = -3.402823E+38f;
  static constexpr float kOpenMax = 3.402823E+38f;

  RealNumBox();

  int16_t CtlID() const override { return int16_t(ControlID::RealNumBox); }
  float Min() const override { return msngMin; }
  float Max() const override { return msngMax; }

  PAGEWELL_NUMBER_KIND_HANDLERS
  bool KeepsToolTipOfEmptyCaption() const override { return true; }
  int16_t ResizeSlack() const override { return 100; }

 private:
  // One up-down click: +1 up, -1 down.
  void Step(int direction);
  // One unit of the last decimal place the field shows; 1 without a point.
  float StepSize() const;
  // The field's number read leniently, as a Single.
  float FieldSingle() const;
  void WidenFor(float limit, float gap);
  float msngMin = 0;
  float msngMax = 0;
  int16_t mintDecimals = 0;
  bool mblnUpdating = false;
};

}  // namespace pagewell
