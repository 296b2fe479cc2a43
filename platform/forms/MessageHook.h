// A window-message hook: while it is on it reports, through Message, the
// messages that the window system sends to the forms it watches: 6 (the
// form activated or deactivated), 24 (shown or hidden) and 28 (the
// application activated or deactivated). It never changes how a message is
// handled.
#pragma once

#include <vector>

#include "forms/Control.h"

namespace forms {

class Form;

enum WindowMessage : int32_t { WM_ACTIVATE = 6, WM_SHOWWINDOW = 24, WM_ACTIVATEAPP = 28 };

class MessageHook : public Control {
 public:
  MessageHook();
  ~MessageHook() override;
  // The on/off switch; on when the hook is made.
  bool HookEnabled() const { return on_; }
  void setHookEnabled(bool v) { on_ = v; }
  // Watches a form as well (once). The form the hook is placed on is
  // watched from the start, until Clear.
  void Watch(const Form& form);
  // The number of live forms the hook watches.
  int32_t Count() const;
  // Watches no form any more.
  void Clear();
  bool Watches(const Form& form) const;

  automation::Event<int32_t> Message;  // the message number

  const automation::MemberTable& Members() const override;

 private:
  bool on_ = true;
  bool watchesParent_ = true;
  std::vector<int32_t> watched_;  // window handles, which are never reused
};

// The window system sends a message of a form: every hook that is on and
// watches the form raises Message with it.
void SendWindowMessage(const Form& form, int32_t message);
// The application was activated or deactivated: every hook that is on
// raises Message(28) for each form it watches, as each window hears it.
void SendAppActivation();

}  // namespace forms
