/*
 * Stacks text labels and list boxes in one column and slides that column behind a viewport when it
 * grows taller than the control. Append records an entry in mItems, Position lays out just the
 * newest one below mTotalHeight, ResizeLast measures it again after it grew, and Reposition lays
 * out the whole column. These passes update mTotalHeight, from which ResetScrollBar decides
 * whether the bar shows and how far it reaches. Paint ties the steps together. The mBusy flag
 * makes Paint and the resize handler return at once while a guarded step runs, so a guard must end
 * before Paint is called.
 */
#include "inputcontrols/Heading.h"

#include <cmath>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/MemberRuns.h"

namespace pagewell {

using automation::Variant;

namespace {

int32_t Lng(double v) { return InputControl::Lng(v); }

}  // namespace

// Members initialise in the header's declaration order, which has to keep Viewport_ ahead of
// ScrollArea_ and Focus1_, as both are created inside it. The labels and lists live in
// ScrollArea_, so moving that one frame scrolls them all.
Heading::Heading()
    : forms::UserControl("Heading"),
      ScrollBar_(Add<forms::VScrollBar>("ScrollBar")),
      Viewport_(Add<forms::Frame>("Viewport")),
      ScrollArea_(Viewport_->Add<forms::Frame>("ScrollArea")),
      Focus1_(Viewport_->Add<Focus>("Focus1")),
      ugtText(*ScrollArea_, "ugtText"),
      DispList(*ScrollArea_, "DispList") {
  Viewport_->setBorderStyle(0);
  ScrollArea_->setBorderStyle(0);
  ScrollBar_->Move(0, 0, kScrollBarWidth, 4000);
  // The viewport fills the control: the bar lies over it, where clicks reach it.
  ScrollBar_->ZOrder(0);
  // Scroll and Change share one handler, so the column follows the thumb during a drag as well as
  // after it.
  ScrollBar_->Change.connect([this] { ScrollBar_Change(); });
  ScrollBar_->Scroll.connect([this] { ScrollBar_Change(); });
  // Focus that lands on the bar is handed to Focus1_, which has no size and so shows nothing.
  ScrollBar_->GotFocus.connect([this] {
    try {
      Focus1_->SetFocus();
    } catch (const automation::Error&) {
      // a hidden heading keeps no focus
    }
  });
  Focus1_->Move(0, 0, 0, 0);
  glowtag::UGlowtag& label = ugtText(0);
  label.InitNew();
  label.setMultiLine(true);
  label.setAutoSize(true);
  label.setBackColor(forms::vbButtonFace);
  label.setForeColor(forms::vbButtonText);
  // A virtual call made in a constructor runs this class's own version, even when a derived class
  // overrides it.
  UserControl_Initialize();
}

void Heading::UserControl_Initialize() {
  Trapped("Pagewell::Heading.UserControl_Initialize", [&] {
    {
      // The sizes set here would otherwise let UserControl_Resize lay out a half-prepared heading.
      // The inner scope releases the flag before Paint, which does nothing while it is set.
      BusyFlag busy(mBusy);
      ScrollBar_->setMin(0);
      ScrollBar_->setTabStop(false);
      Move(Left(), Top(), 3000, 4000);
      ScrollArea_->Move(0, 0, Width(), Height());
      Viewport_->Move(0, 0, Width(), Height());
      ugtText(0).setText("");
      ugtText(0).setVisible(false);
      mLastList = 0;
      mLastText = 0;
      mLastItem = -1;
      ScrollBar_->setTop(0);
      ScrollBar_->setVisible(false);
      DispList(0).setVisible(false);
      mScrollBottom = false;
      // mItems keeps one placeholder entry even when the column is empty; emptiness is told by
      // mLastItem being -1, not by the vector's size.
      mItems.assign(1, HeadingItem{});
    }
    Paint();
  });
}

// The first call takes mLastItem from -1 to 0 and overwrites the placeholder. The entry starts
// unpositioned, which is what makes the next Position place it.
void Heading::Append(ItemType type, int16_t index) {
  ++mLastItem;
  mItems.resize(size_t(mLastItem) + 1);
  mItems[size_t(mLastItem)] = HeadingItem{type, index, false};
}

// The pointer refers into mItems, so it must not be kept across an Append, whose resize may move
// the entries.
HeadingItem* Heading::EntryOfLabel(int16_t idx) {
  for (int16_t i = 0; i <= mLastItem; ++i)
    if (mItems[size_t(i)].Type == ItemType::Text && mItems[size_t(i)].Index == idx) return &mItems[size_t(i)];
  return nullptr;
}

std::string Heading::Caption(int16_t idx) const {
  return Trapped("Pagewell::Heading.Caption(Get)", [&] { return ugtText(idx).Text(); });
}

void Heading::setCaption(int16_t idx, const std::string& vData) {
  Trapped("Pagewell::Heading.Caption(Let)", [&] {
    // Text is added to what the label already holds, not put in its place: "Name" followed by "
    // and date" reads "Name and date". Empty text changes nothing and so cannot clear a label.
    if (vData.empty()) return;
    glowtag::UGlowtag& label = ugtText(idx);
    label.setText(label.Text().empty() ? vData : label.Text() + vData);
    label.setVisible(true);
    label.setWidth(ScrollArea_->Width());
    // The label's own entry: refitted when it is the last, the column laid
    // out again when the label sits above others; a label without one gets
    // one.
    if (HeadingItem* entry = EntryOfLabel(idx)) {
      // An entry not yet positioned, as AddText has just appended, is left to the Position call
      // below.
      if (entry->Positioned) {
        if (entry == &mItems[size_t(mLastItem)]) ResizeLast();
        else Reposition();
      }
    } else {
      Append(ItemType::Text, idx);
    }
    Position();
    // Once the column outgrows the control, the labels above must also give up width for the bar,
    // so everything is laid out again.
    if (float(mTotalHeight) > Height()) Reposition();
    Paint();
    PropertyChanged("Caption");
  });
}

void Heading::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  ScrollArea_->setBackColor(v);
  Viewport_->setBackColor(v);
  // Label 0 exists for the heading's whole life, so the loop is valid on an empty column. LaidOut
  // compares colours, so a recoloured label is laid out afresh by the next Reposition.
  for (int16_t i = 0; i <= mLastText; ++i) ugtText(i).setBackColor(v);
  PropertyChanged("BackColor");
}

