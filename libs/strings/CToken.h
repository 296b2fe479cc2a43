// One line of text split into numbered fields at separator characters, with
// quotes and escapes honoured; also the parser and evaluator of the rule
// language's expressions over a host model reached by member name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "strings/CStack.h"
#include "strings/CString.h"
#include "strings/IDecisionHost.h"
#include "strings/Strings.h"

namespace lexicor {

class CToken : public automation::Dispatch {
 public:
  // The error of an expression that does not parse.
  static constexpr int32_t kInvalidExpression = int32_t(0x80040206);

  CToken();

  void Clear();
  // The texts of the fields on a new stack, the last field on top.
  std::shared_ptr<CStack> Tokenize();
  // The expression held in Value in postfix order, the first token on top.
  std::shared_ptr<CStack> TokenizeExpr();
  // Whether TokenizeExpr of a token holding text would succeed; makes no
  // stack and never raises.
  static bool ParsesAsExpression(std::string_view text);
  automation::Variant GetKey(int32_t Field = 0);
  automation::Variant GetVarValue(const automation::Variant& Variable);
  automation::Variant GetListValue(CString& ListRef);
  // Never raises: a failure gives the Integer 0.
  automation::Variant Eval(bool LookupVars = false, const std::shared_ptr<CStack>& stkExpr = nullptr);
  // Eval, but a failure raises its error (an expression of Value that does
  // not parse raises as TokenizeExpr does) instead of giving 0.
  automation::Variant Evaluate(bool LookupVars = false, const std::shared_ptr<CStack>& stkExpr = nullptr);
  // A token of a postfix stack given as text instead: its position from the
  // bottom, as Peek counts it.
  struct Replacement {
    int32_t position;
    std::string text;
    // A text that reads as a number may be given as that number instead;
    // text is then not read.
    bool isNumber = false;
    double number = 0;
  };
  // Eval of a copy of stkExpr whose items at the positions given hold the
  // texts given (positions outside the stack are ignored). The other tokens
  // are classified once for as long as the stack stays unchanged, so that a
  // criterion evaluated for many rows is prepared once. Never raises.
  automation::Variant EvalWith(bool LookupVars, const std::shared_ptr<CStack>& stkExpr,
                               const std::vector<Replacement>& replaced);
  void InsertField(const CStringPtr& NewField, int32_t index);
  void DeleteField(int32_t index);
  CStringPtr ChangeDelimiterChar(const automation::Variant& NewData, int32_t Field = 0);
  std::string GetDelimiterAt(int32_t Field) const;
  void Refresh(int32_t idx = -1);
  // A host that is also an IDecisionHost has its decision references bound
  // once per prepared stack.
  void setModel(automation::ObjectPtr model);

  CStringPtr FS() const { return fs_; }
  void setFS(const automation::Variant& text);
  void setFS(const CStringPtr& fs);
  bool MultiCharFS() const { return multiCharFS_; }
  void setMultiCharFS(bool v) { multiCharFS_ = v; }
  int32_t NF() const { return int32_t(fields_.size()); }
  std::string Value();
  void setValue(std::string_view text);
  bool MatchQuotes() const { return matchQuotes_; }
  void setMatchQuotes(bool v);
  bool FilterQuotes() const { return filterQuotes_; }
  void setFilterQuotes(bool v) { filterQuotes_ = v; }
  CStringPtr QuoteEscape() const { return quoteEscape_; }
  void setQuoteEscape(const automation::Variant& text);
  void setQuoteEscape(const CStringPtr& escape);
  // The stored field, filtered in place; index 1 of a line without fields
  // gives a new buffer holding Value, any other index then nothing. A field
  // becomes an object of its own only when it is handed out or changed.
  CStringPtr F(int32_t index);
  // The text of F(index) without handing out an object; raises 9 where F
  // gives nothing.
  std::string FieldValue(int32_t index);
  // The filtered bytes of field index (1 to NF) in the code page, which are
  // its text when they are plain ASCII; valid until the next change.
  std::string_view FieldBytes(int32_t index);
  void setF(int32_t index, const automation::Variant& text);
  void setF(int32_t index, const CString& text);
  std::string Mid(int32_t StartField, int32_t NumFields = 0);
  void setMid(int32_t StartField, int32_t NumFields, std::string_view text);
  std::string Left(int32_t NumFields) { return Mid(1, NumFields); }
  void setLeft(int32_t NumFields, std::string_view text) { setMid(1, NumFields, text); }
  std::string Right(int32_t NumFields) { return Mid(NF() - NumFields, 0); }
  void setRight(int32_t NumFields, std::string_view text) { setMid(NF() - NumFields, 0, text); }
  std::string CharAt(int32_t Pos);
  void setCharAt(int32_t Pos, std::string_view character);
  int32_t PosAt(int32_t Field) const;
  int32_t FieldAt(int32_t Pos);
  bool StripTrailingDelimiters() const { return stripTrailing_; }
  void setStripTrailingDelimiters(bool v);
  bool NewLineAsFS() const { return newLineAsFS_; }
  void setNewLineAsFS(bool v);
  bool FilterQuoteEscapes() const { return filterQuoteEscapes_; }
  void setFilterQuoteEscapes(bool v) { filterQuoteEscapes_ = v; }
  bool FilterFSEscape() const { return filterFSEscape_; }
  void setFilterFSEscape(bool v) { filterFSEscape_ = v; }
  CStringPtr FSEscape() const { return fsEscape_; }
  void setFSEscape(const automation::Variant& text);
  void setFSEscape(const CStringPtr& escape);

