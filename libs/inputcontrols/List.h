// The input control of one choice out of a list: a frame with the caption in
// a rich label over its top edge and a single-selection list box inside.
#pragma once

#include <string>

#include "inputcontrols/FramedList.h"

namespace pagewell {

class List : public FramedList {
 public:
  List();

  int16_t CtlID() const override { return int16_t(ControlID::List); }
  void setElementHeight(int16_t v);
  void setCaption(const std::string& text);
  void setSelected(const std::string& value);
  bool IsEmpty() const;
  // An idx outside the entries is set to the last entry's position, passed
  // back through the argument, and reads and stores nothing.
  std::string Action(int16_t& idx);
  void setAction(int16_t& idx, const std::string& text);

  void AddItem(const std::string& vNewData);
  void RemoveItem(int16_t idx);
  void Clear();
  void AddOption(const std::string& vData);
  void AddAction(const std::string& vData);
  void AddCaption(const std::string& s) { setCaption(s); }
  void SetSelectedOption(const std::string& vItem);
  std::string GetSelectedOption() const;
  std::string GetSelectedAction();
  void SetCaption(const std::string& s) { setCaption(s); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "List"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
  // Sets the text of the first entry, creating it on an empty list, and selects it.
  void FillFirst(const std::string& text);
};

}  // namespace pagewell
