// The page heading: a column of rich-text paragraphs and read-only lists
// stacked in the order they were added, with a vertical scroll bar when the
// column is taller than the control.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/ControlArray.h"
#include "forms/Frame.h"
#include "forms/ScrollBar.h"
#include "forms/UserControl.h"
#include "inputcontrols/DispListBox.h"
#include "inputcontrols/Focus.h"
#include "inputcontrols/Guards.h"
#include "inputcontrols/InputControl.h"
#include "inputcontrols/ScrollRange.h"
#include "richlabel/UGlowtag.h"

namespace pagewell {

// One entry of the column.
struct HeadingItem {
  ItemType Type = ItemType::Text;
  int16_t Index = 0;
  bool Positioned = false;
};

class Heading : public forms::UserControl {
 public:
  static constexpr float kScrollBarWidth = 255;
  // The height of a laid-out list, when the heading has room for it.
  static constexpr float kListHeight = 1530;

  Heading();

  std::string Caption(int16_t idx) const;
  void setCaption(int16_t idx, const std::string& vData);
  int32_t TotalHeight() const { return mTotalHeight; }
  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  void setScrollBottom(bool v);
  bool Blank() const { return mBlank; }

  void ResetScrollBar();
  void SetListHeight(int16_t idx, int16_t vTwips = -1);
  void SetListWidth(int16_t idx, int16_t vData = -1);
  int32_t Position();
  int32_t Reposition();
  void ResizeLast();
  int16_t AddText(const std::string& vData = "");
  std::shared_ptr<DispListBox> AddList();
  void AddListItem(int16_t idx, const std::string& vData);
  void AddItem(const std::string& vData);
  void Clear();

  forms::VScrollBar& ScrollBar() const { return *ScrollBar_; }
  forms::Frame& Viewport() const { return *Viewport_; }
  forms::Frame& ScrollArea() const { return *ScrollArea_; }
  glowtag::UGlowtag& Label(int16_t idx) const { return ugtText(idx); }
  DispListBox& DispListAt(int16_t idx) const { return DispList(idx); }
  const std::vector<HeadingItem>& Items() const { return mItems; }
  int16_t LastItem() const { return mLastItem; }
  int16_t LastText() const { return mLastText; }
  int16_t LastList() const { return mLastList; }
  // Twips per step of the scroll bar.
  int32_t ScrollScale() const { return scroll_.Scale(); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Heading"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_Show() override { ResetScrollBar(); }
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Paint();
  void Append(ItemType type, int16_t index);
  void AddLine(int16_t idx, const std::string& vData);
  void ScrollBar_Change();
  // The entry of label idx, or nullptr.
  HeadingItem* EntryOfLabel(int16_t idx);
  // Whether label idx stands as the full layout left it, at the place and
  // width it would give it now; laying it out again would measure and paint
  // the same text to the same height.
  bool LaidOut(int16_t idx, float top, float width);
  void RememberLayout(int16_t idx);

  std::shared_ptr<forms::VScrollBar> ScrollBar_;
  std::shared_ptr<forms::Frame> Viewport_;
  std::shared_ptr<forms::Frame> ScrollArea_;
  std::shared_ptr<Focus> Focus1_;
  forms::ControlArray<glowtag::UGlowtag> ugtText;
  forms::ControlArray<DispListBox> DispList;

  std::vector<HeadingItem> mItems{HeadingItem{}};
  int16_t mLastItem = -1;
  int16_t mLastText = 0;
  int16_t mLastList = 0;
  int32_t mTotalHeight = 0;
  bool mNewTextPending = false;
  bool mBusy = false;
  bool mScrollBottom = false;
  bool mBlank = false;
  ScrollRange scroll_;
  // What Reposition left each label as, by label index.
  struct LabelLayout {
    std::string text;
    forms::FontSpec font;
    forms::OleColor fore = 0, back = 0;
    float left = 0, top = 0, width = 0, height = 0;
  };
  std::vector<std::optional<LabelLayout>> laidOut_;
};

}  // namespace pagewell
