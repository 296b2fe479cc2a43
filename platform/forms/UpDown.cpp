/*
 * Steps a whole number between two limits and keeps a property of a buddy control in line with it.
 * Value changes from setters and clicks end in setValueRaw, which stores the number, writes it to
 * the buddy and raises Change. A click first reads the buddy in step, so a number entered there
 * becomes the starting point. The buddy is held weakly and may be gone, so it is locked before
 * use.
 */
#include "forms/UpDown.h"

#include <algorithm>
#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

UpDown::UpDown() : Control("UpDown") {}

void UpDown::setValueRaw(int32_t v) {
  if (v == value_) return;
  value_ = v;
  Changed();
  if (u_.syncBuddy)
    if (auto b = buddy_.lock()) b->Let(u_.buddyProperty, Variant(v));
  Change();
}

void UpDown::setMin(int32_t v) {
  Assign(u_.min, v);
  // Moves the value into the new range instead of raising an error: with Max 10 and Value 3,
  // setting Min to 5 makes Value 5 and raises Change.
  setValueRaw(std::clamp(value_, lo(), hi()));
}
void UpDown::setMax(int32_t v) {
  Assign(u_.max, v);
  setValueRaw(std::clamp(value_, lo(), hi()));
}
void UpDown::setValue(int32_t v) {
  if (v < lo() || v > hi()) automation::Raise(automation::errInvalidProperty);
  setValueRaw(v);
}
void UpDown::setIncrement(int32_t v) {
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(u_.increment, v);
}
void UpDown::setOrientation(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(u_.orientation, v);
}

void UpDown::setBuddyControl(const std::shared_ptr<Control>& buddy) {
  buddy_ = buddy;
  // Replaces any earlier SyncBuddy setting: a buddy turns it on, nullptr turns it off.
  u_.syncBuddy = bool(buddy);
  Changed();
}

// Up goes from Min towards Max, from the buddy's number when it shows one.
void UpDown::step(int direction) {
  if (auto b = buddy_.lock(); b && u_.syncBuddy) {
    double shown = 0;
    try {
      // Text that is not a finite number leaves value_ alone. Clamping is done in double before
      // the cast, so a huge number cannot overflow int32_t; 2.5 rounds to 2 and 3.5 to 4.
      if (automation::ParseNumber(automation::CStr(b->Get(u_.buddyProperty)), shown) && std::isfinite(shown))
        value_ = int32_t(std::clamp(automation::RoundHalfEven(shown), double(lo()), double(hi())));
    } catch (const automation::Error&) {
      // a buddy without the property keeps the control's own value
    }
  }
  // With Min 10 and Max 0, up subtracts the increment. The arithmetic is 64-bit because value plus
  // increment can exceed int32_t.
  int64_t d = int64_t(u_.increment) * (u_.max >= u_.min ? direction : -direction);
  int64_t next = int64_t(value_) + d;
  // Wrapping lands on the opposite limit without carrying the excess: between 0 and 10, 9 plus 5
  // gives 0 with wrap and 10 without.
  if (next > hi()) next = u_.wrap ? lo() : hi();
  if (next < lo()) next = u_.wrap ? hi() : lo();
  setValueRaw(int32_t(next));
}

void UpDown::UserUp() {
  if (!Enabled()) return;
  step(1);
  // Raised after any Change, and also when the value stayed at its limit.
  UpClick();
}

void UpDown::UserDown() {
  if (!Enabled()) return;
  step(-1);
  DownClick();
}

void UpDown::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  auto& o = dynamic_cast<const UpDown&>(other);
  u_ = o.u_;
  // Stored directly, so copying raises no Change and writes nothing to the buddy, which both
  // controls now share.
  value_ = o.value_;
  buddy_ = o.buddy_;
  Changed();
}

const automation::MemberTable& UpDown::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<UpDown>()
          .inherit(Control::Members())
          .prop(
              "Value", 0, [](UpDown& c) { return c.Value(); }, [](UpDown& c, const Variant& v) { c.setValue(CLng(v)); })
          .prop(
              "Min", 1, [](UpDown& c) { return c.Min(); }, [](UpDown& c, const Variant& v) { c.setMin(CLng(v)); })
          .prop(
              "Max", 2, [](UpDown& c) { return c.Max(); }, [](UpDown& c, const Variant& v) { c.setMax(CLng(v)); })
          .prop(
              "Increment", 3, [](UpDown& c) { return c.Increment(); },
              [](UpDown& c, const Variant& v) { c.setIncrement(CLng(v)); })
          .prop(
              "Wrap", 4, [](UpDown& c) { return c.Wrap(); }, [](UpDown& c, const Variant& v) { c.setWrap(CBool(v)); })
          .prop(
              "BuddyProperty", 5, [](UpDown& c) { return c.BuddyProperty(); },
              [](UpDown& c, const Variant& v) { c.setBuddyProperty(CStr(v)); })
          .prop(
              "SyncBuddy", 6, [](UpDown& c) { return c.SyncBuddy(); },
              [](UpDown& c, const Variant& v) { c.setSyncBuddy(CBool(v)); })
          .readonly("BuddyControl", 7,
                    [](UpDown& c) {
                      auto b = c.buddy_.lock();
                      return b ? Variant(std::static_pointer_cast<automation::Dispatch>(b)) : Variant(nullptr);
                    })
          .setref("BuddyControl", 7,
                  [](UpDown& c, const Variant& v) {
                    c.setBuddyControl(v.IsNothing() ? nullptr : automation::ObjectAs<Control>(v));
                  })
          .build();
  return table;
}

}  // namespace forms
