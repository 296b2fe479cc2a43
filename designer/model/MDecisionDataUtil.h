// Procedures on decisions: the record text form, the option, action and help
// lines, the input types with their names and numbers, the page header's
// tagged form, and the helpers that name, number, copy and check decisions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "automation/Collection.h"
#include "automation/Variant.h"
#include "forms/RichTextBox.h"
#include "model/DecisionRows.h"
#include "strings/CString.h"

namespace designer {

class CmDecisionItem;
using DecisionPtr = std::shared_ptr<CmDecisionItem>;
using LinesPtr = std::shared_ptr<automation::Collection>;

// Input type codes.
enum ControlCode : int16_t {
  ctlRadio = 0,
  ctlCheck = 1,
  ctlList = 2,
  ctlMultiList = 3,
  ctlDList = 4,
  ctlCombo = 5,
  ctlDCombo = 6,
  ctlNumBox = 7,
  ctlRealNumBox = 8,
  ctlSlide = 9,
  ctlNumSlide = 10,
  ctlStringBox = 11,
  ctlCommand = 12,
  ctlInfo = 13,
  ctlDone = 14,
  ctlTextArea = 15,
  ctlUnknown = 16,
};

// ---- record text form ----

// The decision as one record: every field followed by a TAB.
std::string StoreDecision(CmDecisionItem& item);
// Resets the item and fills it from the record.
void LoadDecision(std::string_view strData, CmDecisionItem& item);
// Whether the record's number (its first field) is one a decision can take:
// false for a number outside the 16-bit range, which LoadDecision refuses
// as an overflow; true for any other field.
bool RecordNumberFits(std::string_view record);
// A field as the record holds it, so that every reader reads it back: quoted,
// its quotes escaped, when it holds a TAB, a comma or a quote, or a blank or
// control character at an end.
std::string RecordField(const std::string& text);
// A line of a decision of the type as the record carries it: an option of a
// Check or Command ("^Checked", "^Pushed" and their "Not") as "^True" or
// "^False"; a "!SORT" action with its sort order in compiled form.
std::string LineInRecord(const std::string& line, int16_t code);
// A field of the record as a line of a decision of the type: "^True" and
// "^False" (or the option names, in any case) of a Check or Command as the
// type's own option names; any other field as it is.
std::string LineFromRecord(const std::string& field, int16_t code);
// A backslash before every double quote that has none before it.
std::string AddQuoteEscapes(const std::string& text);
// Removes the option lines that the item's type cannot have.
void ValidOptions(CmDecisionItem& item);
bool IsValidRange(const std::string& text);

// ---- lines ----

// Each line followed by a TAB.
std::string OptsAndActsToString(const LinesPtr& lines);
// The lines of a text that OptsAndActsToString made.
LinesPtr OptsAndActsToCol(const std::string& text);
void CopyPreActions(const LinesPtr& source, LinesPtr& target);
void SwitchOptions(LinesPtr& general, LinesPtr& numeric, LinesPtr& boolean, int16_t oldCode, int16_t newCode);

// ---- decisions ----

std::string GetDecisionName(const std::string& key);
int16_t GetDecisionID(const std::string& key);
// 1 true/false, 2 a number, 0 text.
int16_t GetDataType(int16_t code);
// Check boxes and command buttons.
bool IsBooleanControl(int16_t code);
bool IsNumericControl(int16_t code);
automation::Variant GetDefault(const DecisionPtr& item);
LinesPtr GetNotIncluded(const DecisionPtr& item);
bool WithinNumericRange(const automation::Variant& value, int16_t code, bool showMessage);
bool IsValidName(const std::string& name);
bool HasOptions(const DecisionPtr& item);
// Every property but the name; a target the manager holds under its number
// is then filed under the source's name.
void CopyDecision(const DecisionPtr& source, const DecisionPtr& target);
int16_t GetNextIntID();
std::string GetNewDecisionName();

// ---- property rows (rowID to rowHelpURL) ----

// The row's value for the decision in each of its forms (DecisionRowTexts),
// read from the decision, its name in the decision manager and its square
// on the canvas; "" when a step fails, the error reported.
RowTexts GetRowTexts(CmDecisionItem& item, int32_t row);
// The value the row holds for the decision, GetRowTexts's value; Empty
// without a decision, "" for another row. Errors are reported.
automation::Variant GetProperty(const DecisionPtr& item, int16_t row);
// Writes the row's value into the decision and its canvas entity, refreshes
// the properties window and the previews, and records one undoProperty step
// when the value differs from the row's value before. Nothing without a
// decision or for another row. Each failing step is reported and skipped.
void SetProperty(const DecisionPtr& item, int32_t row, const automation::Variant& value);

// ---- input types ----

int16_t ControlStrToInt(std::string_view name);
std::string ControlIntToStr(int16_t code);
int16_t CtlResIDToRvqCtl(int16_t resID);
int16_t CtlRvqCtlToResID(int16_t code);

// ---- page header ----

// Fills the editor from the tagged text.
void LoadHeading(forms::RichTextBox& editor, const std::string& tagged);
// The tagged text of the editor's rich text; for a text that is no rich text
// the properties window's plain header text. Refreshes the shown page preview.
std::string SaveHeading(const std::string& rtf);
// The tagged text of a rich-text document ("{\rtf..."), a function of it
// alone: its text with "<" as "\<", "<B>", "<I>" and "<U>" opened where a
// control group asks for the style (again when it is on) and closed, in the
// order "</U>", "</I>", "</B>", where a group that states the format does
// not; "\tab" as a TAB, a paragraph as its line feed, the line breaks at
// either end dropped, and a blank after a trailing "\".
std::string TaggedHeading(const std::string& rtf);
// The position after the control word that starts at start (1-based).
int32_t FindRtfWordEnd(const lexicor::CString& text, int32_t start);

}  // namespace designer
