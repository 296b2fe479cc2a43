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
  void setCaption(const std::string& text) override;
  void setSelected(const std::string& value) override;

  void AddItem(const std::string& vNewData) override;
  void RemoveItem(int16_t idx);
  void SetSelectedOption(const std::string& vItem);
  std::string GetSelectedOption() const;

  PAGEWELL_KIND_HANDLERS

 private:
  void Paint();
  // Sets the text of the first entry, creating it on an empty list, and selects it.
  void FillFirst(const std::string& text);
};

}  // namespace pagewell