void Heading::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  ScrollArea_->setForeColor(v);
  Viewport_->setForeColor(v);
  for (int16_t i = 0; i <= mLastText; ++i) ugtText(i).setForeColor(v);
  PropertyChanged("ForeColor");
}

void Heading::setScrollBottom(bool v) {
  // Takes effect at the next Paint.
  Trapped("Pagewell::Heading.ScrollBottom", [&] { mScrollBottom = v; });
}

// Joins text to the last label until a list has been added, then starts a new label. "A" and "B"
// both go to label 0 as "AB"; after AddList, "C" goes to label 1. The result is the label's index,
// usable with Caption.
int16_t Heading::AddText(const std::string& vData) {
  return Trapped("Pagewell::Heading.AddText", [&]() -> int16_t {
    if (vData.empty() && !ugtText(0).Visible()) return 0;
    if (mNewTextPending) {
      ++mLastText;
      ugtText.Load(mLastText);
      ugtText(mLastText).setText("");
      // The entry must exist before setCaption runs, or setCaption would append one of its own.
      Append(ItemType::Text, mLastText);
      setCaption(mLastText, vData);
      mNewTextPending = false;
      return mLastText;
    }
    setCaption(mLastText, vData);
    return mLastText;
  });
}

std::shared_ptr<DispListBox> Heading::AddList() {
  return Trapped("Pagewell::Heading.AddList", [&] {
    mNewTextPending = true;
    // List 0 is there from the start and is handed out while it has no lines. It stays hidden
    // until AddLine puts the first line in it; later lists are loaded and shown at once.
    if (DispList(0).NumLines() == 0) {
      Append(ItemType::List, 0);
      Position();
      return DispList.Item(0);
    }
    ++mLastList;
    DispListBox& list = DispList.Load(mLastList);
    Append(ItemType::List, mLastList);
    list.setVisible(true);
    Position();
    Paint();
    return DispList.Item(mLastList);
  });
}

