#include "inputcontrols/List.h"

#include <cmath>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

using automation::Variant;

namespace {
constexpr forms::OleColor kListBack = forms::vbWindowBackground;
constexpr forms::OleColor kListFore = forms::vbWindowText;
}  // namespace

List::List() : InputControl("List") {
  Frame_ = Add<forms::Frame>("Frame");
  List_ = Frame_->Add<forms::ListBox>("List");
  List_->setIntegralHeight(false);
  List_->setBackColor(kListBack);
  List_->setForeColor(kListFore);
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
      Frame_->Move(0, 0, Width(), Height());
      List_->Move(100, 200, Width() - 200);
      Frame_->setVisible(true);
      ugtCaption_->setText("");
      ugtCaption_->Move(50, 0, ugtCaption_->Width(), 255);
      mblnItemsAdded = false;
      mstrAction.clear();
      mlngDesiredWidth = 2600;
    }
    Paint();
  });
}

void List::FillFirst(const std::string& text) {
  if (List_->ListCount() == 0)
    List_->AddItem(text);
  else
    List_->setList(0, text);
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
    if (Height() < 1335) setHeight(1335);
    if (Height() > 1920) setHeight(1920);
    List_->Move(100, List_->Top(), std::fabs(Width() - 200), Height() - 100 - 200);
    Frame_->Move(0, 0, Width(), List_->Height() + 100 + 200);
    setHeight(Frame_->Height());
    if (ugtCaption_->Width() + 200 > Width()) {
      if (Width() > 200) ugtCaption_->Move(100, 0, Width() - 200);
      ugtCaption_->Refresh();
    } else {
      Remeasure(*ugtCaption_);
      ugtCaption_->Move(100, 0);
    }
    ugtCaption_->setVisible(!ugtCaption_->Text().empty());
    List_->Refresh();
  });
}

void List::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  Frame_->setBackColor(v);
  List_->setBackColor(kListBack);
  PropertyChanged("BackColor");
}

void List::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  Frame_->setForeColor(v);
  List_->setForeColor(kListFore);
  PropertyChanged("ForeColor");
}

void List::setElementHeight(int16_t v) {
  mintElementHeight = v == 0 ? int16_t(1) : v;
  setHeight(List_->Height() + 200 + 100);
  PropertyChanged("ElementHeight");
}

void List::setElementWidth(int16_t v) {
  mintElementWidth = v == 0 ? int16_t(2600) : v;
  PropertyChanged("ElementWidth");
}

void List::setCaption(const std::string& text) {
  Trap("Pagewell::List.Caption(Let)", Pass::Plain, [&] {
    Frame_->setVisible(true);
    ShowCaption(*ugtCaption_, text);
    ugtCaption_->setToolTipText(text);
    Frame_->setToolTipText(text);
    List_->setToolTipText(text);
    if (ugtCaption_->Width() + 300 > Width()) setWidth(ugtCaption_->Width() + 300);
    mlngDesiredWidth = Lng(Width());
    PropertyChanged("Caption");
    ugtCaption_->setVisible(!text.empty());
  });
}

void List::setSelected(const std::string& value) {
  Trap("Pagewell::List.Selected(Let)", Pass::Plain, [&] {
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (List_->List(i) == value) List_->setListIndex(i);
  });
}

bool List::IsEmpty() const {
  return Trap("Pagewell::List.IsEmpty", Pass::Plain, [&] { return List_->ListCount() == 0; });
}

bool List::ActionSlot(int16_t& idx) {
  const int32_t count = List_->ListCount();
  mstrItemAction.resize(size_t(count) + 1);
  if (idx >= 0 && idx <= count) return true;
  idx = Int(count - 1);
  return false;
}

std::string List::Action(int16_t& idx) {
  return Trap("Pagewell::List.action(Get)", Pass::Plain, [&] {
    if (!ActionSlot(idx)) return std::string();
    return mstrItemAction[size_t(idx)];
  });
}

