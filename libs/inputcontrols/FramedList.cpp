/*
 * Keeps a framed, captioned list together with a string of actions for each row. Until
 * mblnHasItems is set, actions collect in mstrAction as general ones; after that they go to
 * mstrItemActions, whose slots run parallel to the rows of List_. Indexed access passes through
 * ActionSlot, which may rewrite the caller's index, and SelectedRowActions joins the general
 * actions with those of the selected rows. ReadLayout and ReadRows read back by name what
 * WriteLayout and WriteRows store.
 */
#include "inputcontrols/FramedList.h"

#include "automation/Conversions.h"

namespace pagewell {

namespace {
constexpr forms::OleColor kListBack = forms::vbWindowBackground;
constexpr forms::OleColor kListFore = forms::vbWindowText;
}  // namespace

void FramedList::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  frame_->setBackColor(v);
  // The list stays in the window colours; only the control and its frame take the new one.
  List_->setBackColor(kListBack);
  PropertyChanged("BackColor");
}

void FramedList::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  frame_->setForeColor(v);
  List_->setForeColor(kListFore);
  PropertyChanged("ForeColor");
}

void FramedList::setElementHeight(int16_t v) {
  // Zero is stored as 1. The control's height comes from the list's present height plus 300, not
  // from v.
  mintElementHeight = v == 0 ? int16_t(1) : v;
  setHeight(List_->Height() + 300);
  PropertyChanged("ElementHeight");
}

void FramedList::setElementWidth(int16_t v) {
  mintElementWidth = v == 0 ? int16_t(2600) : v;
  PropertyChanged("ElementWidth");
}

// Sizes the slots to one more than the rows, which also drops slots left over from a longer list.
// With 3 rows, idx 0 to 3 is accepted; -1 or 4 returns false and leaves idx at 2, the last row.
bool FramedList::ActionSlot(int16_t& idx) {
  const int32_t count = List_->ListCount();
  mstrItemActions.resize(size_t(count) + 1);
  if (idx >= 0 && idx <= count) return true;
  idx = Int(count - 1);
  return false;
}

std::string FramedList::RowAction(int16_t& idx) {
  if (!ActionSlot(idx)) return std::string();
  return mstrItemActions[size_t(idx)];
}

// Before there are items the text becomes general whatever idx says, and idx is untouched. Later,
// an idx out of range is moved to the last row and the text is dropped.
void FramedList::AppendRowAction(int16_t& idx, const std::string& text) {
  if (!mblnHasItems) {
    mstrItemActions.resize(size_t(List_->ListCount()) + 1);
    Append(mstrAction, text);
    return;
  }
  if (ActionSlot(idx)) Append(mstrItemActions[size_t(idx)], text);
}

std::string FramedList::SelectedRowActions() {
  std::string chosen;
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) {
    if (!List_->Selected(i)) continue;
    // A copy, because RowAction takes its index by reference and could otherwise alter the loop
    // counter.
    int16_t at = i;
    const std::string a = RowAction(at);
    if (!a.empty()) Append(chosen, a);
  }
  return JoinActions(mstrAction, chosen);
}

void FramedList::ResetRows() {
  // One empty slot matches the rows-plus-one size that ActionSlot keeps for an empty list.
  mstrItemActions.assign(1, std::string());
  mblnHasItems = false;
  mstrAction.clear();
  mlngDesiredWidth = 2600;
}

bool FramedList::IsEmpty() const {
  return Trap(Source("IsEmpty").c_str(), pass_, [&] { return List_->ListCount() == 0; });
}

std::string FramedList::ActionSource(const char* accessor) const { return Source((actionMember_ + accessor).c_str()); }

std::string FramedList::Action(int16_t& idx) {
  return Trap(ActionSource("(Get)").c_str(), pass_, [&] { return RowAction(idx); });
}

void FramedList::setAction(int16_t& idx, const std::string& text) {
  Trap(ActionSource("(Let)").c_str(), pass_, [&] { AppendRowAction(idx, text); });
}

void FramedList::setRowScale(float scale) {
  // Written as a negation so that NaN is turned away along with zero and negative scales.
  if (!(scale > 0)) return;
  rowScale_ = scale;
  FitRows();
}

