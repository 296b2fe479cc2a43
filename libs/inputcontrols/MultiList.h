// The input control of any number of choices out of a list: a frame with the
// caption in a rich label over its top edge and a list box of simple multiple
// selection inside; each row has its actions, and actions given before the
// first row belong to the control.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/Frame.h"
#include "forms/ListBox.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

class MultiList : public InputControl {
 public:
  MultiList();

  int16_t CtlID() const override { return int16_t(ControlID::MultiList); }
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
  // The current row's text (the row with the focus).
  std::string Selected() const { return List_->Text(); }
  void setSelected(const std::string& text);
  bool IsEmpty() const;
  int32_t ItemCount() const { return List_->ListCount(); }
  // An idx outside the rows reads and stores nothing and is set to the last
  // row's position.
  std::string Action(int16_t& idx);
  void setAction(int16_t& idx, const std::string& text);
  bool Show() const { return List_->ListCount() > 0; }

  void AddItem(const std::string& vNewData);
  void RemoveItem(int16_t idx);
  void Clear();
  void AddOption(const std::string& vData);
  void AddAction(const std::string& vData);
  void AddHelp(const std::string&) {}
  void AddCaption(const std::string& s) { setCaption(s); }
  void SetSelectedOption(const std::string& vItem);
  std::string GetSelectedOption() const;
  std::string GetSelectedAction();
  void SetCaption(const std::string& s) { setCaption(s); }

  forms::Frame& FrameBox() const { return *frame_; }
  forms::ListBox& ListBox() const { return *List_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "MultiList"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
  // The action table at row count + 1 positions; false when idx lies
  // outside the rows (idx is then moved to the last row).
  bool ActionSlot(int16_t& idx);
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  std::shared_ptr<forms::Frame> frame_;
  std::shared_ptr<forms::ListBox> List_;
  int16_t mintElementHeight = 1;
  int16_t mintElementWidth = 0;
  std::vector<std::string> mstrItemActions;
  std::string mstrLeadActions;
  bool mblnHasItems = false;
};

}  // namespace pagewell
