#include "runtime/RulesInterpreterC.h"

#include <algorithm>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "runtime/Model.h"
#include "runtime/Runtime.h"

namespace runvale {

using automation::Args;
using automation::MemberKind;
using automation::Variant;

namespace {

constexpr const char* kInterpretGroup = "Runvale.RulesInterpreter::InterpretGroup";
constexpr const char* kActionParser = "Runvale.RulesInterpreter::ActionParser";
constexpr const char* kInterpretIfBlock = "Runvale.RulesInterpreter::InterpretIfBlock";

// The text without blanks, tabs and line breaks around it and without one
// pair of enclosing double quotes.
std::string Unquoted(const std::string& text) {
  return lexicor::FromAnsi(lexicor::CString::QuotesStripped(lexicor::ToAnsi(text)));
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Splits at tab and comma, a double-quoted stretch staying one field.
void SplitFields(lexicor::CToken& t, bool filterQuotes) {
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
  if (t.NF() == 1 && t.DelimiterCount() == 0 && t.F(1)->Length() == 0) return 0;
  return t.NF();
}

std::string Field(lexicor::CToken& t, int32_t k) { return t.F(k)->Value(); }

int16_t Next(int16_t n) {
  if (n == INT16_MAX) automation::Raise(automation::errOverflow);
  return int16_t(n + 1);
}

// Fields from..to with the separators between them.
std::string Piece(lexicor::CToken& t, int32_t from, int32_t to) {
  std::string text;
  for (int32_t j = from; j <= to; ++j) {
    text += Field(t, j);
    if (j < to) text += t.GetDelimiterAt(j);
  }
  return text;
}

// A condition's value compared with 0; a text that is no number is error 13.
bool Holds(const Variant& result) {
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
  std::string word = Unquoted(Trimmed(UpperAscii(action.substr(0, action.find(' ')))));
  if (!word.empty() && word[0] == '!') word = Trimmed(word.substr(1));
  return word;
}

// A condition: the line after its first word.
std::string BlockCondition(const std::string& line) {
  const size_t blank = line.find(' ');
  return blank == std::string::npos ? std::string() : Trimmed(line.substr(blank));
}

// Items of a multi-selection answer ("a|b|c").
std::shared_ptr<automation::Collection> AnswerItems(const std::string& answer) {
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
  SplitFields(rulesTok_, true);
}

std::shared_ptr<IRuntimeServices> RulesInterpreterC::Services() const {
  auto services = services_.lock();
  if (!services) automation::Raise91();
  return services;
}

std::shared_ptr<Model> RulesInterpreterC::RunningModel() const {
  auto model = Services()->RunningModel();
  if (!model) automation::Raise91();
  return model;
}

// ---- Pages ----

void RulesInterpreterC::InterpretGroup(int16_t intGroup) {
  auto services = Services();
  const uint8_t indent = services->IndentLevel();
  IWizardDocument* document = nullptr;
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
    auto rulesLine = [&](int16_t decision) {
      std::string line;
      if (test) services->EHRaiseEvent(rvEventID::GetDecision, std::to_string(decision), line);
      else line = document->GetLineByNum(model->FileLookupTbl(decision));
      return line;
    };

    lexicor::CToken group;
    SplitFields(group, false);
    const std::string line = rulesLine(intGroup);
    group.setValue(line);
    const std::string number = Field(group, 1);
    if (number.empty()) automation::Raise(kRulesFileProblem, {}, "There is a problem with the Rules File");
    model->setCurrentDecision(automation::CInt(Variant(number)));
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

    const std::string parts = Trimmed(Unquoted(includes));
    if (!parts.empty()) {
      lexicor::CToken split;
      split.setFS(Variant(","));
      split.setValue(parts);
      if (split.NF() > 255) automation::Raise(automation::errOverflow);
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
      int16_t next = Next(intGroup);
      while (std::find(intGroupList_.begin(), intGroupList_.end(), next) != intGroupList_.end()) next = Next(next);
      model->setNextGroup(next);
      services->setIndentLevel(uint8_t(indent + 1));

      lexicor::CToken included;
      SplitFields(included, false);
      for (const int16_t entry : intGroupList_) {
        if (entry == intGroup || entry <= 0) continue;
        if (!test && entry > model->Decisions()->Count()) {
          forms::MsgBox("The included decision '" + std::to_string(entry) +
                            "' does not exist.\n\nRemaining decision includes will be ignored.",
                        forms::vbExclamation, "Runvale Parse Error");
          break;
        }
        const std::string includedLine = rulesLine(entry);
        included.setValue(includedLine);
        services->Trace("Included Decision:  I" + Field(included, 1));
        if (!includedLine.empty()) ParseControl(includedLine);
      }
    }
  } catch (...) {
    finish();
    automation::PassOn(kInterpretGroup);
  }
  finish();
}

void RulesInterpreterC::ParseControl(const std::string& line) {
  rulesTok_.setValue(line);
  pageHost_ = Services()->PageHost();
  const std::string keyword = UpperAscii(TrimBlanks(Field(rulesTok_, 7)));
  // The value and choice kinds have builders of their own.
  if (keyword == "COMMAND") ParseCommand();
  else if (keyword == "DONE") Services()->DoneState();
  else if (keyword == "INFO") ParseInfo();
}

automation::ObjectPtr RulesInterpreterC::NewControl(int16_t id) {
  if (!pageHost_) automation::Raise91();
  Args args{Variant(id)};
  const Variant made = pageHost_->Invoke(kGetNewControl, MemberKind::Method, args);
  if (!made.IsObject()) automation::Raise424();
  if (!made.Object()) automation::Raise91();
  made.Object()->Call("Clear");
  return made.Object();
}

void RulesInterpreterC::TagControl(automation::Dispatch& control) {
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
  auto control = NewControl(CommandButton);
  for (int32_t k = 8; k <= rulesTok_.NF(); ++k) {
    const std::string field = Field(rulesTok_, k);
    if (field.empty()) continue;
    switch (field[0]) {
      case '$': control->Let("Caption", Variant(field.substr(1))); break;
      case '^': control->Call("AddOption", field.substr(1)); break;
      case '!': control->Call("AddAction", "\"" + field + "\""); break;
      default: break;
    }
  }
  TagControl(*control);
  AddControlToPage(control);
}

void RulesInterpreterC::ParseInfo() {
  if (!pageHost_) automation::Raise91();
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
  pageHost_->Invoke(kSetAction, MemberKind::Method, args);
  Services()->InfoState();
}

void RulesInterpreterC::HeadingParser(const std::string& text) {
  lexicor::CString heading(text);
  heading.StripQuoteEscapesInPlace();
  lexicor::CStringPtr result;
  SubstituteReferences(heading.Value(), true, result);
}

// ---- Conditions and references ----

bool RulesInterpreterC::Condition(const std::string& expression) {
  lexicor::CToken eval;
  eval.setModel(RunningModel());
  eval.setValue(expression);
  return Holds(eval.Eval(true));
}

void RulesInterpreterC::InterpretIfBlock(const std::string& actions, std::string& result) {
  result = IfBlock(actions, 1);
}

std::string RulesInterpreterC::IfBlock(const std::string& actions, int nesting) {
  if (nesting > kMaxIfNesting)
    throw automation::Error(Model::kInvalidRulesFile, kInterpretIfBlock,
                            "IF blocks are nested more than " + std::to_string(kMaxIfNesting) + " deep");
  lexicor::CToken list;
  SplitFields(list, true);
  list.setValue(actions);
  const int32_t given = FieldCount(list);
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
    const bool holds = Condition(BlockCondition(Unquoted(field)));
    if (holds) taken = true;
    skip = !holds;
  };
  while (FieldCount(list) > 0) {
    const std::string field = Field(list, 1);
    const std::string keyword = Keyword(Unquoted(field));
    if (keyword == "IF" && first) {
      choose(field);
      first = false;
    } else if (keyword == "IF" && skip) {
      ++depth;
      list.setFilterQuoteEscapes(true);
    } else if (keyword == "IF") {
      const std::string nested = IfBlock(list.Value(), nesting + 1);
      list.setValue(nested);
      list.setFilterQuoteEscapes(true);
      if (FieldCount(list) == 0) break;
      append(Field(list, 1));
    } else if (keyword == "ELSEIF") {
      if (!taken && depth == 0) choose(field);
      else skip = true;
    } else if (keyword == "ELSE") {
      if (depth == 0) skip = taken;
    } else if (keyword == "ENDIF") {
      if (depth == 0) {
        out += ',';
        out += list.Mid(2);
        break;
      }
      --depth;
    } else if (!skip) {
      append(field);
    }
    list.DeleteField(1);
  }
  lexicor::CToken filled;
  SplitFields(filled, true);
  filled.setValue(out);
  const int32_t n = FieldCount(filled);
  if (n <= given) out.append(size_t(given - n + 1), ',');
  return out;
}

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

void RulesInterpreterC::SubstituteReferences(const std::string& text, bool blnToHeading,
                                             lexicor::CStringPtr& result) {
  auto services = Services();
  auto model = RunningModel();
  bool streamLoaded = false;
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
    refs.setValue(text);
    const int32_t count = refs.NF();
    bool listWritten = false;
    int32_t pieceStart = 1;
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
        } else if (auto items = value.IsObject() ? std::dynamic_pointer_cast<automation::Collection>(value.Object())
                                                 : nullptr) {
          isList = true;
          list = items;
        } else {
          inlineText = automation::CStr(automation::DefaultValue(value));
        }
      }
      reference->setValue(inlineText);
      for (int32_t j = k; j <= k + 3; ++j) refs.ChangeDelimiterChar(Variant(""), j);
      if (blnToHeading && isList) {
        services->AddHeadingText(Piece(refs, pieceStart, k));
        if (list) services->AddHeadingList(list);
        pieceStart = k + 4;
        listWritten = true;
      }
      k += 4;
    }
    if (blnToHeading) {
      if (!listWritten) services->AddHeadingText(refs.Value());
      else services->AddHeadingText(Piece(refs, pieceStart, refs.NF()));
    }
    result = lexicor::CString::New(refs.Value());
  } catch (...) {
    close();
    throw;
  }
  close();
}

