// The standard combo box: a drop-down combo (0) whose text may be typed, a
// simple combo (1), or a drop-down list (2) whose text is always an entry.
#pragma once

#include "forms/Control.h"
#include "forms/ListItems.h"

namespace forms {

class ComboBox : public Control {
 public:
  ComboBox();
  int16_t Style() const { return c_.style; }
  void setStyle(int16_t v);
  void AddItem(const std::string& item, int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();
  int32_t ListCount() const { return items_.Count(); }
  std::string List(int32_t index) const;
  void setList(int32_t index, std::string text);
  int32_t ItemData(int32_t index) const { return items_.At(index).data; }
  void setItemData(int32_t index, int32_t data) { items_.At(index).data = data; }
  int32_t NewIndex() const { return newIndex_; }
  // Counts the changes of entries other than adding at the end, for a view.
  uint64_t Revision() const { return items_.Revision(); }
  bool Sorted() const { return c_.sorted; }
  void setSorted(bool v) { Assign(c_.sorted, v); }

  // Choosing an entry puts its text in the box and raises Click.
  int32_t ListIndex() const { return listIndex_; }
  void setListIndex(int32_t v);
  const std::string& Text() const { return text_; }
  // A drop-down list takes only the text of an entry (383 otherwise) and
  // chooses it; the other styles take any text and raise Change.
  void setText(const std::string& v);

  automation::Event<> Change;
  automation::Event<> DropDown;

  // A person picks an entry, or types the text of a drop-down combo.
  void UserSelect(int32_t index);
  void UserEditText(const std::string& text);
  void UserDropDown();

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 protected:
  // For the kinds built on this one, under their own class name.
  explicit ComboBox(std::string className);
  void AdjustSize(float& width, float& height) const override;

 private:
  void setTextValue(std::string v);
  struct State {
    int16_t style = 0;
    bool sorted = false;
  } c_;
  ListItems items_;
  std::string text_;
  int32_t listIndex_ = -1;
  int32_t newIndex_ = -1;
};

}  // namespace forms
