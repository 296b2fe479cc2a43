// The standard timer: raises its event every Interval milliseconds while it
// is enabled. The window system drives it; without one, Fire raises it.
#pragma once

#include "forms/Control.h"

namespace forms {

class Timer : public Control {
 public:
  Timer();
  ~Timer() override;
  // Milliseconds, 0 to 65535 (380 otherwise); 0 stops the timer.
  int32_t Interval() const { return t_.interval; }
  void setInterval(int32_t v);
  // Whether the timer runs now: enabled with an interval above 0.
  bool Running() const { return Enabled() && t_.interval > 0; }
  // The timer's event (its name would be the class's).
  automation::Event<> TimerEvent;
  // One tick: raises the event when the timer runs.
  void Fire();

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 protected:
  void StateChanged() override;

 private:
  struct State {
    int32_t interval = 0;
  } t_;
};

}  // namespace forms
