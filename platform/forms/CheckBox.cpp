#include "forms/CheckBox.h"

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

CheckBox::CheckBox() : Control("CheckBox") {}

void CheckBox::setCaption(std::string v) { Assign(c_.caption, std::move(v)); }

void CheckBox::setValue(int16_t v) {
  if (v < 0 || v > 2) automation::Raise(automation::errInvalidProperty);
  if (Assign(c_.value, v)) Click();
}

void CheckBox::setAlignment(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(c_.alignment, v);
}

void CheckBox::setStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  Assign(c_.style, v);
}

void CheckBox::setPicture(std::shared_ptr<forms::Picture> v) {
  c_.picture = std::move(v);
  Changed();
}

void CheckBox::UserClick() {
  if (!Enabled()) return;
  setValue(c_.value == 1 ? 0 : 1);
}

void CheckBox::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  c_ = dynamic_cast<const CheckBox&>(other).c_;
  Changed();
}

const automation::MemberTable& CheckBox::Members() const {
  using automation::CInt;
  using automation::CStr;
  static const automation::MemberTable table = forms::Members<CheckBox>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Value", 0, [](CheckBox& c) { return c.Value(); },
                                                       [](CheckBox& c, const Variant& v) { c.setValue(CInt(v)); })
                                                   .prop(
                                                       "Caption", 1, [](CheckBox& c) { return c.Caption(); },
                                                       [](CheckBox& c, const Variant& v) { c.setCaption(CStr(v)); })
                                                   .prop(
                                                       "Alignment", 2, [](CheckBox& c) { return c.Alignment(); },
                                                       [](CheckBox& c, const Variant& v) { c.setAlignment(CInt(v)); })
                                                   .prop(
                                                       "Style", 3, [](CheckBox& c) { return c.Style(); },
                                                       [](CheckBox& c, const Variant& v) { c.setStyle(CInt(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
