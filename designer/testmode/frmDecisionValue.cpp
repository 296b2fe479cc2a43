/*
 * Asks for the value of one decision, through whichever of four inputs suits its kind. The caller
 * gives the starting value with setValue and then calls SetDecision, which converts that value,
 * lays the dialog out and fills the input. OK reads the same input back into the held value, hides
 * the dialog and lets go of the decision. The kind stored by SetDecision steers both directions,
 * so the tests in SetDecision, Input and cmdOK_Click must agree. Clear empties the held value too,
 * so it belongs before setValue.
 */
#include "testmode/frmDecisionValue.h"

#include <cmath>

#include "automation/Conversions.h"
#include "forms/FormLayout.h"
#include "model/CmDecisionItem.h"
#include "model/DecisionRows.h"
#include "model/MDecisionDataUtil.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

using automation::Variant;

// The top at which inputs not in use are parked, far below the dialog's usual height; they are
// moved away, not made invisible.
constexpr float kHidden = 8000;
constexpr float kInputLeft = 2040;

bool IsBoolean(int16_t code) { return code == ctlCheck || code == ctlCommand; }
bool IsReal(int16_t code) { return code == ctlRealNumBox || code == ctlNumSlide; }
// Kinds that take free text: the text box.
bool IsText(int16_t code) {
  return code == ctlStringBox || code == ctlTextArea || code == ctlDList || code == ctlDCombo;
}

// The bound of the decision, or the kind's own limit when it is empty.
double Bound(const std::string& text, double open) { return text.empty() ? open : automation::CDbl(Variant(text)); }

}  // namespace

// Sliders and real number boxes share one control but not one range, so the open bounds go by kind
// and not by control.
double frmDecisionValue::OpenMin(int16_t code) {
  if (code == ctlNumSlide) return -32767;
  if (code == ctlRealNumBox) return pagewell::RealNumBox::kOpenMin;
  return pagewell::NumBox::kOpenMin;
}

double frmDecisionValue::OpenMax(int16_t code) {
  if (code == ctlNumSlide) return 32767;
  if (code == ctlRealNumBox) return pagewell::RealNumBox::kOpenMax;
  return pagewell::NumBox::kOpenMax;
}

frmDecisionValue::frmDecisionValue() {
  DesignDialog(*this, "frmDecisionValue", 3, 3810, 2745);
  PlaceAll(*this, {
                      {lblDescription, "lblDescription", 120, 120, 3570, 615},
                      {lblID, "lblID", 120, 840, 1800, 255},
                  });
  lblDescription->setWordWrap(true);
  lblIntID = Place<forms::Label>(*this, "lblIntID", kInputLeft, 840, 1650, 255);
  lblName = Place<forms::Label>(*this, "lblName", 120, 1200, 1800, 255);
  lblStrID = Place<forms::Label>(*this, "lblStrID", kInputLeft, 1200, 1650, 255);
  lblStrID->setAutoSize(true);
  lblCtl = Place<forms::Label>(*this, "lblCtl", 120, 1560, 1800, 255);
  lblCtlType = Place<forms::Label>(*this, "lblCtlType", kInputLeft, 1560, 1650, 255);
  lblValue = Place<forms::Label>(*this, "lblValue", 120, 1920, 1800, 255);
  txtString = Place<forms::TextBox>(*this, "txtString", kInputLeft, kHidden, 1650, 315);
  cboOption = Place<forms::ComboBox>(*this, "cboOption", kInputLeft, kHidden, 1650, 315);
  cboOption->setStyle(2);
  NumBox1 = Place<pagewell::NumBox>(*this, "NumBox1", kInputLeft, kHidden, 1650, 315);
  RealNumBox1 = Place<pagewell::RealNumBox>(*this, "RealNumBox1", kInputLeft, kHidden, 1650, 315);
  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 420, 2280, 1095, 375, "OK"},
                      {cmdDefault, "cmdDefault", 2145, 2280, 1095, 375, "Reset"},
                  });
  cmdOK->setDefault(true);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdDefault->Click.connect([this] { cmdDefault_Click(); });
}

void frmDecisionValue::Form_Load() {
  setCaption(resources::LoadResString(11802));
  lblDescription->setCaption(resources::LoadResString(11800));
  lblID->setCaption(resources::LoadResString(rowID) + ":");
  lblName->setCaption(resources::LoadResString(rowControlName) + ":");
  lblCtl->setCaption(resources::LoadResString(rowInputInterface) + ":");
  lblValue->setCaption(resources::LoadResString(11801) + ":");
  Form::Form_Load();
}

// A resize before the buttons are placed has no widths to measure, hence the early return. With
// buttons of 1095 the least width is 1095 + 1095 + 720 = 2910, which leaves 120 outside each
// button as SetDecision places them.
void frmDecisionValue::Form_Resize() {
  if (!cmdDefault) return Form::Form_Resize();
  const float least = cmdOK->Width() + cmdDefault->Width() + 720;
  if (least > Width()) setWidth(least);
  Form::Form_Resize();
}

void frmDecisionValue::Form_Unload(int16_t& cancel) {
  Form::Form_Unload(cancel);
  // A cancelled unload keeps the dialog's state. Otherwise the decision and options go, but the
  // held value and type stay readable.
  if (cancel) return;
  options_.clear();
  decision_.reset();
  NumBox1->Clear();
  RealNumBox1->Clear();
}

void frmDecisionValue::Clear() {
  decision_.reset();
  options_.clear();
  txtString->setText("");
  cboOption->Clear();
  NumBox1->Clear();
  RealNumBox1->Clear();
  type_ = ctlUnknown;
  value_ = Variant(std::string());
  start_ = Variant(std::string());
}

