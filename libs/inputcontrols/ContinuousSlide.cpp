/*
 * Keeps a number as a whole slider position plus a count of decimals, and converts between the
 * two. FormatPosition writes a position as decimal text, CurrentValue reads that text back as a
 * float, and ScaledFloor takes a float to a position. Limits and captions move together through
 * setMin and setMax, which the default setters and SetDecimalPlace use too. A move of the thumb
 * arrives in OnChange, which renews the caption and then the help. The builders of ranges and the
 * readers of actions and help share the range records, with mintRangeUpper as the index of the
 * last one.
 */
#include "inputcontrols/ContinuousSlide.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "inputcontrols/MemberRuns.h"
#include "forms/PropertyBag.h"

namespace pagewell {

using automation::Variant;

namespace {

// The length of the slider's thumb as the window draws it.
constexpr float kThumbLength = 165;

// 10 to the power d as a Long; beyond its range raises 6.
int32_t Power10(int16_t d) {
  // A negative count is refused here. SetDecimalPlace calls this before it stores the count, so
  // mintDecimalPlace stays at zero or above and can be used as a length.
  if (d < 0) automation::Raise(automation::errInvalidProperty);
  double p = 1;
  for (int16_t i = 0; i < d; ++i) p *= 10;
  return InputControl::Lng(p);
}

// The greatest whole number not above v x 10^d, worked out on the decimal
// digits of v so that a value such as 1.15 gives 115, not 114.
double ScaledFloor(float v, int16_t d) {
  // Gives the shortest decimal text that reads back as v, without an exponent. The buffer holds
  // the longest case: about 40 characters for the largest float, under 60 for the smallest.
  char buf[96];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  const size_t n = size_t(d);
  // Cutting or padding the fraction moves the point d places without arithmetic: 1.5 with d = 2
  // becomes "1" + "5" + "0", which is 150.
  std::string digits = whole + fraction.substr(0, std::min(n, fraction.size()));
  if (fraction.size() < n) digits.append(n - fraction.size(), '0');
  // Digits cut off matter below zero: -1.155 with d = 2 leaves 115 and a rest, so the floor is
  // -116, not -115.
  const bool rest = fraction.size() > n && fraction.find_first_not_of('0', n) != std::string::npos;
  // Up to 15 digits are exact in a double. A longer number becomes a huge value of the same sign,
  // which SetSlideValue clamps to a limit before its cast.
  if (digits.size() > 15) return negative ? -1e300 : 1e300;
  double x = std::stod(digits);
  if (negative) x = -x - (rest ? 1 : 0);
  return x;
}

}  // namespace

// The handlers are connected before the start values are set. The virtual call from the
// constructor runs this class's own UserControl_Initialize, since a derived class is not built
// yet.
ContinuousSlide::ContinuousSlide() : SlideBase("ContinuousSlide", true) {
  Slide_->Scroll.connect([this] { OnChange(); });
  Slide_->Change.connect([this] { OnChange(); });
  UserControl_Initialize();
}

void ContinuousSlide::UserControl_Initialize() {
  Trap("Pagewell::ContinuousSlide.UserControl_Initialize", Pass::WithHelp, [&] {
    {
      // The guard lives in the inner block, so it has ended by the time Paint runs below.
      Painting guard(*this);
      StartLayout();
      mlngDesiredWidth = 3500;
      ugtTickCaption_->setText("0");
      Slide_->setTickFrequency(1);
      Slide_->setSmallChange(1);
      Slide_->setLargeChange(10);
      mudtRange.assign(1, RangeRecord());
      mstrAction.clear();
      ugtTickCaption_->setText("");
      mblnOptionSet = false;
      mblnConditionSet = false;
      // The decimals come before the limits, because setMax and setMin write their captions with
      // them.
      SetDecimalPlace(0);
      setMax(0);
      setMin(0);
    }
    Paint();
  });
}

std::string ContinuousSlide::FormatPosition(int32_t position) const {
  // Widened to 64 bits before the sign is turned, as the lowest 32-bit number has no positive
  // counterpart.
  std::string digits = std::to_string(position < 0 ? -int64_t(position) : int64_t(position));
  const size_t d = size_t(std::max<int16_t>(mintDecimalPlace, 0));
  // Pads with zeros until one digit stands before the point: position 5 with 2 places goes from
  // "5" to "005" and comes out as "0.05"; -5 gives "-0.05".
  if (digits.size() < d + 1) digits.insert(0, d + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - d);
  if (d > 0) text += "." + digits.substr(digits.size() - d);
  return position < 0 ? "-" + text : text;
}

// Goes through the decimal text instead of dividing, so position 115 with 2 places gives the float
// nearest to 1.15. That is the number a range limit written as 1.15 holds, and the comparisons
// with the ranges depend on it.
float ContinuousSlide::CurrentValue() const { return automation::CSng(Variant(FormatPosition(Slide_->Value()))); }

void ContinuousSlide::PlaceCaptions() {
  // The base places its captions first; the caption of the value is then moved again below.
  SlideBase::PlaceCaptions();
  const forms::Slider& slider = *Slide_;
  const float span = float(slider.Max()) - float(slider.Min());
  // The centre of the thumb runs from half a thumb inside the left end to half a thumb inside the
  // right one. A slider 3665 wide leaves a travel of 3500, so a thumb halfway stands at 82.5 +
  // 1750 from the slider's left.
  const float travel = std::max(0.0f, slider.Width() - kThumbLength);
  const float at = span > 0 ? (float(slider.Value()) - float(slider.Min())) / span : 0;
  const float centre = slider.Left() + kThumbLength / 2 + std::clamp(at, 0.0f, 1.0f) * travel;
  const float width = ugtTickCaption_->Width();
  const float left = std::min(centre - width / 2, Width() - 100 - width);
  // The left margin is applied last and wins: a caption too wide for the frame starts at 100 and
  // runs over on the right.
  ugtTickCaption_->setLeft(std::max(100.0f, left));
}

void ContinuousSlide::TickCaption() {
  Trap("Pagewell::ContinuousSlide.TickCaption(Let)", Pass::WithHelp, [&] {
    ugtTickCaption_->setText(FormatPosition(Slide_->Value()));
    // While mblnPainting is set the captions stay where they are; just the text changes.
    if (!mblnPainting) PlaceCaptions();
  });
}

void ContinuousSlide::setMinCaption(const std::string& text) {
  Trap("Pagewell::ContinuousSlide.MinCaption(Let)", Pass::WithHelp, [&] {
    ugtMin_->setText(text);
    // The value's caption takes the same text, since setMin puts the thumb on the lower limit.
    ugtTickCaption_->setText(ugtMin_->Text());
    // Text makes the label visible, but empty text does not hide it again.
    if (!text.empty()) ugtMin_->setVisible(true);
    if (!mblnPainting) PlaceCaptions();
    Paint();
  });
}

void ContinuousSlide::setMaxCaption(const std::string& text) {
  Trap("Pagewell::ContinuousSlide.MaxCaption(Let)", Pass::WithHelp, [&] {
    ugtMax_->setText(text);
    if (!text.empty()) ugtMax_->setVisible(true);
    if (!mblnPainting) PlaceCaptions();
    Paint();
  });
}

int16_t ContinuousSlide::Min() const {
  return Trap("Pagewell::ContinuousSlide.Min(Get)", Pass::WithHelp, [&] { return Int(Slide_->Min()); });
}

// Sets the lower limit and puts the thumb on it. The upper limit is moved out of the way first, so
// the slider does not hold crossed limits: with Max 10, setMin(20) makes Max 21 and then Min 20.
void ContinuousSlide::setMin(int16_t p) {
  Trap("Pagewell::ContinuousSlide.Min(Let)", Pass::WithHelp, [&] {
    if (p > Slide_->Max()) {
      // The upper limit moves one position above the new lower one.
      const int16_t above = Int(int32_t(p) + 1);
      Slide_->setMax(above);
      setMaxCaption(FormatPosition(above));
    } else if (p == Slide_->Max()) {
      setMinCaption(FormatPosition(p));
      Slide_->setEnabled(false);
      return;
    }
    Slide_->setMin(p);
    Slide_->setValue(p);
    setMinCaption(FormatPosition(p));
  });
}

int16_t ContinuousSlide::Max() const {
  return Trap("Pagewell::ContinuousSlide.Max(Get)", Pass::WithHelp, [&] { return Int(Slide_->Max()); });
}

// Mirror of setMin, except that the thumb is not set here: with Min 10, setMax(5) makes Min 4 and
// then Max 5.
void ContinuousSlide::setMax(int16_t p) {
  Trap("Pagewell::ContinuousSlide.Max(Let)", Pass::WithHelp, [&] {
    if (p < Slide_->Min()) {
      const int16_t below = Int(int32_t(p) - 1);
      Slide_->setMin(below);
      setMinCaption(FormatPosition(below));
    } else if (p == Slide_->Min()) {
      setMaxCaption(FormatPosition(p));
      Slide_->setEnabled(false);
      return;
    }
    // This is where a slider disabled for equal limits is enabled again; setMin does not do it.
    // Code that sets both limits should therefore set the upper one last.
    Slide_->setEnabled(true);
    Slide_->setMax(p);
    setMaxCaption(FormatPosition(p));
  });
}

void ContinuousSlide::setDefaultMin(float v) {
  msngDefaultMin = v;
  // The limit is turned into a position with the decimals in force now. The result has to fit 16
  // bits, so with 2 places the highest limit is 327.67.
  setMin(Int(std::floor(double(Power10(mintDecimalPlace)) * v)));
  PropertyChanged("DefaultMin");
}

void ContinuousSlide::setDefaultMax(float v) {
  msngDefaultMax = v;
  setMax(Int(std::floor(double(Power10(mintDecimalPlace)) * v)));
  PropertyChanged("DefaultMax");
}

int32_t ContinuousSlide::KeyStep(bool large) const {
  int64_t step = SlideBase::KeyStep(large);
  // Computed in 64 bits, so limits far apart cannot overflow the difference. With a step of 1000
  // and a span of 100 the loop goes 1000, 100, 10 and stops; a span of 1 ends at the lowest step,
  // 1.
  const int64_t span = std::abs(int64_t(Slide_->Max()) - Slide_->Min());
  while (step > 1 && step >= span) step /= 10;
  return int32_t(std::max<int64_t>(step, 1));
}

void ContinuousSlide::SetDecimalPlace(int16_t vData) {
  Trap("Pagewell::ContinuousSlide.SetDecimalPlace", Pass::WithHelp, [&] {
    // Worked out before anything is stored, so a count that raises leaves the old one in force.
    // The step must fit a Long too, which makes 8 the highest count: 9 would need 10,000,000,000.
    const int32_t step = Lng(double(Power10(vData)) * 10);
    mintDecimalPlace = vData;
    Slide_->setSmallChange(step);
    Slide_->setLargeChange(step);
    TickCaption();
    // Setting the limits to their own positions rewrites their captions with the new decimals:
    // position 100 shown as "100" becomes "1.00" with 2 places. The positions stay, so the values
    // change, which is why the decimals belong before the limits. When the limits differ, setMin
    // also takes the thumb back to the lower one.
    setMax(Int(Slide_->Max()));
    setMin(Int(Slide_->Min()));
  });
}

size_t ContinuousSlide::NewRecordSlot() {
  // The first record is taken while nothing has been put into it.
  if (mblnConditionSet || mblnOptionSet) mintRangeUpper = Int(mintRangeUpper + 1);
  // Keeps the last index and the size of the vector in step; the other methods index with
  // mintRangeUpper unchecked.
  mudtRange.resize(size_t(mintRangeUpper) + 1);
  mblnConditionSet = true;
  return size_t(mintRangeUpper);
}

// Opens a new range, to which following calls of AddAction and AddHelp apply. The first range
// reuses the empty record that the list starts with. An automation error is swallowed, so the
// caller gets no sign of it.
void ContinuousSlide::AddOption(float vMin, float vMax) {
  try {
    if (mblnOptionSet || mblnConditionSet) mintRangeUpper = Int(mintRangeUpper + 1);
    mudtRange.resize(size_t(mintRangeUpper) + 1);
    mudtRange[size_t(mintRangeUpper)].sngMax = vMax;
    mudtRange[size_t(mintRangeUpper)].sngMin = vMin;
    mblnOptionSet = true;
  } catch (const automation::Error&) {
    // ends quietly
  }
}

// Before the first AddOption the text goes to the general actions, which GetSelectedAction adds at
// whatever value the thumb has; afterwards it goes to the last range.
void ContinuousSlide::AddAction(const std::string& vData) {
  Trap("Pagewell::ContinuousSlide.AddAction", Pass::WithHelp, [&] {
    if (mblnOptionSet) Append(mudtRange[size_t(mintRangeUpper)].strAction, vData);
    else Append(mstrAction, vData);
  });
}

// Replaces the help of the last range, where AddAction appends. Without an option the text is
// dropped.
void ContinuousSlide::AddHelp(const std::string& strHelp) {
  if (mblnOptionSet) mudtRange[size_t(mintRangeUpper)].strHelp = strHelp;
}

void ContinuousSlide::SetConditionalAction(float vMin, float vMax, const std::string& vData) {
  Trap("Pagewell::ContinuousSlide.SetConditionalAction", Pass::WithHelp, [&] {
    bool matched = false;
    // The search runs on after a match, so duplicate ranges all receive the action. Both limits
    // must be equal as floats; overlapping is not enough.
    for (auto& r : mudtRange)
      if (r.sngMax == vMax && r.sngMin == vMin) {
        Append(r.strAction, vData);
        matched = true;
      }
    if (matched) return;
    const size_t at = NewRecordSlot();
    mudtRange[at] = RangeRecord{vMin, vMax, vData, {}};
  });
}

std::string ContinuousSlide::Action() const {
  return Trap("Pagewell::ContinuousSlide.Action(Get)", Pass::WithHelp,
              [&] { return mudtRange[size_t(mintRangeUpper)].strAction; });
}

// Assigning adds to the actions already there. Once an option exists, the first record with the
// slider's own limits takes the text, or a new record if none has them.
void ContinuousSlide::setAction(const std::string& text) {
  Trap("Pagewell::ContinuousSlide.Action(Let)", Pass::WithHelp, [&] {
    if (!mblnOptionSet) {
      Append(mstrAction, text);
      return;
    }
    const float lo = float(Slide_->Min());
    const float hi = float(Slide_->Max());
    for (auto& r : mudtRange)
      if (r.sngMax == hi && r.sngMin == lo) {
        Append(r.strAction, text);
        return;
      }
    const size_t at = NewRecordSlot();
    mudtRange[at] = RangeRecord{lo, hi, text, {}};
  });
}

void ContinuousSlide::SetSlideValue(float vData) {
  const double lo = std::min(Slide_->Min(), Slide_->Max());
  const double hi = std::max(Slide_->Min(), Slide_->Max());
  // The slider keeps its thumb within its limits.
  Slide_->setValue(int32_t(std::clamp(ScaledFloor(vData, mintDecimalPlace), lo, hi)));
}

void ContinuousSlide::SetSelectedOption(float value) {
  Trap("Pagewell::ContinuousSlide.SetSelectedOption", Pass::WithHelp, [&] { SetSlideValue(value); });
}

float ContinuousSlide::GetSelectedOption() const {
  return Trap("Pagewell::ContinuousSlide.GetSelectedOption", Pass::WithHelp, [&] { return CurrentValue(); });
}

std::string ContinuousSlide::GetSelectedAction() const {
  return Trap("Pagewell::ContinuousSlide.GetSelectedAction", Pass::WithHelp, [&] {
    const float v = CurrentValue();
    std::string chosen;
    for (const auto& r : mudtRange) {
      // Both ends belong to the range, so a value on a shared border collects from both: ranges 0
      // to 5 with "a" and 5 to 10 with "b" give "a,b" at 5.
      if (!(r.sngMin <= v && v <= r.sngMax)) continue;
      if (chosen.empty()) chosen = r.strAction;
      else chosen += "," + r.strAction;
    }
    return JoinActions(mstrAction, chosen);
  });
}

void ContinuousSlide::ShowHelp() {
  const float v = CurrentValue();
  std::string help;
  for (const auto& r : mudtRange) {
    if (!(r.sngMin <= v && v <= r.sngMax)) continue;
    if (help.empty()) help = r.strHelp;
    else if (!r.strHelp.empty()) help += "," + r.strHelp;
  }
  // The balloon stands over the thumb; a slider without a span has it at its left end.
  const double span = double(Slide_->Max()) - double(Slide_->Min());
  // Position 25 between 0 and 100 on a slider 2000 wide lies 500 from its left end.
  const double along = span == 0 ? 0 : (double(Slide_->Value()) - Slide_->Min()) * Slide_->Width() / span;
  PopHelp(help, float(Slide_->Left() + along), ugtTickCaption_->Text());
}

void ContinuousSlide::OnChange() {
  // The caption has to be renewed first, because ShowHelp passes its text on to the balloon.
  TickCaption();
  ShowHelp();
  FocusSlider();
}

// Empties the control for its next use; ControlPort calls this when it hands an element out and
// when the page ends. The limits themselves are kept.
void ContinuousSlide::Clear() {
  for (const auto& l : {ugtMin_, ugtMax_, ugtTickCaption_}) {
    l->setText("");
    l->setToolTipText("");
  }
  lblTickCaption_->setCaption("");
  lblTickCaption_->setToolTipText("");
  vseFrame_->setCaption("");
  vseFrame_->setToolTipText("");
  setCaption("");
  mudtRange.assign(1, RangeRecord());
  mstrAction.clear();
  // Goes with the reset of mudtRange above: the index must point into the single record left.
  mintRangeUpper = 0;
  Slide_->setValue(Slide_->Min());
  mlngDesiredWidth = 3500;
  // Set directly, since SetDecimalPlace would write the captions of the limits again.
  mintDecimalPlace = 0;
  mblnOptionSet = false;
}

void ContinuousSlide::UserControl_WriteProperties(forms::PropertyBag& bag) {
  WriteSize(bag);
  bag.WriteProperty("Caption", vseFrame_->Caption(), "");
  bag.WriteProperty("DefaultMin", DefaultMin(), 0.0f);
  bag.WriteProperty("DefaultMax", DefaultMax(), 0.0f);
}

void ContinuousSlide::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CSng;
  using automation::CStr;
  ReadSize(bag);
  vseFrame_->setCaption(CStr(bag.ReadProperty("Caption", "")));
  // The lower limit is read first, because setMax is the one that enables the slider. From limits
  // of 0, a stored 1 and 5 give Min 1 with Max 2, then Max 5 and an enabled slider.
  setDefaultMin(CSng(bag.ReadProperty("DefaultMin", 0.0f)));
  setDefaultMax(CSng(bag.ReadProperty("DefaultMax", 0.0f)));
}

