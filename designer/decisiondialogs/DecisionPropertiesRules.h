// The Decision Properties dialog's rules as functions of their inputs: what
// each input type changes, the example control's kind, the Options entry by
// type, the action fields and lines, the range option line, the limit and
// range boxes' key filters, the range boxes' clamping and the limit check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/ActionKeywords.h"

namespace designer::DecisionPropertiesRules {

// The input types the dialog knows: 0 Radio ... 15 TextArea; 16 is none.
inline constexpr int32_t kNoType = 16;

// What choosing an input type changes.
struct TypeEffects {
  bool optionBuilder = true;  // cmdOptionBuilder enabled
  bool actionWizard = true;   // cmdActionWizard enabled
  bool rangeTab = false;      // the "range" tab of tabOptions present
  bool toolTipTab = false;    // the "tooltip" tab present
  // The strings of the two fixed options (Check, Command); 0 for none.
  int32_t fixedOption1 = 0, fixedOption2 = 0;
};
TypeEffects EffectsOf(int32_t type);

// The string of the type button's caption (1141 "Radio" ... 1145 "TextArea"); 0 outside 0..15.
int32_t TypeCaptionString(int32_t type);

// The page library's ControlID of the example for the type; -1 for none.
int32_t ConvertControl(int32_t type);

// The lines with every option ("^" line) dropped, then the fixed options
// of the type appended ("^" + text).
std::vector<std::string> WithoutOptions(const std::vector<std::string>& lines);
std::vector<std::string> WithFixedOptions(const std::vector<std::string>& lines, const std::string& first,
                                          const std::string& second);

// The Options sub-tab's entry by the current input type.
enum class OptionEntry { Range, Named, NotApplicable };
struct OptionEntryFields {
  OptionEntry kind = OptionEntry::Named;
  // lblParam1's caption and txtParam's text; empty for Range (left unchanged).
  std::string caption, text;
};
OptionEntryFields OptionEntryFor(int32_t type);
inline constexpr const char* kNotApplicable = "Options Not Applicable";

// The option line of a numeric range: "^" low "-" high.
std::string RangeOptionLine(const std::string& low, const std::string& high);

// The action keywords by their string numbers, in the keyword table's order.
namespace kw = resources::keywords;
inline constexpr int32_t kFirstKeyword = kw::kActionKeywords[0].stringId;
inline constexpr int32_t kLastKeyword = kw::kActionKeywords[std::size(kw::kActionKeywords) - 1].stringId;
inline constexpr int32_t kwCall = kw::Keyword(kw::Word::kCall).stringId;
inline constexpr int32_t kwDefault = kw::Keyword(kw::Word::kDefault).stringId;
inline constexpr int32_t kwEarlyFinish = kw::Keyword(kw::Word::kEarlyFinish).stringId;
inline constexpr int32_t kwElse = kw::Keyword(kw::Word::kElse).stringId;
inline constexpr int32_t kwGo = kw::Keyword(kw::Word::kGo).stringId;
inline constexpr int32_t kwKill = kw::Keyword(kw::Word::kKill).stringId;
inline constexpr int32_t kwSet = kw::Keyword(kw::Word::kSet).stringId;
inline constexpr int32_t kwSort = kw::Keyword(kw::Word::kSort).stringId;
inline constexpr int32_t kwJump = kw::Keyword(kw::Word::kJump).stringId;

// The fields the keyword (a string number) shows, by what it takes, and their texts (string numbers; 0 leaves a
// caption or a text as it is).
enum class ParamList { Keep, OnOff, Decisions, Selectors };
struct ActionFields {
  bool param1 = false, param2 = false, text = false, list = false, builder = false;
  int32_t param1Caption = 0, param2Caption = 0, textString = 0, listString = 0;
  ParamList items = ParamList::Keep;
};
ActionFields FieldsFor(int32_t keyword);

// The action line "!" keyword " " and the keyword's parameter part.
std::string ActionLine(int32_t keyword, const std::string& keywordText, const std::string& param,
                       const std::string& text);

// The limit boxes' filter: whether the typed character passes.
bool LimitKeyPasses(int32_t inputType, int16_t keyAscii);

// The range boxes' filter: pass, refuse, or negate the box's value.
enum class RangeKey { Pass, Refuse, Negate };
RangeKey RangeKeyFor(int32_t inputType, int16_t keyAscii, const std::string& boxText);
// The text of the box's value negated as a single-precision number.
std::string Negated(const std::string& text);

// The text a changed range box is clamped to, or nothing when it stays: the
// high box first to the maximum (unless that holds its placeholder), then
// to at least the low value; the low box mirrored. A side that is empty or
// no number is not compared.
std::optional<std::string> ClampHigh(const std::string& high, const std::string& low, const std::string& maxText,
                                     const std::string& maxPlaceholder);
std::optional<std::string> ClampLow(const std::string& low, const std::string& high, const std::string& minText,
                                    const std::string& minPlaceholder);

// The number a box reads as, or nothing for an empty text or no number.
std::optional<double> Number(const std::string& text);

// The help tab removed by the compile target: "helpid" for 1, "helpurl"
// for 2 and 3, "" for 0.
std::string HelpTabRemoved(int32_t fileType);
// Whether the Slide, NumSlide and TextArea buttons are enabled for the target.
bool DesktopTypesEnabled(int32_t fileType);

}  // namespace designer::DecisionPropertiesRules
