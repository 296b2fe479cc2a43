/*
 * Implements the setters, the settings copy and the automation member table of a command button.
 * Before a button takes the default or cancel role, it walks the whole form below Parent() and
 * clears that flag on the button that had it. The member table goes through the same setters, so
 * automation calls keep this rule too.
 */
#include "forms/CommandButton.h"

#include <functional>

#include "forms/Form.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

CommandButton::CommandButton() : Control("CommandButton") {}

void CommandButton::setCaption(std::string v) { Assign(b_.caption, std::move(v)); }

namespace {
// Visits depth first, so buttons nested inside other containers are reached as well; root itself
// is not passed to f.
void ForEachButton(Control& root, const std::function<void(CommandButton&)>& f) {
  for (auto& c : root.Controls()) {
    if (auto b = dynamic_cast<CommandButton*>(c.get())) f(*b);
    ForEachButton(*c, f);
  }
}
}  // namespace

void CommandButton::setDefault(bool v) {
  if (v) {
    if (Form* f = Parent())
      ForEachButton(*f, [this](CommandButton& b) {
        // Only a button that really loses the role is changed and told so; the others are left
        // alone.
        if (&b != this && b.b_.isDefault) {
          b.b_.isDefault = false;
          b.Changed();
        }
      });
  }
  Assign(b_.isDefault, v);
}

void CommandButton::setCancel(bool v) {
  if (v) {
    if (Form* f = Parent())
      ForEachButton(*f, [this](CommandButton& b) {
        if (&b != this && b.b_.isCancel) {
          b.b_.isCancel = false;
          b.Changed();
        }
      });
  }
  Assign(b_.isCancel, v);
}

void CommandButton::setValue(bool v) {
  // Nothing is stored: Value() stays False, and assigning False does nothing.
  if (v) Click();
}

void CommandButton::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  // The reference cast throws std::bad_cast when other is not a CommandButton.
  b_ = dynamic_cast<const CommandButton&>(other).b_;
  b_.isDefault = b_.isCancel = false;  // the role stays with the original
  // The base copy called Changed() before b_ was replaced, so the new caption needs its own
  // notification.
  Changed();
}

const automation::MemberTable& CommandButton::Members() const {
  using automation::CBool;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<CommandButton>()
          .inherit(Control::Members())
          .prop(
              "Caption", 0, [](CommandButton& c) { return c.Caption(); },
              [](CommandButton& c, const Variant& v) { c.setCaption(CStr(v)); })
          .prop(
              "Default", 1, [](CommandButton& c) { return c.Default(); },
              [](CommandButton& c, const Variant& v) { c.setDefault(CBool(v)); })
          .prop(
              "Cancel", 2, [](CommandButton& c) { return c.Cancel(); },
              [](CommandButton& c, const Variant& v) { c.setCancel(CBool(v)); })
          .prop(
              "Value", 3, [](CommandButton& c) { return c.Value(); },
              [](CommandButton& c, const Variant& v) { c.setValue(CBool(v)); })
          .build();
  return table;
}

}  // namespace forms
