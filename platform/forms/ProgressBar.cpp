/*
 * Checks and stores the bar's value and text, and offers both to scripts by name. The two sit in
 * one State struct, so that copying a bar's settings is a single assignment. Writes by name
 * convert the Variant first and then use the same setters as C++ code.
 */
#include "forms/ProgressBar.h"

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

ProgressBar::ProgressBar() : Control("ProgressBar") {
  setTabStop(false);
  setCanGetFocus(false);
}

// The range test comes before Assign, so that 101 raises with p_.value still untouched.
void ProgressBar::setValue(int16_t v) {
  if (v < 0 || v > 100) automation::Raise(automation::errInvalidProperty);
  Assign(p_.value, v);
}

// A reference dynamic_cast throws std::bad_cast when other is not a ProgressBar. The struct is
// copied without setValue's range test, since the source's value has already passed it.
void ProgressBar::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  p_ = dynamic_cast<const ProgressBar&>(other).p_;
  Changed();
}

const automation::MemberTable& ProgressBar::Members() const {
  using automation::CInt;
  using automation::CStr;
  static const automation::MemberTable table = forms::Members<ProgressBar>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Value", 0, [](ProgressBar& c) { return c.Value(); },
                                                       [](ProgressBar& c, const Variant& v) { c.setValue(CInt(v)); })
                                                   .prop(
                                                       "Text", 1, [](ProgressBar& c) { return c.Text(); },
                                                       [](ProgressBar& c, const Variant& v) { c.setText(CStr(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
