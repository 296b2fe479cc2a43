// The input control of a number on a continuous scale: a slider between two
// limits with a fixed number of decimal places. The slider works on whole
// positions; the value is the position divided by 10 to the power of the
// decimal places. Value ranges carry actions and help.
#pragma once

#include <string>
#include <vector>

#include "inputcontrols/SlideBase.h"

namespace pagewell {

class ContinuousSlide : public SlideBase {
 public:
  struct RangeRecord {
    float sngMin = 0;
    float sngMax = 0;
    std::string strAction;
    std::string strHelp;
  };

  ContinuousSlide();

  int16_t CtlID() const override { return int16_t(ControlID::ContinuousSlide); }
  // The colours stay as designed.
  void setBackColor(forms::OleColor) {}
  void setForeColor(forms::OleColor) {}
  int16_t Min() const;
  void setMin(int16_t p);
  int16_t Max() const;
  void setMax(int16_t p);
  float DefaultMin() const { return msngDefaultMin; }
  void setDefaultMin(float v);
  float DefaultMax() const { return msngDefaultMax; }
  void setDefaultMax(float v);
  std::string Action() const;
  void setAction(const std::string& text);
  bool Show() const { return true; }
  int16_t DecimalPlace() const { return mintDecimalPlace; }
  void setDecimalPlace(int16_t d) { SetDecimalPlace(d); }

  void Clear();
  void SetDecimalPlace(int16_t vData);
  void AddOption(float vMin, float vMax);
  void AddAction(const std::string& vData);
  void AddHelp(const std::string& strHelp);
  void SetSlideValue(float vData);
  void SetConditionalAction(float vMin, float vMax, const std::string& vData);
  void SetSelectedOption(float value);
  float GetSelectedOption() const;
  // One SmallChange (large: LargeChange), made ten times smaller until it is
  // less than the span between the limits, so that a key or a click on the
  // track never jumps from one end to the other.
  int32_t KeyStep(bool large) const override;
  std::string GetSelectedAction() const;

  // A position as text with DecimalPlace decimals ("-" in front when negative).
  std::string FormatPosition(int32_t position) const;
  const std::vector<RangeRecord>& Ranges() const { return mudtRange; }

  const automation::MemberTable& Members() const override;

 protected:
  void UserControl_Initialize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;
  // The value's caption stands centred under the thumb, within the frame.
  void PlaceCaptions() override;

 private:
  void setMinCaption(const std::string& text);
  void setMaxCaption(const std::string& text);
  void TickCaption();
  void ShowHelp();
  void OnChange();
  // The value of the thumb's position.
  float CurrentValue() const;
  // Where a range added by a condition or an action goes.
  size_t NewRecordSlot();

  int16_t mintDecimalPlace = 0;
  std::vector<RangeRecord> mudtRange{1};
  int16_t mintRangeUpper = 0;
  bool mblnOptionSet = false;
  bool mblnConditionSet = false;
  float msngDefaultMin = 0;
  float msngDefaultMax = 0;
};

}  // namespace pagewell
