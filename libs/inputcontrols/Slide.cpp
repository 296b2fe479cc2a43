/*
 * Turns a continuous slider into a choice among evenly spaced ticks, each with a caption, an
 * action and a help text. Ticks count from 1 and index the three tick arrays directly, so these
 * hold mintNumTicks + 1 entries. setNumTicks sets the spacing and resizes the arrays, and TickAt
 * converts a slider position back into a tick. Slider events arrive in OnScroll and OnChange,
 * which show the tick's caption and help and snap the thumb, except during a drag. Until
 * mblnOptionSet is true, actions go to the general list instead of a tick.
 */
#include "inputcontrols/Slide.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/MemberRuns.h"
#include "forms/PropertyBag.h"

namespace pagewell {

using automation::Variant;

Slide::Slide() : SlideBase("Slide", false) {
  Slide_->MouseDown.connect([this](int16_t, int16_t, float, float) { mblnMouseDown = true; });
  Slide_->MouseUp.connect([this](int16_t, int16_t, float, float) { mblnMouseDown = false; });
  Slide_->Scroll.connect([this] { OnScroll(); });
  Slide_->Change.connect([this] { OnChange(); });
  UserControl_Initialize();
}

void Slide::UserControl_Initialize() {
  Trap("Pagewell::Slide.UserControl_Initialize", Pass::WithHelp, [&] {
    {
      Painting guard(*this);
      StartLayout();
      setWidth(vseFrame_->Width());
      mlngDesiredWidth = 3500;
      // The slider's range has to be set before setNumTicks, which derives the tick frequency from
      // it.
      Slide_->setMax(1000);
      Slide_->setMin(0);
      setNumTicks(0);
      ResizeArrays();
      mstrAction.clear();
      ugtTickCaption_->setText("");
      mblnOptionSet = false;
    }
    Paint();
  });
}

void Slide::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  PropertyChanged("BackColor");
}

void Slide::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  PropertyChanged("ForeColor");
}

int16_t Slide::NumTicks() const {
  return Trap("Pagewell::Slide.NumTicks(Get)", Pass::WithHelp, [&] { return mintNumTicks; });
}

void Slide::setNumTicks(int16_t n) {
  Trap("Pagewell::Slide.NumTicks(Let)", Pass::WithHelp, [&] {
    // Beyond one tick a position, two ticks would share a position.
    if (n < 0 || n > kPositions)
      automation::Raise(automation::errInvalidProperty, {},
                        "A slide holds from 0 to " + std::to_string(kPositions) + " ticks");
    // The first and last ticks sit at the ends, so n ticks leave n - 1 gaps: 5 ticks over 0 to
    // 1000 are 250 apart. None or one would divide by -1 or 0, and they get twice the maximum,
    // which is beyond the slider's reach.
    const int32_t t = n != 0 && n != 1 ? (Slide_->Max() - Slide_->Min()) / (n - 1) : Slide_->Max() * 2;
    Slide_->setTickFrequency(t);
    mintNumTicks = n;
    Slide_->setLargeChange(t);
    Slide_->setSmallChange(t);
    Paint();
    // Must come before PlaceTickLabels, which reads the captions of ticks up to mintNumTicks - 1.
    ResizeArrays();
    if (!mblnPainting) PlaceTickLabels();
  });
}

void Slide::PlaceCaptions() {
  SlideBase::PlaceCaptions();
  PlaceTickLabels();
}

