/*
 * Passes window, activation and scroll messages on to the hooks that watch the form or control
 * concerned. A hook is in a per-thread registry from its constructor to its destructor, and the
 * Send functions walk a copy of that registry. Forms and controls are remembered by window handle,
 * and form handles are resolved afresh at each question.
 */
#include "forms/MessageHook.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

namespace {
// Per thread, so a message reaches only hooks made on the thread that sends it.
std::vector<MessageHook*>& Hooks() {
  thread_local std::vector<MessageHook*> hooks;
  return hooks;
}

// The live forms a hook watches.
std::vector<const Form*> WatchedForms(const Form* parent, bool withParent, const std::vector<int32_t>& handles) {
  std::vector<const Form*> forms;
  if (withParent && parent) forms.push_back(parent);
  for (int32_t h : handles)
    if (auto* f = dynamic_cast<const Form*>(FindControl(h)); f && f != parent) forms.push_back(f);
  return forms;
}
}  // namespace

MessageHook::MessageHook() : Control("MessageHook") {
  setTabStop(false);
  setCanGetFocus(false);
  setVisible(false);
  Hooks().push_back(this);
}

// Leaving the registry is how a send in progress learns that this hook has ended.
MessageHook::~MessageHook() {
  auto& h = Hooks();
  h.erase(std::remove(h.begin(), h.end(), this), h.end());
}

// A second entry for the same form would raise Count(), and with it the number of activation
// messages.
void MessageHook::Watch(const Form& form) {
  if (!Watches(form)) watched_.push_back(form.hWnd());
}

bool MessageHook::Watches(const Form& form) const {
  auto forms = WatchedForms(Parent(), watchesParent_, watched_);
  return std::find(forms.begin(), forms.end(), &form) != forms.end();
}

int32_t MessageHook::Count() const { return int32_t(WatchedForms(Parent(), watchesParent_, watched_).size()); }

// Drops the parent too, so Count() is 0 afterwards; the controls watched for scrolling stay.
void MessageHook::Clear() {
  watchesParent_ = false;
  watched_.clear();
}

void SendWindowMessage(const Form& form, int32_t message) {
  // The registry lookup must come first in the condition below, since a copied pointer may belong
  // to a hook that a handler has ended. Hooks made during the send don't get this message.
  const auto hooks = Hooks();  // a handler may make or end hooks
  for (MessageHook* h : hooks)
    if (std::find(Hooks().begin(), Hooks().end(), h) != Hooks().end() && h->HookEnabled() && h->Watches(form))
      h->Message(message);
}

void SendAppActivation() {
  const auto hooks = Hooks();
  for (MessageHook* h : hooks) {
    if (std::find(Hooks().begin(), Hooks().end(), h) == Hooks().end() || !h->HookEnabled()) continue;
    // One message for each watched form: a hook with three gets three, a hook with none gets
    // nothing.
    for (int32_t i = 0, n = h->Count(); i < n; ++i) h->Message(WM_ACTIVATEAPP);
  }
}

void MessageHook::WatchScroll(const Control& control) {
  if (!WatchesScroll(control)) scrolled_.push_back(control.hWnd());
}

// Compares handles only, so the control is never looked up and HookEnabled() plays no part here.
bool MessageHook::WatchesScroll(const Control& control) const {
  return std::find(scrolled_.begin(), scrolled_.end(), control.hWnd()) != scrolled_.end();
}

void SendScrollMessage(const Control& control, int32_t message, int32_t wParam) {
  const auto hooks = Hooks();
  for (MessageHook* h : hooks)
    if (std::find(Hooks().begin(), Hooks().end(), h) != Hooks().end() && h->HookEnabled() && h->WatchesScroll(control))
      h->ScrollMessage(message, wParam);
}

const automation::MemberTable& MessageHook::Members() const {
  using automation::CBool;
  // Built on first use and shared by all hooks; the lambdas capture nothing and get the hook as an
  // argument.
  static const automation::MemberTable table =
      forms::Members<MessageHook>()
          .inherit(Control::Members())
          .prop(
              "HookEnabled", 0, [](MessageHook& c) { return c.HookEnabled(); },
              [](MessageHook& c, const Variant& v) { c.setHookEnabled(CBool(v)); })
          .readonly("Count", 1, [](MessageHook& c) { return c.Count(); })
          .sub("Clear", 2, [](MessageHook& c, automation::Args&) { c.Clear(); })
          .build();
  return table;
}

}  // namespace forms