void Heading::AddLine(int16_t idx, const std::string& vData) {
  DispListBox& list = DispList(idx);
  list.AddOption(vData);
  if (!list.Visible()) list.setVisible(true);
  // With fewer than four lines the column is not laid out here; from the fourth on, each line lays
  // it out again.
  if (list.NumLines() >= 4) {
    SetListHeight(idx);
    Reposition();
  }
}

void Heading::AddListItem(int16_t idx, const std::string& vData) {
  Trapped("Pagewell::Heading.AddListItem", [&] {
    {
      // The flag has to be down again before Paint below, or the new line would leave the scroll
      // bar as it was.
      BusyFlag busy(mBusy);
      AddLine(idx, vData);
    }
    Paint();
  });
}

// Adds to the newest list without painting, so the scroll bar is brought up to date by a later
// Paint. Errors keep the source they came with.
void Heading::AddItem(const std::string& vData) {
  BusyFlag busy(mBusy);
  AddLine(mLastList, vData);
}

void Heading::SetListHeight(int16_t idx, int16_t vTwips) {
  Trapped("Pagewell::Heading.SetListHeight", [&] {
    DispListBox& list = DispList(idx);
    if (vTwips >= 0) {
      list.setHeight(vTwips);
      Reposition();
      return;
    }
    // A negative vTwips asks for the standard height: 1530, or 800 in a heading 1000 high. fabs
    // keeps the result from going negative below 200. This path must not lay out the column,
    // because Reposition calls it for each list and would recurse without end.
    float h = kListHeight;
    if (h > Height()) h = std::fabs(Height() - 200);
    list.setHeight(h);
  });
}

void Heading::SetListWidth(int16_t idx, int16_t vData) {
  DispListBox& list = DispList(idx);
  // A negative width means four fifths of the heading, limited to leave room for the bar whether
  // it shows or not. At 3000 wide a list gets 2400; at 1000 wide, 800 is cut to 745.
  list.setWidth(vData >= 0 ? float(vData) : Width() - Width() * 0.2f);
  if (list.Width() > Width() - ScrollBar_->Width()) list.setWidth(Width() - ScrollBar_->Width());
}

// Places only the last entry, so it belongs right after each Append; an earlier entry left
// unplaced waits for Reposition. From an empty column, a label 255 high sits at 100 and makes the
// total 455; a list 1530 high then sits at 705 and makes it 2385.
int32_t Heading::Position() {
  return Trapped("Pagewell::Heading.Position", [&]() -> int32_t {
    if (mLastItem == -1) return 0;
    HeadingItem& entry = mItems[size_t(mLastItem)];
    if (entry.Positioned) return mTotalHeight;
    double top = mTotalHeight;
    // The bar lies over the viewport, so text has to be kept clear of it.
    const float allowance = ScrollBar_->Visible() ? ScrollBar_->Width() + 200 : 0;
    if (entry.Type == ItemType::Text) {
      glowtag::UGlowtag& label = ugtText(entry.Index);
      label.Move(100, float(top + 100), ScrollArea_->Width() - allowance - 100);
      label.Refresh();
      top += label.Height();
    } else {
      SetListHeight(entry.Index);
      SetListWidth(entry.Index);
      DispListBox& list = DispList(entry.Index);
      list.Move(0, float(top + 250));
      top += 200 + list.Height();
    }
    entry.Positioned = true;
    mTotalHeight = Lng(top + 200);
    ScrollArea_->setHeight(float(mTotalHeight));
    return mTotalHeight;
  });
}