const automation::MemberTable& ContinuousSlide::Members() const {
  using namespace member_args;
  using T = ContinuousSlide;
  // Built on the first call and shared by the instances, so the entries take the object as their
  // parameter and must not capture this.
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    AddKindHead(m, 0x6803000D);
    AddCaptionAndDesiredWidth(m, 0x6803000A);
    m.prop(
         "Min", 0x68030008, [](T& c) { return c.Min(); }, [](T& c, const Variant& v) { c.setMin(CInt(v)); })
        .prop(
            "Max", 0x68030007, [](T& c) { return c.Max(); }, [](T& c, const Variant& v) { c.setMax(CInt(v)); })
        .prop(
            "DefaultMin", 0x68030006, [](T& c) { return c.DefaultMin(); },
            [](T& c, const Variant& v) { c.setDefaultMin(CSng(v)); })
        .prop(
            "DefaultMax", 0x68030005, [](T& c) { return c.DefaultMax(); },
            [](T& c, const Variant& v) { c.setDefaultMax(CSng(v)); });
    AddTextActionAndShow(m, 0x68030002);
    m.prop(
         "DecimalPlace", 0x68030000, [](T& c) { return c.DecimalPlace(); },
         [](T& c, const Variant& v) { c.setDecimalPlace(CInt(v)); })
        .sub("Clear", 0x6003000E, [](T& c, Args&) { c.Clear(); })
        .sub("SetCaption", 0x6003001B, [](T& c, Args& a) { c.SetCaption(CStr(Arg(a, 0))); })
        .sub("SetDecimalPlace", 0x6003000F, [](T& c, Args& a) { c.SetDecimalPlace(CInt(Arg(a, 0))); })
        .sub("AddOption", 0x60030010, [](T& c, Args& a) { c.AddOption(CSng(Arg(a, 0)), CSng(Arg(a, 1))); })
        .sub("AddAction", 0x60030011, [](T& c, Args& a) { c.AddAction(CStr(Arg(a, 0))); });
    AddHelpAndCaption(m, 0x60030012);
    return m.sub("SetSlideValue", 0x60030014, [](T& c, Args& a) { c.SetSlideValue(CSng(Arg(a, 0))); })
        .sub("SetConditionalAction", 0x60030015,
             [](T& c, Args& a) { c.SetConditionalAction(CSng(Arg(a, 0)), CSng(Arg(a, 1)), CStr(Arg(a, 2))); })
        .sub("SetSelectedOption", 0x60030016, [](T& c, Args& a) { c.SetSelectedOption(CSng(Arg(a, 0))); })
        .function("GetSelectedOption", 0x60030017, [](T& c, Args&) { return c.GetSelectedOption(); })
        .function("GetSelectedAction", 0x60030018, [](T& c, Args&) { return c.GetSelectedAction(); })
        .inherit(forms::UserControl::Members())
        .build();
  }();
  return table;
}

}  // namespace pagewell
