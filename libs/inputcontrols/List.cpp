/*
 * Keeps a single-choice list box inside a frame and fits the control to its rows. Paint gives an
 * empty list one blank row, and AddItem fills that row before it adds others. AddItem then widens
 * the control for a long text and lets FitRows set the heights, while UserControl_Resize works
 * from the control's size to its children. Paint and UserControl_Resize return at once while
 * mblnPainting is set, so code that changes several parts together holds a Painting guard.
 */
#include "inputcontrols/List.h"

#include <algorithm>
#include <cmath>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

using automation::Variant;

namespace {
// The pixels a list row adds to its text's width.
constexpr int32_t kEntryMargin = 8;
}  // namespace

List::List() : FramedList("List", Pass::Plain, "action") {
  frame_ = Add<forms::Frame>("Frame");
  List_ = frame_->Add<forms::ListBox>("List");
  List_->setIntegralHeight(false);
  List_->setBackColor(forms::vbWindowBackground);
  List_->setForeColor(forms::vbWindowText);
  List_->Move(100, 200, 2400, 1035);
  ugtCaption_ = NewCaptionLabel("ugtCaption", 50, 0, 500, 255);
  Adopt(ugtCaption_);
  Move(0, 0, 2600, 1335);
  UserControl_Initialize();
}

void List::UserControl_Initialize() {
  Trap("Pagewell::List.UserControl_Initialize", Pass::Plain, [&] {
    {
      Painting guard(*this);
      mintElementHeight = 1;
      setWidth(2600);
      frame_->Move(0, 0, Width(), Height());
      List_->Move(100, 200, Width() - 200);
      frame_->setVisible(true);
      ugtCaption_->setText("");
      ugtCaption_->Move(50, 0, ugtCaption_->Width(), 255);
      mblnHasItems = false;
      mstrAction.clear();
      mlngDesiredWidth = 2600;
    }
    // Runs after the guard's block has closed, since under the guard Paint would return without
    // making the blank first row.
    Paint();
  });
}

void List::FillFirst(const std::string& text) {
  if (List_->ListCount() == 0) List_->AddItem(text);
  else List_->setList(0, text);
  List_->setListIndex(0);
}

void List::Paint() {
  Trap("Pagewell::List.Paint", Pass::Plain, [&] {
    if (mblnPainting) return;
    if (List_->List(0).empty() || List_->ListIndex() < 0) FillFirst("");
    List_->Refresh();
    forms::UserControl::Refresh();
  });
}

void List::UserControl_Resize() {
  Trap("Pagewell::List.UserControl_Resize", Pass::Plain, [&] {
    if (mblnPainting) return;
    Painting guard(*this);
    if (Height() < LowestHeight()) setHeight(LowestHeight());
    if (Height() > HighestHeight()) setHeight(HighestHeight());
    // fabs keeps the list width from going negative when the control is narrower than 200. A
    // height of 1335 gives a list of 1035, and adding the 300 back returns the frame to 1335.
    List_->Move(100, List_->Top(), std::fabs(Width() - 200), Height() - 100 - 200);
    frame_->Move(0, 0, Width(), List_->Height() + 100 + 200);
    setHeight(frame_->Height());
    FitCaption();
  });
}

void List::setCaption(const std::string& text) {
  Trap("Pagewell::List.Caption(Let)", Pass::Plain, [&] {
    ShowListCaption(text);
    ugtCaption_->setVisible(!text.empty());
  });
}

void List::setSelected(const std::string& value) {
  Trap("Pagewell::List.Selected(Let)", Pass::Plain, [&] {
    // The loop runs on after a match, so of several equal rows the last one is set;
    // SetSelectedOption stops at the first. A value found nowhere leaves the choice as it was.
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (List_->List(i) == value) List_->setListIndex(i);
  });
}

void List::AddItem(const std::string& vNewData) {
  Trap("Pagewell::List.AddItem", Pass::Plain, [&] {
    if (!List_->List(0).empty()) List_->AddItem(vNewData);
    else FillFirst(vNewData);
    const int32_t w = TextWidthTwips(*hDC(), vNewData);
    // At a width of 2600 a text of 2100 needs 2650, so the control and its desired width grow; a
    // shorter text never narrows them.
    if (w + 200 + 350 > Width()) {
      setWidth(float(w) + 550);
      mlngDesiredWidth = Lng(Width());
    }
    // An entry wider than the page lets the list box show can be scrolled to.
    List_->setHorizontalExtent(std::max(List_->HorizontalExtent(), int32_t(w / forms::kTwipsPerPixel) + kEntryMargin));
    FitRows();
    mblnHasItems = true;
  });
}

void List::FitRows() {
  List_->setHeight(RowsHeight());
  setHeight(List_->Height() + 100 + 200);
  // Reads the control's height back after setting it, so the frame matches the height the control
  // ended up with.
  frame_->setHeight(Height());
}

void List::RemoveItem(int16_t idx) {
  try {
    List_->RemoveItem(idx);
    // Counted after the removal. Later actions move up with their rows: taking row 1 out of a, b,
    // c puts c at row 1.
    const size_t count = size_t(List_->ListCount());
    for (size_t i = size_t(std::max<int16_t>(idx, 0)); i < count && i + 1 < mstrItemActions.size(); ++i)
      mstrItemActions[i] = mstrItemActions[i + 1];
    mstrItemActions.resize(count + 1);
  } catch (const automation::Error& e) {
    ReRaise("Pagewell::List.RemoveItem", e);
  }
}

void List::SetSelectedOption(const std::string& vItem) {
  Trap("Pagewell::List.SetSelectedOption", Pass::Plain, [&] {
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (List_->List(i) == vItem) {
        List_->setListIndex(i);
        return;
      }
  });
}

std::string List::GetSelectedOption() const {
  return Trap("Pagewell::List.GetSelectedOption", Pass::Plain, [&] {
    std::string r;
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (List_->Selected(i)) Append(r, List_->List(i));
    return r;
  });
}

void List::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Caption", frame_->Caption(), "");
  WriteLayout(bag);
  WriteRows(bag, false);
}

void List::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CStr;
  // Keeps Paint and UserControl_Resize from laying out a half-restored control while the bag is
  // read.
  Painting guard(*this);
  frame_->setCaption(CStr(bag.ReadProperty("Caption", "")));
  ReadLayout(bag);
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(0)))));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(0)))));
  ReadRows(bag);
}

const automation::MemberTable& List::Members() const {
  static const automation::MemberTable table = ListMembers<List>(0x60030013, 0x60030014);
  return table;
}

}  // namespace pagewell
