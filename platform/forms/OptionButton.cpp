/*
 * Keeps at most one option button of a container chosen as buttons are set. Code, a click and an
 * arrow key all arrive at setValue, which stores the new value, clears the chosen siblings found
 * through the container and then raises Click. The group is not stored: it is gathered from the
 * container's controls on each call.
 */
#include "forms/OptionButton.h"

#include <algorithm>
#include <vector>

#include "forms/Members.h"

namespace forms {

using automation::Variant;

OptionButton::OptionButton() : Control("OptionButton") {}

void OptionButton::setCaption(std::string v) { Assign(o_.caption, std::move(v)); }

void OptionButton::setValue(bool v) {
  // Clearing a button ends here, so it raises no Click and leaves the siblings alone; so does
  // setting a value that brings no change.
  if (!Assign(o_.value, v) || !v) return;
  if (Control* box = Container())
    for (auto& c : box->Controls())
      if (auto o = dynamic_cast<OptionButton*>(c.get()); o && o != this && o->o_.value) {
        // Written directly, since this button already holds the choice; the sibling reports a
        // change but no Click.
        o->o_.value = false;
        o->Changed();
      }
  Click();
}

void OptionButton::UserClick() {
  if (Enabled()) setValue(true);
}

void OptionButton::UserArrow(bool next) {
  Control* box = Container();
  if (!Enabled() || !box) return;
  std::vector<OptionButton*> group;
  for (const auto& c : box->Controls())
    if (auto* o = dynamic_cast<OptionButton*>(c.get())) group.push_back(o);
  std::stable_sort(group.begin(), group.end(),
                   [](const OptionButton* a, const OptionButton* b) { return a->TabIndex() < b->TabIndex(); });
  const int n = int(group.size());
  const int at = int(std::find(group.begin(), group.end(), this) - group.begin());
  for (int k = 1; k < n; ++k) {
    // The double remainder keeps the index in range when stepping back: with n = 3, at = 0 and k =
    // 1, -1 % 3 is -1, plus 3 gives 2, the last button. As k stops before n, the walk never
    // returns to this button.
    OptionButton* o = group[size_t(((at + (next ? k : -k)) % n + n) % n)];
    if (!o->Visible() || !o->Enabled()) continue;
    o->SetFocus();
    o->UserClick();
    return;
  }
}

void OptionButton::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  o_ = dynamic_cast<const OptionButton&>(other).o_;
  // The copy starts unchosen, or it could stand beside a chosen original in the same container.
  o_.value = false;
  Changed();
}

const automation::MemberTable& OptionButton::Members() const {
  using automation::CBool;
  using automation::CStr;
  static const automation::MemberTable table = forms::Members<OptionButton>()
                                                   .inherit(Control::Members())
                                                   .prop(
                                                       "Value", 0, [](OptionButton& c) { return c.Value(); },
                                                       [](OptionButton& c, const Variant& v) { c.setValue(CBool(v)); })
                                                   .prop(
                                                       "Caption", 1, [](OptionButton& c) { return c.Caption(); },
                                                       [](OptionButton& c, const Variant& v) { c.setCaption(CStr(v)); })
                                                   .build();
  return table;
}

}  // namespace forms
