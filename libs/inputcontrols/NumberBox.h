// What the whole-number and the real-number boxes share: a one-line number
// field with up-down buttons and a caption label on one row, the range
// records that attach actions to sub-ranges of the value, the general
// actions, and the member table both offer. N is the number type of the
// limits and the value (Long or Single).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/TextBox.h"
#include "forms/UpDown.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

// One range record: the actions of the values from Min to Max (inclusive).
template <class N>
struct RangeAction {
  N Min{};
  N Max{};
  std::string Action;
};

// Declares what each number kind defines for itself: its limits' and its
// value's Lets, Value Get, Clear and the answer members, the property bag's
// handlers, the clamp of the value and the field's handlers. Leaves the
// class in its protected section.
#define PAGEWELL_NUMBER_KIND_HANDLERS                                 \
 public:                                                              \
  void setMin(Number v) override;                                     \
  void setMax(Number v) override;                                     \
  Number Value() override;                                            \
  void setValue(Number v) override;                                   \
  void Clear() override;                                              \
  void SetSelectedOption(Number vData) override;                      \
  Number GetSelectedOption() override;                                \
                                                                      \
 protected:                                                           \
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;  \
  void UserControl_WriteProperties(forms::PropertyBag& bag) override; \
  void ClampValue() override;                                         \
  void OnFieldLostFocus() override;                                   \
  void OnFieldKeyDown(int16_t& keyCode, int16_t shift) override;      \
  void OnFieldKeyPress(int16_t& keyAscii) override;                   \
  void OnFieldChange() override;                                      \
  bool OutOfRange() const override;

// A box that a number is typed into, whatever its number type.
class TypedNumber {
 public:
  // When the field holds a number outside the limits, which reading it
  // would clamp: the field shows the limit it is clamped to, all of it
  // selected and with the focus, and the user is told with the range
  // message, unless leaving the field told them of this very text. Returns
  // whether it clamped.
  virtual bool ShowClamped() = 0;

 protected:
  ~TypedNumber() = default;
};

template <class N>
class NumberBox : public InputControl, public TypedNumber {
 public:
  using Number = N;
  // kind names the class in error sources; field is the number field's name.
  NumberBox(const char* kind, const char* field);

  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t v);
  std::string Caption() const { return ugtCaption_->Text(); }
  void setCaption(const std::string& s);
  int32_t Bottom() const { return BottomOf(*field_); }
  int32_t Right() const { return RightOf(*field_); }
  N DefaultMin() const { return mDefaultMin; }
  void setDefaultMin(N v);
  N DefaultMax() const { return mDefaultMax; }
  void setDefaultMax(N v);
  virtual N Min() const = 0;
  virtual void setMin(N v) = 0;
  virtual N Max() const = 0;
  virtual void setMax(N v) = 0;
  int32_t FieldWidth() const { return Lng(field_->Width()); }
  void setFieldWidth(int32_t w);
  virtual N Value() = 0;
  virtual void setValue(N v) = 0;
  // An idx outside the records reads 0 and stores nothing; idx is then set
  // to the last record's index.
  N ActionMin(int16_t& idx) const;
  void setActionMin(int16_t& idx, N v);
  N ActionMax(int16_t& idx) const;
  void setActionMax(int16_t& idx, N v);
  std::string Action();
  void setAction(const std::string& s);
  bool Show() const { return true; }

  virtual void Clear() = 0;
  virtual void SetSelectedOption(N vData) = 0;
  virtual N GetSelectedOption() = 0;
  void SetConditionalAction(N vMin, N VMax, const std::string& vData);
  void AddOption(N vMin, N VMax);
  void AddAction(const std::string& vData);
  void AddCaption(const std::string& s) { setCaption(s); }
  std::string GetSelectedAction();
  void SetCaption(const std::string& s) { setCaption(s); }

  forms::TextBox& Field() const { return *field_; }
  // The field shows no number, as before anything is typed (the number the
  // box answers then is 0).
  void EmptyField();
  forms::UpDown& Upd() const { return *upd_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }
  bool ShowClamped() override;
  // The number of the last range record.
  int16_t ActionCount() const { return mintActionCount; }

  const automation::MemberTable& Members() const override;

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void Paint();
  // What the two kinds do differently.
  virtual void BindUpDown() {}
  virtual bool KeepsToolTipOfEmptyCaption() const { return false; }
  virtual int16_t ResizeSlack() const = 0;
  virtual void ClampValue() = 0;
  // The field's number lies outside the limits.
  virtual bool OutOfRange() const = 0;
  virtual void OnFieldGotFocus();
  virtual void OnFieldLostFocus() = 0;
  virtual void OnFieldKeyDown(int16_t& keyCode, int16_t shift) = 0;
  virtual void OnFieldKeyPress(int16_t& keyAscii) = 0;
  virtual void OnFieldChange() = 0;

  // The leading number of the field's text (0 when there is none).
  double FieldNumber() const;
  // Selects the whole text of the field.
  void SelectAll();
  // Up and Down step the field's number by one, Page Up and Page Down by
  // step: the new number is shown and the key eaten. False for other keys.
  bool StepByKey(int16_t& keyCode, double step);
  // Shows n in the field, all of it selected, and eats the key.
  void ShowKeyedNumber(int16_t& keyCode, double n);
  // The limit texts of the tooltip, shown on the field and the up-down.
  void ShowLimits(std::string minText, std::string maxText);
  // Widens the field for a limit: the control to width, the field to
  // fieldWidth, the up-down and the caption behind it.
  void WidenField(float width, float fieldWidth);
  // Value Let: the text into the field, then the clamp; any error becomes
  // the object error 1 with the given description.
  void PutValue(const std::string& text, const char* description);
  // The shown-range message of a value outside the limits.
  void RangeMessage();
  // The text the range message was last shown for.
  std::string mstrToldText;
  // Appends a range record: the first since creation or Clear goes to index 0.
  void AppendRecord(N vMin, N VMax, const std::string& action);
  // One record of the given limits, no action, as after creation.
  void ResetRecords(N vMin, N VMax);
  void ResetCaptionRow();
  // Reads the element height, the caption's height, the up-down's size and
  // the field's height ("<kind>Height"), the element height the default of
  // the caption's and the field's.
  void ReadRowSizes(forms::PropertyBag& bag);

  std::shared_ptr<forms::TextBox> field_;
  std::shared_ptr<forms::UpDown> upd_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  int16_t mintElementHeight = 265;
  int16_t mintActionCount = 0;
  bool mblnRangeAdded = false;
  std::vector<RangeAction<N>> mRanges;
  N mDefaultMin{};
  N mDefaultMax{};
  std::string mstrMinText;
  std::string mstrMaxText;
  bool mblnConditional = false;
  bool emptying_ = false;  // EmptyField is at work: the field's change is not a typed one
};

extern template class NumberBox<int32_t>;
extern template class NumberBox<float>;

}  // namespace pagewell
