/*
 * Lays out a group of option buttons as rows in a frame and reports the chosen one by index,
 * caption or action. optRadio_ and ugtOption_ run in parallel: index i names a button and its
 * label, and mintUpper is the last index in use. Paint sets the tops of the buttons and the
 * control's height, while UserControl_Resize puts the labels level with them and fits the frame
 * and caption to the width. Both return at once while mblnPainting is set, so code that changes
 * several sizes holds a Painting guard. A button's Tag carries its action text, and mstrAction
 * holds the general actions.
 */
#include "inputcontrols/Radio.h"

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/MemberRuns.h"
#include "forms/PropertyBag.h"

namespace pagewell {

using automation::Variant;

namespace {

std::shared_ptr<forms::OptionButton> NewOptionButton() {
  auto b = std::make_shared<forms::OptionButton>();
  b->setName("optRadio");
  b->Move(100, 200, 255, 255);
  return b;
}

}  // namespace

// Frame_ has to be declared before the two arrays, because their initialisers dereference it as
// the container. Element 0 of each array exists before the OnLoad handlers are assigned, so its
// label is connected by hand at the end; labels loaded later are connected by their handler.
Radio::Radio()
    : ElementOptions(Pass::Plain, "action", "Radio"),
      Frame_(Add<forms::Frame>("Frame")),
      ugtCaption_(NewCaptionLabel("ugtCaption", 50, 0, 500, 255)),
      optRadio_(*Frame_, NewOptionButton()),
      ugtOption_(*Frame_, NewCaptionLabel("ugtOption", 400, 200, 1000, 195)) {
  Adopt(ugtCaption_);
  Move(0, 0, 500, 355);
  optRadio_.OnLoad = [](forms::OptionButton& b) {
    b.setValue(false);
    b.setTag("");
    b.setToolTipText("");
  };
  ugtOption_.OnLoad = [this](glowtag::UGlowtag& l) {
    l.setText("");
    l.setToolTipText("");
    ConnectLabel(l);
  };
  ConnectLabel(ugtOption_(0));
  UserControl_Initialize();
}

// Makes a click on the label act like a click on its button. The index is captured by value and
// the button is looked up at click time, so no reference to a button is kept.
void Radio::ConnectLabel(glowtag::UGlowtag& label) {
  const int16_t i = label.Index();
  label.Click.connect([this, i] { optRadio_(i).setValue(true); });
}

void Radio::UserControl_Initialize() {
  Trap("Pagewell::Radio.UserControl_Initialize", Pass::Plain, [&] {
    {
      // The guard ends with this inner block. Paint below returns at once while mblnPainting is
      // set, so calling it inside the block would leave the rows unplaced.
      Painting guard(*this);
      mintElementHeight = 255;
      setElementHeight(255);
      setHeight(355);
      setWidth(500);
      optRadio_(0).Move(Frame_->Left() - 100, 0);
      optRadio_(0).setCaption("");
      ugtOption_(0).Move(400, optRadio_(0).Top());
      ugtOption_(0).setText("");
      Frame_->Move(0, 0, Width(), Height());
      ugtCaption_->Move(50, 0, ugtCaption_->Width(), 255);
      mstrAction.clear();
      mblnOptionSet = false;
      mblnFirstFree = true;
      mlngDesiredWidth = 400;
    }
    Paint();
  });
}

// Stacks the rows from the top down, since each top is worked out from the one above. With a row
// height of 255 the tops are 200, 505 and 810, and three buttons make the control 255 + 810 + 100
// = 1165 twips high.
void Radio::Paint() {
  Trap("Pagewell::Radio.Paint", Pass::Plain, [&] {
    if (mblnPainting) return;
    for (int16_t i = 0; i <= mintUpper; ++i) {
      optRadio_(i).setTop(i == 0 ? 200.0f : mintElementHeight + optRadio_(i - 1).Top() + 50);
      {
        Painting guard(*this);
        Frame_->Move(0, 0, Width(), Height());
      }
      optRadio_(i).Refresh();
    }
    // Set outside the guard, so that the resize it raises is not ignored and can bring the labels
    // level with their buttons.
    setHeight(mintElementHeight + optRadio_(mintUpper).Top() + 100);
  });
}

void Radio::UserControl_Resize() {
  Trap("Pagewell::Radio.UserControl_Resize", Pass::Plain, [&] {
    if (mblnPainting) return;
    Painting guard(*this);
    for (int16_t i = 0; i <= mintUpper; ++i) {
      forms::OptionButton& b = optRadio_(i);
      glowtag::UGlowtag& label = ugtOption_(i);
      b.Move(100, b.Top(), optRadio_(0).Width(), mintElementHeight);
      label.Move(400, b.Top());
      // Up to a control width of 500 nothing remains beside a label at 400 with a margin of 100,
      // so the label keeps the width it has. At 1600 it gets 1100.
      if (Width() - label.Left() - 100 > 0) label.setWidth(Width() - label.Left() - 100);
    }
    Frame_->Move(0, 0, Width(), Height());
    // A caption too wide for the control is cut to the control's width less 100 twips on each
    // side. Otherwise it is measured again, which lets a caption narrowed earlier regain its own
    // width once the control has grown.
    if (ugtCaption_->Width() + 100 > Width()) {
      ugtCaption_->Move(100, 0, Width() - 200);
      ugtCaption_->Refresh();
    } else {
      Remeasure(*ugtCaption_);
      ugtCaption_->Move(100, 0);
    }
  });
}

void Radio::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  Frame_->setBackColor(v);
  for (auto& [i, b] : optRadio_) b->setBackColor(v);
  PropertyChanged("BackColor");
}

