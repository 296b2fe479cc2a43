/*
 * Runs a push button whose text is a separate label centred over it. UserControl_Click and a mouse
 * release on the label both end in Push, which sets mblnClicked and passes mstrTrueAction to
 * ButtonPushed. The label's mouse handlers press and release the button beneath, so the two act as
 * one, and mblnCaptionPushed keeps a label push from counting twice. setCaption may widen the
 * control and then has UserControl_Resize fit and centre the label.
 */
#include "inputcontrols/Command.h"

#include <utility>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/MemberRuns.h"
#include "forms/PropertyBag.h"

namespace pagewell {

using automation::Variant;

Command::Command() : TruthOptions("Command", Pass::WithHelp, "Action") {
  cmd_ = Add<forms::CommandButton>("Command");
  ugtCaption_ = NewCaptionLabel("ugtCaption", 0, 0, 500, 195);
  Adopt(ugtCaption_);
  // Must precede UserControl_Initialize, which sizes the button from Width() and Height().
  Move(0, 0, 800, 400);
  cmd_->Click.connect([this] { Command_Click(); });
  ugtCaption_->MouseDown.connect([this](int16_t button, int16_t, float, float) { ugtCaption_MouseDown(button); });
  ugtCaption_->MouseMove.connect(
      [this](int16_t button, int16_t, float x, float y) { ugtCaption_MouseMove(button, x, y); });
  ugtCaption_->MouseUp.connect([this](int16_t, int16_t, float, float) { ugtCaption_MouseUp(); });
  UserControl_Initialize();
}

void Command::UserControl_Initialize() {
  Trap("Pagewell::Command.UserControl_Initialize", Pass::WithHelp, [&] {
    Painting guard(*this);
    cmd_->setCaption("");
    cmd_->Move(0, 0, Width(), Height());
    mblnClicked = false;
    mlngDesiredWidth = 800;
  });
}

void Command::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  PropertyChanged("BackColor");
}

std::string Command::Caption() const {
  return Trap("Pagewell::Command.Caption(Get)", Pass::WithHelp, [&] { return ugtCaption_->Text(); });
}

void Command::setCaption(const std::string& s) {
  Trap("Pagewell::Command.Caption(Let)", Pass::WithHelp, [&] {
    ShowCaption(*ugtCaption_, s);
    ugtCaption_->setToolTipText(s);
    cmd_->setToolTipText(s);
    ugtCaption_->setVisible(!s.empty());
    // The width only grows here: a 900 label needs 1200 and widens an 800 control, a 400 label
    // needs 700 and changes nothing.
    if (ugtCaption_->Width() + 300 > Width()) setWidth(ugtCaption_->Width() + 300);
    if (Width() > float(mlngDesiredWidth)) mlngDesiredWidth = Lng(Width());
    UserControl_Resize();
  });
}

void Command::UserControl_Resize() {
  Trap("Pagewell::Command.UserControl_Resize", Pass::WithHelp, [&] {
    if (mblnPainting) return;
    Painting guard(*this);
    cmd_->Move(0, 0, Width(), Height());
    // The order matters: measure, cut to the control's width less 300, then centre with the final
    // width. At 800 wide, a 900 label is cut to 500 and its left edge lands at (800 - 500) / 2 =
    // 150.
    Remeasure(*ugtCaption_);
    if (Width() - 300 < ugtCaption_->Width()) {
      ugtCaption_->setWidth(Width() - 300);
      ugtCaption_->Refresh();
    }
    ugtCaption_->Move((cmd_->Width() - ugtCaption_->Width()) / 2 + cmd_->Left(),
                      (cmd_->Height() - ugtCaption_->Height()) / 2 + cmd_->Top());
  });
}

void Command::Paint() {
  Trap("Pagewell::Command.Paint", Pass::WithHelp, [&] {
    if (mblnPainting) return;
    cmd_->Move(0, 0, Width(), Height());
    forms::UserControl::Refresh();
  });
}

void Command::SetSelectionOption(bool vblnClicked) {
  Trap("Pagewell::Command.SetSelectedOption", Pass::WithHelp, [&] { mblnClicked = vblnClicked; });
}

// A clicked button adds nothing to the general action here, since mstrTrueAction goes out through
// Push; one not clicked adds mstrFalseAction.
std::string Command::GetSelectedAction() const {
  return Trap("Pagewell::Command.GetSelectedAction", Pass::WithHelp,
              [&] { return JoinActions(mstrAction, mblnClicked ? std::string() : mstrFalseAction); });
}

void Command::Clear() {
  Trap("Pagewell::Command.Clear", Pass::WithHelp, [&] {
    setCaption("");
    mblnClicked = false;
    cmd_->setTag("");
    cmd_->setToolTipText("");
    // Must follow setCaption, which raises the desired width to the current one: on a control
    // grown to 1200, the reverse order would leave 1200.
    mlngDesiredWidth = 800;
    ClearOptions();
  });
}