void Slide::PlaceTickLabels() {
  // The first and last ticks use the minimum and maximum captions, so only those between need
  // labels. Labels are never removed: after the count drops, the surplus ones are hidden and wait
  // for reuse.
  const int32_t inner = std::max(0, mintNumTicks - 2);
  while (int32_t(ugtTicks_.size()) < inner) {
    auto label = NewSelfSizingLabel("ugtTick" + std::to_string(ugtTicks_.size() + 2), 0, 800);
    label->setVisible(false);
    Adopt(label);
    ugtTicks_.push_back(label);
  }
  // Tick i lies (i - 1) spacings right of the first, which sits half a thumb
  // inside the slider's left end.
  const float thumb = 150;
  const float range = float(std::max(1, Slide_->Max() - Slide_->Min()));
  // A slider 3150 wide with a frequency of 250 over 1000 gives (3150 - 150) * 250 / 1000 = 750
  // twips between ticks.
  const float spacing = (Slide_->Width() - thumb) * float(Slide_->TickFrequency()) / range;
  const float first = Slide_->Left() + thumb / 2;
  bool fit = inner > 0;
  float right = ugtMin_->Visible() ? ugtMin_->Left() + ugtMin_->Width() : 0;
  for (int32_t j = 0; j < inner; ++j) {
    glowtag::UGlowtag& label = *ugtTicks_[size_t(j)];
    const std::string& text = mstrTickCaption[size_t(j + 2)];
    if (label.Text() != text) label.setText(text);
    const float left = first + spacing * float(j + 1) - label.Width() / 2;
    label.Move(left, 800);
    // The labels are shown all together or not at all. One gap below 60 twips, to a neighbour or
    // to an end caption, hides them all, and the single caption of the current tick appears
    // instead.
    if (left < right + 60) fit = false;
    right = left + label.Width();
  }
  if (ugtMax_->Visible() && right + 60 > ugtMax_->Left()) fit = false;
  for (int32_t j = 0; j < int32_t(ugtTicks_.size()); ++j) ugtTicks_[size_t(j)]->setVisible(fit && j < inner);
  ugtTickCaption_->setVisible(!fit);
}

// Captions, actions and help texts of the remaining ticks survive a resize; those beyond the new
// count are lost.
void Slide::ResizeArrays() {
  const size_t n = size_t(mintNumTicks) + 1;
  mstrTickAction.resize(n);
  mstrTickCaption.resize(n);
  mstrTickHelp.resize(n);
}

std::string& Slide::At(std::vector<std::string>& a, int16_t idx) {
  if (idx < 0 || size_t(idx) >= a.size()) automation::Raise(automation::errSubscript);
  return a[size_t(idx)];
}

const std::string& Slide::At(const std::vector<std::string>& a, int16_t idx) {
  // The cast lets both forms share one range check; nothing is written through it.
  return At(const_cast<std::vector<std::string>&>(a), idx);
}

// Rounds down to the tick at or left of the position: with a spacing of 250, position 600 gives 2
// + 1 = 3. The clamp keeps the result within the ticks, but with no ticks it still returns 1,
// which the arrays do not hold, so callers test for that first.
int16_t Slide::TickAt(int32_t position) const {
  const int32_t k = position / std::max(Slide_->TickFrequency(), 1) + 1;
  return int16_t(std::clamp<int32_t>(k, 1, std::max<int16_t>(mintNumTicks, 1)));
}

void Slide::setEndCaption(glowtag::UGlowtag& label, const std::string& text, const char* source) {
  Trap(source, Pass::WithHelp, [&] {
    label.setText(text);
    label.setToolTipText(text);
    label.setVisible(!text.empty());
    if (!mblnPainting) PlaceCaptions();
    Paint();
  });
}

void Slide::setMinCaption(const std::string& text) { setEndCaption(*ugtMin_, text, "Pagewell::Slide.MinCaption(Let)"); }

void Slide::setMaxCaption(const std::string& text) { setEndCaption(*ugtMax_, text, "Pagewell::Slide.MaxCaption(Let)"); }

// The first tick also feeds the minimum caption and the last one the maximum; a single tick feeds
// both. After adding "Low", "Mid" and "High", the second tick's text has moved from the maximum
// caption to an inner label, because setNumTicks(3) places the labels before "High" is set.
void Slide::setTickCaption(int16_t idx, const std::string& text) {
  Trap("Pagewell::Slide.TickCaption(Let)", Pass::WithHelp, [&] {
    if (idx == 1) {
      setMinCaption(text);
      ugtTickCaption_->setText(text);
      lblTickCaption_->setToolTipText(text);
      UserControl_Resize();
    }
    if (idx == mintNumTicks) setMaxCaption(text);
    At(mstrTickCaption, idx) = text;
    if (idx == 1 && mintNumTicks == 1) lblTickCaption_->setToolTipText(mstrTickCaption[1]);
  });
}