// Starts from 50 and recomputes every place, so totals differ from those Position builds up. A
// label 255 high ends at 305, a list 1530 high goes to 555, and the total is 2235.
int32_t Heading::Reposition() {
  return Trapped("Pagewell::Heading.Reposition", [&]() -> int32_t {
    if (mLastItem == -1) return 0;
    double top = 50;
    // The new total is unknown until the loop ends, so the previous one decides whether to leave
    // room for the bar.
    const float allowance = float(mTotalHeight) > Height() ? ScrollBar_->Width() + 100 : 0;
    for (int16_t i = 0; i <= mLastItem; ++i) {
      HeadingItem& entry = mItems[size_t(i)];
      if (entry.Type == ItemType::List) {
        SetListHeight(entry.Index);
        SetListWidth(entry.Index);
        DispListBox& list = DispList(entry.Index);
        list.Move(Width() / 2 - list.Width() / 2, float(top + 250));
        // Labels without text take up no room.
        top = list.Height() + top + 200;
      } else if (glowtag::UGlowtag& label = ugtText(entry.Index); !label.Text().empty()) {
        // A list adding a line lays the column out again each time; its
        // labels stay as they are.
        const float width = ScrollArea_->Width() - allowance - 100;
        if (!LaidOut(entry.Index, float(top), width)) {
          label.setHeight(255);
          label.Move(100, float(top), width);
          label.Refresh();
          RememberLayout(entry.Index);
        }
        top += label.Height();
      }
      entry.Positioned = true;
    }
    mTotalHeight = Lng(top + 200);
    ScrollArea_->setHeight(float(mTotalHeight));
    return mTotalHeight;
  });
}

// Compares both the remembered values with the label's present ones and the remembered place with
// the wanted one. A mismatch costs only another layout, while a wrong match would leave stale text
// on show. ResizeLast moves a label to left 0, so the test on 100 makes Reposition put it back.
bool Heading::LaidOut(int16_t idx, float top, float width) {
  if (size_t(idx) >= laidOut_.size() || !laidOut_[size_t(idx)]) return false;
  const LabelLayout& was = *laidOut_[size_t(idx)];
  const glowtag::UGlowtag& label = ugtText(idx);
  return was.text == label.Text() && was.font == label.Font()->Spec() && was.fore == label.ForeColor() &&
         was.back == label.BackColor() && was.left == 100 && was.left == label.Left() && was.top == top &&
         was.top == label.Top() && was.width == width && was.width == label.Width() && was.height == label.Height();
}

void Heading::RememberLayout(int16_t idx) {
  const glowtag::UGlowtag& label = ugtText(idx);
  // Grows only; slots for labels not yet laid out stay empty and make LaidOut answer false.
  if (laidOut_.size() <= size_t(idx)) laidOut_.resize(size_t(idx) + 1);
  laidOut_[size_t(idx)] = LabelLayout{label.Text(), label.Font()->Spec(), label.ForeColor(), label.BackColor(),
                                      label.Left(), label.Top(),          label.Width(),     label.Height()};
}

void Heading::ResizeLast() {
  // An index of -1 would turn into a huge size_t below, so an empty column raises here, where
  // Position and Reposition return 0.
  if (mLastItem < 0) automation::Raise(automation::errSubscript);
  double bottom = mTotalHeight;
  const float allowance = ScrollBar_->Visible() ? ScrollBar_->Width() + 100 : 0;
  const HeadingItem& entry = mItems[size_t(mLastItem)];
  if (entry.Type == ItemType::List) {
    SetListHeight(entry.Index);
    SetListWidth(entry.Index);
    DispListBox& list = DispList(entry.Index);
    // The entry keeps its top and nothing else is moved, which is right only because no entry lies
    // below it.
    bottom = double(list.Height()) + list.Top();
    list.setLeft(0);
  } else {
    glowtag::UGlowtag& label = ugtText(entry.Index);
    bottom = double(label.Height()) + label.Top();
    label.Move(0, label.Top(), ScrollArea_->Width() - allowance);
  }
  ScrollArea_->setHeight(float(bottom + 200));
  mTotalHeight = Lng(bottom + 200);
}

