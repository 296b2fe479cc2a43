// A tabbed dialog's row of captioned tabs, one of them selected (counted
// from 0). Selecting another tab, by code or by a click, raises Click.
#pragma once

#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

class TabStrip : public Control {
 public:
  TabStrip();

  int16_t Tabs() const { return int16_t(captions_.size()); }
  // Fewer than one tab raises 380; a selected tab that goes away leaves the
  // last one selected.
  void setTabs(int16_t count);
  // A tab outside 0..Tabs()-1 raises 380.
  const std::string& TabCaption(int16_t index) const;
  void setTabCaption(int16_t index, std::string caption);
  int16_t Tab() const { return tab_; }
  void setTab(int16_t index);

  // A person clicks a tab; nothing happens on a disabled strip.
  void UserClickTab(int16_t index);
  // A click beside the tabs selects none.
  void UserClick() override {}

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  void check(int16_t index) const;
  std::vector<std::string> captions_;
  int16_t tab_ = 0;
};

}  // namespace forms
