/*
 * Translates a decision's data into member calls on a page control and finds that control again
 * later. AddPreviewControl runs the whole sequence on a new control, while the caption, option and
 * default steps can also be run alone on one already placed. Two numberings meet here: the
 * decision's intControl and the library's ControlID, which a control reports as CtlID. UpdateRange
 * lets failures through, so a bad bound keeps the control off the page; the caption, option and
 * default steps trap theirs, so a control with a bad option line is still placed.
 */
#include "preview/MPreviewUtil.h"

#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "inputcontrols/ControlPort.h"
#include "model/CmDecisionItem.h"
#include "model/ControlKinds.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

using automation::Variant;

constexpr const char* kUpdateCaption = "MPreviewUtil.UpdateCaption";
constexpr const char* kUpdateOptsAndActs = "MPreviewUtil.UpdateOptsAndActs";
constexpr const char* kUpdateDefault = "MPreviewUtil.UpdateDefault";

// Bounds where the decision leaves Min or Max empty.
constexpr int32_t kNumBoxMin = -2147483499;
constexpr int32_t kNumBoxMax = 2147483499;
constexpr double kRealNumBoxMin = -3.402823E+38;
constexpr double kRealNumBoxMax = 3.402823E+38;
// Open ends for range lines and for a NumSlide. On a NumSlide they are already counts of steps, so
// they are not multiplied by the scale.
constexpr int32_t kOpenMin = -32767;
constexpr int32_t kOpenMax = 32767;

// Default texts that tick a check box or push a command button.
constexpr int32_t kTrueText = 13016;
constexpr int32_t kCheckedText = 8080;
constexpr int32_t kPushedText = 8082;

// Strips spaces only; tabs stay. Blank text returns early because substr would throw on a start of
// npos.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Expects the ControlID a control reports, not a decision's intControl.
bool IsNumericKind(int16_t kind) {
  return kind == int16_t(pagewell::ControlID::NumBox) || kind == int16_t(pagewell::ControlID::RealNumBox) ||
         kind == int16_t(pagewell::ControlID::ContinuousSlide);
}

bool IsSlideKind(int16_t kind) {
  return kind == int16_t(pagewell::ControlID::Slide) || kind == int16_t(pagewell::ControlID::ContinuousSlide);
}

// "True", "Checked" or "Pushed", case counting.
bool IsOnText(const std::string& text) {
  for (int32_t id : {kTrueText, kCheckedText, kPushedText})
    if (text == resources::LoadResString(id)) return true;
  return false;
}

// The first "^" line without its "^", or nothing.
bool FirstOption(CmDecisionItem& decision, std::string& option) {
  for (const auto& entry : *decision.OptsAndActs()) {
    const std::string line = automation::CStr(entry.item);
    if (!line.empty() && line[0] == '^') {
      option = line.substr(1);
      return true;
    }
  }
  return false;
}

void SetIndexed(forms::UserControl& control, const char* name, int16_t idx, Variant value) {
  // The index goes first and the new value last, the order of arguments for an indexed property.
  automation::Args args{Variant(idx), std::move(value)};
  control.Invoke(name, automation::MemberKind::PropertyLet, args);
}

// Relies on the buttons already being there, so options must be added first. An empty default
// picks button 0 if there is one; otherwise the first caption equal to the value wins. With
// captions "Yes" and "No", the default "No" sets Value at index 1. A text matching no caption sets
// nothing.
void RadioDefault(forms::UserControl& control, const std::string& value) {
  const int16_t count = automation::CInt(control.Get("ArrayCount"));
  if (value.empty()) {
    if (count > 0) SetIndexed(control, "Value", 0, Variant(true));
    return;
  }
  for (int16_t i = 0; i < count; ++i)
    if (automation::CStr(control.Get("Caption", i)) == value) {
      SetIndexed(control, "Value", i, Variant(true));
      return;
    }
}

}  // namespace

