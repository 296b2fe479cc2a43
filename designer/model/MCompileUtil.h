// Helpers of the compilers: the record text form's sort words, the rewriting
// of decision references for the compiled output, and the questions the
// validation asks about how a decision is reached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace designer {

class CmDecisionItem;

// What the rewriting reads of the compile object while it compiles.
class ICompileState {
 public:
  virtual ~ICompileState() = default;
  // The compiled number of a design number; raises 9 outside the table.
  virtual int16_t NewIntID(int16_t oldNumber) const = 0;
  // The web and the desktop runtime file are being compiled.
  virtual bool CompilingPWQ() const = 0;
  virtual bool CompilingRVQ() const = 0;
};

// The designer's one compile object, or nullptr.
ICompileState* CompileState();
void SetCompileState(ICompileState* state);

// The text without the characters up to a blank (codes 0 to 32) at both ends.
std::string TrimWhite(const std::string& text);
// The number that one to four digits and nothing else give, or -1: the
// quick way of a number that reads as one.
int16_t PlainDigits(std::string_view text);
// Whether the text, blanks around it allowed, reads as a number.
bool ReadsAsNumber(const std::string& text);

// The sort part of a "!SORT" action in compiled form: after the first ";",
// "Ascending" becomes "False" and "Descending" "True"; all else stays.
std::string ConvertSortExpr(const std::string& text);

// The compiled number of a design number (NewIntID of the compile object).
// Traps nothing: 9 outside the table, 91 without a compile object.
int16_t GetNewIntID(int16_t designNumber);

// Every "[[n]]" becomes "[[compiled n]]"; in a web compile a "[[name]]" too
// but "[[FinishLink]]", which stays.
// After a renumbered Check or Command, ="FALSE" (or =FALSE ending the text)
// becomes <>TRUE and <>"FALSE" becomes =TRUE. A reference that cannot be
// looked up is reported and stays as written; an unclosed "[[" is copied.
std::string UpdateIntIDRefs(const std::string& text);

// A Check or Command reference compared with one of its truth words, in the
// form of the target: 1 or 0 for the desktop, "True" with = or <> for the
// web; nothing changes outside a target compile. A failure is reported and
// gives the text unchanged. byToken takes the general way through
// lexicor::CToken, which the web compile and text that is not UTF-8 take
// anyway; the result is the same.
std::string ConvertBooleanControlRef(const std::string& text, bool byToken = false);

// Whether any decision lists this one among its displayed controls.
bool IsDisplayedControl(const CmDecisionItem& item);
// Whether the decision is number 1 or the target of a "!GO" action of any
// decision (by number or name, letter case not counting).
bool IsGoTarget(const CmDecisionItem& item);

}  // namespace designer