// Every call returns the column to its start. Visibility and range come from mTotalHeight as it
// stands on entry: a total of 5200 in a heading 4000 high leaves 1200 to scroll.
void Heading::ResetScrollBar() {
  Trapped("Pagewell::Heading.ResetScrollBar", [&] {
    ScrollBar_->setVisible(false);
    ScrollBar_->Move(Width() - ScrollBar_->Width() - 50, 0, ScrollBar_->Width(), Height() - 50);
    ScrollBar_->setValue(0);
    ScrollArea_->setTop(0);
    const int32_t h = Lng(Height());
    if (mTotalHeight > h) {
      scroll_.Set(*ScrollBar_, mTotalHeight - h, 305, h);
      ScrollBar_->setVisible(true);
    }
    Reposition();
  });
}

// A negative top slides the column up: an offset of 1200 puts ScrollArea_ at -1200.
void Heading::ScrollBar_Change() { ScrollArea_->setTop(-float(scroll_.Offset(ScrollBar_->Value()))); }

void Heading::Paint() {
  Trapped("Pagewell::Heading.Paint", [&] {
    if (mBusy) return;
    {
      BusyFlag busy(mBusy);
      ResetScrollBar();
      mBlank = ugtText(0).Text().empty() && DispList(0).IsEmpty() && mLastItem <= 0;
      if (mBlank) ResetScrollBar();
    }
    // ResetScrollBar has just gone back to the start, so the jump to the end must come after it.
    // The handler is called directly, so the move does not depend on the bar raising Change.
    if (mScrollBottom && ScrollBar_->Visible()) {
      ScrollBar_->setValue(ScrollBar_->Max());
      ScrollBar_Change();
    }
    ScrollArea_->Refresh();
    Viewport_->Refresh();
    Refresh();
  });
}

void Heading::Clear() {
  Trapped("Pagewel::Heading.Clear", [&] {
    // Element 0 of each array is kept and only emptied, as the rest of the class uses it without
    // checking that it exists.
    for (int16_t i = mLastList; i >= 1; --i) DispList.Unload(i);
    for (int16_t i = mLastText; i >= 1; --i) ugtText.Unload(i);
    // Label indexes are used again after a Clear, so records of the old labels must not survive.
    laidOut_.clear();
    glowtag::UGlowtag& label = ugtText(0);
    label.setText("");
    label.setVisible(false);
    label.setHeight(255);
    DispList(0).Clear();
    DispList(0).setVisible(false);
    mNewTextPending = false;
    mItems.assign(1, HeadingItem{});
    // With -1 in place, the Reposition inside ResetScrollBar and the Position below return at
    // once, and the zero total keeps the bar hidden.
    mLastItem = -1;
    mTotalHeight = 0;
    mLastList = 0;
    mLastText = 0;
    ScrollArea_->setHeight(0);
    Viewport_->setHeight(Height());
    ResetScrollBar();
    Position();
    Paint();
  });
}