void Radio::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  Frame_->setForeColor(v);
  for (auto& [i, b] : optRadio_) b->setForeColor(v);
  PropertyChanged("ForeColor");
}

void Radio::setElementHeight(int16_t h) {
  Trap("Pagewell::Radio.ElementHeight(Let)", Pass::Plain, [&] {
    // Replaced before the loop, so neither the buttons nor mintElementHeight ever take a height of
    // zero.
    if (h == 0) h = 255;
    for (int16_t i = 0; i <= mintUpper; ++i) {
      forms::OptionButton& b = optRadio_(i);
      const float top = i == 0 ? optRadio_(0).Top() : mintElementHeight + optRadio_(i - 1).Top() + 50;
      b.Move(b.Left(), top, b.Width(), h);
    }
    // Stored before the height changes, so that the layout this raises keeps
    // the new button height.
    mintElementHeight = h;
    setHeight(h + optRadio_(mintUpper).Top());
    PropertyChanged("ElementHeight");
  });
}

void Radio::setCaption(int16_t idx, const std::string& text) {
  Trap("Pagewell::Radio.Caption(Let)", Pass::Plain, [&] {
    if (idx < 0 || idx > mintUpper) return;
    glowtag::UGlowtag& label = ugtOption_(idx);
    ShowCaption(label, text);
    label.setToolTipText(text);
    optRadio_(idx).setToolTipText(text);
    // The 600 is made up of the label's left of 400 and 200 twips to spare. A label 1000 twips
    // wide therefore needs a control of 1600; a control already wider is not shrunk.
    if (label.Width() + 400 + 200 > Width()) setWidth(label.Width() + 600);
    // The desired width only grows here. Clear is what brings it back to 400.
    if (Width() > float(mlngDesiredWidth)) mlngDesiredWidth = Lng(Width());
    if (!text.empty()) {
      mblnOptionSet = true;
      label.setVisible(true);
    }
    PropertyChanged("Caption");
  });
}

int32_t Radio::Bottom(int16_t idx) const { return BottomOf(optRadio_(idx)); }

int32_t Radio::Right(int16_t idx) const {
  return Lng(optRadio_(idx).Left() + optRadio_(idx).Width() + ugtOption_(idx).Width());
}

