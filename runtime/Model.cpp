/*
 * Builds the decision table from the rules text and then sets decision values during the run. Init
 * reads the rules first and loads the lists second, both through the one document that the
 * services supply. Each rules line goes through one shared tokenizer, whose current line
 * ReadDecision, Field and InitialValue all read. Later changes pass through SetLocalDecision,
 * which stores the value, records it in the history and traces it; SetDecision wraps it with an
 * update of the page and turns errors into events.
 */
#include "runtime/Model.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/Runtime.h"

namespace runvale {

using automation::Args;
using automation::Variant;

namespace {

// Only strings and numbers may name a decision; an Empty value or an object is refused before the
// table is searched.
bool ValidIdentifier(const Variant& id) { return id.IsString() || id.IsNumberType(); }

[[noreturn]] void RaiseInvalidIdentifier() {
  throw automation::Error(Model::kInvalidIdentifier, "Model.SetLocalDecision", "Invalid Identifier");
}

}  // namespace

// The managers share the same weak services pointer. stamp_ reads decisions_, so decisions_ must
// stay declared before it in the class.
Model::Model(std::weak_ptr<IRuntimeServices> services)
    : services_(services),
      killList_(std::make_shared<KillListManager>(services)),
      history_(std::make_shared<HistoryM>(services)),
      decisions_(std::make_shared<DecisionsM>(services)),
      stamp_(decisions_->StampCell()) {}

void Model::Init() {
  auto services = services_.lock();
  IWizardDocument* document = services ? services->Document() : nullptr;
  try {
    if (!document) automation::Raise(automation::errObjectNotSet);
    // The inner try exists to close the rules stream on failure too. On success it is closed
    // before the lists load, since they open their own streams in the same document.
    try {
      ReadRules(*document);
    } catch (...) {
      document->CloseLoadedFile();
      throw;
    }
    document->CloseLoadedFile();
    // The services need no check here: without them document would have been null and the call
    // would have raised above.
    services->Status("Loading lists...");
    killList_->Load();
    services->Status("");
  } catch (...) {
    automation::PassOn("Model.Init");
  }
}

void Model::ReadRules(IWizardDocument& document) {
  auto services = services_.lock();
  document.Load(kRulesStream);
  nextGroup_ = 1;
  const int32_t lines = document.GetNumLines();
  // The whole text is read once and kept for the pages of the run.
  rulesLines_.clear();
  rulesLines_.reserve(size_t(std::max(lines, 0)));
  for (int32_t i = 1; i <= lines; ++i) rulesLines_.push_back(document.GetLineByNum(i));
  const int32_t begin = services->BeginLine();
  // Sized to at least one, so that the write to slot 0 below is valid even when the text has no
  // lines. The zeros mean that no line is known.
  fileLookup_.assign(size_t(std::max(lines, 1)), 0);
  fileLookup_[0] = begin + 1;
  document.setFilterQuotes(true);
  rulesTok_.Clear();
  rulesTok_.setFS(Variant("\t,"));
  rulesTok_.setFilterQuotes(true);
  rulesTok_.setFilterQuoteEscapes(false);
  // Line numbers count from 1 while rulesLines_ counts from 0, hence the shift by one when a line
  // is fetched.
  for (int32_t i = std::max(begin, 0) + 1; i <= lines; ++i) {
    const std::string& line = rulesLines_[size_t(i) - 1];
    // The table ends at the first empty line.
    if (line.empty()) break;
    rulesTok_.setValue(line);
    // A row with an empty first field ends the table too, without an error, and the rows after it
    // are not read.
    if (Field(1).empty()) break;
    if (i % 8 == 0) services->Status("Initializing (" + std::to_string(int64_t(i) * 100 / lines) + "%)...");
    ReadDecision(i, line);
  }
}

// Reads the tokenizer's current line, so setValue must have run for that line first. Field 1 is
// asked for even when the field count is 0, and a null result becomes "".
std::string Model::Field(int32_t k) {
  if (k > rulesTok_.NF() && k > 1) return {};
  auto field = rulesTok_.F(k);
  return field ? field->Value() : std::string();
}

// Takes the number from field 1 and the name from field 3. The checks on the row's shape come
// before Add, so a malformed row adds nothing.
void Model::ReadDecision(int32_t lineNumber, const std::string& line) {
  auto invalid = [&] { return InvalidRulesLine("Model::Init()", "line " + std::to_string(lineNumber), line); };
  // A line the reader cannot split into a number, a group and a name.
  if (QuoteSwallowsFields(line) || rulesTok_.NF() < 3) throw invalid();
  const std::string numberText = Field(1);
  if (!automation::IsNumeric(Variant(numberText))) throw invalid();
  const int16_t count = decisions_->Add(Field(3));
  InitialValue(*decisions_->Item(Variant(count)));
  const int32_t number = automation::CLng(Variant(numberText));
  // The number written in the row must equal the place Add gave it: a row numbered 4 that lands in
  // third place is refused. This lets a decision's number serve as an index into fileLookup_.
  if (number != count) throw invalid();
  fileLookup_[size_t(number) - 1] = lineNumber;
}

// Field 7 chooses the data type and the keyword's own default. A default given with "&" in field 8
// is applied last and so overrides it: a CHECK row with "&X" is first set to false and then given
// X. A row with fewer than seven fields sets nothing.
void Model::InitialValue(DecisionItemM& decision) {
  const int32_t fields = rulesTok_.NF();
  auto field = [&](int32_t k) { return Field(k); };
  // The minimum of the first ^min-max field from field 8 on (9 after a caption).
  auto rangeMinimum = [&](std::string& minimum) {
    if (fields <= 8) return false;
    // A field 8 that starts with "$" is the caption and is passed over, so that a caption is not
    // searched for a range.
    for (int32_t k = field(8).starts_with('$') ? 9 : 8; k <= fields; ++k) {
      const std::string f = field(k);
      const size_t dash = f.find('-');
      // For "^10-50" the dash is at 3, and two characters from position 1 give "10". The test for
      // at least 2 demands a character between "^" and the dash, so "^-5-5" is not taken as a
      // range.
      if (f.starts_with('^') && dash != std::string::npos && dash >= 2) {
        minimum = f.substr(1, dash - 1);
        return true;
      }
    }
    return false;
  };
  if (fields >= 7) {
    const std::string keyword = automation::UCase(field(7));
    std::string minimum;
    if (keyword == "CHECK" || keyword == "COMMAND") {
      decision.setDataType(DecisionItemM::kTruth);
      decision.setData(Variant(false));
    } else if (keyword == "NUMBOX") {
      decision.setDataType(DecisionItemM::kNumber);
      // Converted to a whole number here, while the slider and real-number boxes below use CSng
      // and keep a fraction. Without a range no value is set, only the type.
      if (rangeMinimum(minimum)) decision.setData(Variant(automation::CLng(Variant(minimum))));
    } else if (keyword == "NUMSLIDE" || keyword == "REALNUMBOX") {
      decision.setDataType(DecisionItemM::kNumber);
      if (rangeMinimum(minimum)) decision.setData(Variant(automation::CSng(Variant(minimum))));
    } else if (keyword == "LIST" || keyword == "COMBO" || keyword == "RADIO" || keyword == "SLIDE") {
      // The first choice becomes the default when field 8 carries the "^" itself, so "^Red" gives
      // Red. A row with only eight fields is left without one.
      if (fields > 8 && field(8).starts_with('^')) decision.setData(Variant(Unescaped(field(8).substr(1))));
    }
  }
  // A bare "&" stands for no default.
  if (fields >= 8 && field(8).starts_with('&') && field(8).size() > 1)
    decision.setData(Variant(Unescaped(field(8).substr(1))));
}

// Gives 0 for a number outside the table as well as for a slot that was never filled. RulesLine
// raises on 0, so callers need to test the result before passing it on.
int32_t Model::FileLookupTbl(int32_t decision) const {
  if (decision < 1 || size_t(decision) > fileLookup_.size()) return 0;
  return fileLookup_[size_t(decision) - 1];
}

const std::string& Model::RulesLine(int32_t lineNumber) const {
  if (lineNumber < 1 || size_t(lineNumber) > rulesLines_.size()) automation::Raise(automation::errSubscript);
  return rulesLines_[size_t(lineNumber) - 1];
}

// Stores the value first and updates the page second, so a value that is refused never reaches the
// control. Errors go to the listeners, or nowhere when the services are gone.
void Model::SetDecision(const Variant& Identifier, const Variant& vNewData, bool blnPreset) {
  auto services = services_.lock();
  try {
    if (!ValidIdentifier(Identifier)) RaiseInvalidIdentifier();
    // A name and a number both resolve to the decision's number, which is what the page's group
    // list holds.
    const int32_t number = decisions_->Item(Identifier)->intIdentifier();
    // The decision counts as shown when it is the current one or a member of the current group
    // list.
    bool onPage = number == currentDecision_;
    if (services && !onPage)
      for (int16_t g : services->GroupList()) onPage = onPage || g == number;
    SetLocalDecision(Identifier, vNewData, 1, blnPreset);
    if (onPage && services)
      services->ChangeControlValue(int16_t(decisions_->Item(Identifier)->intIdentifier()), vNewData);
  } catch (const automation::Error& e) {
    if (services) OfferError(*services, e);
  } catch (const std::exception& e) {
    if (services) OfferError(*services, automation::Error(51, "Runvale.Model::SetDecision", e.what()));
  }
}

void Model::SetLocalDecision(const Variant& Identifier, const Variant& vNewData, int32_t setBy, bool blnPreset) {
  try {
    if (!ValidIdentifier(Identifier)) RaiseInvalidIdentifier();
    auto decision = decisions_->Item(Identifier);
    // The old value and its flag are copied before setData, as the history and the trace still
    // need them afterwards.
    const Variant old = decision->Data();
    const uint8_t oldSetAs = decision->SetAs();
    // A value that does not convert changes nothing and records nothing.
    decision->setData(vNewData);
    if (history_ && !history_->IsEmpty())
      if (auto top = history_->Top()) {
        // An end user's change records the new value as converted, with 0 as the flag. Other
        // changes record the value and flag that were replaced. An empty history records nothing.
        if (setBy == 2) top->RecordValue(Identifier, "Variable", setBy, automation::CStr(decision->Data()), 0);
        else top->RecordValue(Identifier, "Variable", setBy, automation::CStr(old), oldSetAs);
      }
    if (auto services = services_.lock())
      TraceDeeper(*services, "Decision " + automation::CStr(Identifier) + " Now: " +
                                 automation::CStr(decision->Data()) + " (Prev: " + automation::CStr(old) + ")");
    // Set only after the value was accepted and recorded, so a failed change keeps the earlier
    // origin and flag.
    decision->setSetBy(uint8_t(setBy));
    decision->setSetAs(blnPreset ? 1 : 0);
  } catch (automation::Error& e) {
    // The comparison is signed, and 0x80040000 is negative as an int32_t. Error 9 and
    // kInvalidIdentifier are both greater and keep their number; one such as 0x80020005 is lower
    // and becomes "Invalid Identifier", with its source kept at the front.
    if (e.Number() > int32_t(0x80040000)) {
      e.AppendSource("Runvale.Model::SetLocalDecision");
      throw;
    }
    throw automation::Error(kInvalidIdentifier, e.Source() + "|Runvale.Model::SetLocalDecision", "Invalid Identifier");
  }
}

std::shared_ptr<const lexicor::IBoundDecision> Model::BindDecision(const Variant& key) const {
  // setDecisions accepts null, so there may be no table. The stamp then reads 0 and nothing can be
  // bound.
  if (!decisions_) return nullptr;
  return decisions_->Bind(key);
}

void Model::LoadKillList() {
  try {
    killList_->Load();
  } catch (...) {
    automation::PassOn("Runvale.Model::Load");
  }
}

const automation::MemberTable& Model::Members() const {
  using automation::Arg;
  using automation::OptArg;
  // One table serves all models, so the entries work on the model they are given and capture
  // nothing.
  static const automation::MemberTable t =
      automation::MemberBuilder<Model>()
          .method("Init", 0x60030007,
                  [](Model& m, Args&) {
                    m.Init();
                    return Variant();
                  })
          .method("SetDecision", 0x60030008,
                  [](Model& m, Args& a) {
                    // The preset flag is optional and counts as false when omitted.
                    m.SetDecision(Arg(a, 0), Arg(a, 1), automation::CBool(OptArg(a, 2, Variant(false))));
                    return Variant();
                  })
          .method("LoadKillList", 0x6003000A,
                  [](Model& m, Args&) {
                    m.LoadKillList();
                    return Variant();
                  })
          .get("History", 0x68030004, [](Model& m, Args&) { return Variant(m.History()); })
          .set("History", 0x68030004,
               [](Model& m, Args& a) {
                 m.setHistory(automation::ObjectAs<HistoryM>(Arg(a, 0)));
                 return Variant();
               })
          .get("Decisions", 0x68030003, [](Model& m, Args&) { return Variant(m.Decisions()); })
          .set("Decisions", 0x68030003,
               [](Model& m, Args& a) {
                 // Goes through the setter and not straight to the field, because stamp_ must move
                 // to the new table along with it; otherwise it would still point into the old
                 // one.
                 m.setDecisions(automation::ObjectAs<DecisionsM>(Arg(a, 0)));
                 return Variant();
               })
          .get("CurrentDecision", 0x68030002, [](Model& m, Args&) { return Variant(m.CurrentDecision()); })
          .let("CurrentDecision", 0x68030002,
               [](Model& m, Args& a) {
                 m.setCurrentDecision(automation::CInt(Arg(a, 0)));
                 return Variant();
               })
          .get("KillList", 0x68030000, [](Model& m, Args&) { return Variant(m.KillList()); })
          .set("KillList", 0x68030000,
               [](Model& m, Args& a) {
                 m.setKillList(automation::ObjectAs<KillListManager>(Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace runvale
