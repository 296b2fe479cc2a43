/*
 * Keeps a text field, its up-down buttons and a pair of single-precision limits working as one
 * number input. The field's text is the value: there is no separate number, and FieldSingle reads
 * it afresh whenever one is needed. Typed edits pass through OnFieldChange, which undoes text that
 * is not numeric and records the decimal places shown. Button clicks go through Step, which relies
 * on that record to keep the places steady. Typing may leave a number outside the limits;
 * ClampValue brings it back when the value is read or a button is clicked.
 */
#include "inputcontrols/RealNumBox.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

using automation::Variant;

namespace {
// The single-precision text of a number.
std::string Single(float v) { return automation::CStr(Variant(v)); }

// Characters behind the first point; -1 without one.
int32_t Decimals(const std::string& text) {
  const size_t dot = text.find('.');
  return dot == std::string::npos ? -1 : int32_t(forms::CharCount(text.substr(dot + 1)));
}

// Sets a flag while it lives, and clears it on every way out.
struct Hold {
  explicit Hold(bool& f) : flag(f) { flag = true; }
  ~Hold() { flag = false; }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  bool& flag;
};
}  // namespace

RealNumBox::RealNumBox() : NumberBox<float>("RealNumBox", "RealNumBox") {
  upd_->UpClick.connect([this] { Step(1); });
  upd_->DownClick.connect([this] { Step(-1); });
  UserControl_Initialize();
}

// Converting a double beyond the float range is undefined in C++, so such numbers become
// infinities first. They still compare correctly with the limits, and ClampValue can cut them
// back.
float RealNumBox::FieldSingle() const {
  const double d = FieldNumber();
  if (d > FLT_MAX) return INFINITY;
  if (d < -FLT_MAX) return -INFINITY;
  return float(d);
}

// The field must hold the up-down buttons, the limit's text and the gap. With 200, 900 and 50
// twips that makes 1150, so a field of 1000 is widened and one of 1200 is left alone.
void RealNumBox::WidenFor(float limit, float gap) {
  const float t = float(TextWidthTwips(*hDC(), Single(limit)));
  if (upd_->Width() + t + gap > field_->Width())
    WidenField(upd_->Width() + (t + 500) + float(TextWidthTwips(*hDC(), ugtCaption_->ToolTipText())),
               t + upd_->Width() + gap);
}

void RealNumBox::setMin(float v) {
  Trap("Pagewell::RealNumBox.min", Pass::Plain, [&] {
    msngMin = v;
    // Setting the minimum also replaces the number in the field with it, so a value has to be set
    // after the minimum. setMax leaves the field as it is.
    field_->setText(Single(v));
    ShowLimits(v <= kOpenMin ? "-infinity" : Single(v), mstrMaxText);
    WidenFor(v, 50);
    PropertyChanged("Min");
  });
}

void RealNumBox::setMax(float v) {
  Trap("Pagewell::RealNumBox.max", Pass::Plain, [&] {
    msngMax = v;
    ShowLimits(mstrMinText, v == kOpenMax ? "infinity" : Single(v));
    WidenFor(v, 100);
    PropertyChanged("Max");
  });
}

// The minimum is applied last and wins if the two limits are crossed. A number shown without a
// point gains one decimal place, "5" becoming "5.0", so that a later step moves by 0.1.
void RealNumBox::ClampValue() {
  if (FieldSingle() > msngMax) field_->setText(Single(msngMax));
  if (FieldSingle() < msngMin) field_->setText(Single(msngMin));
  if (field_->Text().find('.') == std::string::npos) field_->setText(field_->Text() + ".0");
}

// Reading is not passive: with limits 0 and 100, a field showing "250" returns 100 and shows
// "100.0" afterwards.
float RealNumBox::Value() {
  return Trap("Pagewell::RealNumBox.Value(Get)", Pass::Plain, [&] {
    ClampValue();
    return FieldSingle();
  });
}

void RealNumBox::setValue(float v) {
  PutValue(Single(v), "A RealNumBox can only contain a number within the range 4.9E-324 to 1.7E308.");
}

void RealNumBox::Clear() {
  Trap("Pagewell::RealNumBox.Clear", Pass::Plain, [&] {
    ResetCaptionRow();
    ShowLimits("0", "100");
    // Both limits are in place before the setters run, so that setMin does not work beside the old
    // maximum.
    msngMin = 0;
    msngMax = 100;
    setMin(0);
    setMax(100);
    ResetRecords(0, 100);
    setCaption("");
    mlngDesiredWidth = 500;
    Paint();
  });
}

// Stores the number without checking the limits; the next call of Value or GetSelectedOption
// clamps it.
void RealNumBox::SetSelectedOption(float vData) {
  Trap("Pagewell::RealNumBox.SetSelectedOption", Pass::Plain, [&] { field_->setText(Single(vData)); });
}

float RealNumBox::GetSelectedOption() {
  ClampValue();
  return FieldSingle();
}

// A "-" changes the sign: the field inserts it after this, and the change
// check takes the second sign back out.
void RealNumBox::OnFieldKeyPress(int16_t& keyAscii) {
  if (keyAscii != '-' || field_->Text().empty()) return;
  double d = 0;
  if (!automation::ParseNumber(field_->Text(), d)) return;
  // The caret is saved because replacing the text may move it. From "5" with the caret at 1 the
  // text becomes "-5", the typed sign makes it "--5", and the undo restores "-5".
  const int32_t caret = field_->SelStart();
  field_->setText(automation::FormatDouble(-d));
  field_->setSelStart(caret);
}

