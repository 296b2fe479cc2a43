// The input control of any number of choices out of a list: a frame with the
// caption in a rich label over its top edge and a list box of simple multiple
// selection inside; each row has its actions, and actions given before the
// first row belong to the control.
#pragma once

#include <string>

#include "inputcontrols/FramedList.h"

namespace pagewell {

class MultiList : public FramedList {
 public:
  MultiList();

  int16_t CtlID() const override { return int16_t(ControlID::MultiList); }
  void setElementHeight(int16_t v);
  void setCaption(const std::string& text);
  void setSelected(const std::string& text);
  bool IsEmpty() const;
  // An idx outside the rows reads and stores nothing and is set to the last
  // row's position.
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
  std::string ClassName() const override { return "MultiList"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
};

}  // namespace pagewell
