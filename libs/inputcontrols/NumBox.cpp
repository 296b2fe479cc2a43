/*
 * Runs a whole-number box whose state lives in its controls: the value is the field's text and the
 * limits are the up-down's own. Keys pass OnFieldKeyDown and OnFieldKeyPress, then OnFieldChange
 * brings the text to plain number form and raises Change. Typing is not held to the limits:
 * reading the value clamps the field first, while leaving the field only reports. Setting the
 * minimum overwrites the field, so restoring a state sets the text last.
 */
#include "inputcontrols/NumBox.h"

#include <algorithm>
#include <string>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

using automation::Variant;

namespace {
std::string Decimal(int32_t v) { return std::to_string(v); }
}  // namespace

// Called here and not in the base constructor, where the virtual BindUpDown would not yet reach
// this class.
NumBox::NumBox() : NumberBox<int32_t>("NumBox", "NumBox") { UserControl_Initialize(); }

void NumBox::BindUpDown() {
  upd_->setBuddyControl(field_);
  upd_->setBuddyProperty("Text");
  upd_->setHeight(mintElementHeight);
}

void NumBox::WidenFor(int32_t limit) {
  const int32_t t = TextWidthTwips(*hDC(), Decimal(limit));
  // A 900-twip text in a field of 840 needs 1000, so field and control grow; a 600-twip text needs
  // 700 and changes nothing.
  if (float(t) + 100 > field_->Width())
    WidenField(upd_->Width() + float(t + 400) + float(TextWidthTwips(*hDC(), ugtCaption_->ToolTipText())),
               float(t + 100));
}

// Also resets the value, as the field takes the new minimum. The stored text of the maximum is
// passed back so the tooltip keeps it.
void NumBox::setMin(int32_t v) {
  Trap("Pagewell::NumBox.min", Pass::Plain, [&] {
    const float w = Width();
    upd_->setMin(v);
    setWidth(w);
    field_->setText(Decimal(v));
    ShowLimits(v == kOpenMin ? "-infinity" : Decimal(v), mstrMaxText);
    WidenFor(upd_->Min());
    PropertyChanged("Min");
    Paint();
  });
}

void NumBox::setMax(int32_t v) {
  Trap("Pagewell::NumBox.max", Pass::Plain, [&] {
    upd_->setMax(v);
    ShowLimits(mstrMinText, v == kOpenMax ? "infinity" : Decimal(v));
    WidenFor(upd_->Max());
    PropertyChanged("Max");
    Paint();
  });
}

// Reads the field leniently, so a lone "-" counts as 0 and meets the limits.
void NumBox::ClampValue() {
  // With limits 0 to 100, "250" becomes "100" and "-5" becomes "0". The minimum is tested last, so
  // it wins if the limits cross.
  if (FieldNumber() > Max()) {
    const int32_t caret = field_->SelStart();
    field_->setText(Decimal(Max()));
    field_->setSelStart(caret);
  }
  if (Min() > FieldNumber()) field_->setText(Decimal(Min()));
}

int32_t NumBox::Value() {
  return Trap("Pagewell::NumBox.Value(Get)", Pass::Plain, [&] {
    ClampValue();
    return Lng(FieldNumber());
  });
}

void NumBox::setValue(int32_t v) {
  PutValue(Decimal(v), "A numbox can only contain a number within the range 4.9E-324 to 1.7E308.");
}

void NumBox::Clear() {
  Trap("Pagewell::NumBox.Clear", Pass::Plain, [&] {
    setCaption("");
    ResetCaptionRow();
    // Follows ResetCaptionRow because WidenFor compares with the field's width; the desired width
    // is set after both limits because widening overwrites it.
    setMin(mDefaultMin);
    setMax(mDefaultMax);
    ResetRecords(mDefaultMin, mDefaultMax);
    mlngDesiredWidth = 500;
    Paint();
  });
}

void NumBox::SetSelectedOption(int32_t vData) {
  Trap("Pagewell::NumBox.SetSelectedOption", Pass::Plain, [&] {
    ClampValue();
    setValue(vData);
  });
}

int32_t NumBox::GetSelectedOption() {
  ClampValue();
  return Lng(FieldNumber());
}

