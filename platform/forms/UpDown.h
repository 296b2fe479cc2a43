// The up-down control: two arrows that step a value from Min to Max, and
// may write it into a property of a buddy control (by default its Text); a
// step then starts from the number the buddy shows.
#pragma once

#include <memory>

#include "forms/Control.h"

namespace forms {

class UpDown : public Control {
 public:
  UpDown();
  int32_t Min() const { return u_.min; }
  void setMin(int32_t v);
  int32_t Max() const { return u_.max; }
  void setMax(int32_t v);
  int32_t Value() const { return value_; }
  // Outside Min..Max raises 380; a new value goes to the buddy and raises Change.
  void setValue(int32_t v);
  int32_t Increment() const { return u_.increment; }
  void setIncrement(int32_t v);
  bool Wrap() const { return u_.wrap; }
  void setWrap(bool v) { Assign(u_.wrap, v); }
  // 0 vertical, 1 horizontal.
  int16_t Orientation() const { return u_.orientation; }
  void setOrientation(int16_t v);

  Control* BuddyControl() const { return buddy_.lock().get(); }
  void setBuddyControl(const std::shared_ptr<Control>& buddy);
  const std::string& BuddyProperty() const { return u_.buddyProperty; }
  void setBuddyProperty(std::string v) { Assign(u_.buddyProperty, std::move(v)); }
  // Whether a new value is written into the buddy.
  bool SyncBuddy() const { return u_.syncBuddy; }
  void setSyncBuddy(bool v) { Assign(u_.syncBuddy, v); }

  automation::Event<> Change;
  automation::Event<> UpClick;
  automation::Event<> DownClick;

  // A person clicks the up or the down arrow.
  void UserUp();
  void UserDown();

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  void step(int direction);
  void setValueRaw(int32_t v);
  int32_t lo() const { return std::min(u_.min, u_.max); }
  int32_t hi() const { return std::max(u_.min, u_.max); }
  struct State {
    int32_t min = 0;
    int32_t max = 10;
    int32_t increment = 1;
    bool wrap = false;
    int16_t orientation = 0;
    std::string buddyProperty = "Text";
    bool syncBuddy = false;
  } u_;
  int32_t value_ = 0;
  std::weak_ptr<Control> buddy_;
};

}  // namespace forms
