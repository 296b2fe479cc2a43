// The input control of one choice out of a list: a frame with the caption in
// a rich label over its top edge and a single-selection list box inside.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/Frame.h"
#include "forms/ListBox.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

class List : public InputControl {
 public:
  List();

  int16_t CtlID() const override { return int16_t(ControlID::List); }
  forms::OleColor BackColor() const { return forms::UserControl::BackColor(); }
  void setBackColor(forms::OleColor v);
  forms::OleColor ForeColor() const { return forms::UserControl::ForeColor(); }
  void setForeColor(forms::OleColor v);
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t v);
  int16_t ElementWidth() const { return mintElementWidth; }
  void setElementWidth(int16_t v);
  int32_t Bottom() const { return BottomOf(*List_); }
  int32_t Right() const { return RightOf(*List_); }
  std::string Caption() const { return ugtCaption_->Text(); }
  void setCaption(const std::string& text);
  std::string Selected() const { return List_->Text(); }
  void setSelected(const std::string& value);
  bool IsEmpty() const;
  int32_t ItemCount() const { return List_->ListCount(); }
  // An idx outside the entries is set to the last entry's position, passed
  // back through the argument, and reads and stores nothing.
  std::string Action(int16_t& idx);
  void setAction(int16_t& idx, const std::string& text);
  bool Show() const { return List_->ListCount() != 0; }

  void AddItem(const std::string& vNewData);
  void RemoveItem(int16_t idx);
  void Clear();
  void AddOption(const std::string& vData);
  void AddAction(const std::string& vData);
  void AddCaption(const std::string& s) { setCaption(s); }
  void AddHelp(const std::string&) {}
  void SetSelectedOption(const std::string& vItem);
  std::string GetSelectedOption() const;
  std::string GetSelectedAction();
  void SetCaption(const std::string& s) { setCaption(s); }

  forms::Frame& FrameBox() const { return *Frame_; }
  forms::ListBox& ListBox() const { return *List_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "List"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
  // The item action table at entry count + 1 positions; false when idx lies
  // outside it (idx is then moved to the last entry).
  bool ActionSlot(int16_t& idx);
  // Sets the text of the first entry, creating it on an empty list, and selects it.
  void FillFirst(const std::string& text);
  std::shared_ptr<forms::Frame> Frame_;
  std::shared_ptr<forms::ListBox> List_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  int16_t mintElementHeight = 1;
  int16_t mintElementWidth = 0;
  std::vector<std::string> mstrItemAction;
  bool mblnItemsAdded = false;
};

}  // namespace pagewell