void List::setAction(int16_t& idx, const std::string& text) {
  Trap("Pagewell::List.action(Let)", Pass::Plain, [&] {
    if (!mblnItemsAdded) {
      mstrItemAction.resize(size_t(List_->ListCount()) + 1);
      Append(mstrAction, text);
      return;
    }
    if (ActionSlot(idx)) Append(mstrItemAction[size_t(idx)], text);
  });
}

void List::AddItem(const std::string& vNewData) {
  Trap("Pagewell::List.AddItem", Pass::Plain, [&] {
    if (!List_->List(0).empty())
      List_->AddItem(vNewData);
    else
      FillFirst(vNewData);
    const int32_t w = TextWidthTwips(*hDC(), vNewData);
    if (w + 200 + 350 > Width()) {
      setWidth(float(w) + 550);
      mlngDesiredWidth = Lng(Width());
    }
    List_->setHeight(List_->ListCount() < 6 ? 1035 : 1620);
    setHeight(List_->Height() + 100 + 200);
    Frame_->setHeight(Height());
    mblnItemsAdded = true;
  });
}

void List::RemoveItem(int16_t idx) {
  try {
    List_->RemoveItem(idx);
    const size_t count = size_t(List_->ListCount());
    for (size_t i = size_t(std::max<int16_t>(idx, 0)); i < count && i + 1 < mstrItemAction.size(); ++i)
      mstrItemAction[i] = mstrItemAction[i + 1];
    mstrItemAction.resize(count + 1);
  } catch (const automation::Error& e) {
    ReRaise("Pagewell::List.RemoveItem", e);
  }
}

void List::Clear() {
  Trap("Pagewell::List.Clear", Pass::Plain, [&] {
    List_->Clear();
    setCaption("");
    mstrItemAction.assign(1, std::string());
    mblnItemsAdded = false;
    mstrAction.clear();
    mlngDesiredWidth = 2600;
  });
}

void List::AddOption(const std::string& vData) {
  Trap("Pagewell::List.AddOption", Pass::Plain, [&] { AddItem(vData); });
}

void List::AddAction(const std::string& vData) {
  Trap("Pagewell::List.AddAction", Pass::Plain, [&] {
    int16_t last = Int(List_->ListCount() - 1);
    setAction(last, vData);
  });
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

std::string List::GetSelectedAction() {
  return Trap("Pagewell::List.GetSelectedAction", Pass::Plain, [&] {
    std::string sel;
    for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) {
      if (!List_->Selected(i)) continue;
      int16_t at = i;
      const std::string a = Action(at);
      if (!a.empty()) Append(sel, a);
    }
    return JoinActions(mstrAction, sel);
  });
}

void List::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Caption", Frame_->Caption(), "");
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(1));
  bag.WriteProperty("ElementWidth", mintElementWidth, int16_t(2600));
  bag.WriteProperty("ListWidth", List_->Width(), Width());
  bag.WriteProperty("CaptionWidth", Frame_->Width(), Width());
  bag.WriteProperty("Selected", Selected(), List_->List(0));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1))
    bag.WriteProperty("ListItem" + std::to_string(i), List_->List(i), "");
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) {
    int16_t at = i;
    bag.WriteProperty("Action" + std::to_string(i), Action(at), "");
  }
}

void List::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CInt;
  using automation::CLng;
  using automation::CSng;
  using automation::CStr;
  Painting guard(*this);
  Frame_->setCaption(CStr(bag.ReadProperty("Caption", "")));
  setElementHeight(CInt(bag.ReadProperty("ElementHeight", int16_t(1))));
  setElementWidth(CInt(bag.ReadProperty("ElementWidth", int16_t(2600))));
  List_->setWidth(CSng(bag.ReadProperty("ListWidth", Width())));
  Frame_->setWidth(CSng(bag.ReadProperty("CaptionWidth", Width())));
  setSelected(CStr(bag.ReadProperty("Selected", List_->List(0))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(0)))));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(0)))));
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1))
    List_->setList(i, CStr(bag.ReadProperty("ListItem" + std::to_string(i), "")));
  for (int16_t i = 0; i < List_->ListCount(); i = Int(i + 1)) {
    int16_t at = i;
    setAction(at, CStr(bag.ReadProperty("Action" + std::to_string(i), "")));
  }
}

