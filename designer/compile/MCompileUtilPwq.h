// The web half of MCompileUtil: the XML writers and text escaping of the web
// runtime file, the conversion of rule-language expressions into the web
// runtime's form, and the Option, SubRange and Action elements of a decision.
// Lines end with LF, indentation is one tab per level, attribute values
// stand between apostrophes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

// Type codes of the expression conversion.
enum PwqType : int16_t { pwqText = 0, pwqBool = 1, pwqNumber = 2, pwqReference = 3 };

// indent tabs, "<tag", " Name='name'" when name is not empty, ">", value,
// "</tag>", LF. Tag, value and name are written as given.
std::string WriteElement(const std::string& tag, const std::string& value, int16_t indent,
                         const std::string& name = {});
// indent tabs, "<tag", the Name attribute as above, ">", LF when newLine.
std::string OpenElement(const std::string& tag, int16_t indent, const std::string& name = {}, bool newLine = true);
// indent tabs, "</tag>", LF.
std::string CloseElement(const std::string& tag, int16_t indent);
// indent tabs, "<SubRange From='f' To='t'>" (isSubRange) or
// "<Range From='f' To='t' />", LF.
std::string WriteRangeElement(const std::string& fromValue, const std::string& toValue, bool isSubRange,
                              int16_t indent);

// Author text for element content, in one pass: "<" "&lt;", ">" "&gt;", "&"
// "&amp;", the double quote "&quot;", CR and LF each "&lt;BR&gt;" (the web
// page takes the content as HTML); a backslash directly before "<" or ">"
// (a bracket of the text, not markup) is dropped and the bracket written as
// "&amp;lt;" or "&amp;gt;", which the page shows as the bracket; every other
// backslash stays. The apostrophe stays. Other
// control characters but TAB are dropped, as XML has no form for them.
std::string ConvertStringToPwqFormat(const std::string& text);
// A value the file holds unchanged, made safe for XML: "<", ">", "&" and the
// double quote as entities, in an attribute the apostrophe too; control
// characters but TAB dropped. Text without them comes out as it is.
std::string PwqPlain(const std::string& text, bool attribute = false);

// A rule-language expression in the web runtime's form: every operation in
// parentheses, references tagged with the type the operation needs, words in
// double quotes, whole-column selector references as "List":"Column". An
// expression that does not parse gives "", an error entry in the validation
// log and the compile object's Error flag.
std::string ConvertExpr(const std::string& expr);
// "(" left op right ")", each reference cast by ConvertOperand with typeCode;
// with typeCode 0 an unquoted non-reference is quoted.
std::string AddTypeCast(std::string left, std::string right, const std::string& op, int16_t typeCode);
// The operand with its type tag or quotes; "<<L:C;-1>>" becomes "L":"C" with
// the tag its column's values decide (GetCLFieldType).
std::string ConvertOperand(std::string operand, int16_t typeCode);
// A selector reference to a whole column: "<<" ... ":" ... ">>" with no item
// or the item -1.
bool IsListColumnRef(const std::string& text);
// Swaps the two when only right is a whole-column reference; returns whether
// it did.
bool PutListColumnRefFirst(std::string& left, std::string& right);
// Every double quote but the first and, when the text ends with one, the
// last becomes "+dquot".
std::string ConvertInnerQuotes(const std::string& text);

// The expression of a kill or sort action, "List:expression", with every
// bare property name written "<<List:name;-1>>"; numbers, quoted text,
// bracketed references, operators and sort-order words stay.
std::string ConvertKillSortToPwq(const std::string& input);

// One action line as its piece of a decision: an Action element at two tabs
// (beforeFirstOption) or three, or, inside an IF block (ifDepth above 0), the
// action text and "," so that a whole block shares one element. Decision
// references are resolved on design numbers and names and written as
// compiled numbers.
std::string AddPWQAction(const std::string& action, int16_t& ifDepth, bool beforeFirstOption);
// The Option (or, for a numeric input, SubRange) elements of a decision's
// rule lines with their actions, and the actions before the first option;
// IF blocks an option leaves open are closed before the next one.
std::string GetPWQOptsAndActs(const std::vector<std::string>& lines, bool isNumeric, int16_t controlType);

}  // namespace designer