void Slide::AddTick(const std::string& vData) {
  Trap("Pagewell::Slide.AddTick", Pass::WithHelp, [&] {
    // The count grows first, so that the new tick has its array entry when the caption is stored.
    setNumTicks(int16_t(mintNumTicks + 1));
    setTickCaption(mintNumTicks, vData);
    mblnOptionSet = true;
  });
}

void Slide::AddOption(const std::string& vData) {
  Trap("Pagewell::Slide.AddOption", Pass::WithHelp, [&] {
    AddTick(vData);
    mblnOptionSet = true;
  });
}

void Slide::AddAction(const std::string& vData) {
  Trap("Pagewell::Slide.AddAction", Pass::WithHelp, [&] { setAction(mintNumTicks, vData); });
}

std::string Slide::Action(int16_t idx) const {
  return Trap("Pagewell::Slide.Action(Get)", Pass::WithHelp, [&] { return At(mstrTickAction, idx); });
}

void Slide::setAction(int16_t idx, const std::string& text) {
  Trap("Pagewell::Slide.Action(Let)", Pass::WithHelp, [&] {
    // Before the first option the index is ignored and the text joins the general actions. An
    // AddAction call therefore means something different before and after the first AddTick.
    if (!mblnOptionSet) {
      Append(mstrAction, text);
      return;
    }
    if (idx > mintNumTicks) setNumTicks(Int(idx + 1));
    ResizeArrays();
    Append(At(mstrTickAction, idx), text);
  });
}

std::string Slide::GetSelectedAction() const {
  return Trap("Pagewell::Slide.GetSelectedAction", Pass::WithHelp, [&] {
    // A single entry means there are no ticks. TickAt would return 1 and index past the end, so an
    // empty string is returned, without the general actions.
    if (mstrTickAction.size() == 1) return std::string();
    return JoinActions(mstrAction, mstrTickAction[size_t(TickAt(Slide_->Value()))]);
  });
}

void Slide::SetSelectedOption(const std::string& vData) {
  Trap("Pagewell::Slide.SetSelectedOption", Pass::WithHelp, [&] {
    // An empty value names no tick.
    if (vData.empty()) return;
    for (int16_t i = 1; i <= mintNumTicks; ++i)
      if (mstrTickCaption[size_t(i)] == vData) {
        // Tick 3 at a spacing of 250 lies at 500. The loop goes on after a match, so of several
        // ticks with the same caption the last one is selected.
        Slide_->setValue(Slide_->TickFrequency() * (i - 1));
        OnScroll();
      }
  });
}

void Slide::AddHelp(const std::string& strHelp, int16_t idx) {
  try {
    mstrTickHelp.resize(size_t(mintNumTicks) + 1);
    // An index of 0 stands for the tick added last, so help can follow AddTick without a number.
    At(mstrTickHelp, idx != 0 ? idx : mintNumTicks) = strHelp;
  } catch (const automation::Error& e) {
    throw automation::Error(e.Number(), e.Source() + "|Pagewell::Slide.AddHelp", e.Description(), e.HelpFile(),
                            e.HelpContext());
  }
}

// Moves the thumb down to the nearest multiple of the spacing, 600 becoming 500 at 250. A value
// already on a tick stays put, so snapping again changes nothing.
bool Slide::Snap() {
  const int32_t t = Slide_->TickFrequency();
  const int32_t k0 = Slide_->Value() / t;
  if (k0 > mintNumTicks) return false;
  Slide_->setValue(k0 * t);
  return true;
}

void Slide::ShowHelp() {
  // The end is tested before snapping because the spacing may leave a remainder: 4 ticks over 1000
  // are 333 apart, and Snap would pull the thumb from 1000 back to 999. During a drag the thumb is
  // left where the mouse holds it.
  if (Slide_->Value() >= Slide_->Max()) Slide_->setValue(Slide_->Max());
  else if (!mblnMouseDown && !Snap()) return;
  const int16_t k = TickAt(Slide_->Value());
  const std::string& help = mstrTickHelp[size_t(k)];
  float x = 0;
  if (!help.empty()) {
    // The division relies on the callers, which return early for fewer than two ticks. For tick 3
    // of 5 on a slider 3000 wide it gives 3000 / 5 * 3 = 1800.
    const int32_t x0 = Lng(Slide_->Width()) / mintNumTicks * k;
    x = Slide_->Left() + float(x0) - (TextWidth(help) - 200) / 2;
  }
  PopHelp(help, x, mstrTickCaption[size_t(k)]);
}

