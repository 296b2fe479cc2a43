/*
 * Keeps an interval and raises TimerEvent from Fire; the window system, when there is one, is told
 * of changed state and of the timer's end.
 */
#include "forms/Timer.h"

#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/WindowSystem.h"

namespace forms {

using automation::Variant;

Timer::Timer() : Control("Timer") {
  setTabStop(false);
  setCanGetFocus(false);
  setVisible(false);
}

Timer::~Timer() {
  // The window system is handed this timer by reference in TimerChanged, so it has to hear that
  // the object is going away.
  if (auto* ws = CurrentWindowSystem()) ws->TimerGone(*this);
}

void Timer::setInterval(int32_t v) {
  // Tested before the assignment, so a refused value leaves the old interval running.
  if (v < 0 || v > 65535) automation::Raise(automation::errInvalidProperty);
  Assign(t_.interval, v);
}

void Timer::StateChanged() {
  if (auto* ws = CurrentWindowSystem()) ws->TimerChanged(*this);
}

void Timer::Fire() {
  // Tested at each tick, so one that arrives after the timer was disabled or its interval set to 0
  // raises nothing.
  if (Running()) TimerEvent();
}

void Timer::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  t_ = dynamic_cast<const Timer&>(other).t_;
  Changed();
}

const automation::MemberTable& Timer::Members() const {
  using automation::CLng;
  static const automation::MemberTable table = forms::Members<Timer>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Interval", 0, [](Timer& c) { return c.Interval(); },
                                                       [](Timer& c, const Variant& v) { c.setInterval(CLng(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