void frmDecisionValue::SetOptions(const std::vector<std::string>& lines) {
  options_.clear();
  // Of "^Red", an empty text and "Blue" only "^Red" is kept; testing for empty first makes reading
  // the first character valid.
  for (const auto& l : lines)
    if (!l.empty() && l[0] == '^') options_.push_back(l);
}

forms::Control& frmDecisionValue::Input() const {
  if (IsBoolean(type_)) return *cboOption;
  if (type_ == ctlNumBox) return *NumBox1;
  if (IsReal(type_)) return *RealNumBox1;
  if (IsText(type_)) return *txtString;
  // Any other kind is a choice from the options and shares the combo with the Boolean kinds.
  return *cboOption;
}

// The decision must not be null. Call this after setValue, since the held value is converted to
// the kind and shown here.
void frmDecisionValue::SetDecision(const std::shared_ptr<CmDecisionItem>& decision) {
  decision_ = decision;
  lblIntID->setCaption(std::to_string(decision->intID()));
  lblStrID->setCaption(decision->strID());
  if (lblStrID->Left() + lblStrID->Width() > Width() + 120) setWidth(lblStrID->Left() + lblStrID->Width() + 120);
  lblDescription->setWidth(std::max(0.0f, Width() - 240));
  // Rows flow down from the description. At its placed top of 120 and height of 615 the first row
  // is at 975, the next two at 1335 and 1695, and the value row at 2055.
  float y = std::round(lblDescription->Top() + lblDescription->Height() + 240);
  for (auto [label, value] : {std::pair{lblID, lblIntID}, {lblName, lblStrID}, {lblCtl, lblCtlType}}) {
    label->Move(120, y);
    value->Move(kInputLeft, y);
    y = label->Top() + 360;
  }
  lblValue->Move(120, y);
  lblCtlType->setCaption(decision->strControl());
  // Set before the branches and Input below, which all choose by it.
  type_ = decision->intControl();
  std::vector<std::string> lines;
  for (const auto& e : *decision->OptsAndActs()) lines.push_back(EntryText(e.item));
  SetOptions(lines);
  // Park all four first, so an input shown for an earlier decision of another kind does not stay
  // in view.
  for (forms::Control* input :
       {static_cast<forms::Control*>(txtString.get()), static_cast<forms::Control*>(cboOption.get()),
        static_cast<forms::Control*>(NumBox1.get()), static_cast<forms::Control*>(RealNumBox1.get())})
    input->setTop(kHidden);
  cboOption->Clear();
  if (IsBoolean(type_)) {
    cboOption->AddItem("TRUE");
    cboOption->AddItem("FALSE");
    // An empty start counts as FALSE. The list indexes that follow rely on TRUE being added first.
    if (automation::CStr(value_).empty()) value_ = Variant(std::string("FALSE"));
    cboOption->setListIndex(automation::CStr(value_) == "TRUE" ? 0 : 1);
  } else if (type_ == ctlNumBox) {
    // A start that is not a number, such as an empty text, becomes 0, so CLng below has a number
    // to convert.
    if (!automation::IsNumeric(value_)) value_ = Variant(int32_t(0));
    // The bounds go in before the value, so this decision's range is in place when the value is
    // set. The cast drops any fraction: a Min of "2.5" gives 2.
    NumBox1->setMin(int32_t(Bound(decision->Min(), OpenMin(type_))));
    NumBox1->setMax(int32_t(Bound(decision->Max(), OpenMax(type_))));
    NumBox1->setValue(automation::CLng(value_));
  } else if (IsReal(type_)) {
    if (!automation::IsNumeric(value_)) value_ = Variant(0.0f);
    RealNumBox1->setMin(float(Bound(decision->Min(), OpenMin(type_))));
    RealNumBox1->setMax(float(Bound(decision->Max(), OpenMax(type_))));
    RealNumBox1->setValue(automation::CSng(value_));
  } else if (IsText(type_)) {
    txtString->setText(automation::CStr(value_));
  } else {
    // The "^" only marks an option and is not shown: "^Red" is listed as "Red".
    for (const auto& o : options_) cboOption->AddItem(o.substr(1));
    if (cboOption->ListCount() > 0) cboOption->setListIndex(0);
  }
  Input().Move(kInputLeft, lblValue->Top());
  // Taken after the branches, so it holds the converted start, for example 0 where a number box
  // was given an empty text.
  start_ = value_;
  const float buttons = lblValue->Top() + 480;
  // The buttons sit 240 to either side of the middle: at a width of 3810, OK starts at 570 and
  // Reset at 2145.
  cmdOK->Move(Width() / 2 - cmdOK->Width() - 240, buttons);
  cmdDefault->Move(Width() / 2 + 240, buttons);
  setHeight(cmdOK->Top() + cmdOK->Height() + 480);
}

void frmDecisionValue::cmdOK_Click() {
  // Without a decision the held value stays as it was. Otherwise the kind decides its type: a
  // check gives a Boolean, an option its text without the "^".
  if (decision_) {
    if (IsBoolean(type_)) value_ = Variant(cboOption->Text() == "TRUE");
    else if (type_ == ctlNumBox) value_ = Variant(NumBox1->Value());
    else if (IsReal(type_)) value_ = Variant(RealNumBox1->Value());
    else if (IsText(type_)) value_ = Variant(txtString->Text());
    else value_ = Variant(cboOption->Text());
  }
  Hide();
  options_.clear();
  // Only the decision and options are dropped; the caller can still read the value and type once
  // the dialog is hidden.
  decision_.reset();
}

void frmDecisionValue::cmdDefault_Click() { value_ = start_; }

}  // namespace designer
