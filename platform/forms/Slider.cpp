/*
 * Keeps a 32-bit value between two ends that may stand in either order, and times its events by
 * whether the mouse button is down. Setters raise Change at once through setValueRaw. Moves by a
 * person raise Scroll first; Change follows directly when no press is under way, and otherwise
 * waits for UserMouseUp. That method compares the value with the one UserMouseDown noted, so a
 * press ends in at most one such Change.
 */
#include "forms/Slider.h"

#include <algorithm>

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

Slider::Slider() : Control("Slider") { setDefaultColors(vbButtonText, vbButtonFace); }

// Takes 64 bits so that a sum beyond 32 bits is cut, not overflowed: 2147483647 + 5 gives the
// upper end. The result fits 32 bits because both ends do.
int32_t Slider::clamp(int64_t v) const {
  int64_t lo = std::min(sl_.min, sl_.max), hi = std::max(sl_.min, sl_.max);
  return int32_t(std::clamp(v, lo, hi));
}

void Slider::setValueRaw(int32_t v, bool raiseChange) {
  if (v == value_) return;
  value_ = v;
  Changed();
  // The value is stored before the event, so a handler reads the new one.
  if (raiseChange) Change();
}

void Slider::setMin(int32_t v) {
  Assign(sl_.min, v);
  // Uses the end just stored: with Value 0, a Min of 3 moves Value to 3 and raises Change.
  setValueRaw(clamp(value_), true);
}
void Slider::setMax(int32_t v) {
  Assign(sl_.max, v);
  setValueRaw(clamp(value_), true);
}
void Slider::setValue(int32_t v) {
  // Comparing with the clamped value tests the range whichever end is larger.
  if (clamp(v) != v) automation::Raise(automation::errInvalidProperty);
  setValueRaw(v, true);
}
void Slider::setTickFrequency(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(sl_.tickFrequency, v);
}
void Slider::setSmallChange(int32_t v) {
  // Unlike the scroll bar, 0 is accepted here; UserStep then finds the value unmoved and raises
  // nothing.
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(sl_.smallChange, v);
}
void Slider::setLargeChange(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(sl_.largeChange, v);
}
void Slider::setOrientation(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(sl_.orientation, v);
}
void Slider::setTickStyle(int16_t v) {
  if (v < 0 || v > 3) automation::Raise(automation::errInvalidProperty);
  Assign(sl_.tickStyle, v);
}

void Slider::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (!Enabled()) return;
  pressed_ = true;
  // Noted before the base class handles the press, so a value changed during that call already
  // counts as a move of this press.
  pressStart_ = value_;
  Control::UserMouseDown(button, shift, x, y);
}

void Slider::UserDrag(int32_t value) {
  if (!Enabled()) return;
  int32_t v = clamp(value);
  if (v == value_) return;
  setValueRaw(v, false);
  Scroll();
  // Without a press there is no release to wait for, so each move counts as finished and raises
  // Scroll, then Change.
  if (!pressed_) Change();
}

void Slider::UserMouseUp(int16_t button, int16_t shift, float x, float y) {
  if (!Enabled()) return;
  // Must be worked out before pressed_ is cleared. Pressed at 3 and released at 7 it is true;
  // dragged to 7 and back to 3 it is false, and no Change follows.
  bool moved = pressed_ && value_ != pressStart_;
  pressed_ = false;
  Control::UserMouseUp(button, shift, x, y);
  // Comes after the base class has handled the release, which keeps Change behind MouseUp.
  if (moved) Change();
}

void Slider::UserStep(int direction, bool large) {
  if (!Enabled() || direction == 0) return;
  // StepSize is virtual, so a derived slider can move by other amounts; the sign is applied here
  // and not there.
  int64_t step = StepSize(large);
  // With Min 10, Max 0 and Value 4, a positive step of 1 gives 3, one nearer to Max.
  if ((direction > 0) != (sl_.max >= sl_.min)) step = -step;
  int32_t v = clamp(int64_t(value_) + step);
  if (v == value_) return;
  setValueRaw(v, false);
  Scroll();
  if (!pressed_) Change();  // a click on the track: Change comes after MouseUp
}

void Slider::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  auto& o = dynamic_cast<const Slider&>(other);
  sl_ = o.sl_;
  // Copied without raising Change. The press state is not copied, as it belongs to the mouse and
  // not to the settings.
  value_ = o.value_;
  Changed();
}

const automation::MemberTable& Slider::Members() const {
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  // Built once, at the first call, and shared by all sliders: the accessors receive the object as
  // an argument and hold none themselves. Setting by name runs the same checks as the setters.
  static const automation::MemberTable table =
      forms::Members<Slider>()
          .inherit(Control::Members())
          .prop(
              "Value", 0, [](Slider& c) { return c.Value(); }, [](Slider& c, const Variant& v) { c.setValue(CLng(v)); })
          .prop(
              "Min", 1, [](Slider& c) { return c.Min(); }, [](Slider& c, const Variant& v) { c.setMin(CLng(v)); })
          .prop(
              "Max", 2, [](Slider& c) { return c.Max(); }, [](Slider& c, const Variant& v) { c.setMax(CLng(v)); })
          .prop(
              "TickFrequency", 3, [](Slider& c) { return c.TickFrequency(); },
              [](Slider& c, const Variant& v) { c.setTickFrequency(CLng(v)); })
          .prop(
              "SmallChange", 4, [](Slider& c) { return c.SmallChange(); },
              [](Slider& c, const Variant& v) { c.setSmallChange(CLng(v)); })
          .prop(
              "LargeChange", 5, [](Slider& c) { return c.LargeChange(); },
              [](Slider& c, const Variant& v) { c.setLargeChange(CLng(v)); })
          .prop(
              "Text", 6, [](Slider& c) { return c.Text(); }, [](Slider& c, const Variant& v) { c.setText(CStr(v)); })
          .prop(
              "Orientation", 7, [](Slider& c) { return c.Orientation(); },
              [](Slider& c, const Variant& v) { c.setOrientation(CInt(v)); })
          .prop(
              "TickStyle", 8, [](Slider& c) { return c.TickStyle(); },
              [](Slider& c, const Variant& v) { c.setTickStyle(CInt(v)); })
          .build();
  return table;
}

}  // namespace forms
