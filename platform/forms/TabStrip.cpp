#include "forms/TabStrip.h"

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

TabStrip::TabStrip() : Control("TabStrip"), captions_(1) {}

void TabStrip::check(int16_t index) const {
  if (index < 0 || index >= Tabs()) automation::Raise(automation::errInvalidProperty);
}

void TabStrip::setTabs(int16_t count) {
  if (count < 1) automation::Raise(automation::errInvalidProperty);
  if (count == Tabs()) return;
  captions_.resize(size_t(count));
  Changed();
  if (tab_ >= count) setTab(int16_t(count - 1));
}

const std::string& TabStrip::TabCaption(int16_t index) const {
  check(index);
  return captions_[size_t(index)];
}

void TabStrip::setTabCaption(int16_t index, std::string caption) {
  check(index);
  Assign(captions_[size_t(index)], std::move(caption));
}

void TabStrip::setTab(int16_t index) {
  check(index);
  if (Assign(tab_, index)) Click();
}

void TabStrip::UserClickTab(int16_t index) {
  if (Enabled()) setTab(index);
}

void TabStrip::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  const auto& o = dynamic_cast<const TabStrip&>(other);
  captions_ = o.captions_;
  tab_ = o.tab_;
  Changed();
}

const automation::MemberTable& TabStrip::Members() const {
  using automation::Arg;
  using automation::Args;
  using automation::CInt;
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<TabStrip>()
          .inherit(Control::Members())
          .prop("Tab", 0, [](TabStrip& c) { return c.Tab(); },
                [](TabStrip& c, const Variant& v) { c.setTab(CInt(v)); })
          .prop("Tabs", 1, [](TabStrip& c) { return c.Tabs(); },
                [](TabStrip& c, const Variant& v) { c.setTabs(CInt(v)); })
          .indexed("TabCaption", 2, [](TabStrip& c, Args& a) { return c.TabCaption(CInt(Arg(a, 0))); },
                   [](TabStrip& c, Args& a) { c.setTabCaption(CInt(Arg(a, 0)), CStr(Arg(a, 1))); })
          .build();
  return table;
}

}  // namespace forms