void FramedList::Clear() {
  Trap(Source("Clear").c_str(), pass_, [&] {
    List_->Clear();
    List_->setHorizontalExtent(0);
    setCaption("");
    // Comes last, so the desired width ends at 2600 whatever setting the caption did to it.
    ResetRows();
  });
}

void FramedList::AddOption(const std::string& vData) {
  Trap(Source("AddOption").c_str(), pass_, [&] { AddItem(vData); });
}

void FramedList::AddAction(const std::string& vData) {
  Trap(Source("AddAction").c_str(), pass_, [&] {
    // This is -1 on an empty list, which does no harm while mblnHasItems is false, as the index is
    // then ignored.
    int16_t last = Int(List_->ListCount() - 1);
    setAction(last, vData);
  });
}

std::string FramedList::GetSelectedAction() {
  return Trap(Source("GetSelectedAction").c_str(), pass_, [&] { return SelectedRowActions(); });
}

void FramedList::ShowListCaption(const std::string& text) {
  frame_->setVisible(true);
  ShowCaption(*ugtCaption_, text);
  ugtCaption_->setToolTipText(text);
  frame_->setToolTipText(text);
  List_->setToolTipText(text);
  // The control only ever widens here: a caption of 2500 needs 2800, so a width of 2600 grows,
  // while 3000 stays and becomes the desired width.
  if (ugtCaption_->Width() + 300 > Width()) setWidth(ugtCaption_->Width() + 300);
  mlngDesiredWidth = Lng(Width());
  PropertyChanged("Caption");
}

void FramedList::FitCaption() {
  if (ugtCaption_->Width() + 200 > Width()) {
    // Leaves 100 free on each side: at a width of 2600 the caption gets 2400. The check keeps the
    // caption's width above zero on a very narrow control.
    if (Width() > 200) ugtCaption_->Move(100, 0, Width() - 200);
    ugtCaption_->Refresh();
  } else {
    Remeasure(*ugtCaption_);
    ugtCaption_->Move(100, 0);
  }
  ugtCaption_->setVisible(!ugtCaption_->Text().empty());
  List_->Refresh();
}

// The names and defaults here must agree with those in ReadLayout.
void FramedList::WriteLayout(forms::PropertyBag& bag) {
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(1));
  bag.WriteProperty("ElementWidth", mintElementWidth, int16_t(2600));
  bag.WriteProperty("ListWidth", List_->Width(), Width());
  bag.WriteProperty("CaptionWidth", frame_->Width(), Width());
  bag.WriteProperty("Selected", Selected(), List_->List(0));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void FramedList::ReadLayout(forms::PropertyBag& bag) {
  using automation::CInt;
  using automation::CSng;
  using automation::CStr;
  setElementHeight(CInt(bag.ReadProperty("ElementHeight", int16_t(1))));
  setElementWidth(CInt(bag.ReadProperty("ElementWidth", int16_t(2600))));
  List_->setWidth(CSng(bag.ReadProperty("ListWidth", Width())));
  frame_->setWidth(CSng(bag.ReadProperty("CaptionWidth", Width())));
  setSelected(CStr(bag.ReadProperty("Selected", List_->List(0))));
}

// Two rows go out as item 0, action 0, item 1, action 1 when interleaved, otherwise both items
// before both actions. The names are the same either way, so ReadRows serves both orders.
void FramedList::WriteRows(forms::PropertyBag& bag, bool interleaved) {
  const auto item = [&](int16_t i) { bag.WriteProperty("ListItem" + std::to_string(i), List_->List(i), ""); };
  const auto action = [&](int16_t i) {
    int16_t row = i;
    bag.WriteProperty("Action" + std::to_string(i), Action(row), "");
  };
  if (!interleaved)
    for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) item(i);
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) {
    if (interleaved) item(i);
    action(i);
  }
}

// Fills rows the list already has and adds none, so the caller must set the row count first.
// Actions go through setAction, so they reach the row slots only once mblnHasItems is true.
void FramedList::ReadRows(forms::PropertyBag& bag) {
  using automation::CStr;
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) {
    const std::string at = std::to_string(i);
    List_->setList(i, CStr(bag.ReadProperty("ListItem" + at, "")));
    int16_t row = i;
    setAction(row, CStr(bag.ReadProperty("Action" + at, "")));
  }
}

}  // namespace pagewell