void Radio::setArrayCount(int16_t n) {
  SetPairCount(
      n, optRadio_, ugtOption_, mintUpper,
      [&](int16_t i) {
        forms::OptionButton& b = optRadio_.Load(i);
        // Reads the top of button i - 1, so new buttons have to be loaded in ascending order. With
        // rows of 255, button 1 lands at 255 + 200 + 50 = 505.
        b.setTop(mintElementHeight + optRadio_(i - 1).Top() + 50);
        b.setVisible(true);
        b.setTag("");
        glowtag::UGlowtag& label = ugtOption_.Load(i);
        label.Move(500, b.Top());
      },
      [&] {
        // Whatever was selected before the count changed, the choice goes back to button 0; a
        // caller that wants another selection has to set it afterwards.
        optRadio_(0).setValue(true);
        Paint();
      });
}

bool Radio::Value(int16_t idx) const {
  // The range test stands before the array access, so an index without a button ends the
  // expression as False instead of raising the array's missing element error.
  return Trap("Pagewell::Radio.Value(Get)", Pass::Plain,
              [&] { return idx >= 0 && idx <= mintUpper && optRadio_(idx).Value(); });
}

void Radio::setValue(int16_t idx, bool v) {
  Trap("Pagewell::Radio.Value(Let)", Pass::Plain, [&] {
    if (idx < 0 || idx > mintUpper) return;
    optRadio_(idx).setValue(v);
    PropertyChanged("Value");
  });
}

void Radio::Clear() {
  Trap("Pagewell::Radio.Clear", Pass::Plain, [&] {
    // Cutting the array to one element first means the steps below need to reset only option 0.
    setArrayCount(1);
    setCaption(0, "");
    optRadio_(0).setValue(true);
    optRadio_(0).setTag("");
    ugtOption_(0).setText("");
    ugtCaption_->setText("");
    ugtCaption_->setToolTipText("");
    mstrAction.clear();
    mblnOptionSet = false;
    mblnFirstFree = true;
    // Has to follow setCaption, which raises the desired width to the control's current width.
    // After a reset in the other order, a control still 2000 twips wide would report 2000 instead
    // of 400.
    mlngDesiredWidth = 400;
  });
}

// Compares whole captions exactly, case included. An empty vData is compared like any other text
// and so selects the first button whose caption is empty.
void Radio::SetSelectedOption(const std::string& vData) {
  Trap("Pagewell::Radio.SetSelectedOption", Pass::Plain, [&] {
    for (int16_t i = 0; i <= mintUpper; ++i)
      if (Caption(i) == vData) {
        optRadio_(i).setValue(true);
        return;
      }
  });
}

std::string Radio::GetSelectedOption() const {
  return Trap("Pagewell::Radio.GetSelectedOption", Pass::Plain, [&] {
    for (int16_t i = 0; i <= mintUpper; ++i)
      if (optRadio_(i).Value()) return ugtOption_(i).Text();
    return std::string();
  });
}

// The width wanted counts the caption's left margin on both sides: a caption 900 twips wide at 100
// asks for 1100. Only the desired width is raised; the control itself is not widened here.
void Radio::SetCaption(const std::string& strNewCaption) {
  ShowCaption(*ugtCaption_, strNewCaption);
  const float wanted = 2 * ugtCaption_->Left() + ugtCaption_->Width();
  if (wanted > float(mlngDesiredWidth)) mlngDesiredWidth = Lng(wanted);
  ugtCaption_->setToolTipText(strNewCaption);
  ugtCaption_->setVisible(!strNewCaption.empty());
}

// With no button selected, sel stays empty and the general actions are joined with nothing.
std::string Radio::GetSelectedAction() const {
  return Trap("Pagewell::Radio.GetSelectedAction", Pass::Plain, [&] {
    std::string sel;
    for (int16_t i = 0; i <= mintUpper; ++i)
      if (optRadio_(i).Value()) sel = Action(i);
    return JoinActions(mstrAction, sel);
  });
}

