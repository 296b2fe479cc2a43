// The common controls' slider: a thumb on a track from Min to Max with
// ticks. A new Value raises Change; a person's moves of the thumb raise
// Scroll while it moves and Change when it stops (after MouseUp for a drag).
#pragma once

#include "forms/Control.h"

namespace forms {

class Slider : public Control {
 public:
  Slider();
  int32_t Min() const { return sl_.min; }
  // A value outside the new range moves to it (and raises Change).
  void setMin(int32_t v);
  int32_t Max() const { return sl_.max; }
  void setMax(int32_t v);
  int32_t Value() const { return value_; }
  // Outside Min..Max raises 380.
  void setValue(int32_t v);
  // 0 or more (380 otherwise).
  int32_t TickFrequency() const { return sl_.tickFrequency; }
  void setTickFrequency(int32_t v);
  int32_t SmallChange() const { return sl_.smallChange; }
  void setSmallChange(int32_t v);
  int32_t LargeChange() const { return sl_.largeChange; }
  void setLargeChange(int32_t v);
  // The tip shown while the thumb is dragged.
  const std::string& Text() const { return sl_.text; }
  void setText(std::string v) { Assign(sl_.text, std::move(v)); }
  // 0 horizontal, 1 vertical.
  int16_t Orientation() const { return sl_.orientation; }
  void setOrientation(int16_t v);
  // 0 ticks below or right, 1 above or left, 2 both, 3 none.
  int16_t TickStyle() const { return sl_.tickStyle; }
  void setTickStyle(int16_t v);

  automation::Event<> Change;
  automation::Event<> Scroll;

  // A drag: mouse down on the thumb, moves, mouse up.
  void UserMouseDown(int16_t button, int16_t shift, float x, float y) override;
  void UserDrag(int32_t value);
  void UserMouseUp(int16_t button, int16_t shift, float x, float y) override;
  // Arrow keys (small) and clicks on the track (large), towards Max for a
  // positive direction, by StepSize positions.
  void UserStep(int direction, bool large);
  // The positions one such step moves: SmallChange or LargeChange.
  virtual int32_t StepSize(bool large) const { return large ? sl_.largeChange : sl_.smallChange; }

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  int32_t clamp(int64_t v) const;
  void setValueRaw(int32_t v, bool raiseChange);
  struct State {
    int32_t min = 0;
    int32_t max = 10;
    int32_t tickFrequency = 1;
    int32_t smallChange = 1;
    int32_t largeChange = 5;
    std::string text;
    int16_t orientation = 0;
    int16_t tickStyle = 0;
  } sl_;
  int32_t value_ = 0;
  bool pressed_ = false;
  int32_t pressStart_ = 0;
};

}  // namespace forms