void NumBox::OnFieldKeyPress(int16_t& keyAscii) {
  mblnMinusTyped = false;
  if (keyAscii == forms::vbKeyBack || (keyAscii >= '0' && keyAscii <= '9')) return;
  if (keyAscii == '-') {
    mblnMinusTyped = true;
    return;
  }
  keyAscii = 0;
}

void NumBox::RewriteField(const std::string& text) {
  const std::string& old = field_->Text();
  if (text == old) return;
  // Counted before the text changes: in "0512" with the caret after the 5, two characters follow,
  // so "512" gets it at 1.
  const int32_t fromEnd = int32_t(forms::CharCount(old)) - field_->SelStart();
  field_->setText(text);
  field_->setSelStart(std::max(0, int32_t(forms::CharCount(text)) - fromEnd));
}

void NumBox::OnFieldChange() {
  // A typed minus is left alone once: a lone "-" reads as 0 and would be rewritten before its
  // digits could follow.
  if (mblnMinusTyped) {
    mblnMinusTyped = false;
    return;
  }
  if (InChange) return;
  Trap("Pagewell::NumBox.Change", Pass::Plain, [&] {
    {
      // RewriteField changes the text and so re-enters this handler; InChange stops that, and the
      // destructor clears it even on an error.
      struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
      } guard{InChange = true};
      RewriteField(automation::FormatDouble(FieldNumber()));
    }
    UserControl_Resize();
    Change();
  });
}

void NumBox::OnFieldKeyDown(int16_t& keyCode, int16_t) {
  // Subtracted in 64 bits because the open limits lie 4294966998 apart. Limits 0 to 200 give a
  // step of 20; wide ranges stop at 100.
  const int32_t step = MinLong(int32_t((int64_t(Max()) - int64_t(Min())) / 10), 100);
  if (StepByKey(keyCode, step) || keyCode != forms::vbKeySubtract) return;
  double n = 0;
  if (!automation::ParseNumber(field_->Text(), n)) {
    keyCode = 0;  // no number to negate
    return;
  }
  ShowKeyedNumber(keyCode, -n);
}

bool NumBox::OutOfRange() const {
  const double v = FieldNumber();
  return v < Min() || v > Max();
}

void NumBox::OnFieldLostFocus() {
  if (OutOfRange()) RangeMessage();
}

void NumBox::UserControl_WriteProperties(forms::PropertyBag& bag) {
  const float eh = mintElementHeight;
  bag.WriteProperty("ElementHeight", mintElementHeight, int16_t(265));
  bag.WriteProperty("UpdWidth", upd_->Width(), 260.0f);
  bag.WriteProperty("CaptionHeight", ugtCaption_->Height(), eh);
  bag.WriteProperty("NumBoxHeight", field_->Height(), eh);
  bag.WriteProperty("NumBoxWidth", field_->Width(), 1100 - upd_->Width());
  bag.WriteProperty("Height", Height(), ugtCaption_->Height());
  bag.WriteProperty("DefaultMax", mDefaultMax, int32_t(100));
  bag.WriteProperty("DefaultMin", mDefaultMin, int32_t(0));
  bag.WriteProperty("Min", Min(), mDefaultMin);
  bag.WriteProperty("Max", Max(), mDefaultMax);
  bag.WriteProperty("Caption", ugtCaption_->Text(), "");
  bag.WriteProperty("Text", field_->Text(), Decimal(Min()));
}

void NumBox::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CSng;
  using automation::CStr;
  ReadRowSizes(bag);
  field_->setWidth(CSng(bag.ReadProperty("NumBoxWidth", 1100 - upd_->Width())));
  setHeight(CSng(bag.ReadProperty("Height", ugtCaption_->Height())));
  // The defaults go first, since setting them sets the limits too; the text goes last, since
  // setMin overwrites it.
  setDefaultMin(CLng(bag.ReadProperty("DefaultMin", int32_t(0))));
  setDefaultMax(CLng(bag.ReadProperty("DefaultMax", int32_t(100))));
  setMin(CLng(bag.ReadProperty("Min", mDefaultMin)));
  setMax(CLng(bag.ReadProperty("Max", mDefaultMax)));
  ugtCaption_->setText(CStr(bag.ReadProperty("Caption", "")));
  field_->setText(CStr(bag.ReadProperty("Text", Decimal(Min()))));
}

}  // namespace pagewell
