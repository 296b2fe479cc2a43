// The window system on Qt Widgets: shows forms through their mirrors, runs
// modal forms, timers, message and input boxes.
#pragma once

#include <map>

#include "forms/WindowSystem.h"

class QEventLoop;
class QTimer;

namespace forms_qt {

class QtWindowSystem : public forms::WindowSystem {
 public:
  void FormShown(forms::Form& form) override;
  void FormHidden(forms::Form& form) override;
  void FormUnloaded(forms::Form& form) override;
  void RunModal(forms::Form& form) override;
  void ProcessEvents() override;
  void Beep() override;
  int16_t ShowMessageBox(const forms::MessageBoxRequest& request) override;
  forms::InputBoxAnswer ShowInputBox(const forms::InputBoxRequest& request) override;
  void TimerChanged(forms::Timer& timer) override;
  void TimerGone(forms::Timer& timer) override;
  int32_t ScreenWidthPixels() const override;
  int32_t ScreenHeightPixels() const override;
  int64_t WindowId(const forms::Form& form) const override;

 private:
  std::map<forms::Form*, QEventLoop*> modal_;
  std::map<forms::Timer*, QTimer*> timers_;
};

// Makes Qt the window system, its font metrics the text metric of the model,
// images shown on their widgets the paint targets of user controls and its
// dialogs the common dialogs of the calling thread (a QApplication must
// exist); Uninstall puts the model on its own.
void Install();
void Uninstall();

}  // namespace forms_qt
