#include "inputcontrols/StringBox.h"

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/MemberRuns.h"

namespace pagewell {

using automation::Variant;

StringBox::StringBox()
    : ElementOptions(Pass::WithHelp, "Action", "StringBox", "StringBox", NewCaptionLabel("ugtCaption", 0, 0, 2600, 255),
                     2600) {
  Move(0, 0, 2600, 255);
  // A loaded element starts from the design-time state of element 0.
  fields_.OnLoad = [](forms::TextBox& t) {
    t.setText("");
    t.setTag("");
    t.setToolTipText("");
  };
  UserControl_Initialize();
}

void StringBox::UserControl_Initialize() {
  Trap("Pagewell::StringBox.UserControl_Initialize", Pass::Plain, [&] {
    {
      Painting guard(*this);
      UnloadDownTo(ugtCaption_, fields_, fields_.UBound(), 0);
      mintUpper = 0;
      mintElementHeight = 255;
      setElementWidth(2600);
      setWidth(2600);
      setHeight(255);
      ugtCaption_(0).setVisible(false);
      ugtCaption_(0).Move(0, 0, ugtCaption_(0).Width(), Height());
      fields_(0).Move(0, 0, Width(), Height());
      fields_(0).setText("");
      mstrAction.clear();
      mblnOptionSet = false;
      mblnFirstFree = true;
      mlngDesiredWidth = 2600;
    }
    Paint();
  });
}

void StringBox::Paint() {
  Trap("Pagewell::StringBox.Paint", Pass::Plain, [&] {
    if (mblnPainting) return;
    for (int16_t i = 0; i <= mintUpper; ++i) {
      {
        Painting guard(*this);
        setHeight(mintElementHeight + fields_(i).Top());
      }
      fields_(i).Refresh();
      ugtCaption_(i).Refresh();
    }
  });
}

void StringBox::UserControl_Resize() {
  ResizeColumns([&] { return mintFieldWidth; }, true);
}

void StringBox::setElementWidth(int16_t v) {
  if (v == 0) v = 2600;
  for (int16_t i = 0; i <= mintUpper; ++i) {
    glowtag::UGlowtag& label = ugtCaption_(i);
    label.Move(0, label.Top(), 0.34f * Width());
    fields_(i).Move(label.Width(), fields_(i).Top(), Width() - label.Width());
  }
  mintElementWidth = v;
  Paint();
  PropertyChanged("ElementWidth");
}

void StringBox::setElementHeight(int16_t v) {
  if (v == 0) v = 255;
  for (int16_t i = 0; i <= mintUpper; ++i) {
    forms::TextBox& field = fields_(i);
    glowtag::UGlowtag& label = ugtCaption_(i);
    field.setHeight(v);
    label.setHeight(v);
    if (i > 0) {
      field.setTop(fields_(i - 1).Top() + v + 50);
      label.setTop(field.Top());
    }
    setHeight(v + field.Top());
  }
  mintElementHeight = v;
  Paint();
  PropertyChanged("ElementHeight");
}

std::string StringBox::Caption(int16_t idx) const {
  return Trap("Pagewell::StringBox.Caption(Get)", Pass::Plain, [&] {
    if (idx < 0 || idx > mintUpper) return std::string();
    return ugtCaption_(idx).Text();
  });
}

void StringBox::setCaption(int16_t idx, const std::string& text) {
  Trap("Pagewell::StringBox.Caption(Let)", Pass::Plain, [&] {
    glowtag::UGlowtag& label = ugtCaption_(idx);
    ShowCaption(label, text);
    if (label.Width() > mintMaxCaptionWidth) mintMaxCaptionWidth = Int(label.Width());
    if (idx < 0 || idx > mintUpper) return;
    fields_(idx).setToolTipText(text);
    label.setToolTipText(text);
    label.setVisible(true);
    if (label.Width() + 250 > mintCaptionWidth) mintCaptionWidth = Int(label.Width() + 250);
    mblnOptionSet = true;
    PropertyChanged("Caption");
    UserControl_Resize();
    mlngDesiredWidth = Lng(Width());
    Paint();
  });
}

void StringBox::setArrayCount(int16_t n) {
  SetFieldCount(
      n, [](forms::TextBox& field, glowtag::UGlowtag& label, int16_t) { label.setTop(field.Top()); }, [&] { Paint(); });
}

std::string StringBox::Value(int16_t idx) const {
  return Trap("Pagewell::StringBox.Value(Get)", Pass::Plain, [&] {
    if (idx < 0 || idx > mintUpper) return std::string();
    return fields_(idx).Text();
  });
}

void StringBox::setValue(int16_t idx, const std::string& text) {
  Trap("Pagewell::StringBox.Value(Let)", Pass::Plain, [&] {
    if (idx < 0 || idx > mintUpper) return;
    std::string v = fields_(idx).Text();
    Append(v, text);
    fields_(idx).setText(v);
    PropertyChanged("Value");
  });
}

void StringBox::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  for (auto& [i, label] : ugtCaption_) label->setForeColor(v);
  PropertyChanged("ForeColor");
}

