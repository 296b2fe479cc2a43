// The input control of a whole number: a number field that takes only digits
// and a minus sign, up-down buttons bound to it within the limits, and the
// caption to their right; ranges of the value carry actions.
#pragma once

#include "automation/Event.h"
#include "inputcontrols/NumberBox.h"

namespace pagewell {

class NumBox : public NumberBox<int32_t> {
 public:
  // The lower and upper limit that stand for no limit.
  static constexpr int32_t kOpenMin = -2147483499;
  static constexpr int32_t kOpenMax = 2147483499;

  NumBox();

  int16_t CtlID() const override { return int16_t(ControlID::NumBox); }
  int32_t Min() const override { return upd_->Min(); }
  int32_t Max() const override { return upd_->Max(); }

  // Every accepted change of the field's text.
  automation::Event<> Change;

  PAGEWELL_NUMBER_KIND_HANDLERS
  void BindUpDown() override;
  int16_t ResizeSlack() const override { return 200; }

 private:
  // The width of a limit's text decides whether the field widens for it.
  void WidenFor(int32_t limit);
  // Puts a text into the field, keeping the caret where it stood relative
  // to the end of the text.
  void RewriteField(const std::string& text);
  bool mblnMinusTyped = false;
  bool InChange = false;
};

}  // namespace pagewell
