/*
 * Asks a yes/no question with a box and a clickable caption, and hands back the actions matching
 * the answer. The state lives in chk_: the caption click, setValue, SetSelectedOption and Clear
 * write it, and the getters read it afresh. setCaption widens the control for the label,
 * UserControl_Resize places box and label, and Paint brings the control back to the bare box.
 * Paint and UserControl_Resize both return at once while mblnPainting is set.
 */
#include "inputcontrols/Check.h"

#include <cmath>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/MemberRuns.h"
#include "forms/PropertyBag.h"

namespace pagewell {

using automation::Variant;

Check::Check() : TruthOptions("Check", Pass::Plain, "action") {
  chk_ = Add<forms::CheckBox>("Check");
  chk_->Move(120, 0, 255, 255);
  ugtCaption_ = NewCaptionLabel("ugtCaption", 480, 15, 1515, 195);
  Adopt(ugtCaption_);
  // Toggles the box directly, not through setValue, so this handler raises no PropertyChanged
  // itself: 0 becomes 1, anything else becomes 0.
  ugtCaption_->Click.connect([this] { chk_->setValue(chk_->Value() == 0 ? 1 : 0); });
  UserControl_Initialize();
}

void Check::UserControl_Initialize() {
  Trap("Pagewell::Check.UserControl_Initialize", Pass::Plain, [&] {
    {
      // The inner block ends the guard before Paint runs; under it Paint would return without
      // sizing the control.
      Painting guard(*this);
      mblnOptionSet = false;
      mlngDesiredWidth = 400;
    }
    Paint();
  });
}

void Check::Paint() {
  Trap("Pagewell::Check.Paint", Pass::Plain, [&] {
    if (mblnPainting) return;
    // The control shrinks to the box, 255 by 255 from the constructor, which is how Clear undoes a
    // caption's width.
    setWidth(chk_->Width());
    setHeight(chk_->Height());
    chk_->setTop(0);
    forms::UserControl::Refresh();
  });
}

void Check::UserControl_Resize() {
  if (mblnPainting) return;
  Painting guard(*this);
  chk_->Move(0, 0);
  // Never narrower than the box: a page layout that leaves room for its
  // scroll bar may give less, which cut an uncaptioned box.
  if (Width() < chk_->Width()) setWidth(chk_->Width());
  // Read before the label moves, so the label's new width counts from its old place. Once it
  // stands at 255, a control 2000 wide gives it 1745. fabs keeps the width from going negative
  // when the control ends left of that edge.
  const float l = ugtCaption_->Left();
  ugtCaption_->Move(chk_->Width(), 50, std::fabs(Width() - l));
  setHeight(255);
}

void Check::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  chk_->setForeColor(v);
  PropertyChanged("ForeColor");
}

void Check::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  chk_->setBackColor(v);
  PropertyChanged("BackColor");
}

std::string Check::Caption() const {
  return Trap("Pagewell::Check.Caption(Get)", Pass::WithHelp, [&] { return ugtCaption_->Text(); });
}

void Check::setCaption(std::string s) {
  try {
    ShowCaption(*ugtCaption_, s);
    // Needs the text in the label first, as the label's width counts: 1000 + 255 + 50 gives 1305.
    setWidth(ugtCaption_->Width() + chk_->Width() + 50);
    chk_->setToolTipText(s);
    ugtCaption_->setToolTipText(s);
    // An empty caption sets no option and leaves mlngDesiredWidth alone, so Clear has to reset
    // that width itself.
    if (!s.empty()) {
      mblnOptionSet = true;
      mlngDesiredWidth = Lng(Width());
      PropertyChanged("Caption");
    }
  } catch (const automation::Error&) {
    // ends quietly at the failing step
  }
}

int32_t Check::Bottom() const {
  return Trap("Pagewell::Check.Bottom(Get)", Pass::WithHelp, [&] { return BottomOf(*chk_); });
}