void StringBox::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  for (auto& [i, label] : ugtCaption_) label->setBackColor(v);
  PropertyChanged("BackColor");
}

void StringBox::Clear() {
  Trap("Pagewell::StringBox.Clear", Pass::Plain, [&] {
    setArrayCount(1);
    setCaption(0, "");
    fields_(0).setTag("");
    fields_(0).Move(0, fields_(0).Top(), Width());
    mintCaptionWidth = 0;
    mintFieldWidth = 0;
    mstrAction.clear();
    mblnOptionSet = false;
    mblnFirstFree = true;
    mlngDesiredWidth = 2600;
    mintMaxCaptionWidth = 0;
    Paint();
  });
}

void StringBox::SetSelectedOption(const std::string& vData) {
  Trap("Pagewell::StringBox.SetSelectedOption", Pass::WithHelp, [&] {
    for (int16_t i = 0; i <= mintUpper; ++i) fields_(i).setText(vData);
  });
}

std::string StringBox::GetSelectedOption() const {
  return Trap("Pagewell::StringBox.GetSelectedOption", Pass::WithHelp, [&] { return FieldTexts(); });
}

std::string StringBox::GetSelectedAction() const {
  return Trap("Pagewell::StringBox.GetSelectedAction", Pass::WithHelp, [&] {
    std::string l;
    for (int16_t i = 0; i <= mintUpper; ++i) Append(l, fields_(i).Tag());
    return JoinActions(mstrAction, l);
  });
}

void StringBox::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("ArrayCount", ArrayCount(), int16_t(1));
  bag.WriteProperty("ElementWidth", mintElementWidth, int16_t(2600));
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(255));
  WriteSize(bag);
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void StringBox::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CInt;
  using automation::CLng;
  using automation::CSng;
  Painting guard(*this);
  setArrayCount(CInt(bag.ReadProperty("ArrayCount", int16_t(1))));
  mintElementWidth = CInt(bag.ReadProperty("ElementWidth", int16_t(2600)));
  mintElementHeight = CInt(bag.ReadProperty("ElementHeight", int16_t(255)));
  setHeight(CSng(bag.ReadProperty("Height", fields_(0).Height())));
  setWidth(CSng(bag.ReadProperty("Width", fields_(0).Width())));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(0)))));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(0)))));
}

const automation::MemberTable& StringBox::Members() const {
  using namespace member_args;
  using T = StringBox;
  // The index of an indexed member; the value of a Let comes last.
  auto idx = [](Args& a) { return CInt(Arg(a, 0)); };
  auto value = [](Args& a) { return CStr(Arg(a, a.size() - 1)); };
  static const automation::MemberTable table = [=, this] {
    forms::Members<T> m;
    m.readonly("CtlID", 0x6803000F, [](T& c) { return c.CtlID(); });
    AddElementWidth(m, 0x6803000E);
    AddElementHeight(m, 0x6803000D);
    AddIndexedCaption(m, 0x6803000C);
    AddColumnWidths(m, 0x6803000B);
    m.readonly("DesiredWidth", 0x68030009, [](T& c) { return c.DesiredWidth(); })
        .prop(
            "Text", 0x68030008, [](T& c) { return c.Text(); }, [](T& c, const Variant& v) { c.setText(CStr(v)); });
    AddElementEdges(m, 0x68030007);
    AddArrayCount(m, 0x68030005);
    m.indexed(
         "Value", 0x68030004, [=](T& c, Args& a) { return c.Value(idx(a)); },
         [=](T& c, Args& a) { c.setValue(idx(a), value(a)); })
        .indexed(
            "Action", 0x68030003, [=](T& c, Args& a) { return c.Action(idx(a)); },
            [=](T& c, Args& a) { c.setAction(idx(a), value(a)); });
    AddColoursAndShow(m);
    AddClearAndAddMembers(m);
    AddHelpAndCaption(m, 0x60030013);
    AddSelectionMembers(m);
    return m.inherit(forms::UserControl::Members()).build();
  }();
  return table;
}

}  // namespace pagewell
