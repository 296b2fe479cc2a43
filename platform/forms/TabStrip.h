// A tabbed dialog's row of captioned tabs, one of them selected (counted
// from 0). Selecting another tab, by code or by a click, raises Click. A tab
// may carry a key, unique without regard to case ("" is no key).
#pragma once

#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

// A tab as the keyed collection shows it: Index counts from 1.
struct TabItem {
  int16_t Index = 0;
  std::string Key, Caption;
};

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

  // Inserts a tab at a 1-based position (0 for the end): 35600 outside
  // 1..Tabs()+1, 35602 for a key already used. The selected tab stays selected.
  void Add(int16_t index, std::string key, std::string caption);
  // Removes the keyed tab (35601 when no tab has the key, 380 for the only
  // tab). When it was selected, the tab now at its place (else the last) is
  // selected and Click is raised.
  void Remove(const std::string& key);
  // The keyed tab; 35601 when none has the key.
  TabItem Item(const std::string& key) const;
  TabItem SelectedItem() const { return itemAt(tab_); }
  const std::string& TabKey(int16_t index) const;

  // A person clicks a tab; nothing happens on a disabled strip. BeforeClick
  // comes first: a handler that sets its cancel flag keeps the tab.
  void UserClickTab(int16_t index);
  automation::Event<int16_t&> BeforeClick;
  // A click beside the tabs selects none.
  void UserClick() override {}

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  void check(int16_t index) const;
  int16_t find(const std::string& key) const;  // -1 for none
  TabItem itemAt(int16_t index) const;
  std::vector<std::string> captions_, keys_;
  int16_t tab_ = 0;
};

}  // namespace forms