void Heading::UserControl_Resize() {
  if (mBusy) return;
  try {
    BusyFlag busy(mBusy);
    Viewport_->Move(0, 0, Width(), Height());
    ScrollArea_->Move(0, 0, Width() - 100, Height());
    const bool scrolled = ScrollBar_->Visible();
    // This comes before ResetScrollBar so that the bar is judged by a total measured at the new
    // size.
    Reposition();
    ResetScrollBar();
    const float allowance = ScrollBar_->Visible() ? ScrollBar_->Width() : 0;
    ScrollArea_->setWidth(Width() - allowance - 100);
    // When the bar has come or gone, the width left for text has changed, so the column is laid
    // out once more.
    if (ScrollBar_->Visible() != scrolled) Reposition();
  } catch (const automation::Error& e) {
    // These two errors end the resize quietly, keeping whatever was set before them. Others go on
    // with this procedure added to their source, where Trapped would replace it.
    if (e.Number() == automation::errInvalidProperty || e.Number() == automation::errInvalidCall) return;
    throw automation::Error(e.Number(), e.Source() + "|Pagewell2.Heading::UserControl_Resize", e.Description(),
                            e.HelpFile(), e.HelpContext());
  }
}

// Stores only size and colours, not the texts or lists. The default sizes must agree with those in
// UserControl_ReadProperties and the initial Move.
void Heading::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Height", Height(), 4000.0f);
  bag.WriteProperty("Width", Width(), 3000.0f);
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void Heading::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CSng;
  setHeight(CSng(bag.ReadProperty("Height", 4000.0f)));
  setWidth(CSng(bag.ReadProperty("Width", 3000.0f)));
  // A bag without a colour leaves the present one alone. The class's own setters are used so that
  // the frames and labels change too.
  if (bag.Contains("ForeColor")) setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor"))));
  if (bag.Contains("BackColor")) setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor"))));
}

const automation::MemberTable& Heading::Members() const {
  using namespace member_args;
  using T = Heading;
  // Built on the first call and shared by every Heading, so the entries work on the object passed
  // as c.
  static const automation::MemberTable table = [this] {
    forms::Members<T> m;
    m.indexed(
         "Caption", 0x68030005, [](T& c, Args& a) { return c.Caption(CInt(Arg(a, 0))); },
         [](T& c, Args& a) { c.setCaption(CInt(Arg(a, 0)), CStr(Arg(a, 1))); })
        .readonly("TotalHeight", 0x68030004, [](T& c) { return c.TotalHeight(); });
    AddBackColor(m, 0x68030003);
    AddForeColor(m, 0x68030002);
    // An omitted size for SetListHeight or SetListWidth arrives as -1 and so selects the automatic
    // one.
    return m.setref("ScrollBottom", 0x68030001, [](T& c, const Variant& v) { c.setScrollBottom(CBool(v)); })
        .readonly("Blank", 0x68030000, [](T& c) { return c.Blank(); })
        .sub("ResetScrollBar", 0x60030006, [](T& c, Args&) { c.ResetScrollBar(); })
        .sub("SetListHeight", 0x60030007,
             [](T& c, Args& a) { c.SetListHeight(CInt(Arg(a, 0)), CInt(OptArg(a, 1, Variant(int16_t(-1))))); })
        .sub("SetListWidth", 0x60030008,
             [](T& c, Args& a) { c.SetListWidth(CInt(Arg(a, 0)), CInt(OptArg(a, 1, Variant(int16_t(-1))))); })
        .function("Position", 0x60030009, [](T& c, Args&) { return c.Position(); })
        .function("Reposition", 0x6003000A, [](T& c, Args&) { return c.Reposition(); })
        .sub("ResizeLast", 0x6003000B, [](T& c, Args&) { c.ResizeLast(); })
        .function("AddText", 0x6003000C,
                  [](T& c, Args& a) { return c.AddText(CStr(OptArg(a, 0, Variant(std::string())))); })
        .function("AddList", 0x6003000D, [](T& c, Args&) { return Variant(c.AddList()); })
        .sub("AddListItem", 0x6003000E, [](T& c, Args& a) { c.AddListItem(CInt(Arg(a, 0)), CStr(Arg(a, 1))); })
        .sub("AddItem", 0x6003000F, [](T& c, Args& a) { c.AddItem(CStr(Arg(a, 0))); })
        .sub("Clear", 0x60030010, [](T& c, Args&) { c.Clear(); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

}  // namespace pagewell
