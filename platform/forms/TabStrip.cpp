/*
 * Keeps a row of tabs as two parallel vectors, captions_ and keys_, plus the 0-based selection
 * tab_. Adding, removing and resizing change both vectors together and then adjust tab_ so it
 * still names a tab. Add's position and TabItem's Index count from 1, while the other indexes
 * count from 0. Selecting by index goes through setTab, which raises Click when the selection
 * changes.
 */
#include "forms/TabStrip.h"

#include <algorithm>

#include "automation/Error.h"
#include "forms/KeyedItems.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

TabStrip::TabStrip() : Control("TabStrip"), captions_(1), keys_(1) {}

void TabStrip::check(int16_t index) const {
  if (index < 0 || index >= Tabs()) automation::Raise(automation::errInvalidProperty);
}

void TabStrip::setTabs(int16_t count) {
  if (count < 1) automation::Raise(automation::errInvalidProperty);
  if (count == Tabs()) return;
  captions_.resize(size_t(count));
  keys_.resize(size_t(count));
  Changed();
  // Shrinking from 5 tabs to 3 with tab 4 selected ends in setTab(2), so code that lowers the
  // count can raise Click.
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

int16_t TabStrip::find(const std::string& key) const {
  // Tabs without a key store "", so an empty key must match none; otherwise Add would refuse a
  // second unkeyed tab as a duplicate.
  if (key.empty()) return -1;
  const std::string folded = keyed::Fold(key);
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keyed::Fold(keys_[i]) == folded) return int16_t(i);
  return -1;
}

TabItem TabStrip::itemAt(int16_t index) const {
  return {int16_t(index + 1), keys_[size_t(index)], captions_[size_t(index)]};
}

const std::string& TabStrip::TabKey(int16_t index) const {
  check(index);
  return keys_[size_t(index)];
}

void TabStrip::Add(int16_t index, std::string key, std::string caption) {
  const int16_t at = index == 0 ? int16_t(Tabs() + 1) : index;
  if (at < 1 || at > Tabs() + 1) keyed::RaiseIndex();
  if (find(key) >= 0) keyed::RaiseNotUnique();
  captions_.insert(captions_.begin() + (at - 1), std::move(caption));
  keys_.insert(keys_.begin() + (at - 1), std::move(key));
  // A tab put at or before the selected one pushes it right: with tab_ 1, inserting at position 2
  // makes tab_ 2. The same tab stays selected, so there is no Click.
  if (at - 1 <= tab_) ++tab_;
  Changed();
}

void TabStrip::Remove(const std::string& key) {
  const int16_t at = find(key);
  if (at < 0) keyed::RaiseNotFound();
  if (Tabs() == 1) automation::Raise(automation::errInvalidProperty);
  captions_.erase(captions_.begin() + at);
  keys_.erase(keys_.begin() + at);
  // Taken before tab_ moves: removing tab 1 while tab 2 is selected lowers tab_ to 1, which would
  // then equal at and raise a false Click.
  const bool wasSelected = at == tab_;
  if (at < tab_) --tab_;
  tab_ = std::min<int16_t>(tab_, int16_t(Tabs() - 1));
  Changed();
  if (wasSelected) Click();
}

TabItem TabStrip::Item(const std::string& key) const {
  const int16_t at = find(key);
  if (at < 0) keyed::RaiseNotFound();
  return itemAt(at);
}

void TabStrip::setTab(int16_t index) {
  check(index);
  if (Assign(tab_, index)) Click();
}

void TabStrip::UserClickTab(int16_t index) {
  if (!Enabled()) return;
  int16_t cancel = 0;
  BeforeClick(cancel);
  if (!cancel) setTab(index);
}

void TabStrip::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  const auto& o = dynamic_cast<const TabStrip&>(other);
  captions_ = o.captions_;
  keys_ = o.keys_;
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
          .prop(
              "Tab", 0, [](TabStrip& c) { return c.Tab(); }, [](TabStrip& c, const Variant& v) { c.setTab(CInt(v)); })
          .prop(
              "Tabs", 1, [](TabStrip& c) { return c.Tabs(); },
              [](TabStrip& c, const Variant& v) { c.setTabs(CInt(v)); })
          .indexed(
              "TabCaption", 2, [](TabStrip& c, Args& a) { return c.TabCaption(CInt(Arg(a, 0))); },
              [](TabStrip& c, Args& a) { c.setTabCaption(CInt(Arg(a, 0)), CStr(Arg(a, 1))); })
          .build();
  return table;
}

}  // namespace forms
