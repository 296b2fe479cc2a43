// A progress bar: a value from 0 to 100 and a text shown in the bar.
#pragma once

#include "forms/Control.h"

namespace forms {

class ProgressBar : public Control {
 public:
  ProgressBar();
  // 0 to 100; another value raises 380 and keeps the value.
  int16_t Value() const { return p_.value; }
  void setValue(int16_t v);
  // The text shown in the bar, as it stands ("" shows none).
  const std::string& Text() const { return p_.text; }
  void setText(std::string v) { Assign(p_.text, std::move(v)); }

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  struct State {
    int16_t value = 0;
    std::string text;
  } p_;
};

}  // namespace forms