// The defaults have to agree with those used for reading: 255 for the height, button 0's width for
// the width, and the control's own size for the frame. Change both methods together.
void Radio::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("ArrayCount", ArrayCount(), int16_t(1));
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(255));
  bag.WriteProperty("Height", Height(), 255.0f);
  bag.WriteProperty("Width", Width(), optRadio_(0).Width());
  bag.WriteProperty("FrameHeight", Frame_->Height(), Height());
  bag.WriteProperty("FrameWidth", Frame_->Width(), Width());
  bag.WriteProperty("BackColor", int32_t(BackColor()));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  for (int16_t i = 0; i <= mintUpper; ++i) bag.WriteProperty("Action" + std::to_string(i), Action(i), "");
}

void Radio::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CSng;
  using automation::CStr;
  // Held for the whole read, so that no layout runs on a mixture of old and restored sizes.
  Painting guard(*this);
  // Options a read starts over from: option 0 alone.
  ReadArraySizes(
      *this, bag, optRadio_, ugtOption_, optRadio_.UBound(), mintUpper, [] { return 255.0f; },
      [&] { return optRadio_(0).Width(); });
  // The control's size and the button count must be restored by now: Height and Width serve as the
  // frame's defaults, and mintUpper bounds the loop that restores the actions.
  const float frameHeight = CSng(bag.ReadProperty("FrameHeight", Height()));
  const float frameWidth = CSng(bag.ReadProperty("FrameWidth", Width()));
  Frame_->Move(0, 0, frameWidth, frameHeight);
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(0)))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(0)))));
  for (int16_t i = 0; i <= mintUpper; ++i)
    optRadio_(i).setTag(CStr(bag.ReadProperty("Action" + std::to_string(i), "")));
}

// The table is built on the first call and shared by all Radio objects. Its handlers therefore
// take the control as their parameter c and must not capture this.
const automation::MemberTable& Radio::Members() const {
  using namespace member_args;
  using T = Radio;
  auto idx = [](Args& a) { return CInt(Arg(a, 0)); };
  // An indexed setter receives the index first and the new value last, so the value is taken from
  // the end of the arguments.
  auto last = [](Args& a) -> const Variant& { return Arg(a, a.size() - 1); };
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    AddKindHead(m, 0x6803000C);
    AddElementHeight(m, 0x68030009);
    AddIndexedCaption(m, 0x68030008);
    m.readonly("DesiredWidth", 0x68030007, [](T& c) { return c.DesiredWidth(); });
    AddElementEdges(m, 0x68030006);
    AddArrayCount(m, 0x68030004);
    m.indexed(
         "Value", 0x68030003, [=](T& c, Args& a) { return c.Value(idx(a)); },
         [=](T& c, Args& a) { c.setValue(idx(a), CBool(last(a))); })
        .indexed(
            "Action", 0x68030002, [=](T& c, Args& a) { return c.Action(idx(a)); },
            [=](T& c, Args& a) { c.setAction(idx(a), CStr(last(a))); })
        .readonly("Show", 0x68030001, [](T& c) { return c.Show(); })
        .sub("Clear", 0x6003000D, [](T& c, Args&) { c.Clear(); })
        .sub("SetSelectedOption", 0x6003000E, [](T& c, Args& a) { c.SetSelectedOption(CStr(Arg(a, 0))); })
        .function("GetSelectedOption", 0x6003000F, [](T& c, Args&) { return c.GetSelectedOption(); })
        .sub("SetCaption", 0x60030010, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); });
    AddOptionAndAction(m, 0x60030011);
    AddHelpAndCaption(m, 0x60030013);
    return m.function("GetSelectedAction", 0x60030015, [](T& c, Args&) { return c.GetSelectedAction(); })
        .function("UGTVisible", 0x68030000, [=](T& c, Args& a) { return c.UGTVisible(idx(a)); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

}  // namespace pagewell
