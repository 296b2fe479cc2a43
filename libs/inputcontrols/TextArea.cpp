#include "inputcontrols/TextArea.h"

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/MemberRuns.h"

namespace pagewell {

using automation::Variant;

TextArea::TextArea() : InputControl("TextArea") {
  frame_ = Add<forms::Frame>("frame");
  frame_->Move(0, 0, 4695, 2790);
  frame_->setTabIndex(0);
  TextBox_ = frame_->Add<forms::TextBox>("TextBox");
  TextBox_->setMultiLine(true);
  TextBox_->setScrollBars(2);
  TextBox_->Move(100, 200, 4005, 2055);
  TextBox_->setTabIndex(1);
  ugtCaption_ = NewCaptionLabel("ugtCaption", 195, 0, 1605, 180);
  ugtCaption_->setMultiLine(true);
  Adopt(ugtCaption_);
  {
    Painting designed(*this);
    Move(0, 0, 6870, 3180);
  }
  UserControl_Initialize();
}

void TextArea::UserControl_Initialize() {
  Trap("Pagewell::TextBox.UserControl_Initialize", Pass::WithHelp, [&] {
    {
      Painting guard(*this);
      setWidth(3200);
      setHeight(1000);
      ugtCaption_->setVisible(false);
      ugtCaption_->setAutoSize(true);
      TextBox_->setText("");
      mstrAction.clear();
      mlngDesiredWidth = 3200;
    }
    Paint();
  });
}

void TextArea::Paint() {
  Trap("Pagewell::TextBox.Paint", Pass::WithHelp, [&] {
    TextBox_->Refresh();
    ugtCaption_->Refresh();
  });
}

void TextArea::UserControl_Resize() {
  Trap("Pagewell::TextBox.UserControl_Resize", Pass::WithHelp, [&] {
    if (mblnPainting) return;
    Painting guard(*this);
    frame_->Move(0, 0, Width(), Height() - 200);
    ugtCaption_->Move(200, 0);
    TextBox_->Move(100, 200, Width() - 200, Height() - 500);
    Paint();
  });
}

void TextArea::setCaption(const std::string& s) {
  Trap("Pagewell::TextBox.Caption(Let)", Pass::WithHelp, [&] {
    ShowCaption(*ugtCaption_, s);
    TextBox_->setToolTipText(s);
    ugtCaption_->setToolTipText(s);
    ugtCaption_->setVisible(true);
    PropertyChanged("Caption");
    UserControl_Resize();
    mlngDesiredWidth = Lng(Width());
    Paint();
  });
}

void TextArea::setValue(const std::string& v) {
  TextBox_->setText(v);
  PropertyChanged("Value");
}

void TextArea::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  ugtCaption_->setForeColor(v);
  PropertyChanged("ForeColor");
}

void TextArea::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  ugtCaption_->setBackColor(v);
  PropertyChanged("BackColor");
}

// A reused control starts without the previous page's answer.
void TextArea::Clear() {
  Trap("Pagewell::TextBox.Clear", Pass::WithHelp, [&] {
    setCaption("");
    mstrAction.clear();
    TextBox_->setText("");
    mlngDesiredWidth = 3200;
    Paint();
  });
}

void TextArea::AddAction(const std::string& vData) {
  Trap("Pagewell::TextBox.AddAction", Pass::WithHelp, [&] { setAction(vData); });
}

void TextArea::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Height", Height(), 1000.0f);
  bag.WriteProperty("Width", Width(), frame_->Width());
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void TextArea::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CSng;
  Painting guard(*this);
  setHeight(CSng(bag.ReadProperty("Height", 1000.0f)));
  setWidth(CSng(bag.ReadProperty("Width", frame_->Width())));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(ForeColor())))));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(BackColor())))));
}

const automation::MemberTable& TextArea::Members() const {
  using namespace member_args;
  using T = TextArea;
  static const automation::MemberTable table = [this] {
    forms::Members<T> m;
    m.readonly("CtlID", 0x6803000C, [](T& c) { return c.CtlID(); });
    AddTextCaption(m, 0x6803000B);
    AddColumnWidths(m, 0x6803000A);
    m.readonly("DesiredWidth", 0x68030008, [](T& c) { return c.DesiredWidth(); })
        .prop(
            "Text", 0x68030007, [](T& c) { return c.Text(); }, [](T& c, const Variant& v) { c.setText(CStr(v)); });
    AddEdges(m, 0x68030006);
    m.prop(
         "Value", 0x68030004, [](T& c) { return c.Value(); }, [](T& c, const Variant& v) { c.setValue(CStr(v)); })
        .prop(
            "Action", 0x68030003, [](T& c) { return c.Action(); },
            [](T& c, const Variant& v) { c.setAction(CStr(v)); });
    AddColoursAndShow(m);
    m.sub("SetCaption", 0x6003000D, [](T& c, Args& a) {
       c.SetCaption(CStr(Arg(a, 0)));
     }).sub("Clear", 0x6003000E, [](T& c, Args&) { c.Clear(); });
    AddOptionAndAction(m, 0x6003000F);
    AddHelpAndCaption(m, 0x60030011);
    AddAnswerMembers(m, 0x60030013);
    return m.inherit(forms::UserControl::Members()).build();
  }();
  return table;
}

}  // namespace pagewell
