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

enum WindowMessage : int32_t {
  WM_ACTIVATE = 6,
  WM_SHOWWINDOW = 24,
  WM_ACTIVATEAPP = 28,
  WM_HSCROLL = 276,
  WM_VSCROLL = 277
};
// The request of a scroll message (the low word of its first parameter)
// while the thumb is dragged.
constexpr int32_t SB_THUMBTRACK = 5;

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

  // Watches a control's scroll messages (276 horizontal, 277 vertical) as
  // well, raised with the message number and its first parameter.
  void WatchScroll(const Control& control);
  bool WatchesScroll(const Control& control) const;
  automation::Event<int32_t, int32_t> ScrollMessage;

  const automation::MemberTable& Members() const override;

 private:
  bool on_ = true;
  bool watchesParent_ = true;
  std::vector<int32_t> watched_;   // window handles, which are never reused
  std::vector<int32_t> scrolled_;  // window handles of the controls
};

// The window system sends a message of a form: every hook that is on and
// watches the form raises Message with it.
void SendWindowMessage(const Form& form, int32_t message);
// The application was activated or deactivated: every hook that is on
// raises Message(28) for each form it watches, as each window hears it.
void SendAppActivation();
// The window system sends a scroll message of a control: every hook that is
// on and watches its scrolling raises ScrollMessage with it.
void SendScrollMessage(const Control& control, int32_t message, int32_t wParam);

}  // namespace forms