void RealNumBox::OnFieldChange() {
  // The undo below changes the field again, and Step rewrites it under the same flag. Without this
  // test those changes would re-enter the check, and Step would lose the count in mintDecimals.
  if (mblnUpdating) return;
  try {
    Hold updating(mblnUpdating);
    if (!automation::IsNumeric(Variant(field_->Text()))) {
      const int32_t p = field_->SelStart();
      field_->Undo();
      const int32_t n = field_->SelLength();
      // An undo can itself be undone, so the buffer is emptied to keep the rejected text from
      // coming back.
      field_->EmptyUndo();
      // The caret stands behind the rejected character, so it moves back by one: an "x" typed
      // after "12" leaves it at 3, and it returns to 2.
      field_->setSelStart(p < 1 ? 0 : p - 1);
      field_->setSelLength(n);
    }
    const int32_t decimals = Decimals(field_->Text());
    if (decimals >= 0) mintDecimals = int16_t(std::min<int32_t>(decimals, INT16_MAX));
  } catch (const automation::Error& e) {
    automation::Raise(e.Number(), e.Source() + "|Pagewell.RealNumBox::Change", e.Description());
  }
}

void RealNumBox::OnFieldKeyDown(int16_t& keyCode, int16_t) {
  try {
    double shown = 0;
    const bool number = automation::ParseNumber(field_->Text(), shown);
    // Only a number beyond the single-precision range is cut to its end.
    if (number && std::fabs(shown) > FLT_MAX) {
      field_->setText(Single(shown > 0 ? kOpenMax : kOpenMin));
      return;
    }
    float step = 100;
    const double whole = automation::RoundHalfEven(Difference(msngMax, msngMin));
    // A tenth of the range, at most 100: limits 0 and 100 give 10, and 0 and 5000 give 100. The
    // test before it keeps the integer conversion within range, and an open range keeps the step
    // of 100.
    if (whole <= INT32_MAX) step = MinSingle(float(int32_t(whole) / 10), 100.0f);
    if (StepByKey(keyCode, step) || keyCode != forms::vbKeySubtract || !number) return;
    ShowKeyedNumber(keyCode, -shown);
  } catch (const automation::Error& e) {
    automation::Raise(e.Number(), e.Source() + "|Pagewell.RealNumBox::KeyDown", e.Description());
  }
}

void RealNumBox::OnFieldLostFocus() {
  field_->setSelStart(0);
  // Only reports the number; the text stays as typed for the user to correct.
  if (OutOfRange()) RangeMessage();
}

bool RealNumBox::OutOfRange() const {
  const float v = FieldSingle();
  return v > msngMax || v < msngMin;
}

// "2.50" gives 0.01, and "3" gives 1.
float RealNumBox::StepSize() const {
  const int32_t decimals = Decimals(field_->Text());
  return decimals < 0 ? 1.0f : float(std::pow(10.0, -decimals));
}

void RealNumBox::Step(int direction) {
  Hold updating(mblnUpdating);
  const std::string text = field_->Text();
  const bool point = Decimals(text) >= 0;
  const float number = FieldSingle();
  const char last = text.empty() ? '\0' : text.back();
  // The cases in which the step makes the last decimal place vanish.
  const bool carry = point && last == (((direction < 0) != (number < 0)) ? '1' : '9');
  if (point) field_->setText(Single(number + float(direction) * StepSize()));
  if (carry) {
    std::string t = field_->Text();
    if (Decimals(t) < 0) t += ".";
    while (Decimals(t) < mintDecimals) t += "0";
    field_->setText(t);
  }
  ClampValue();
}

void RealNumBox::UserControl_WriteProperties(forms::PropertyBag& bag) {
  const float eh = mintElementHeight;
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(265));
  bag.WriteProperty("CaptionHeight", ugtCaption_->Height(), eh);
  bag.WriteProperty("RealNumBoxHeight", field_->Height(), eh);
  bag.WriteProperty("Height", Height(), ugtCaption_->Height());
  bag.WriteProperty("Caption", ugtCaption_->Text(), "");
  bag.WriteProperty("Text", field_->Text(), Single(msngMin));
  bag.WriteProperty("DefaultMin", mDefaultMin, 0.0f);
  bag.WriteProperty("DefaultMax", mDefaultMax, 100.0f);
  bag.WriteProperty("Min", msngMin, mDefaultMin);
  bag.WriteProperty("Max", msngMax, mDefaultMax);
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
  bag.WriteProperty("BackColor", int32_t(BackColor()));
}

void RealNumBox::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CSng;
  using automation::CStr;
  ReadRowSizes(bag);
  setHeight(CSng(bag.ReadProperty("Height", ugtCaption_->Height())));
  ugtCaption_->setText(CStr(bag.ReadProperty("Caption", "")));
  field_->setText(CStr(bag.ReadProperty("Text", Single(msngMin))));
  // The default limits are read first because they are the fallbacks for Min and Max.
  setDefaultMin(CSng(bag.ReadProperty("DefaultMin", 0.0f)));
  setDefaultMax(CSng(bag.ReadProperty("DefaultMax", 100.0f)));
  // Assigned directly, because setMin would overwrite the text restored above with the minimum.
  msngMin = CSng(bag.ReadProperty("Min", mDefaultMin));
  msngMax = CSng(bag.ReadProperty("Max", mDefaultMax));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(BackColor())))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(ForeColor())))));
}

}  // namespace pagewell
