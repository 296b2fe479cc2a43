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
  void setCaption(const std::string& text) override;
  void setSelected(const std::string& text) override;

  void AddItem(const std::string& vNewData) override;
  void RemoveItem(int16_t idx);
  void SetSelectedOption(const std::string& vItem);
  std::string GetSelectedOption() const;

  PAGEWELL_KIND_HANDLERS

 private:
  void Paint();
};

}  // namespace pagewell
