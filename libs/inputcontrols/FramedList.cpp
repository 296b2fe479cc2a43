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
  List_->setBackColor(kListBack);
  PropertyChanged("BackColor");
}

void FramedList::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  frame_->setForeColor(v);
  List_->setForeColor(kListFore);
  PropertyChanged("ForeColor");
}

void FramedList::setElementWidth(int16_t v) {
  mintElementWidth = v == 0 ? int16_t(2600) : v;
  PropertyChanged("ElementWidth");
}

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
    int16_t at = i;
    const std::string a = RowAction(at);
    if (!a.empty()) Append(chosen, a);
  }
  return JoinActions(mstrAction, chosen);
}

void FramedList::ResetRows() {
  mstrItemActions.assign(1, std::string());
  mblnHasItems = false;
  mstrAction.clear();
  mlngDesiredWidth = 2600;
}

void FramedList::WriteLayout(forms::PropertyBag& bag) {
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(1));
  bag.WriteProperty("ElementWidth", mintElementWidth, int16_t(2600));
  bag.WriteProperty("ListWidth", List_->Width(), Width());
  bag.WriteProperty("CaptionWidth", frame_->Width(), Width());
  bag.WriteProperty("Selected", Selected(), List_->List(0));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void FramedList::ReadWidths(forms::PropertyBag& bag) {
  using automation::CInt;
  using automation::CSng;
  setElementWidth(CInt(bag.ReadProperty("ElementWidth", int16_t(2600))));
  List_->setWidth(CSng(bag.ReadProperty("ListWidth", Width())));
  frame_->setWidth(CSng(bag.ReadProperty("CaptionWidth", Width())));
}

}  // namespace pagewell
