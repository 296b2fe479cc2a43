/*
 * Shows lines in a list box and takes the selection off after a click, a key press or an added
 * line. The horizontal extent in mExtent grows as wider lines arrive, and Clear brings it back to
 * the client width last read into mClientRect, which a resize and each added line refresh.
 */
#include "inputcontrols/DispListBox.h"

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

DispListBox::DispListBox() : forms::UserControl("DispListBox") {
  lstMainBox_ = Add<forms::ListBox>("lstMainBox");
  // With integral height the box would snap to whole rows and might not fill the control.
  lstMainBox_->setIntegralHeight(false);
  lstMainBox_->setBackColor(forms::vbButtonFace);
  // A click or a key never leaves a line chosen.
  lstMainBox_->Click.connect([this] { RemoveSelection(); });
  lstMainBox_->KeyPress.connect([this](int16_t&) { RemoveSelection(); });
  Move(0, 0, 2400, 1530);
}

void DispListBox::ReadClientRect() {
  mClientRect = {0, 0, lstMainBox_->ClientWidthPixels(), lstMainBox_->ClientHeightPixels()};
}

// A ListIndex of -1 means no line is current, so there is nothing to deselect.
void DispListBox::RemoveSelection() {
  const int32_t current = lstMainBox_->ListIndex();
  if (current != -1) lstMainBox_->setSelected(current, false);
}

void DispListBox::AddOption(const std::string& strNewLine) {
  lstMainBox_->AddItem(strNewLine);
  RemoveSelection();
  ReadClientRect();
  const float twips = float(TextWidthTwips(*hDC(), strNewLine));
  const int32_t width = automation::CLng(automation::Variant(ScaleX(twips, forms::vbTwips, forms::vbPixels)));
  // Only a wider line moves the extent, with 10 pixels to spare: from an extent of 100, a line of
  // 120 sets 130, and a later line of 125 changes nothing.
  if (width > mExtent) {
    mExtent = width + 10;
    lstMainBox_->setHorizontalExtent(mExtent);
  }
}

void DispListBox::Clear() {
  lstMainBox_->Clear();
  lstMainBox_->setHorizontalExtent(mClientRect.right);
  mExtent = mClientRect.right;
}

void DispListBox::UserControl_Resize() {
  lstMainBox_->Move(0, 0, ScaleWidth(), ScaleHeight());
  // Read after the move, because the client size follows from the box's new size.
  ReadClientRect();
}

const automation::MemberTable& DispListBox::Members() const {
  using automation::Arg;
  using automation::Args;
  using automation::CStr;
  using T = DispListBox;
  static const automation::MemberTable table =
      forms::Members<T>()
          .function("IsEmpty", 0x60030001, [](T& c, Args&) { return c.IsEmpty(); })
          .sub("Clear", 0x60030002, [](T& c, Args&) { c.Clear(); })
          .sub("AddOption", 0x60030003, [](T& c, Args& a) { c.AddOption(CStr(Arg(a, 0))); })
          .readonly("NumLines", 0x68030000, [](T& c) { return c.NumLines(); })
          .inherit(forms::UserControl::Members())
          .build();
  return table;
}

}  // namespace pagewell