namespace MPreviewUtil {

std::pair<std::string, std::string> RangeEnds(const std::string& line, const std::string& min, const std::string& max) {
  const std::string text = Trimmed(line);
  // The first dash decides. At the start it marks an open low end, not a minus sign. "20 - 30"
  // splits into "20" and "30"; "50 -" with a max of "80" gives "50" and "80".
  const size_t dash = text.find('-');
  if (dash == 0) return {min.empty() ? std::to_string(kOpenMin) : min, Trimmed(text.substr(1))};
  if (dash == std::string::npos) return {text, {}};
  if (dash + 1 == text.size()) return {Trimmed(text.substr(0, dash)), max.empty() ? std::to_string(kOpenMax) : max};
  return {Trimmed(text.substr(0, dash)), Trimmed(text.substr(dash + 1))};
}

// Counts characters, trailing zeros included: "0.25" and "1.50" both give 2, while "5" and "5."
// give 0.
int16_t DecimalPlaces(const std::string& bound) {
  const size_t dot = bound.find('.');
  return dot == std::string::npos ? 0 : int16_t(bound.size() - dot - 1);
}

void AddPreviewControl(CmDecisionItem* decision, pagewell::ControlPort& host) {
  if (!decision) automation::Raise(automation::errObjectNotSet);
  const int16_t kind = GetControlID(decision->intControl());
  std::shared_ptr<forms::UserControl> control = host.GetNewControl(kind);
  control->Call("Clear");
  // The link back to the decision: ControlOfDecision compares this text to find the control for
  // later refreshes.
  control->setTag(std::to_string(decision->intID()));
  UpdateCaption(decision, *control);
  UpdateRange(decision, *control);
  // Must precede UpdateDefault, which for a Radio reads the captions and ArrayCount of the buttons
  // added here.
  UpdateOptsAndActs(decision, *control);
  UpdateDefault(decision, *control);
  // Last, so a control whose filling raised an error never reaches the page.
  host.AddControl(Variant(automation::ObjectPtr(control)));
}

void UpdateCaption(CmDecisionItem* decision, forms::UserControl& control) {
  Trap(kUpdateCaption, [&] {
    if (!decision) return;
    // Goes by the control's own CtlID rather than the decision's intControl, so the member called
    // fits the control in hand even if the two differ.
    switch (GetControlType(automation::CInt(control.Get("CtlID")))) {
      case ctlCombo:
      case ctlRadio:
      case ctlStringBox: control.Call("SetCaption", decision->Caption()); break;
      default: control.Let("Caption", Variant(decision->Caption()));
    }
  });
}

void UpdateRange(CmDecisionItem* decision, forms::UserControl& control) {
  if (!decision) automation::Raise(automation::errObjectNotSet);
  const std::string& min = decision->Min();
  const std::string& max = decision->Max();
  switch (decision->intControl()) {
    case ctlNumBox:
      control.Let("Min", Variant(min.empty() ? kNumBoxMin : automation::CLng(Variant(min))));
      control.Let("Max", Variant(max.empty() ? kNumBoxMax : automation::CLng(Variant(max))));
      break;
    case ctlRealNumBox:
      control.Let("Min", Variant(min.empty() ? kRealNumBoxMin : automation::CDbl(Variant(min))));
      control.Let("Max", Variant(max.empty() ? kRealNumBoxMax : automation::CDbl(Variant(max))));
      break;
    case ctlNumSlide: {
      // The slide counts in steps of the last decimal place of either bound.
      const int16_t decimals = std::max(DecimalPlaces(min), DecimalPlaces(max));
      // Example: bounds "0.5" and "2.25" have 1 and 2 decimals, so the larger, 2, gives a scale of
      // 100. Min becomes 50, Max 225, and SetDecimalPlace gets 2.
      const double scale = std::pow(10.0, decimals);
      control.Let("Min", Variant(min.empty() ? double(kOpenMin) : automation::CDbl(Variant(min)) * scale));
      control.Let("Max", Variant(max.empty() ? double(kOpenMax) : automation::CDbl(Variant(max)) * scale));
      control.Call("SetDecimalPlace", decimals);
      break;
    }
    default: break;
  }
}

void UpdateOptsAndActs(CmDecisionItem* decision, forms::UserControl& control) {
  if (!decision) return;
  switch (decision->intControl()) {
    // These types take no option lines; the break still leads to the tooltip step after the
    // switch.
    case ctlCheck:
    case ctlCommand:
    case ctlStringBox:
    case ctlInfo:
    case ctlDone: break;
    default: {
      int16_t kind = -1;
      // Without a kind the lines cannot be told apart, so none is read. The failure is reported
      // once instead of once per line.
      if (!Trap(kUpdateOptsAndActs, [&] { kind = automation::CInt(control.Get("CtlID")); })) break;
      for (const auto& entry : *decision->OptsAndActs()) {
        Trap(kUpdateOptsAndActs, [&] {
          const std::string line = automation::CStr(entry.item);
          // Guards the line[0] tests below. Returning from the lambda counts as success, so a
          // blank line is skipped without a report.
          if (line.empty()) return;
          if (line[0] == '^' && IsNumericKind(kind)) {
            const auto [low, high] = RangeEnds(line.substr(1), decision->Min(), decision->Max());
            // "^20-30" arrives as AddOption(20, 30). An end that does not convert raises here, and
            // only this line is lost.
            control.Call("AddOption", automation::CSng(Variant(low)), automation::CSng(Variant(high)));
          } else if (line[0] == '^') {
            control.Call("AddOption", line.substr(1));
          } else if (line[0] == '?' && IsSlideKind(kind)) {
            control.Call("AddHelp", line.substr(1));
          }
        });
      }
    }
  }
  Trap(kUpdateOptsAndActs, [&] { control.setToolTipText(""); });
}

void UpdateDefault(CmDecisionItem* decision, forms::UserControl& control) {
  Trap(kUpdateDefault, [&] {
    if (!decision) return;
    const std::string value = automation::CStr(decision->DefaultValue());
    switch (decision->intControl()) {
      case ctlNumBox:
      case ctlRealNumBox:
      case ctlNumSlide:
        // An empty default selects 0; text that is not a number raises and is reported.
        control.Call("SetSelectedOption", value.empty() ? 0.0 : automation::CDbl(Variant(value)));
        break;
      case ctlStringBox:
      case ctlTextArea:
      case ctlMultiList: control.Call("SetSelectedOption", value); break;
      case ctlCheck:
        // An empty default unticks the box, and an "on" text ticks it. Other text makes no call,
        // so the box keeps its state.
        if (value.empty()) control.Call("SetSelectedOption", false);
        else if (IsOnText(value)) control.Call("SetSelectedOption", true);
        break;
      case ctlCommand:
        // There is no call for the opposite case: a default that is not an "on" text leaves the
        // button as it was.
        if (!value.empty() && IsOnText(value)) control.Call("SetClicked");
        break;
      case ctlRadio: RadioDefault(control, value); break;
      case ctlCombo:
      case ctlList:
      case ctlSlide: {
        std::string option = value;
        // A given default is used as it stands; FirstOption is asked only when it is empty. With
        // lines "^Red" and "^Blue" and no default, "Red" is selected. With no option line either,
        // nothing is called.
        if (!value.empty() || FirstOption(*decision, option)) control.Call("SetSelectedOption", option);
        break;
      }
      default: break;
    }
  });
}

}  // namespace MPreviewUtil

std::shared_ptr<forms::UserControl> ControlOfDecision(pagewell::ControlPort& host, int16_t intID) {
  // A host without a collection counts as an empty page.
  if (!host.mcolCtl) return nullptr;
  const std::string tag = std::to_string(intID);
  for (const auto& entry : *host.mcolCtl) {
    // Entries that are not user controls come back null and are passed over.
    auto control = automation::ObjectAs<forms::UserControl>(entry.item);
    if (control && control->Tag() == tag) return control;
  }
  return nullptr;
}

}  // namespace designer