void Slide::OnScroll() {
  if (mintNumTicks == 0 || mintNumTicks == 1) return;
  const std::string& caption = mstrTickCaption[size_t(TickAt(Slide_->Value()))];
  // While the thumb stays within one tick the caption does not change, and the new layout is
  // skipped.
  if (ugtTickCaption_->Text() != caption) {
    const std::string text = caption;
    ugtTickCaption_->setText(text);
    lblTickCaption_->setToolTipText(text);
    Slide_->setToolTipText(text);
    UserControl_Resize();
  }
  ShowHelp();
}

void Slide::OnChange() {
  // Changes during a drag are left to OnScroll, so the thumb is not snapped and the focus is not
  // moved under the mouse.
  if (mintNumTicks == 0 || mintNumTicks == 1 || mblnMouseDown) return;
  if (Slide_->Value() >= Slide_->Max()) Slide_->setValue(Slide_->Max());
  else if (!Snap()) return;
  ShowHelp();
  FocusSlider();
}

void Slide::Clear() {
  setNumTicks(0);
  ugtTickCaption_->setText("");
  setCaption("");
  // setNumTicks(0) has already cut the arrays to entry 0 but keeps its text; assigning also
  // empties that entry.
  mstrTickCaption.assign(1, std::string());
  mstrTickAction.assign(1, std::string());
  mstrTickHelp.assign(1, std::string());
  mstrAction.clear();
  setCaption("");
  // Sends the next AddAction to the general actions again, as in a new control.
  mblnOptionSet = false;
  mlngDesiredWidth = 3500;
}

void Slide::UserControl_WriteProperties(forms::PropertyBag& bag) {
  WriteSize(bag);
  bag.WriteProperty("Caption", ugtCaption_->Text(), "");
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void Slide::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CStr;
  ReadSize(bag);
  ugtCaption_->setText(CStr(bag.ReadProperty("Caption", "")));
}

const automation::MemberTable& Slide::Members() const {
  using namespace member_args;
  using T = Slide;
  // Built once and shared by all Slide objects, so the handlers work on their parameter c. AddTick
  // without an argument adds a tick with an empty caption, and AddHelp without an index passes 0.
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    AddKindHead(m, 0x6803000C);
    AddCaptionAndDesiredWidth(m, 0x68030009);
    m.prop(
         "NumTicks", 0x68030007, [](T& c) { return c.NumTicks(); },
         [](T& c, const Variant& v) { c.setNumTicks(CInt(v)); })
        .indexed(
            "Action", 0x68030001, [](T& c, Args& a) { return c.Action(CInt(Arg(a, 0))); },
            [](T& c, Args& a) { c.setAction(CInt(Arg(a, 0)), CStr(Arg(a, a.size() - 1))); })
        .readonly("Show", 0x68030000, [](T& c) { return c.Show(); })
        .sub("Clear", 0x6003000D, [](T& c, Args&) { c.Clear(); })
        .sub("SetCaption", 0x6003001B, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); })
        .sub("AddTick", 0x6003000E, [](T& c, Args& a) { c.AddTick(CStr(OptArg(a, 0, Variant("")))); });
    AddOptionAndAction(m, 0x6003000F);
    AddAnswerMembers(m, 0x60030011);
    return m.sub("AddCaption", 0x60030014, [](T& c, Args& a) { c.AddCaption(CStr(Arg(a, 0))); })
        .sub("AddHelp", 0x60030015,
             [](T& c, Args& a) { c.AddHelp(CStr(Arg(a, 0)), CInt(OptArg(a, 1, Variant(int16_t(0))))); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

}  // namespace pagewell
