/*
 * Keeps a 16-bit value inside a range whose ends may stand in either order, and raises events as
 * it moves. Apart from copying, each change of the value goes through setValueRaw, whose caller
 * decides whether Change follows. Setters and steps raise it at once; a drag raises Scroll at each
 * move and leaves Change to UserDragEnd, which compares with the value noted when the drag began.
 */
#include "forms/ScrollBar.h"

#include <algorithm>

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

ScrollBar::ScrollBar(std::string className) : Control(std::move(className)) {}

// Takes 32 bits so that a step past the 16-bit limit is cut, not wrapped: 32767 + 1 arrives as
// 32768 and gives Max. With Min 10 and Max 0, 15 gives 10.
int16_t ScrollBar::clamp(int32_t v) const {
  int32_t lo = std::min(sb_.min, sb_.max), hi = std::max(sb_.min, sb_.max);
  return int16_t(std::clamp(v, lo, hi));
}

void ScrollBar::setValueRaw(int16_t v, bool raiseChange) {
  // An unchanged value stops here, so setting the same value twice raises one Change.
  if (v == value_) return;
  value_ = v;
  Changed();
  if (raiseChange) Change();
}

void ScrollBar::setMin(int16_t v) {
  Assign(sb_.min, v);
  // The new end must be stored before this, since clamp reads it: with Value 0, a Min of 5 moves
  // Value to 5.
  setValueRaw(clamp(value_), true);
}
void ScrollBar::setMax(int16_t v) {
  Assign(sb_.max, v);
  setValueRaw(clamp(value_), true);
}

void ScrollBar::setValue(int16_t v) {
  if (clamp(v) != v) automation::Raise(automation::errInvalidProperty);
  setValueRaw(v, true);
}

void ScrollBar::setSmallChange(int16_t v) {
  if (v < 1) automation::Raise(automation::errInvalidProperty);
  Assign(sb_.smallChange, v);
}
void ScrollBar::setLargeChange(int16_t v) {
  if (v < 1) automation::Raise(automation::errInvalidProperty);
  Assign(sb_.largeChange, v);
}

void ScrollBar::UserDrag(int32_t value) {
  if (!Enabled()) return;
  // The first move of a drag notes the starting value, even when that move changes nothing.
  if (!dragging_) {
    dragging_ = true;
    dragStart_ = value_;
  }
  int16_t v = clamp(value);
  if (v == value_) return;
  setValueRaw(v, false);
  Scroll();
}

void ScrollBar::UserDragEnd() {
  if (!dragging_) return;
  dragging_ = false;
  // Dragged from 10 to 20 and back to 10, the thumb has raised Scroll twice but raises no Change.
  if (value_ != dragStart_) Change();
}

void ScrollBar::UserStep(int direction, bool large) {
  if (!Enabled() || direction == 0) return;
  int32_t step = large ? sb_.largeChange : sb_.smallChange;
  // Positive means towards Max, which is downwards in a reversed range: with Min 100, Max 0 and
  // Value 50, a small step of 1 gives 49.
  if ((direction > 0) != (sb_.max >= sb_.min)) step = -step;
  setValueRaw(clamp(int32_t(value_) + step), true);
}

void ScrollBar::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  auto& o = dynamic_cast<const ScrollBar&>(other);
  sb_ = o.sb_;
  // Written directly, so a copy raises no Change; range and value come from the same source and
  // stay consistent.
  value_ = o.value_;
  Changed();
}

const automation::MemberTable& ScrollBar::Members() const {
  using automation::CInt;
  static const automation::MemberTable table =
      forms::Members<ScrollBar>()
          .inherit(Control::Members())
          .prop(
              "Value", 0, [](ScrollBar& c) { return c.Value(); },
              [](ScrollBar& c, const Variant& v) { c.setValue(CInt(v)); })
          .prop(
              "Min", 1, [](ScrollBar& c) { return c.Min(); }, [](ScrollBar& c, const Variant& v) { c.setMin(CInt(v)); })
          .prop(
              "Max", 2, [](ScrollBar& c) { return c.Max(); }, [](ScrollBar& c, const Variant& v) { c.setMax(CInt(v)); })
          .prop(
              "SmallChange", 3, [](ScrollBar& c) { return c.SmallChange(); },
              [](ScrollBar& c, const Variant& v) { c.setSmallChange(CInt(v)); })
          .prop(
              "LargeChange", 4, [](ScrollBar& c) { return c.LargeChange(); },
              [](ScrollBar& c, const Variant& v) { c.setLargeChange(CInt(v)); })
          .build();
  return table;
}

}  // namespace forms