// ---- Actions ----

int16_t RulesInterpreterC::ActionParser(const std::string& actions) {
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
      if (field.compare(0, 3, "!IF") != 0) {
        const bool answer = services->EHRaiseEvent(rvEventID::ActionsExecuted, field, listenerText);
        if (!answer && !listenerText.empty()) return automation::CInt(Variant(listenerText));
      }
      const std::string action = Unquoted(field);
      std::string keyword;
      std::string argument;
      const size_t blank = action.find(' ');
      if (blank != std::string::npos && blank + 1 < action.size()) {
        keyword = Keyword(action);
        argument = Trimmed(action.substr(blank));
      }
      if (keyword == "CALL") {
        std::string data = argument;
        while (!data.empty() && data.front() == '"') data.erase(0, 1);
        while (!data.empty() && data.back() == '"') data.pop_back();
        data = UpperAscii(Unquoted(data));
        std::string none;
        services->EHRaiseEvent(rvEventID::CallApp, data, none);
      } else if (keyword == "GO") {
        Go(argument, target, splitter);
      } else if (keyword == "EARLYFINISH") {
        services->EarlyFinish(UpperAscii(TrimBlanks(argument)) == "ON");
      } else if (keyword == "IF") {
        std::string rest;
        InterpretIfBlock(list.Value(), rest);
        lexicor::CString next(rest);
        next.StripTrailingCommas();
        next.StripQuotesInPlace();
        list.setValue(next.Value());
        replaced = true;
      } else if (keyword == "SET" || keyword == "DEFAULT") {
        SetValue(argument, keyword == "SET", splitter);
      } else if (keyword == "KILL" || keyword == "SORT") {
        KillOrSort(argument, keyword == "KILL", splitter);
      }
      if (!replaced) list.DeleteField(1);
      replaced = false;
    }
    if (target == 0) return -1;
    if (!services->TestMode() && target > model->Decisions()->Count()) return -1;
    return target;
  } catch (...) {
    automation::PassOn(kActionParser);
  }
}

void RulesInterpreterC::Go(const std::string& argument, int16_t& target, lexicor::CToken& splitter) {
  auto model = RunningModel();
  std::string text;
  std::string bare = argument;
  if (argument.size() > 2 && argument.starts_with("[[") && argument.ends_with("]]")) {
    bare = argument.substr(2, argument.size() - 4);
    text = automation::CStr(model->Decisions()->Item(Variant(bare))->Data());
  }
  if (text.empty()) text = Trimmed(bare);
  splitter.setValue(text);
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
  SplitArgument(splitter, "=", argument);
  std::string target = Trimmed(Field(splitter, 1));
  if (target.size() >= 4 && target.starts_with("[[") && target.ends_with("]]"))
    target = target.substr(2, target.size() - 4);
  const std::string value = Unquoted(Trimmed(Field(splitter, 2)));
  auto decision = model->Decisions()->Item(Variant(target));
  Variant newValue;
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
  SplitArgument(splitter, ":", argument);
  const std::string name = Field(splitter, 1);
  const std::string expression = Field(splitter, 2);
  auto manager = model->KillList();
  if (!manager) automation::Raise91();
  if (kill) manager->Kill(name, expression);
  else manager->Sort(name, expression);
}

}  // namespace runvale
