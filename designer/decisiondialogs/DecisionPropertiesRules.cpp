/*
 * Works out, from a decision's type number, an action's keyword or the text in a box, what a
 * decision editor should show, accept or write. The functions keep no state between calls and
 * change none of their arguments; results come back as values. Decision lines are told apart by
 * their first character, '^' for an option and '!' for an action. For ranges, the key filters
 * judge typing, the clamps correct a finished number, and RangeOptionLine turns the two ends into
 * an option line.
 */
#include "decisiondialogs/DecisionPropertiesRules.h"

#include <cmath>

#include "automation/Conversions.h"
#include "automation/Variant.h"
#include "resources/ToolIds.h"

namespace designer::DecisionPropertiesRules {

namespace tools = resources::tools;

namespace {

bool IsOption(const std::string& line) { return !line.empty() && line[0] == '^'; }

}  // namespace

// The cases set only what differs from the defaults of TypeEffects, so a type not listed, or out
// of range, gets those defaults unchanged.
TypeEffects EffectsOf(int32_t type) {
  TypeEffects e;
  switch (type) {
    case 1:  // Check
      e.optionBuilder = false;
      e.fixedOption1 = 8080;
      e.fixedOption2 = 8081;
      break;
    case 7:  // NumBox
    case 8:  // RealNumBox
      e.rangeTab = true;
      break;
    case 9:  // Slide
      e.toolTipTab = true;
      break;
    case 10:  // NumSlide
      e.rangeTab = e.toolTipTab = true;
      break;
    case 11:  // StringBox
    case 13:  // Info
      e.optionBuilder = false;
      break;
    case 12:  // Command
      e.optionBuilder = false;
      e.fixedOption1 = 8082;
      e.fixedOption2 = 8083;
      break;
    case 14:  // Done
      e.optionBuilder = e.actionWizard = false;
      break;
    default: break;
  }
  return e;
}

// The position in the table is the type number, so a new type must go in at its own index and the
// bound of 16 must grow with it. Outside 0 to 15 the answer is 0.
int32_t TypeCaptionString(int32_t type) {
  static const int32_t strings[] = {
      tools::kRadioKind,      tools::kCheckKind, tools::kListKind,     tools::kMultiListKind,
      tools::kDListKind,      tools::kComboKind, tools::kDComboKind,   tools::kNumBoxKind,
      tools::kRealNumBoxKind, tools::kSlideKind, tools::kNumSlideKind, tools::kStringBoxKind,
      tools::kCommandKind,    tools::kInfoKind,  tools::kDoneKind,     tools::kTextAreaKind};
  return type >= 0 && type < 16 ? strings[type] : 0;
}

// 0 is a real answer, for type 1, so "none" has to be -1. Types 4, 6, 13, 14 and 15 give it, as
// does a number outside the table.
int32_t ConvertControl(int32_t type) {
  static const int32_t ids[] = {7, 0, 4, 5, -1, 1, -1, 6, 8, 9, 3, 10, 2, -1, -1, -1};
  return type >= 0 && type < 16 ? ids[type] : -1;
}

std::vector<std::string> WithoutOptions(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines)
    if (!IsOption(line)) kept.push_back(line);
  return kept;
}

// Old options are removed first, so applying this again replaces the pair instead of adding to it.
// {"^A", "!Go"} with "Yes" and "No" becomes {"!Go", "^Yes", "^No"}.
std::vector<std::string> WithFixedOptions(const std::vector<std::string>& lines, const std::string& first,
                                          const std::string& second) {
  std::vector<std::string> result = WithoutOptions(lines);
  result.push_back("^" + first);
  result.push_back("^" + second);
  return result;
}

OptionEntryFields OptionEntryFor(int32_t type) {
  switch (type) {
    case 7:
    case 8:
    case 10: return {OptionEntry::Range, "", ""};
    case 4:
    case 6: return {OptionEntry::Named, "Criteria List Name:", "Enter Criteria List Name"};
    case 1:
    case 11:
    case 12:
    case 13:
    case 14: return {OptionEntry::NotApplicable, kNotApplicable, ""};
    default: return {OptionEntry::Named, "Option Name:", "Enter Option Name"};
  }
}

// Both ends go in as typed: "-5" and "10" give "^-5-10", so the first dash need not be the
// separator.
std::string RangeOptionLine(const std::string& low, const std::string& high) { return "^" + low + "-" + high; }

// The shape of the fields follows what the keyword takes, and ActionLine switches on the same
// value; a new kind has to be handled in both. An unknown keyword gets the default fields.
ActionFields FieldsFor(int32_t keyword) {
  ActionFields f;
  const kw::ActionKeyword* k = kw::KeywordOfString(keyword);
  if (!k) return f;
  switch (k->takes) {
    case kw::Takes::kMessage:
      f.param1 = f.text = true;
      f.param1Caption = 11044;
      f.textString = 11045;
      break;
    case kw::Takes::kDecisionValue:
      f.param1 = f.param2 = f.text = f.list = f.builder = true;
      f.param1Caption = 11046;
      f.param2Caption = 11047;
      f.textString = 11048;
      f.listString = 11059;
      break;
    case kw::Takes::kOnOff:
      f.param1 = f.list = true;
      f.param1Caption = 11049;
      f.items = ParamList::OnOff;
      break;
    case kw::Takes::kNothing: break;
    case kw::Takes::kExpression:
      f.param1 = f.text = f.builder = true;
      f.param1Caption = 11054;
      f.textString = 11053;
      break;
    case kw::Takes::kDecision:
      f.param1 = f.list = true;
      f.param1Caption = 11052;
      f.listString = 11059;
      f.items = ParamList::Decisions;
      break;
    case kw::Takes::kSelectorExpression:
    case kw::Takes::kSelectorSort: {
      const bool kill = k->takes == kw::Takes::kSelectorExpression;
      f.param1 = f.param2 = f.text = f.list = f.builder = true;
      f.param1Caption = kill ? 11055 : 11057;
      f.param2Caption = kill ? 11056 : 11058;
      f.textString = 11053;
      f.listString = 11060;
      f.items = ParamList::Selectors;
      break;
    }
    case kw::Takes::kUrl:  // its hint and an empty text
      f.param1 = f.text = true;
      f.param1Caption = k->hintId;
      break;
  }
  return f;
}

