// What shows the model on a display. The model calls it; without one the
// model runs on its own (tests, no display).
#pragma once

#include <cstdint>

#include "forms/Forms.h"

namespace forms {

class Form;
class Timer;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual void FormShown(Form& form) = 0;
  virtual void FormHidden(Form& form) = 0;
  virtual void FormUnloaded(Form& form) = 0;
  // Runs until the form is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
  virtual void ProcessEvents() = 0;
  virtual void Beep() = 0;
  virtual int16_t ShowMessageBox(const MessageBoxRequest& request) = 0;
  virtual InputBoxAnswer ShowInputBox(const InputBoxRequest& request) = 0;
  // A timer's Enabled or Interval changed, or the timer is going away.
  virtual void TimerChanged(Timer& timer) = 0;
  virtual void TimerGone(Timer& timer) = 0;
  // Screen size in pixels.
  virtual int32_t ScreenWidthPixels() const = 0;
  virtual int32_t ScreenHeightPixels() const = 0;
  // The id the display knows the form's window by, which other programs
  // can name; 0 while it has none.
  virtual int64_t WindowId(const Form&) const { return 0; }
};

}  // namespace forms