  // The delimiter after field k (1-based), as stored.
  CStringPtr Delimiter(int32_t k);
  int32_t DelimiterCount() const { return int32_t(delimiters_.size()); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CToken"; }

 private:
  // A field or a delimiter: bytes of line_ (start, length) until it is
  // handed out or changed, then an object, objects_[length] (start kObject);
  // start kRaw stands for the line not yet split.
  struct Piece {
    uint32_t start = 0;
    uint32_t length = 0;
  };
  static constexpr uint32_t kObject = UINT32_MAX, kRaw = UINT32_MAX - 1;

  void Split();
  // Where the bytes of the fields and delimiters end when they are the first
  // bytes of line_ in order, none of them an object; else npos.
  size_t SplitEnd() const;
  // The line from fields and delimiters, as single-byte text.
  std::string Rebuild(bool filtered);
  std::string ValueBytes();
  void FilterField(Piece& field);
  void FilterField(CString& field);
  // Whether FilterField would change a field of these bytes.
  // Whether filtering drops the escape before a separator.
  bool FiltersFSEscapes() const { return fsEscape_ && fsEscape_->Length() > 0 && filterFSEscape_ && fs_->Length() > 0; }
  bool FilterChanges(std::string_view field) const;
  SplitOptions Options() const;
  Piece& FieldAt1(int32_t index);
  std::string_view Bytes(const Piece& p) const;
  // The object of a piece, made now if need be with this capacity.
  const CStringPtr& ObjectOf(Piece& p, int32_t capacity);
  Piece ObjectPiece(CStringPtr object);
  std::string_view RawBytes() const;
  const CStringPtr& RawObject();
  // Makes bytes the line not yet split.
  void setRawLine(std::string bytes);
  // Postfix tokens of an expression; false when it does not parse.
  static bool Parse(std::string_view expr, std::vector<std::string>& out);

 public:
  // A token of a postfix stack, classified once.
  struct Prepared;
  struct Program;
  enum class Function : uint8_t {
    None,
    Abs,
    Atn,
    Cos,
    Sin,
    Tan,
    Exp,
    Int,
    Log,
    Sqr,
    Arcc,
    Arcs,
    Ceil,
    Frac,
    Log10,
    Floor,
    ClCount
  };

 private:
  // A value of the evaluation: a Double kept as such, or any other Variant.
  struct Slot {
    double number = 0;
    bool isNumber = false;
    automation::Variant other;
  };
  // A given stack's tokens classified once for as long as it is unchanged;
  // the last few stacks are kept.
  Program& Prepare(const CStack& stack);
  // Puts the stack's own tokens back where texts were given, except at keep.
  void Restore(Program& program, const std::vector<size_t>& keep);
  // Binds the decision references to the host's decisions, again when the
  // host's decision table has changed since.
  void Bind(Program& program);
  // The program that Eval of stack runs over Doubles as things stand, or nullptr.
  const Program* Ready(bool LookupVars, const CStack* stack) const;
  // Evaluate by way of Prepare and Run.
  automation::Variant EvalPrepared(bool LookupVars, const std::shared_ptr<CStack>& stkExpr);
  automation::Variant Run(bool LookupVars, Program& program);
  // The general evaluation, over Variants, token by token.
  automation::Variant RunTokens(bool LookupVars, Program& program);
  // The program over Doubles alone, when it can be (a comparison may end it).
  // RunSteps gives the finite result, or NaN where a decision holds no number
  // or an operation would fail.
  static void Compile(Program& program);
  static double RunSteps(const Program& program);
  automation::Variant EvalFunction(Function f, const automation::Variant& arg);
  automation::Variant DecisionData(const automation::Variant& key);
  automation::Dispatch& Host() const;
  automation::ObjectPtr ListManager() const;
  automation::Variant ListValue(std::string_view ref);

  // The bytes that pieces point into: the line split last, or the line not
  // yet split while rawInLine_ says so.
  std::string line_;
  // The line not yet split as an object, once one was handed out; else it is
  // line_ (rawInLine_) or empty.
  CStringPtr raw_;
  bool rawInLine_ = false;
  std::vector<Piece> fields_;
  std::vector<Piece> delimiters_;
  std::vector<CStringPtr> objects_;
  // The object F made last for a field of line_, and those bytes: once no
  // one else holds it and it is as it was made, the field is those bytes
  // again and the object serves the next field F hands out, so that a
  // caller taking the fields one by one makes one object, not one each.
  struct Handed {
    int32_t field = 0;
    uint32_t slot = 0;
    Piece bytes;
  };
  std::optional<Handed> handed_;
  CStringPtr fs_;
  CStringPtr quoteEscape_;
  CStringPtr fsEscape_;
  bool multiCharFS_ = false;
  bool matchQuotes_ = true;
  bool filterQuotes_ = false;
  bool filterQuoteEscapes_ = true;
  bool filterFSEscape_ = false;
  bool stripTrailing_ = true;
  bool newLineAsFS_ = false;
  automation::ObjectPtr model_;
  std::string postfix_;
  IDecisionHost* decisionHost_ = nullptr;       // model_ when it binds decisions
  const uint64_t* const* stampCell_ = nullptr;  // its StampCell
  std::vector<std::shared_ptr<Program>> programs_;
  Program* last_ = nullptr;                        // the one Prepare gave last, one of programs_
  size_t nextProgram_ = 0;                         // the one to replace when all are in use
  std::vector<std::shared_ptr<Program>> retired_;  // replaced during an evaluation
  std::vector<Slot> slots_;
  std::vector<size_t> replacedAt_;  // EvalWith's token indexes
  int depth_ = 0;                   // evaluations under way
};

// The length of the function name when text starts with a function name and
// "(" (ABS( to CLCOUNT(, any case), else 0.
int32_t FunctionNameLength(std::string_view text);

}  // namespace lexicor