int32_t Check::Right() const {
  return Trap("Pagewell::Check.Right(Get)", Pass::WithHelp, [&] { return RightOf(*chk_); });
}

// A box value other than 0 is true here, while GetSelectedOption and GetSelectedAction ask for
// exactly 1.
bool Check::Value() const {
  return Trap("Pagewell::Check.Value(Get)", Pass::WithHelp, [&] { return chk_->Value() != 0; });
}

void Check::setValue(bool v) {
  Trap("Pagewell::Check.Value(Let)", Pass::Plain, [&] {
    chk_->setValue(v ? 1 : 0);
    PropertyChanged("Value");
  });
}

void Check::Clear() {
  Trap("Pagewell::Check.Clear", Pass::Plain, [&] {
    // Comes first because it sets a width with room for the label; Paint at the end then cuts that
    // down to the box.
    setCaption("");
    chk_->setValue(0);
    chk_->setTag("");
    chk_->setToolTipText("");
    ClearOptions();
    mlngDesiredWidth = 400;
    Paint();
  });
}

void Check::SetSelectedOption(bool v) {
  Trap("Pagewell::Check.SetSelectedOption", Pass::WithHelp, [&] { chk_->setValue(v ? 1 : 0); });
}

bool Check::GetSelectedOption() const {
  return Trap("Pagewell::Check.GetSelectedOption", Pass::Plain, [&] { return chk_->Value() == 1; });
}

std::string Check::GetSelectedAction() const {
  return Trap("Pagewell::Check.GetSelectedAction", Pass::Plain,
              [&] { return JoinActions(mstrAction, chk_->Value() == 1 ? mstrTrueAction : mstrFalseAction); });
}

void Check::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Height", Height(), chk_->Height());
  bag.WriteProperty("Width", Width(), chk_->Width());
  bag.WriteProperty("BackColor", int32_t(BackColor()));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("Caption", ugtCaption_->Text(), "");
  bag.WriteProperty("Value", chk_->Value(), int16_t(0));
  bag.WriteProperty("Action", Action(), "");
}

void Check::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CInt;
  using automation::CLng;
  using automation::CSng;
  using automation::CStr;
  // Holds off Paint and UserControl_Resize, so no layout runs on a half-read control.
  Painting guard(*this);
  setHeight(CSng(bag.ReadProperty("Height", chk_->Height())));
  setWidth(CSng(bag.ReadProperty("Width", chk_->Width())));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(BackColor())))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(ForeColor())))));
  ugtCaption_->setText(CStr(bag.ReadProperty("Caption", "")));
  chk_->setValue(CInt(bag.ReadProperty("Value", int16_t(0))));
  chk_->setTag(CStr(bag.ReadProperty("Action", "")));
}

const automation::MemberTable& Check::Members() const {
  using namespace member_args;
  using T = Check;
  // Built on the first call and shared by every Check, so a handler must work on the c it is given
  // and capture nothing of the first instance.
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    AddKindHead(m, 0x68030009, true);
    AddCaptionAndDesiredWidth(m, 0x68030006);
    AddEdges(m, 0x68030004);
    m.prop(
        "Value", 0x68030002, [](T& c) { return c.Value(); }, [](T& c, const Variant& v) { c.setValue(CBool(v)); });
    AddTextActionAndShow(m, 0x68030001);
    m.sub("Clear", 0x6003000A, [](T& c, Args&) { c.Clear(); });
    AddHelpAndCaption(m, 0x6003000B);
    AddOptionAndAction(m, 0x6003000D);
    return m.sub("SetSelectedOption", 0x6003000F, [](T& c, Args& a) { c.SetSelectedOption(CBool(Arg(a, 0))); })
        .function("GetSelectedOption", 0x60030010, [](T& c, Args&) { return c.GetSelectedOption(); })
        .function("GetSelectedAction", 0x60030011, [](T& c, Args&) { return c.GetSelectedAction(); })
        .sub("SetCaption", 0x60030012, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

}  // namespace pagewell