const automation::MemberTable& List::Members() const {
  using automation::Arg;
  using automation::Args;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  using T = List;
  static const automation::MemberTable table =
      forms::Members<T>()
          .readonly("CtlID", 0x6803000D, [](T& c) { return c.CtlID(); })
          .prop("BackColor", 0x6803000C, [](T& c) { return int32_t(c.BackColor()); },
                [](T& c, const Variant& v) { c.setBackColor(forms::OleColor(CLng(v))); })
          .prop("ForeColor", 0x6803000B, [](T& c) { return int32_t(c.ForeColor()); },
                [](T& c, const Variant& v) { c.setForeColor(forms::OleColor(CLng(v))); })
          .prop("ElementHeight", 0x6803000A, [](T& c) { return c.ElementHeight(); },
                [](T& c, const Variant& v) { c.setElementHeight(CInt(v)); })
          .prop("ElementWidth", 0x68030009, [](T& c) { return c.ElementWidth(); },
                [](T& c, const Variant& v) { c.setElementWidth(CInt(v)); })
          .readonly("Bottom", 0x68030008, [](T& c) { return c.Bottom(); })
          .readonly("Right", 0x68030007, [](T& c) { return c.Right(); })
          .prop("Caption", 0x68030006, [](T& c) { return c.Caption(); },
                [](T& c, const Variant& v) { c.setCaption(CStr(v)); })
          .readonly("DesiredWidth", 0x68030005, [](T& c) { return c.DesiredWidth(); })
          .prop("Selected", 0x68030004, [](T& c) { return c.Selected(); },
                [](T& c, const Variant& v) { c.setSelected(CStr(v)); })
          .readonly("IsEmpty", 0x68030003, [](T& c) { return c.IsEmpty(); })
          .readonly("ItemCount", 0x68030002, [](T& c) { return c.ItemCount(); })
          .indexed(
              "Action", 0x68030001,
              [](T& c, Args& a) {
                int16_t idx = CInt(Arg(a, 0));
                std::string r = c.Action(idx);
                a[0] = Variant(idx);
                return r;
              },
              [](T& c, Args& a) {
                int16_t idx = CInt(Arg(a, 0));
                c.setAction(idx, CStr(Arg(a, a.size() - 1)));
                a[0] = Variant(idx);
              })
          .readonly("Show", 0x68030000, [](T& c) { return c.Show(); })
          .sub("AddItem", 0x6003000E, [](T& c, Args& a) { c.AddItem(CStr(Arg(a, 0))); })
          .sub("RemoveItem", 0x6003000F, [](T& c, Args& a) { c.RemoveItem(CInt(Arg(a, 0))); })
          .sub("Clear", 0x60030010, [](T& c, Args&) { c.Clear(); })
          .sub("AddOption", 0x60030011, [](T& c, Args& a) { c.AddOption(CStr(Arg(a, 0))); })
          .sub("AddAction", 0x60030012, [](T& c, Args& a) { c.AddAction(CStr(Arg(a, 0))); })
          .sub("AddCaption", 0x60030013, [](T& c, Args& a) { c.AddCaption(CStr(Arg(a, 0))); })
          .sub("AddHelp", 0x60030014, [](T& c, Args& a) { c.AddHelp(CStr(Arg(a, 0))); })
          .sub("SetSelectedOption", 0x60030015, [](T& c, Args& a) { c.SetSelectedOption(CStr(Arg(a, 0))); })
          .function("GetSelectedOption", 0x60030016, [](T& c, Args&) { return c.GetSelectedOption(); })
          .function("GetSelectedAction", 0x60030017, [](T& c, Args&) { return c.GetSelectedAction(); })
          .sub("SetCaption", 0x60030018, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); })
          .inherit(forms::UserControl::Members())
          .build();
  return table;
}

}  // namespace pagewell