// With param "A" and text "5", a decision value gives "!KEY A = 5" and a selector sort "!KEY A :
// 5". An unknown keyword is treated as a message, so the text alone is used. The space after the
// keyword stays even when nothing follows it.
std::string ActionLine(int32_t keyword, const std::string& keywordText, const std::string& param,
                       const std::string& text) {
  const kw::ActionKeyword* k = kw::KeywordOfString(keyword);
  std::string part = text;
  switch (k ? k->takes : kw::Takes::kMessage) {
    case kw::Takes::kDecisionValue: part = param + " = " + text; break;
    case kw::Takes::kSelectorExpression:
    case kw::Takes::kSelectorSort: part = param + " : " + text; break;
    case kw::Takes::kDecision:
    case kw::Takes::kOnOff: part = param; break;
    case kw::Takes::kNothing: part.clear(); break;
    default: break;
  }
  return "!" + keywordText + " " + part;
}

// Judges the key alone, without the box's text. Keys 8 and 32 are backspace and space; type 7
// takes whole numbers, so the point is refused first.
bool LimitKeyPasses(int32_t inputType, int16_t keyAscii) {
  if (inputType == 7 && keyAscii == '.') return false;
  if (keyAscii == 8 || keyAscii == 32) return true;
  return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == '.';
}

RangeKey RangeKeyFor(int32_t inputType, int16_t keyAscii, const std::string& boxText) {
  if (keyAscii == '.')
    return inputType == 7 || boxText.find('.') != std::string::npos ? RangeKey::Refuse : RangeKey::Pass;
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return RangeKey::Pass;
  // Tests whether the box holds a number, not whether it is nonzero: "0" and "12" give Negate, an
  // empty box gives Refuse.
  if (keyAscii == '-') return Number(boxText) ? RangeKey::Negate : RangeKey::Refuse;
  return RangeKey::Refuse;
}

std::string Negated(const std::string& text) {
  const float value = automation::CSng(automation::Variant(text));
  return automation::CStr(automation::Variant(-value));
}

// An empty optional keeps blank or unreadable text apart from a real 0.
std::optional<double> Number(const std::string& text) {
  double value = 0;
  if (text.empty() || !automation::ParseNumber(text, value)) return std::nullopt;
  return value;
}

namespace {

// The box's value against a bound: the bound's text when the value lies past it.
std::optional<std::string> Bound(float value, const std::string& boundText, bool upper) {
  const auto bound = Number(boundText);
  if (!bound) return std::nullopt;
  // Narrowed like value, because a float 0.1 compared with a double 0.1 would count as past the
  // bound.
  const float b = float(*bound);
  if (upper ? value > b : value < b) return boundText;
  return std::nullopt;
}

// The limit is applied first and the other end of the range second, on the value already moved, so
// the other end has the last word. High "50" with low "5" and maximum "20" becomes "20"; with low
// "30" it goes on to "30". A limit still showing its placeholder is ignored. An empty result means
// the box can stay as it is, also when it holds no number.
std::optional<std::string> Clamp(const std::string& box, const std::string& other, const std::string& limit,
                                 const std::string& placeholder, bool high) {
  const auto v = Number(box);
  if (!v) return std::nullopt;
  std::string result = box;
  float value = float(*v);
  if (limit != placeholder) {
    if (auto to = Bound(value, limit, high)) {
      result = *to;
      // Bound returns only text that it could parse, so this dereference has a value.
      value = float(*Number(result));
    }
  }
  if (auto to = Bound(value, other, !high)) result = *to;
  if (result == box) return std::nullopt;
  return result;
}

}  // namespace

std::optional<std::string> ClampHigh(const std::string& high, const std::string& low, const std::string& maxText,
                                     const std::string& maxPlaceholder) {
  return Clamp(high, low, maxText, maxPlaceholder, true);
}

std::optional<std::string> ClampLow(const std::string& low, const std::string& high, const std::string& minText,
                                    const std::string& minPlaceholder) {
  return Clamp(low, high, minText, minPlaceholder, false);
}

// Target 1 drops "helpid", targets 2 and 3 drop "helpurl", and for other values "" means that
// neither is removed.
std::string HelpTabRemoved(int32_t fileType) {
  if (fileType == 1) return "helpid";
  if (fileType == 2 || fileType == 3) return "helpurl";
  return "";
}

bool DesktopTypesEnabled(int32_t fileType) { return fileType == 2 || fileType == 3; }

}  // namespace designer::DecisionPropertiesRules