void Command::SetClicked() {
  Trap("Pagewell::Command.SetClicked", Pass::WithHelp, [&] { mblnClicked = true; });
}

void Command::UserControl_Click() {
  // Reads and lowers the flag in one step, so a single click after a label push is dropped and the
  // next one counts.
  if (std::exchange(mblnCaptionPushed, false)) return;
  Push();
}

void Command::Push() {
  Trap("Pagewell::Command.UserControl_Click", Pass::WithHelp, [&] {
    mblnClicked = true;
    ButtonPushed(mstrTrueAction);
  });
}

void Command::ugtCaption_MouseDown(int16_t button) {
  mblnCaptionPushed = false;
  if (button != forms::vbLeftButton) return;
  cmd_->setPressed(true);
  mblnPressed = true;
}

void Command::ugtCaption_MouseMove(int16_t button, float x, float y) {
  const float lw = ugtCaption_->Width(), lh = ugtCaption_->Height();
  const float bw = cmd_->Width(), bh = cmd_->Height();
  // x and y count from the label's corner and the button is centred on the label, so its left edge
  // is (lw - bw) / 2. A 500 by 195 label on an 800 by 400 button allows x from -150 to 650 and y
  // from -102.5 to 297.5.
  const bool over = (lw - bw) / 2 <= x && x <= (lw - bw) / 2 + bw && (lh - bh) / 2 <= y && y <= (lh + bh) / 2;
  // Acts on changes only: dragging off releases the button, dragging back with the left button
  // held presses it again.
  if (over && button == forms::vbLeftButton && !mblnPressed) {
    cmd_->setPressed(true);
    mblnPressed = true;
  } else if (!over && mblnPressed) {
    cmd_->setPressed(false);
    mblnPressed = false;
  }
}

void Command::ugtCaption_MouseUp() {
  cmd_->setPressed(false);
  Push();
  // Tells UserControl_Click that this push is done, should the same release arrive there as a
  // click.
  mblnCaptionPushed = true;
}

void Command::UserControl_WriteProperties(forms::PropertyBag& bag) {
  // 400 and 800 are the constructor's size and must equal the defaults in
  // UserControl_ReadProperties, or an omitted size would come back different.
  bag.WriteProperty("Height", Height(), 400.0f);
  bag.WriteProperty("Width", Width(), 800.0f);
  bag.WriteProperty("Caption", cmd_->Caption(), "");
  bag.WriteProperty("Action", Action(), "");
  bag.WriteProperty("BackColor", int32_t(BackColor()));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
}

void Command::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CSng;
  using automation::CStr;
  setHeight(CSng(bag.ReadProperty("Height", 400.0f)));
  setWidth(CSng(bag.ReadProperty("Width", 800.0f)));
  cmd_->setCaption(CStr(bag.ReadProperty("Caption", "")));
  setAction(CStr(bag.ReadProperty("Action", "")));
}

const automation::MemberTable& Command::Members() const {
  using namespace member_args;
  using T = Command;
  // Filled once, on the first call; the handlers here capture nothing and work on c, so one table
  // serves every Command.
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    AddKindHead(m, 0x68030006, true);
    AddCaptionAndDesiredWidth(m, 0x68030003);
    AddTextActionAndShow(m, 0x68030001);
    return m.sub("SetSelectionOption", 0x60030007, [](T& c, Args& a) { c.SetSelectionOption(CBool(Arg(a, 0))); })
        .function("GetSelectedOption", 0x60030008, [](T& c, Args&) { return c.GetSelectedOption(); })
        .function("GetSelectedAction", 0x60030009, [](T& c, Args&) { return c.GetSelectedAction(); })
        .sub("Clear", 0x6003000A, [](T& c, Args&) { c.Clear(); })
        .sub("SetClicked", 0x6003000B, [](T& c, Args&) { c.SetClicked(); })
        .sub("AddOption", 0x6003000C, [](T& c, Args& a) { c.AddOption(CStr(Arg(a, 0))); })
        .sub("AddCaption", 0x6003000D, [](T& c, Args& a) { c.AddCaption(CStr(Arg(a, 0))); })
        .sub("AddHelp", 0x6003000E, [](T& c, Args& a) { c.AddHelp(CStr(Arg(a, 0))); })
        .sub("AddAction", 0x6003000F, [](T& c, Args& a) { c.AddAction(CStr(Arg(a, 0))); })
        .sub("Paint", 0x60030011, [](T& c, Args&) { c.Paint(); })
        .sub("UserControl_Resize", 0x60030012, [](T& c, Args&) { c.UserControl_Resize(); })
        .sub("SetCaption", 0x60030013, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

}  // namespace pagewell
