/*
 * Builds wizard pages from the lines of a rules stream and works through the action lists those
 * lines carry. A page request reads the decision's line, sets help, picture and heading, and
 * passes the line to ParseControl, which picks a builder by the seventh field. The builders share
 * the split line in rulesTok_ and the page in pageHost_, so both have to be set first, and a
 * control must be tagged before its stored answer can be found. ActionParser eats an action list
 * from the front, lets IfBlock replace conditions by the branch that holds, and returns the
 * decision to go to, or -1.
 */
#include "runtime/RulesInterpreterC.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <unordered_set>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "resources/ActionKeywords.h"
#include "runtime/Model.h"
#include "runtime/Runtime.h"

namespace runvale {

using automation::Args;
using automation::MemberKind;
using automation::Variant;

namespace {

namespace kw = resources::keywords;

constexpr const char* kInterpretGroup = "Runvale.RulesInterpreter::InterpretGroup";
constexpr const char* kActionParser = "Runvale.RulesInterpreter::ActionParser";
constexpr const char* kInterpretIfBlock = "Runvale.RulesInterpreter::InterpretIfBlock";

// The text without blanks, tabs and line breaks around it and without one
// pair of enclosing double quotes.
std::string Unquoted(const std::string& text) {
  // The stripping is done by CString on the ANSI form of the text, hence the conversion there and
  // back.
  return lexicor::FromAnsi(lexicor::CString::QuotesStripped(lexicor::ToAnsi(text)));
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// A field of an action list as it reads back in a list: between double
// quotes, its own quotes escaped, when it holds a quote or a separator.
std::string ListField(const std::string& raw) {
  // Quotes stay only where the field needs them: "a,b" keeps its quotes, since a bare comma would
  // split it on the next reading, while "abc" becomes plain abc.
  const std::string bare = Unquoted(raw);
  return bare.find_first_of("\"\t,") == std::string::npos ? bare : raw;
}

// Splits at tab and comma, a double-quoted stretch staying one field.
void SplitFields(lexicor::CToken& t, bool filterQuotes) {
  // Both filter settings are fixed here for a line or a list. Escapes are left in the fields in
  // either case, so a caller that wants plain text has to use Unescaped.
  t.setFS(Variant("\t,"));
  t.setFilterQuotes(filterQuotes);
  t.setFilterQuoteEscapes(false);
}

// An action's argument split at one separator, quotes removed.
void SplitArgument(lexicor::CToken& t, const char* separator, const std::string& argument) {
  t.setFS(Variant(separator));
  t.setFilterQuotes(true);
  t.setFilterQuoteEscapes(true);
  t.setValue(argument);
}

// The number of fields; an empty text has none.
int32_t FieldCount(lexicor::CToken& t) {
  // An empty text comes back from the tokenizer as one empty field without a separator and is
  // turned into 0 here. The loops that eat an action list field by field end on this 0.
  if (t.NF() == 1 && t.DelimiterCount() == 0 && t.F(1)->Length() == 0) return 0;
  return t.NF();
}

// Field k; raises 9 beyond the last field. A line split to nothing has only
// its first field: any other reads as empty.
std::string Field(lexicor::CToken& t, int32_t k) {
  const lexicor::CStringPtr field = t.F(k);
  return field ? field->Value() : std::string();
}

// At 32767 this raises an overflow instead of wrapping round to a negative decision number.
int16_t Next(int16_t n) {
  if (n == INT16_MAX) automation::Raise(automation::errOverflow);
  return int16_t(n + 1);
}

// Fields from..to with the separators between them.
std::string Piece(lexicor::CToken& t, int32_t from, int32_t to) {
  // The separator behind the last field is left out, and with from greater than to the result is
  // empty.
  std::string text;
  for (int32_t j = from; j <= to; ++j) {
    text += Field(t, j);
    if (j < to) text += t.GetDelimiterAt(j);
  }
  return text;
}

// A condition's value compared with 0; a text that is no number is error 13.
bool Holds(const Variant& result) {
  // An expression that yields Empty or Null counts as not holding and raises nothing. The text "2"
  // holds, the text "0" does not.
  const Variant v = automation::DefaultValue(result);
  if (v.IsEmpty() || v.IsNull()) return false;
  if (v.IsString()) {
    double x;
    if (!automation::ParseNumber(v.String(), x)) automation::Raise(automation::errTypeMismatch);
    return x != 0;
  }
  return automation::CDbl(v) != 0;
}

// The keyword of an action line as the action list reads it: its first
// word in capitals, the "!" in front optional.
std::string Keyword(const std::string& action) {
  // For example "!go 5" is cut at the blank to "!go", raised to "!GO" and returned as "GO". A
  // blank in front would give an empty word, so callers pass the action through Unquoted first.
  std::string word = Unquoted(Trimmed(UpperAscii(action.substr(0, action.find(' ')))));
  if (!word.empty() && word[0] == '!') word = Trimmed(word.substr(1));
  return word;
}

// The keyword that a keyword text names, if any.
std::optional<kw::Word> WordOf(const std::string& keyword) {
  const kw::ActionKeyword* row = kw::FindKeyword(keyword);
  return row ? std::optional<kw::Word>(row->word) : std::nullopt;
}

// A condition: the line after its first word.
std::string BlockCondition(const std::string& line) {
  const size_t blank = line.find(' ');
  return blank == std::string::npos ? std::string() : Trimmed(line.substr(blank));
}

// Items of a multi-selection answer ("a|b|c").
std::shared_ptr<automation::Collection> AnswerItems(const std::string& answer) {
  // An unset or empty answer gives an empty collection, never a null pointer. Empty parts are
  // kept: "a||b" makes three items, the middle one empty.
  auto items = std::make_shared<automation::Collection>();
  if (answer.empty() || answer == kUnset) return items;
  size_t start = 0;
  for (;;) {
    const size_t bar = answer.find('|', start);
    items->Add(Variant(answer.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return items;
}

}  // namespace

RulesInterpreterC::RulesInterpreterC(std::weak_ptr<IRuntimeServices> services) : services_(std::move(services)) {
  // Quotes are filtered in this tokenizer for as long as the object lives; ParseInfo switches that
  // off for one reading and has to switch it back on.
  SplitFields(rulesTok_, true);
}

std::shared_ptr<IRuntimeServices> RulesInterpreterC::Services() const {
  // Only a weak pointer is stored, so the interpreter does not keep the services alive. Once they
  // are gone, this raises 91.
  auto services = services_.lock();
  if (!services) automation::Raise91();
  return services;
}

std::shared_ptr<Model> RulesInterpreterC::RunningModel() const {
  // The model is asked for anew on each call and not stored here, so a caller that needs it
  // several times keeps its own pointer.
  auto model = Services()->RunningModel();
  if (!model) automation::Raise91();
  return model;
}

// ---- Pages ----

void RulesInterpreterC::InterpretGroup(int16_t intGroup) {
  // Reads the line of decision intGroup: field 1 is its number, 2 the included decisions, 3 the
  // name, 4 the picture, 5 the help context, 6 the heading and 7 the control keyword. The
  // decision's own control is built first, then those of the included decisions, all onto the same
  // page.
  auto services = Services();
  const uint8_t indent = services->IndentLevel();
  IWizardDocument* document = nullptr;
  // Runs on success and on failure alike: it closes the rules file, lets go of the page and
  // restores the indent that was raised for included decisions. In test mode document stays null
  // and there is no file to close.
  auto finish = [&] {
    if (document) document->CloseLoadedFile();
    pageHost_.reset();
    services->setIndentLevel(indent);
  };
  try {
    auto model = RunningModel();
    const bool test = services->TestMode();
    if (!test) {
      document = services->Document();
      if (!document) automation::Raise91();
      document->setFilterQuotes(true);
      document->Load(Model::kRulesStream);
    }
    // In test mode a listener supplies the line for the decision number. Otherwise the model's
    // lookup table turns the decision number into a line number of the loaded stream.
    auto rulesLine = [&](int16_t decision) {
      std::string line;
      if (test) services->EHRaiseEvent(rvEventID::GetDecision, std::to_string(decision), line);
      else line = document->GetLineByNum(model->FileLookupTbl(decision));
      return line;
    };

    lexicor::CToken group;
    // Quotes are left on the fields here, so each text taken from this split is passed through
    // Unquoted where it must be bare.
    SplitFields(group, false);
    const std::string line = rulesLine(intGroup);
    group.setValue(line);
    const std::string number = Field(group, 1);
    if (number.empty()) automation::Raise(kRulesFileProblem, {}, "There is a problem with the Rules File");
    // A page needs every field up to the control keyword.
    auto readable = [&](lexicor::CToken& fields, const std::string& text, int16_t decision) {
      if (!QuoteSwallowsFields(text) && FieldCount(fields) >= 7) return;
      throw InvalidRulesLine(
          "Runvale",
          test ? "decision " + std::to_string(decision) : "line " + std::to_string(model->FileLookupTbl(decision)),
          text);
    };
    // The line is checked before the first write to the model, so a line that cannot be read
    // leaves the current decision and the next group as they were.
    readable(group, line, intGroup);
    model->setCurrentDecision(automation::CInt(Variant(number)));
    // The following number is the default successor; it is moved on below when that decision is
    // already included on this page.
    model->setNextGroup(Next(intGroup));

    const std::string help = Field(group, 5);
    if (automation::IsNumeric(Variant(help))) services->setHelpContextID(Variant(automation::CLng(Variant(help))));
    else services->setHelpContextID(Variant(help));
    services->setPictureName(Unquoted(Field(group, 4)));
    services->setHeadingText(Unquoted(Field(group, 6)));

    const std::string name = Field(group, 3);
    const std::string includes = Field(group, 2);
    std::string trace = "New Group:  I" + number;
    if (!name.empty()) trace += ", " + name;
    if (!includes.empty()) trace += "; Including: " + includes;
    services->Trace(trace);

    ParseControl(line);

    // A field of empty quotes still names a list, one that includes nothing.
    if (!TrimBlanks(includes).empty()) {
      // The quotes round the field kept its commas from splitting the line. With them removed,
      // "3,4,Size" falls into three parts, each a decision number or a decision name.
      lexicor::CToken split;
      split.setFS(Variant(","));
      split.setValue(Trimmed(Unquoted(includes)));
      if (split.NF() > 255) automation::Raise(automation::errOverflow);
      // The list has one entry for each part. Empty parts and numbers below 1 are stored as 0,
      // which the loop over the entries passes over.
      intGroupList_.assign(size_t(split.NF()), 0);
      for (int32_t k = 1; k <= split.NF(); ++k) {
        const std::string part = Unquoted(Field(split, k));
        if (part.empty()) continue;
        int16_t& entry = intGroupList_[size_t(k) - 1];
        if (automation::IsNumeric(Variant(part))) {
          const int16_t n = automation::CInt(Variant(part));
          entry = n > 0 ? n : int16_t(0);
        } else {
          entry = automation::CInt(Variant(model->Decisions()->Item(Variant(part))->intIdentifier()));
        }
      }
      // The next page is the first later decision that is not on this one. For group 5 including
      // 6, 7 and 9 the search goes 6, 7, 8 and stops at 8.
      int16_t next = Next(intGroup);
      while (std::find(intGroupList_.begin(), intGroupList_.end(), next) != intGroupList_.end()) next = Next(next);
      model->setNextGroup(next);
      services->setIndentLevel(uint8_t(indent + 1));

      lexicor::CToken included;
      SplitFields(included, false);
      for (const int16_t entry : intGroupList_) {
        // Skipping the group's own number keeps its control from being built a second time on the
        // same page.
        if (entry == intGroup || entry <= 0) continue;
        // A number beyond the last decision ends the includes with a message but keeps the page
        // built so far. The decision count is not consulted in test mode, where the lines come
        // from the listener.
        if (!test && entry > model->Decisions()->Count()) {
          forms::MsgBox("The included decision '" + std::to_string(entry) +
                            "' does not exist.\n\nRemaining decision includes will be ignored.",
                        forms::vbExclamation, "Runvale Parse Error");
          break;
        }
        const std::string includedLine = rulesLine(entry);
        included.setValue(includedLine);
        services->Trace("Included Decision:  I" + Field(included, 1));
        // An empty line is traced and passed over, whereas a line that has text but cannot be read
        // raises an error in the check that follows.
        if (includedLine.empty()) continue;
        readable(included, includedLine, entry);
        ParseControl(includedLine);
      }
    }
  } catch (...) {
    // The file and the page are released before the error is passed on.
    finish();
    automation::PassOn(kInterpretGroup);
  }
  finish();
}

void RulesInterpreterC::ParseControl(const std::string& line) {
  // The line and the page must both be in place before a builder runs: builders read their fields
  // from rulesTok_, and GetControl asks pageHost_ for the control. A keyword that matches none of
  // the cases builds nothing and raises nothing.
  rulesTok_.setValue(line);
  pageHost_ = Services()->PageHost();
  const std::string keyword = UpperAscii(TrimBlanks(Field(rulesTok_, 7)));
  // ParseCombo and ParseList take this flag by reference, so it has to be a variable; the
  // assignment inside the call sets it and passes the variable itself.
  bool dynamic = false;
  if (keyword == "CHECK") ParseCheck();
  else if (keyword == "COMBO") ParseCombo(dynamic = false);
  else if (keyword == "DCOMBO") ParseCombo(dynamic = true);
  else if (keyword == "COMMAND") ParseCommand();
  else if (keyword == "LIST") ParseList(dynamic = false);
  else if (keyword == "MULTILIST") ParseMultiList();
  else if (keyword == "DLIST") ParseList(dynamic = true);
  else if (keyword == "RADIO") ParseRadio();
  else if (keyword == "SLIDE") ParseSlide();
  else if (keyword == "STRINGBOX") ParseStringBox();
  else if (keyword == "REALNUMBOX") ParseRealNumBox();
  else if (keyword == "NUMSLIDE") ParseNumSlide();
  else if (keyword == "DONE") Services()->DoneState();
  else if (keyword == "NUMBOX") ParseNumBox();
  else if (keyword == "INFO") ParseInfo();
  else if (keyword == "TEXTAREA") ParseTextArea();
}

automation::ObjectPtr RulesInterpreterC::GetControl(ControlID id) {
  // Three failures are told apart: 91 without a page, 424 when the page answers with something
  // that is no object, and 91 again for an object reference that is null.
  if (!pageHost_) automation::Raise91();
  Args args{Variant(int16_t(id))};
  const Variant made = pageHost_->Invoke(kGetNewControl, MemberKind::Method, args);
  if (!made.IsObject()) automation::Raise424();
  if (!made.Object()) automation::Raise91();
  return made.Object();
}

automation::ObjectPtr RulesInterpreterC::NewControl(ControlID id) {
  // Gets and clears the control in one step. Builders that send every error to the handler make
  // two statements of this instead, so that a retry repeats only the part that failed.
  auto control = GetControl(id);
  control->Call("Clear");
  return control;
}

void RulesInterpreterC::TagControl(automation::Dispatch& control) {
  // The tag is the decision's name, or its number when the name field is empty. DecisionOf and
  // AddControlToPage look the decision up by this tag, so tagging has to come before either of
  // them.
  const std::string name = Field(rulesTok_, 3);
  control.Let("Tag", Variant(name.empty() ? Field(rulesTok_, 1) : name));
}

void RulesInterpreterC::AddControlToPage(const automation::ObjectPtr& control) {
  const Variant tag = control->Get("Tag");
  // A preset decision stays off its page.
  if (RunningModel()->Decisions()->Item(tag)->SetAs() == 1) return;
  Args args{Variant(control)};
  pageHost_->Invoke(kAddControl, MemberKind::Method, args);
}

void RulesInterpreterC::ParseCommand() {
  auto control = NewControl(ControlID::CommandButton);
  // From field 8 on, the first character tells what a field is: "$" a caption, "^" an option, "!"
  // an action. An action is handed over whole, marker and escapes included, between quotes; a
  // field with another marker is ignored. Errors go straight to the caller, as no Statements
  // object is used here.
  for (int32_t k = 8; k <= rulesTok_.NF(); ++k) {
    const std::string field = Field(rulesTok_, k);
    if (field.empty()) continue;
    switch (field[0]) {
      case '$': control->Let("Caption", Variant(Unescaped(field.substr(1)))); break;
      case '^': control->Call("AddOption", Unescaped(field.substr(1))); break;
      case '!': control->Call("AddAction", "\"" + field + "\""); break;
      default: break;
    }
  }
  TagControl(*control);
  AddControlToPage(control);
}

void RulesInterpreterC::ParseInfo() {
  if (!pageHost_) automation::Raise91();
  // The quotes inside the action must survive this one reading. The filter is restored on the
  // error path too, since rulesTok_ serves the builders that run afterwards.
  rulesTok_.setFilterQuotes(false);
  std::string action;
  try {
    action = rulesTok_.Mid(8);
  } catch (...) {
    rulesTok_.setFilterQuotes(true);
    throw;
  }
  rulesTok_.setFilterQuotes(true);
  Args args{Variant(action)};
  // No control is created or tagged for this keyword; the page itself receives the action.
  pageHost_->Invoke(kSetAction, MemberKind::Method, args);
  Services()->InfoState();
}

// ---- Value and choice builders ----

namespace {

// Thrown when the error handler's answer means neither retry nor ignore, and caught at the end of
// the builder. It is no automation::Error, so an enclosing statement does not trap it and it
// leaves nested statements in one go.
struct LeaveBuilder {};

// The control of a statement; 91 when there is none.
automation::Dispatch& Ctl(const automation::ObjectPtr& control) {
  // When the handler ignores a failure to get the control, the pointer stays null and the builder
  // goes on. Each later use then raises 91 instead of following a null pointer.
  if (!control) automation::Raise91();
  return *control;
}

// Assigns an indexed property: the indexes, then the value.
void LetAt(const automation::ObjectPtr& control, std::string_view name, Args args) {
  Ctl(control).Invoke(name, MemberKind::PropertyLet, args);
}

// The two texts of a range field (its "^" removed): split at the first "-",
// or at the second when there is one; false without a "-".
bool RangeTexts(const std::string& text, std::string& minimum, std::string& maximum) {
  // "1-10" gives "1" and "10". In "-5-10" the first "-" is a sign, so the second one separates and
  // gives "-5" and "10". An open end comes back empty: "5-" has no maximum and "-10" has no
  // minimum.
  size_t separator = text.find('-');
  if (separator == std::string::npos) return false;
  const size_t second = text.find('-', separator + 1);
  if (second != std::string::npos) separator = second;
  minimum = text.substr(0, separator);
  maximum = text.substr(separator + 1);
  return true;
}

// Digits behind the first ".".
int16_t Decimals(const std::string& text) {
  // Trailing zeros count, so "2.50" has two decimals. The limit of 30 also keeps the result well
  // inside 16 bits.
  const size_t dot = text.find('.');
  return dot == std::string::npos ? int16_t(0) : int16_t(std::min<size_t>(text.size() - dot - 1, 30));
}

double Power10(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A limit text as slider positions, its digits read without the point; a
// text that is no number is 13.
double Positions(const std::string& text) {
  // "2.50" has two decimals and becomes 250. Rounding is needed because the product can fall just
  // short of a whole number: 0.29 times 100 is slightly below 29 in binary, and a later cast to an
  // integer would cut it to 28.
  if (!automation::IsNumeric(Variant(text))) automation::Raise(automation::errTypeMismatch);
  return std::round(automation::CDbl(Variant(text)) * Power10(Decimals(text)));
}

// Slider positions are 16-bit; a scaled limit beyond them stops at the end.
int16_t SliderPosition(double positions) {
  // The clamp has to come before the cast, since converting a double outside the target's range to
  // an integer is undefined in C++.
  return int16_t(std::clamp(positions, double(INT16_MIN), double(INT16_MAX)));
}

template <class Limit>
bool ConvertLimit(const std::string& text, Limit& limit) {
  // A text that cannot be converted leaves limit as it was. In ParseNumberBox that is the limit of
  // the range before, or the open limit if there was none, and no error reaches the handler.
  try {
    if constexpr (std::is_same_v<Limit, int32_t>) limit = automation::CLng(Variant(text));
    else limit = automation::CSng(Variant(text));
    return true;
  } catch (const automation::Error&) {
    return false;
  }
}

}  // namespace

// Runs the statements of a page builder under the builder's error handler.
class RulesInterpreterC::Statements {
 public:
  // Chooses which errors of a statement are put to the error handler and which leave the builder.
  enum class Trap {
    None,           // every error reaches the caller unchanged
    Every,          // every error goes to the error handler
    CannotSetOnly,  // the mismatch and range errors go to the handler, others to the caller under source
  };
  Statements(IRuntimeServices& services, Trap trap, std::string source = {})
      : services_(services), trap_(trap), source_(std::move(source)) {}
  // ParseNumSlide starts with no trap and turns it on in the middle of its walk, so the setting
  // can change between two statements of one builder.
  void setTrap(Trap trap) { trap_ = trap; }

  // Retry runs the statement again, Ignore goes on after it, any other
  // answer leaves the builder. Retries are bounded, then it goes on.
  template <class F>
  void operator()(F&& statement) {
    // A statement runs at most kMaxRetries + 1 times. A retry starts it from the top and repeats
    // whatever it had already done, so a statement should hold as little as can sensibly be
    // repeated.
    for (int retries = 0;; ++retries) {
      try {
        statement();
        return;
      } catch (const automation::Error& e) {
        if (trap_ == Trap::None) throw;
        if (trap_ == Trap::CannotSetOnly && e.Number() != kCannotSetDecision)
          throw automation::Error(e.Number(), source_, e.Description(), e.HelpFile(), e.HelpContext());
        // An answer of 4 repeats the statement and 5 goes on behind it; 4 also goes on once the
        // retries are used up.
        const int32_t answer = services_.HandleError(e, false);
        if (answer == 4 && retries < kMaxRetries) continue;
        if (answer == 4 || answer == 5) return;
        throw LeaveBuilder{};
      }
    }
  }

 private:
  // Held by reference, so the services have to outlive the builder's run.
  IRuntimeServices& services_;
  Trap trap_;
  std::string source_;
};

// Calls f for each field from the eighth on that is not empty. The field ^Yes arrives as the
// marker '^', the text Yes and the action text "^Yes" with its quotes. Each field is a statement
// of its own, so an ignored error costs that field only and the walk goes on.
template <class F>
void RulesInterpreterC::WalkFields(Statements& run, F f) {
  const int32_t n = rulesTok_.NF();
  for (int32_t i = 8; i <= n; ++i)
    run([&] {
      const std::string field = Field(rulesTok_, i);
      if (field.empty()) return;
      // An action keeps its escapes: between the quotes it is handed in, they
      // keep its own quotes.
      f(field[0], Unescaped(field.substr(1)), "\"" + field + "\"");
    });
}

std::shared_ptr<DecisionItemM> RulesInterpreterC::DecisionOf(const automation::ObjectPtr& control) {
  return RunningModel()->Decisions()->Item(Ctl(control).Get("Tag"));
}

automation::Error RulesInterpreterC::CannotSet(const char* builder, const std::string& what) {
  // Only makes the error; the caller throws it from inside a statement. Its number is the one that
  // the CannotSetOnly trap lets through to the error handler.
  return automation::Error(
      kCannotSetDecision, std::string("Runvale.RulesInterpreter::") + builder,
      "Cannot set Decision: " + Field(rulesTok_, 1) + " (" + Field(rulesTok_, 3) + ") because the " + what);
}

// Puts a stored answer back into a control that already has its options and its tag. Reading,
// setting and checking are three statements: if reading fails and is ignored, stored is still
// kUnset and nothing is set, and if setting fails and is ignored, the check still runs.
template <class Set, class Get>
void RulesInterpreterC::RestoreChoice(Statements& run, const automation::ObjectPtr& control, const char* builder,
                                      Set set, Get get, bool check) {
  std::string stored = kUnset;
  run([&] { stored = automation::CStr(DecisionOf(control)->Data()); });
  if (stored == kUnset) return;
  const std::string value = Unquoted(stored);
  run([&] { set(value); });
  // Reading the choice back shows whether the control took the value. An empty answer is not
  // checked, as it names no option.
  run([&] {
    if (check && !value.empty() && get() != value) throw CannotSet(builder, "option " + stored + " was not found.");
  });
}

void RulesInterpreterC::ParseCheck() {
  auto control = NewControl(ControlID::Check);
  // With no trap, the first error ends the builder and goes to the caller; the handler is not
  // asked.
  Statements run(*Services(), Statements::Trap::None);
  WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
    if (kind == '^') control->Call("AddOption", text);
    else if (kind == '$') control->Let("Caption", Variant(text));
    else if (kind == '!') control->Let("Action", Variant(action));
  });
  TagControl(*control);
  const Variant data = DecisionOf(control)->Data();
  // The answer is compared as text but handed over with its own type. An unset decision leaves the
  // box as Clear and the fields made it.
  if (automation::CStr(data) != kUnset) control->Let("Value", data);
  AddControlToPage(control);
}

void RulesInterpreterC::ParseSlide() {
  Statements run(*Services(), Statements::Trap::CannotSetOnly, "Controller.RulesInterpreter::ParseSlide");
  automation::ObjectPtr control;
  try {
    run([&] { control = NewControl(ControlID::Slide); });
    WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
      // An action belongs to the tick in front of it, so its index is the number of ticks added so
      // far: the action behind the second tick goes to index 2.
      if (kind == '^') Ctl(control).Call("AddTick", text);
      else if (kind == '!') LetAt(control, "Action", {Ctl(control).Get("NumTicks"), Variant(action)});
      else if (kind == '?') Ctl(control).Call("AddHelp", text);
      else if (kind == '$') Ctl(control).Let("Caption", Variant(text));
    });
    run([&] { TagControl(Ctl(control)); });
    RestoreChoice(
        run, control, "ParseSlide", [&](const std::string& v) { Ctl(control).Call("SetSelectedOption", v); },
        [&] { return automation::CStr(Ctl(control).Call("GetSelectedOption")); });
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

void RulesInterpreterC::ParseMultiList() {
  Statements run(*Services(), Statements::Trap::Every);
  automation::ObjectPtr control;
  try {
    run([&] { control = GetControl(ControlID::MultiList); });
    run([&] { Ctl(control).Call("Clear"); });
    WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
      // An action is tied to the item added last, and items count from 0: with three items in the
      // list, the action goes to index 2.
      if (kind == '^') Ctl(control).Call("AddItem", text);
      else if (kind == '$') Ctl(control).Let("Caption", Variant(text));
      else if (kind == '!')
        LetAt(control, "Action", {Variant(automation::CLng(Ctl(control).Get("ItemCount")) - 1), Variant(action)});
    });
    run([&] { TagControl(Ctl(control)); });
    RestoreChoice(
        run, control, "ParseMultiList", [&](const std::string& v) { Ctl(control).Let("Selected", Variant(v)); },
        [&] { return automation::CStr(Ctl(control).Call("GetSelectedOption")); });
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

void RulesInterpreterC::ParseRadio() {
  Statements run(*Services(), Statements::Trap::Every);
  automation::ObjectPtr control;
  // The button array starts with one button that has no caption yet. The first option fills it and
  // each further one adds a button, so three options end with a count of 3 and indexes 0 to 2.
  bool noOptionYet = true;
  auto last = [&] { return Variant(int16_t(automation::CInt(Ctl(control).Get("ArrayCount")) - 1)); };
  try {
    run([&] { control = GetControl(ControlID::Radio); });
    run([&] { Ctl(control).Call("Clear"); });
    run([&] { Ctl(control).Let("ArrayCount", Variant(int16_t(1))); });
    WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
      if (kind == '^') {
        if (!noOptionYet)
          Ctl(control).Let("ArrayCount", Variant(int16_t(automation::CInt(Ctl(control).Get("ArrayCount")) + 1)));
        else noOptionYet = false;
        LetAt(control, "Caption", {last(), Variant(text)});
      } else if (kind == '!') {
        LetAt(control, "Action", {last(), Variant(action)});
      } else if (kind == '$') {
        Ctl(control).Call("SetCaption", text);
      }
    });
    run([&] { TagControl(Ctl(control)); });
    // The stored answer is matched against the captions without regard to case, which
    // RestoreChoice would not do, and the first match is switched on. An empty answer selects
    // nothing and is no error.
    std::string stored = kUnset;
    run([&] { stored = automation::CStr(DecisionOf(control)->Data()); });
    if (stored != kUnset) {
      const std::string value = Unquoted(stored);
      run([&] {
        const int16_t count = automation::CInt(Ctl(control).Get("ArrayCount"));
        for (int16_t i = 0; i < count; ++i) {
          if (automation::UCase(value) != automation::UCase(automation::CStr(Ctl(control).Get("Caption", i)))) continue;
          LetAt(control, "Value", {Variant(i), Variant(true)});
          return;
        }
        if (!value.empty()) throw CannotSet("ParseRadio", "option " + stored + " was not found.");
      });
    }
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

bool RulesInterpreterC::SelectorItems(const std::string& reference,
                                      const std::function<void(const std::string&)>& add) {
  // Returns false only when the reference yields no value at all; an empty collection returns true
  // without adding anything. A value that is not a collection raises 13. Of values that differ
  // only in case the first spelling is kept: Red, red, Blue adds Red and Blue.
  lexicor::CToken token;
  token.setModel(RunningModel());
  lexicor::CString listRef(reference);
  const Variant value = token.GetListValue(listRef);
  if (value.IsEmpty() || value.IsNull() || value.IsNothing()) return false;
  auto items = value.IsObject() ? std::dynamic_pointer_cast<automation::Collection>(value.Object()) : nullptr;
  if (!items) automation::Raise(automation::errTypeMismatch);
  // The values taken so far, as text keys compare: without regard to case.
  std::unordered_set<std::string> seen;
  for (const auto& entry : *items) {
    const std::string text = automation::CStr(automation::DefaultValue(entry.item));
    if (!seen.insert(automation::UCase(text)).second) continue;  // an equal value came from this reference already
    add(text);
  }
  return true;
}

void RulesInterpreterC::ListenerItems(const automation::ObjectPtr& control,
                                      const std::function<void(const std::string&)>& add) {
  // The listener is asked by the control's tag, so TagControl must have run. It answers with items
  // between bars; "a||b" adds a and b, as empty items are dropped. When the event returns true,
  // its text is not read.
  std::string text;
  const bool handled = Services()->EHRaiseEvent(rvEventID::FillList, automation::CStr(Ctl(control).Get("Tag")), text);
  if (handled) return;
  lexicor::CToken items;
  items.setFS(Variant("|"));
  items.setValue(text);
  for (int32_t j = 1; j <= items.NF(); ++j) {
    const std::string item = Field(items, j);
    if (!item.empty()) add(item);
  }
}

void RulesInterpreterC::ParseCombo(bool& blnDynamic) {
  Statements run(*Services(), Statements::Trap::Every);
  automation::ObjectPtr control;
  // The combo's properties are indexed, and this builder works with index 0 throughout.
  const Variant box(int16_t(0));
  auto addItem = [&](const std::string& item) { Ctl(control).Call("AddItem", box, item); };
  try {
    run([&] { control = GetControl(ControlID::Combo); });
    run([&] { Ctl(control).Call("Clear"); });
    WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
      // In a static combo an option is the item itself, and an action goes to the item added last.
      // In a dynamic one the option is a reference that supplies the items, so an action cannot
      // belong to one item and is given to the whole control.
      if (kind == '^' && !blnDynamic) addItem(text);
      else if (kind == '^') SelectorItems(text, addItem);
      else if (kind == '$') LetAt(control, "Caption", {box, Variant(text)});
      else if (kind == '!' && !blnDynamic)
        LetAt(control, "Action",
              {box, Variant(automation::CLng(Ctl(control).Get("ItemCount", box)) - 1), Variant(action)});
      else if (kind == '!') Ctl(control).Call("AddAction", action);
    });
    run([&] { TagControl(Ctl(control)); });
    // This comes after tagging, because the listener goes by the tag, and before the stored answer
    // is restored, because that answer may be one of the items added here.
    if (blnDynamic) run([&] { ListenerItems(control, addItem); });
    RestoreChoice(
        run, control, "ParseCombo",
        [&](const std::string& v) {
          LetAt(control, "Selected", {box, Variant(v)});
        },
        [&] { return automation::CStr(Ctl(control).Get("Selected", box)); });
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

void RulesInterpreterC::ParseList(bool& blnDynamic) {
  Statements run(*Services(), Statements::Trap::Every);
  automation::ObjectPtr control;
  auto addItem = [&](const std::string& item) { Ctl(control).Call("AddItem", item); };
  try {
    run([&] { control = GetControl(ControlID::List); });
    run([&] { Ctl(control).Call("Clear"); });
    WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
      if (kind == '^' && !blnDynamic) addItem(text);
      else if (kind == '^') {
        // The placeholder appears only when the reference yields no value; a reference to an empty
        // collection leaves the list empty.
        if (!SelectorItems(text, addItem)) addItem("(none)");
      } else if (kind == '$') Ctl(control).Let("Caption", Variant(text));
      else if (kind == '!' && !blnDynamic)
        LetAt(control, "Action", {Variant(automation::CLng(Ctl(control).Get("ItemCount")) - 1), Variant(action)});
      else if (kind == '!') Ctl(control).Call("AddAction", action);
    });
    run([&] { TagControl(Ctl(control)); });
    // The listener's items must be in the list before the stored answer is selected.
    if (blnDynamic) run([&] { ListenerItems(control, addItem); });
    // A dynamic list may no longer hold its stored answer; that is no error.
    RestoreChoice(
        run, control, "ParseList", [&](const std::string& v) { Ctl(control).Let("Selected", Variant(v)); },
        [&] { return automation::CStr(Ctl(control).Get("Selected")); }, !blnDynamic);
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

template <class Limit>
void RulesInterpreterC::ParseNumberBox(ControlID kind, const char* builder, Limit openLower, Limit openUpper) {
  Statements run(*Services(), Statements::Trap::CannotSetOnly, "Controller.RulesInterpreter::ParseNumBox");
  automation::ObjectPtr control;
  // The limits in force: an action uses those of the range field in front of it. Given the ranges
  // 1-100, 1-10 and 11- with an action behind each of the last two, the box gets Min 1 and Max
  // 100, and the actions get 1 to 10 and 11 to the open upper limit.
  Limit lower = openLower;
  Limit upper = openUpper;
  bool firstRange = true;
  try {
    run([&] { control = NewControl(kind); });
    WalkFields(run, [&](char field, const std::string& text, const std::string& action) {
      if (field == '$') {
        Ctl(control).Let("Caption", Variant(text));
      } else if (field == '^') {
        std::string minimum, maximum;
        if (!RangeTexts(text, minimum, maximum)) return;
        if (minimum.empty()) lower = openLower;
        else ConvertLimit(minimum, lower);
        if (maximum.empty()) upper = openUpper;
        else ConvertLimit(maximum, upper);
        // Only the first range sets the limits of the box. Min and Max are statements of their
        // own, so if the handler ignores an error on one, the other is still set.
        if (firstRange) {
          run([&] { Ctl(control).Let("Min", Variant(lower)); });
          run([&] { Ctl(control).Let("Max", Variant(upper)); });
          firstRange = false;
        }
      } else if (field == '!') {
        Args args{Variant(lower), Variant(upper), Variant(action)};
        Ctl(control).Invoke("SetConditionalAction", MemberKind::Method, args);
      }
    });
    run([&] { TagControl(Ctl(control)); });
    std::string stored = kUnset;
    run([&] { stored = automation::CStr(DecisionOf(control)->Data()); });
    if (stored != kUnset) {
      auto outOfRange = [&] { return CannotSet(builder, "value " + stored + " is out of range."); };
      if constexpr (std::is_same_v<Limit, int32_t>) {
        int32_t number = 0;
        run([&] { number = automation::CLng(Variant(stored)); });
        run([&] { Ctl(control).Let("Value", Variant(number)); });
        // The value is read back to see whether the box took it. A difference is reported only for
        // a decision whose SetBy is not 0; otherwise the box keeps what it has without a message.
        run([&] {
          const bool byUser = DecisionOf(control)->SetBy() != 0;
          if (automation::CLng(Ctl(control).Get("Value")) != number && byUser) throw outOfRange();
        });
      } else {
        run([&] { Ctl(control).Let("Value", Variant(stored)); });
        run([&] {
          const bool byUser = DecisionOf(control)->SetBy() != 0;
          if (byUser && automation::CStr(Variant(automation::CSng(Ctl(control).Get("Value")))) != stored)
            throw outOfRange();
        });
      }
    }
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

void RulesInterpreterC::ParseNumBox() {
  ParseNumberBox<int32_t>(ControlID::NumBox, "ParseNumBox", kOpenLowerLong, kOpenUpperLong);
}

void RulesInterpreterC::ParseRealNumBox() {
  ParseNumberBox<float>(ControlID::RealNumBox, "ParseRealNumBox", kOpenLowerSingle, kOpenUpperSingle);
}

void RulesInterpreterC::ParseNumSlide() {
  // Nothing is trapped until the first range field.
  Statements run(*Services(), Statements::Trap::None, "Controller.RulesInterpreter::ParseNumSlide");
  automation::ObjectPtr control;
  bool firstRange = true;
  try {
    run([&] { control = NewControl(ControlID::ContinuousSlide); });
    WalkFields(run, [&](char field, const std::string& text, const std::string& action) {
      if (field == '$') {
        Ctl(control).Let("Caption", Variant(text));
      } else if (field == '^') {
        run.setTrap(Statements::Trap::CannotSetOnly);
        std::string minimum, maximum;
        if (!RangeTexts(text, minimum, maximum)) return;
        // Ranges after the first become options of the slider. Their limits are passed as plain
        // numbers, not as positions, with -32767 and 32767 for an open end.
        if (!firstRange) {
          Args args{Variant(automation::CSng(Variant(minimum.empty() ? "-32767" : minimum))),
                    Variant(automation::CSng(Variant(maximum.empty() ? "32767" : maximum)))};
          Ctl(control).Invoke("AddOption", MemberKind::Method, args);
          return;
        }
        // The slider works in whole positions, so both limits are brought to the larger number of
        // decimals. "0.5-10.25" has one and two: the upper limit becomes 1025, the lower one 5 and
        // then 50, and the decimal place is 2. For "0.125-2" the lower limit sets the scale: 125
        // to 2000 with 3 decimals.
        const int16_t decMin = Decimals(minimum);
        const int16_t decMax = Decimals(maximum);
        double upperPos = maximum.empty() ? double(kOpenSlide) : Positions(maximum);
        double lowerPos = minimum.empty() ? -double(kOpenSlide) : Positions(minimum);
        if (!maximum.empty() && decMax >= decMin) {
          lowerPos *= Power10(decMax - decMin);
          Args args{Variant(decMax)};
          Ctl(control).Invoke("SetDecimalPlace", MemberKind::Method, args);
        } else if (!minimum.empty()) {
          upperPos *= Power10(decMin - decMax);
          Args args{Variant(decMin)};
          Ctl(control).Invoke("SetDecimalPlace", MemberKind::Method, args);
        }
        // An open end is scaled along with the other limit, and SliderPosition then holds it
        // inside the 16-bit range.
        Ctl(control).Let("Min", Variant(SliderPosition(lowerPos)));
        Ctl(control).Let("Max", Variant(SliderPosition(upperPos)));
        // Cleared last, so that a retry after an error above treats this field as the first range
        // again.
        firstRange = false;
      } else if (field == '?') {
        Ctl(control).Call("AddHelp", text);
      } else if (field == '!') {
        Ctl(control).Call("AddAction", action);
      }
    });
    run([&] { TagControl(Ctl(control)); });
    std::string stored = kUnset;
    run([&] { stored = automation::CStr(DecisionOf(control)->Data()); });
    if (stored != kUnset) {
      float value = 0;
      run([&] { value = automation::CSng(DecisionOf(control)->Data()); });
      run([&] {
        Args args{Variant(value)};
        Ctl(control).Invoke("SetSlideValue", MemberKind::Method, args);
      });
      // A difference alone is not an error, because the slider may hold a neighbouring position.
      // Only a user's value whose position lies beyond Max or Min is reported: 2.5 with one
      // decimal is position 25 and is compared with those limits.
      run([&] {
        auto& c = Ctl(control);
        if (automation::CSng(c.Call("GetSelectedOption")) == value || DecisionOf(control)->SetBy() == 0) return;
        const double positions = double(value) * Power10(automation::CInt(c.Get("DecimalPlace")));
        if (positions > automation::CInt(c.Get("Max")) || positions < automation::CInt(c.Get("Min")))
          throw CannotSet("ParseNumSlide", "value " + stored + " is out of range.");
      });
    }
    run([&] { AddControlToPage(control); });
  } catch (const LeaveBuilder&) {}
}

void RulesInterpreterC::ParseStringBox() {
  auto control = NewControl(ControlID::StringBox);
  const Variant field0(int16_t(0));
  Statements run(*Services(), Statements::Trap::None);
  // The caption and the action both go to index 0, the one text field this builder uses.
  WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
    if (kind == '$') LetAt(control, "Caption", {field0, Variant(text)});
    else if (kind == '!') LetAt(control, "Action", {field0, Variant(action)});
  });
  TagControl(*control);
  const std::string stored = automation::CStr(DecisionOf(control)->Data());
  if (stored != kUnset) control->Let("Text", Variant(stored));
  AddControlToPage(control);
}

void RulesInterpreterC::ParseTextArea() {
  // Kept for the whole method, because the statements and the last call use the services by
  // reference.
  auto services = Services();
  Statements run(*services, Statements::Trap::Every);
  automation::ObjectPtr control;
  try {
    run([&] { control = GetControl(ControlID::TextArea); });
    run([&] { Ctl(control).Call("Clear"); });
    WalkFields(run, [&](char kind, const std::string& text, const std::string& action) {
      if (kind == '$') Ctl(control).Call("SetCaption", text);
      else if (kind == '!') Ctl(control).Call("AddAction", action);
    });
    run([&] { TagControl(Ctl(control)); });
    std::string stored = kUnset;
    run([&] { stored = automation::CStr(DecisionOf(control)->Data()); });
    if (stored != kUnset) run([&] { Ctl(control).Let("Text", Variant(stored)); });
    run([&] { AddControlToPage(control); });
    // Enter stays in the text instead of pressing Next.
    run([&] { services->setNavDefault(3, false); });
  } catch (const LeaveBuilder&) {}
}

void RulesInterpreterC::HeadingParser(const std::string& text) {
  // Quote escapes are removed before the references are looked up. The substituted text is
  // dropped, since the heading has by then reached the page through AddHeadingText and
  // AddHeadingList.
  lexicor::CString heading(text);
  heading.StripQuoteEscapesInPlace();
  lexicor::CStringPtr result;
  SubstituteReferences(heading.Value(), true, result);
}

// ---- Conditions and references ----

bool RulesInterpreterC::Condition(const std::string& expression) {
  // A separate tokenizer is used, so evaluating a condition does not disturb the list that the
  // caller is working through.
  lexicor::CToken eval;
  eval.setModel(RunningModel());
  eval.setValue(expression);
  return Holds(eval.Eval(true));
}

void RulesInterpreterC::InterpretIfBlock(const std::string& actions, std::string& result) {
  result = IfBlock(actions, 1);
}

std::string RulesInterpreterC::IfBlock(const std::string& actions, int nesting) {
  // Each nested block in a live branch calls this method again, so the limit bounds the recursion.
  if (nesting > kMaxIfNesting)
    throw automation::Error(Model::kInvalidRulesFile, kInterpretIfBlock,
                            "IF blocks are nested more than " + std::to_string(kMaxIfNesting) + " deep");
  // The fields are read as given, so that a line kept for the output still
  // splits as it did.
  lexicor::CToken list;
  SplitFields(list, false);
  list.setValue(actions);
  // The field count on entry is remembered for padding the result at the end.
  const int32_t given = FieldCount(list);
  // first marks the block's own IF, taken says that one of its branches has held, skip that fields
  // are being dropped, and depth counts the IFs opened inside a dropped branch.
  bool first = true;
  bool taken = false;
  bool skip = false;
  int32_t depth = 0;
  std::string out;
  auto append = [&out](const std::string& field) {
    if (!out.empty()) out += ',';
    out += field;
  };
  auto choose = [&](const std::string& field) {
    const bool holds = Condition(Unescaped(BlockCondition(Unquoted(field))));
    if (holds) taken = true;
    skip = !holds;
  };
  // Each turn looks at the front field and then deletes it. With a false condition, the list IF,
  // a, ELSE, b, ENDIF, c drops a, keeps b and copies c from behind ENDIF, which gives b,c plus the
  // padding.
  while (FieldCount(list) > 0) {
    const std::string field = Field(list, 1);
    const auto word = WordOf(Keyword(Unquoted(field)));
    if (word == kw::Word::kIf && first) {
      choose(field);
      first = false;
    } else if (word == kw::Word::kIf && skip) {
      // A nested block in a dropped branch is only counted, so its ELSE, ELSEIF and ENDIF are not
      // taken for those of this block, and its condition is not evaluated.
      ++depth;
    } else if (word == kw::Word::kIf) {
      // In a live branch the rest of the list, from the nested IF on, is resolved first and
      // replaces the list. It still holds everything behind the nested ENDIF, this block's own
      // ENDIF included. Its front field is kept here and then deleted at the foot of the loop like
      // any other.
      const std::string nested = IfBlock(list.Value(), nesting + 1);
      list.setValue(nested);
      if (FieldCount(list) == 0) break;
      append(ListField(Field(list, 1)));
    } else if (word == kw::Word::kElseIf) {
      // Once a branch has held, later conditions are not evaluated at all. Inside a skipped nested
      // block skip is already true and stays so.
      if (!taken && depth == 0) choose(field);
      else skip = true;
    } else if (word == kw::Word::kElse) {
      // ELSE is live only if no branch before it has held.
      if (depth == 0) skip = taken;
    } else if (word == kw::Word::kEndIf) {
      if (depth == 0) {
        // The comma is added even when nothing was kept. The result then starts with an empty
        // field, so an enclosing block, which keeps the first field of a nested result unseen,
        // does not take the text behind ENDIF for an action of the branch.
        out += ',';
        out += list.Mid(2);
        break;
      }
      --depth;
    } else if (!skip) {
      append(ListField(field));
    }
    list.DeleteField(1);
  }
  lexicor::CToken filled;
  SplitFields(filled, false);
  filled.setValue(out);
  const int32_t n = FieldCount(filled);
  // Pads the result with commas beyond the number of fields given: 2 fields left of 6 get 5
  // commas. ActionParser strips trailing commas before it reads the result.
  if (n <= given) out.append(size_t(given - n + 1), ',');
  return out;
}

// Tells whether a decision is asked with a multiple-choice list, going by the keyword in its line.
// The rules stream is loaded on the first call that needs it; streamLoaded belongs to the caller,
// who has to close the file once it is true. A line with fewer than seven fields counts as no such
// list.
bool RulesInterpreterC::MultiListReference(IRuntimeServices& services, Model& model, int32_t number,
                                           bool& streamLoaded) {
  std::string line;
  if (services.TestMode()) {
    services.EHRaiseEvent(rvEventID::GetDecision, std::to_string(number), line);
  } else {
    IWizardDocument* document = services.Document();
    if (!document) automation::Raise91();
    if (!streamLoaded) {
      document->setFilterQuotes(true);
      document->Load(Model::kRulesStream);
      streamLoaded = true;
    }
    line = document->GetLineByNum(model.FileLookupTbl(number));
  }
  lexicor::CToken fields;
  SplitFields(fields, false);
  fields.setValue(line);
  return fields.NF() >= 7 && UpperAscii(Field(fields, 7)) == "MULTILIST";
}

// Replaces each [[decision]] by its stored answer and each <<selector>> by its value. For a
// heading, the pieces are also sent to the page in order, with lists as lists. For other text a
// selector that yields a collection or nothing leaves an empty text, and a multiple answer goes in
// as stored.
void RulesInterpreterC::SubstituteReferences(const std::string& text, bool blnToHeading, lexicor::CStringPtr& result) {
  auto services = Services();
  auto model = RunningModel();
  bool streamLoaded = false;
  // Only a file that was loaded during this call is closed, whether the call ends normally or with
  // an error.
  auto close = [&] {
    if (streamLoaded)
      if (IWizardDocument* document = services->Document()) document->CloseLoadedFile();
  };
  try {
    lexicor::CToken refs;
    refs.setMatchQuotes(false);
    refs.setStripTrailingDelimiters(false);
    refs.setFSEscape(Variant("\\"));
    refs.setFilterFSEscape(true);
    refs.setModel(model);
    refs.setFS(Variant("[]<>"));
    // On the heading a "\<" stays escaped for the page's rich label, which
    // shows it as a plain "<" (never a tag, nor a selector reference here).
    const std::string kEscapedLess = "\x1E";
    const auto restored = [&](std::string piece) {
      // The search moves on by two, past the characters just put in.
      for (size_t at = 0; (at = piece.find(kEscapedLess, at)) != std::string::npos; at += 2)
        piece.replace(at, 1, "\\<");
      return piece;
    };
    std::string source = text;
    // The escape is swapped for one character that is no separator, before the text is split, and
    // put back in whatever leaves this method for the heading.
    if (blnToHeading)
      for (size_t at = 0; (at = source.find("\\<", at)) != std::string::npos;) source.replace(at, 2, kEscapedLess);
    refs.setValue(source);
    const int32_t count = refs.NF();
    bool listWritten = false;
    int32_t pieceStart = 1;
    // A bracket pair shows as two equal separators in a row. "Hi [[Name]]!" splits into "Hi ", "",
    // "Name", "" and "!", so at k = 1 the name is field 3, and separators 1 to 4 are the brackets.
    // A reference needs at least four fields, hence the check on count.
    for (int32_t k = 1; count >= 4 && k <= count;) {
      const std::string open1 = refs.GetDelimiterAt(k);
      const std::string open2 = refs.GetDelimiterAt(k + 1);
      const bool decision = open1 == "[" && open2 == "[" && k + 3 <= count;
      const bool selector = open1 == "<" && open2 == "<" && k + 3 <= count;
      if (!decision && !selector) {
        ++k;
        continue;
      }
      std::string inlineText;
      std::shared_ptr<automation::Collection> list;
      bool isList = false;
      auto reference = refs.F(k + 2);
      if (decision) {
        auto item = model->Decisions()->Item(Variant(reference->Value()));
        const std::string value = Unquoted(automation::CStr(item->Data()));
        // The kind of control matters only on a heading, where a multiple answer is shown as a
        // list, so the rules file is not touched for other texts.
        if (blnToHeading && MultiListReference(*services, *model, item->intIdentifier(), streamLoaded)) {
          isList = true;
          list = AnswerItems(value);
        } else {
          inlineText = value;
        }
      } else {
        lexicor::CString listRef(reference->Value());
        const Variant value = refs.GetListValue(listRef);
        if (value.IsEmpty() || value.IsNull() || value.IsNothing()) {
          isList = true;
          list = std::make_shared<automation::Collection>();
        } else if (auto items =
                       value.IsObject() ? std::dynamic_pointer_cast<automation::Collection>(value.Object()) : nullptr) {
          isList = true;
          list = items;
        } else {
          inlineText = automation::CStr(automation::DefaultValue(value));
        }
      }
      reference->setValue(inlineText);
      // The brackets are set to nothing, not removed, so the fields keep their numbers and k,
      // count and pieceStart stay valid. With Ann as the answer, "Hi [[Name]]!" now reads "Hi
      // Ann!".
      for (int32_t j = k; j <= k + 3; ++j) refs.ChangeDelimiterChar(Variant(""), j);
      if (blnToHeading && isList) {
        // The text before the list is sent first, up to and including field k, then the list. The
        // next piece starts at k + 4, the field behind the closing brackets.
        services->AddHeadingText(restored(Piece(refs, pieceStart, k)));
        if (list) services->AddHeadingList(list);
        pieceStart = k + 4;
        listWritten = true;
      }
      k += 4;
    }
    if (blnToHeading) {
      // Without a list the whole heading goes out as one text; otherwise only what follows the
      // last list is still to be sent.
      if (!listWritten) services->AddHeadingText(restored(refs.Value()));
      else services->AddHeadingText(restored(Piece(refs, pieceStart, refs.NF())));
    }
    result = lexicor::CString::New(blnToHeading ? restored(refs.Value()) : refs.Value());
  } catch (...) {
    close();
    throw;
  }
  close();
}

// ---- Actions ----

int16_t RulesInterpreterC::ActionParser(const std::string& actions) {
  // Performs the actions from front to back. A jump only records its target, so the actions behind
  // it still run and a later jump replaces an earlier one.
  try {
    auto services = Services();
    auto model = RunningModel();
    if (actions.empty()) {
      if (services->TestMode()) return model->NextGroup();
      return model->NextGroup() == 1 ? int16_t(1) : int16_t(-1);
    }
    lexicor::CToken list;
    SplitFields(list, false);
    list.setValue(actions);
    lexicor::CToken splitter;
    int16_t target = 0;
    bool replaced = false;
    std::string listenerText;
    while (FieldCount(list) > 0) {
      splitter.Clear();
      const std::string field = Field(list, 1);
      static const std::string ifLine = kw::Bang(kw::Word::kIf);
      // A field that starts with the IF keyword is not announced to the listener; the actions of
      // the branch that holds are announced when their turn comes. A false answer together with a
      // text ends the list at once, with that text as the target.
      if (field.compare(0, ifLine.size(), ifLine) != 0) {
        const bool answer = services->EHRaiseEvent(rvEventID::ActionsExecuted, field, listenerText);
        if (!answer && !listenerText.empty()) return automation::CInt(Variant(listenerText));
      }
      const std::string action = Unquoted(field);
      std::string keyword;
      std::string argument;
      const size_t blank = action.find(' ');
      // The keyword is filled in only when something follows the blank; an action without an
      // argument leaves it empty.
      if (blank != std::string::npos && blank + 1 < action.size()) {
        keyword = Keyword(action);
        argument = Trimmed(action.substr(blank));
      }
      const kw::ActionKeyword* row = kw::FindKeyword(keyword);
      // A keyword only the web runtime performs is passed over.
      if (row && !(row->runtimes & kw::kDesktop)) row = nullptr;
      const auto word = row ? std::optional<kw::Word>(row->word) : std::nullopt;
      if (word == kw::Word::kCall) {
        // The name reaches the listener in capitals, without escapes and without any double quotes
        // at either end.
        std::string data = Unescaped(argument);
        while (!data.empty() && data.front() == '"') data.erase(0, 1);
        while (!data.empty() && data.back() == '"') data.pop_back();
        data = UpperAscii(Unquoted(data));
        std::string none;
        services->EHRaiseEvent(rvEventID::CallApp, data, none);
      } else if (word == kw::Word::kGo) {
        Go(argument, target, splitter);
      } else if (word == kw::Word::kEarlyFinish) {
        services->EarlyFinish(UpperAscii(TrimBlanks(argument)) == "ON");
      } else if (word == kw::Word::kIf) {
        std::string rest;
        // The whole remaining list is handed over, not just this field, because the block runs on
        // to its ENDIF and the actions behind that must come back as well.
        InterpretIfBlock(list.Value(), rest);
        lexicor::CString next(rest);
        next.StripTrailingCommas();
        const std::string whole = next.Value();
        next.StripQuotesInPlace();
        list.setValue(next.Value());
        // One quoted line stays quoted when its quotes keep its commas in.
        if (next.Value().size() != whole.size() && FieldCount(list) > 1) {
          // The list was set without the outer quotes and fell into several fields. If the text
          // with its quotes is a single field, its commas belong to one action, as in "!SET
          // a=1,2", and the quoted form is put back.
          lexicor::CToken one;
          SplitFields(one, false);
          one.setValue(whole);
          if (FieldCount(one) == 1) list.setValue(whole);
        }
        // The front field is now an action that has not run yet, so it must not be deleted at the
        // end of this turn.
        replaced = true;
      } else if (word == kw::Word::kSet || word == kw::Word::kDefault) {
        SetValue(argument, word == kw::Word::kSet, splitter);
      } else if (word == kw::Word::kKill || word == kw::Word::kSort) {
        KillOrSort(argument, word == kw::Word::kKill, splitter);
      }
      if (!replaced) list.DeleteField(1);
      replaced = false;
    }
    // A target of 0 means that no jump set one. Outside test mode a target beyond the last
    // decision also returns -1.
    if (target == 0) return -1;
    if (!services->TestMode() && target > model->Decisions()->Count()) return -1;
    return target;
  } catch (...) {
    automation::PassOn(kActionParser);
  }
}

void RulesInterpreterC::Go(const std::string& argument, int16_t& target, lexicor::CToken& splitter) {
  auto model = RunningModel();
  // A target in double brackets stands for the stored answer of that decision. If the answer is
  // empty, the name between the brackets is itself the target, so [[Size]] then goes to the
  // decision Size.
  std::string text;
  std::string bare = argument;
  if (argument.size() > 2 && argument.starts_with("[[") && argument.ends_with("]]")) {
    bare = argument.substr(2, argument.size() - 4);
    text = automation::CStr(model->Decisions()->Item(Variant(bare))->Data());
  }
  if (text.empty()) text = Trimmed(bare);
  splitter.setValue(text);
  // A key that is no object is taken as the decision number; an object carries a name, which is
  // looked up. An empty name leaves the target of an earlier jump in place.
  const Variant key = splitter.GetKey(0);
  if (!key.IsObject()) {
    target = automation::CInt(key);
    return;
  }
  const std::string name = automation::CStr(automation::DefaultValue(key));
  if (!name.empty()) target = automation::CInt(Variant(model->Decisions()->Item(Variant(name))->intIdentifier()));
}

void RulesInterpreterC::SetValue(const std::string& argument, bool preset, lexicor::CToken& splitter) {
  auto model = RunningModel();
  // The argument has the form target=value, and the target may stand in double brackets. If it has
  // text but no "=", reading the second field raises 9 before anything is stored.
  SplitArgument(splitter, "=", argument);
  std::string target = Trimmed(Field(splitter, 1));
  if (target.size() >= 4 && target.starts_with("[[") && target.ends_with("]]"))
    target = target.substr(2, target.size() - 4);
  const std::string value = Unquoted(Trimmed(Field(splitter, 2)));
  auto decision = model->Decisions()->Item(Variant(target));
  Variant newValue;
  // The decision's type decides how the value is read. For a number it is evaluated as an
  // expression; for text and truth values references are replaced and quotes removed. With any
  // other type nothing is stored.
  switch (decision->DataType()) {
    case DecisionItemM::kNumber: {
      lexicor::CToken eval;
      eval.setModel(model);
      eval.setValue(value);
      newValue = eval.Eval(true);
      break;
    }
    case DecisionItemM::kText:
    case DecisionItemM::kTruth: {
      lexicor::CStringPtr substituted;
      // The false keeps the text off the page's heading. Escapes are stripped only after the
      // references are in, so they are also stripped from an inserted answer.
      SubstituteReferences(value, false, substituted);
      substituted->StripQuoteEscapesInPlace();
      newValue = Variant(Unquoted(Trimmed(substituted->Value())));
      break;
    }
    default: return;
  }
  model->SetLocalDecision(Variant(target), newValue, 3, preset);
}

void RulesInterpreterC::KillOrSort(const std::string& argument, bool kill, lexicor::CToken& splitter) {
  auto model = RunningModel();
  // The argument has the form name:expression. An argument with text but no ":" raises 9 when the
  // second field is read, before the manager is asked to do anything.
  SplitArgument(splitter, ":", argument);
  const std::string name = Field(splitter, 1);
  const std::string expression = Field(splitter, 2);
  auto manager = model->KillList();
  if (!manager) automation::Raise91();
  if (kill) manager->Kill(name, expression);
  else manager->Sort(name, expression);
}

}  // namespace runvale
