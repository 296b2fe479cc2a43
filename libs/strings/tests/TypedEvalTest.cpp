// A prepared expression over a host that binds its decisions runs over
// Doubles where it can; over a host reached by member name alone it runs
// token by token. Both must give the same value, or the same error, for
// every operator and function over every kind of operand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CToken.h"
#include "strings/IDecisionHost.h"

using namespace lexicor;
using automation::Args;
using automation::Variant;

namespace {

// A decision kept as the runtime keeps one: a kind and a Single, an Integer
// or a text; any other value (Empty, a Double) as a Variant of kind kOther.
class TestDecision : public automation::Dispatch, public IBoundDecision {
 public:
  static constexpr int32_t kText = 0, kTruth = 1, kNumber = 2, kOther = 3;
  int32_t kind = kOther;
  float single = 0;
  int16_t integer = 0;
  std::string text;
  Variant other;
  bool cells = true;      // offers its cells
  mutable int asked = 0;  // Data and NumberData calls

  Variant Value() const {
    switch (kind) {
      case kText: return Variant(text);
      case kTruth: return Variant(integer);
      case kNumber: return Variant(single);
      default: return other;
    }
  }
  Variant Data() const override {
    ++asked;
    return Value();
  }
  bool NumberData(double& x) const override {
    ++asked;
    if (kind == kNumber) x = single;
    else if (kind == kTruth) x = integer;
    else return false;
    return true;
  }
  NumberCells Cells() const override {
    if (!cells) return {};
    return {&kind, kNumber, &single, kTruth, &integer};
  }
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable t = automation::MemberBuilder<TestDecision>()
                                                 .get("Data", 1, [](TestDecision& d, Args&) { return d.Value(); })
                                                 .build();
    return t;
  }
};

using Decisions = std::map<std::string, std::shared_ptr<TestDecision>>;

class DecisionTable : public automation::Dispatch {
 public:
  explicit DecisionTable(const Decisions& d) : decisions(d) {}
  const Decisions& decisions;
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable t =
        automation::MemberBuilder<DecisionTable>()
            .get("Item", automation::DISPID_VALUE,
                 [](DecisionTable& d, Args& a) {
                   auto it = d.decisions.find(automation::CStr(automation::Arg(a, 0)));
                   if (it == d.decisions.end()) automation::Raise(automation::errElementNotFound, "Decisions");
                   return Variant(it->second);
                 })
            .build();
    return t;
  }
};

// Reached by member name alone: every evaluation goes token by token.
class LateHost : public automation::Dispatch {
 public:
  explicit LateHost(const Decisions& d) : table(std::make_shared<DecisionTable>(d)) {}
  std::shared_ptr<DecisionTable> table;
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable t =
        automation::MemberBuilder<LateHost>()
            .get("Decisions", 1, [](LateHost& h, Args&) { return Variant(h.table); })
            .build();
    return t;
  }
};

// The same decisions bound once per prepared stack.
class BoundHost : public LateHost, public IDecisionHost {
 public:
  using LateHost::LateHost;
  uint64_t DecisionStamp() const override { return 1; }
  std::shared_ptr<const IBoundDecision> BindDecision(const Variant& key) const override {
    auto it = table->decisions.find(automation::CStr(key));
    return it == table->decisions.end() ? nullptr : it->second;
  }
};

std::shared_ptr<TestDecision> Number(float x) {
  auto d = std::make_shared<TestDecision>();
  d->kind = TestDecision::kNumber;
  d->single = x;
  return d;
}

std::shared_ptr<TestDecision> Truth(int16_t x) {
  auto d = std::make_shared<TestDecision>();
  d->kind = TestDecision::kTruth;
  d->integer = x;
  return d;
}

std::shared_ptr<TestDecision> Text(std::string s) {
  auto d = std::make_shared<TestDecision>();
  d->kind = TestDecision::kText;
  d->text = std::move(s);
  return d;
}

std::shared_ptr<TestDecision> Other(Variant v) {
  auto d = std::make_shared<TestDecision>();
  d->other = std::move(v);
  return d;
}

Decisions MakeDecisions() {
  return {{"N", Number(2.5f)},        {"M", Number(-8)}, {"Z", Number(0)},         {"H", Number(0.5f)},
          {"BIG", Number(3e38f)},     {"T", Truth(1)},   {"F", Truth(0)},          {"S", Text("Red")},
          {"SN", Text("12")},         {"SE", Text("")},  {"SA", Text("red|blue")}, {"EMPTY", Other(Variant())},
          {"D", Other(Variant(1.25))}};
}

// Operands of every kind: decisions of each kind, one the host does not
// know, numbers and text literals.
const char* const kOperands[] = {"[[N]]", "[[M]]",  "[[Z]]",  "[[H]]",   "[[BIG]]",   "[[T]]", "[[F]]",
                                 "[[S]]", "[[SN]]", "[[SE]]", "[[SA]]",  "[[EMPTY]]", "[[D]]", "[[NONE]]",
                                 "3",     "0",      "0.5",    "\"abc\"", "\"7\"",     "RED"};
const char* const kOperators[] = {"+", "-", "*", "/", "^", "&", "|", "=", "<>", "<", "<=", ">", ">="};
const char* const kFunctions[] = {"ABS", "ATN",  "COS",  "SIN",  "TAN",  "EXP",   "INT",   "LOG",
                                  "SQR", "ARCC", "ARCS", "CEIL", "FRAC", "LOG10", "FLOOR", "CLCOUNT"};

std::string Hex(double x) {
  char bits[40];
  std::snprintf(bits, sizeof bits, "%a", x);
  return "Double " + std::string(bits);
}

// A value with its type, a Double to the last bit; or the error raised.
std::string Outcome(CToken& t, const std::shared_ptr<CStack>& stack) {
  try {
    Variant v = t.Evaluate(true, stack);
    if (const double* d = v.If<double>()) return Hex(*d);
    return v.TypeName() + " " + (v.IsObject() ? "" : automation::CStr(v));
  } catch (const automation::Error& e) {
    return "error " + std::to_string(e.Number()) + " " + e.Source() + " " + e.Description();
  }
}

// Whether the expression may run over Doubles: numbers, numeric decisions,
// arithmetic and the functions but CLCOUNT, a comparison only at the end,
// at most 32 values waiting at once.
bool OverDoubles(const CStack& stack, const Decisions& decisions) {
  static const std::vector<std::string> arithmetic = {"+", "-", "*", "/", "^", "&", "|"};
  int32_t depth = 0;
  // The first postfix token is on top.
  for (int32_t k = stack.Size() - 1; k >= 0; --k) {
    const std::string t = automation::CStr(stack.At(k));
    double x;
    if (t == "(-)") continue;
    if (std::find(arithmetic.begin(), arithmetic.end(), t) != arithmetic.end()) {
      --depth;
      continue;
    }
    if (std::find(std::begin(kOperators), std::end(kOperators), t) != std::end(kOperators)) {
      if (k != 0) return false;
      continue;
    }
    if (t.size() > 1 && t.back() == '(') {
      if (t == "CLCOUNT(") return false;
      continue;
    }
    if (++depth > 32) return false;
    if (automation::ParseNumber(t.size() >= 2 && t.front() == '"' ? t.substr(1, t.size() - 2) : t, x)) continue;
    if (t.rfind("[[", 0) != 0) return false;
    auto it = decisions.find(t.substr(2, t.size() - 4));
    if (it == decisions.end()) return false;
    if (it->second->kind != TestDecision::kNumber && it->second->kind != TestDecision::kTruth) return false;
  }
  return true;
}

std::vector<std::string> Expressions() {
  std::vector<std::string> all;
  for (const char* a : kOperands) {
    all.push_back(std::string("-") + a);
    for (const char* f : kFunctions) all.push_back(std::string(f) + "(" + a + ")");
    for (const char* op : kOperators)
      for (const char* b : kOperands) all.push_back(std::string(a) + " " + op + " " + b);
  }
  // Longer ones: results of one operation taken further, comparisons of
  // computed values, domains and overflows reached on the way.
  for (const char* e : {"([[N]]+[[H]])*[[T]]-[[M]]/[[N]]",
                        "SQR([[N]]*[[N]]+[[H]]*[[H]])+ABS([[T]]-[[M]])*SIN([[H]])",
                        "-[[N]] ^ 2",
                        "[[M]] ^ [[H]] + 1",
                        "[[Z]] ^ -1 - 1",
                        "[[BIG]] ^ 10 / [[BIG]]",
                        "1 / (1 / [[Z]])",
                        "([[BIG]] * [[BIG]]) ^ 5 > 1",
                        "ATN([[BIG]] ^ 20)",
                        "[[N]] / [[Z]] > 1",
                        "[[N]] > 1 & [[M]] < 0",
                        "[[N]] > 1 | [[M]] < 0 | [[T]]",
                        "[[N]] + [[N]] > [[N]] * 2",
                        "LOG([[N]] - 2.5)",
                        "SQR([[M]]) + 1",
                        "ARCS([[T]]) * 2",
                        "CEIL([[N]]) + FRAC([[M]] / 3)",
                        "[[N]] * [[S]]",
                        "[[N]] = [[SN]] + 1",
                        "[[SN]] * [[N]] - [[T]]",
                        "[[N]] + [[SE]]",
                        "[[N]] + [[NONE]]",
                        "([[N]] > 1) + 1",
                        "[[N]] ^ [[N]] ^ [[H]]",
                        "-(-[[N]]) * -[[H]]"})
    all.push_back(e);
  // Nested to the right, so that every value waits on the stack: deeper
  // than the typed way keeps, and just within it.
  for (int depth : {31, 32, 33, 40}) {
    std::string nested = "[[H]]";
    for (int k = 1; k < depth; ++k) nested = "[[N]] - (" + nested + ")";
    all.push_back(nested);
  }
  return all;
}

// Over a host that binds its decisions, with or without their cells, each
// expression gives what it gives over a host reached by name alone: the
// same type and value to the bit, or the same error number, source and
// text. Where every operand is a number and the value is no error, the
// bound host is never asked for a value: the expression ran over Doubles.
TEST(TypedEval, GivesWhatTheGeneralEvaluationGives) {
  Decisions decisions = MakeDecisions();
  auto late = std::make_shared<LateHost>(decisions);
  auto bound = std::make_shared<BoundHost>(decisions);
  CToken general, typed, noCells;
  general.setModel(late);
  typed.setModel(bound);
  noCells.setModel(bound);
  int typedRuns = 0;
  for (const std::string& expr : Expressions()) {
    CToken parser;
    parser.setValue(expr);
    auto stack = parser.TokenizeExpr();
    const std::string expected = Outcome(general, stack);
    // The second evaluation of the stack takes the way kept from the first.
    for (int round = 0; round < 2; ++round) {
      for (auto& [name, d] : decisions) d->asked = 0;
      EXPECT_EQ(Outcome(typed, stack), expected) << expr << " round " << round;
      if (round == 1 && OverDoubles(*stack, decisions) && expected.rfind("error", 0) != 0) {
        int asked = 0;
        for (auto& [name, d] : decisions) asked += d->asked;
        EXPECT_EQ(asked, 0) << expr;
        ++typedRuns;
      }
    }
    for (auto& [name, d] : decisions) d->cells = false;
    EXPECT_EQ(Outcome(noCells, stack), expected) << expr << " without cells";
    for (auto& [name, d] : decisions) d->cells = true;
    // Eval gives the value, or the Integer 0 for any error.
    const Variant v = typed.Eval(true, stack);
    if (expected.rfind("error", 0) == 0) {
      EXPECT_EQ(v.TypeName() + " " + automation::CStr(v), "Integer 0") << expr;
    }
  }
  // The typed way was taken for the numeric rows, not passed over.
  EXPECT_GT(typedRuns, 500);
}

// Spot checks that the table above compares real results: values, truth
// values and errors as the rule language defines them.
TEST(TypedEval, NumericDecisionsGiveTheLanguagesValuesAndErrors) {
  Decisions decisions = MakeDecisions();
  auto bound = std::make_shared<BoundHost>(decisions);
  CToken t;
  t.setModel(bound);
  struct Case {
    const char* expr;
    std::string outcome;
  } const cases[] = {
      {"([[N]]+[[H]])*[[T]]-[[M]]/[[N]]", Hex((2.5 + 0.5) * 1 - -8 / 2.5)},
      {"SQR([[N]]*[[N]]+[[H]]*[[H]])+ABS([[T]]-[[M]])*SIN([[H]])", Hex(std::sqrt(6.5) + 9 * std::sin(0.5))},
      {"[[N]] > 1 | [[M]] < 0 | [[T]]", Hex(3)},
      {"[[N]] * 2 > [[BIG]]", "Integer 0"},
      {"[[N]] >= 2.5", "Integer 1"},
      {"[[N]] / [[Z]]", "error 11 "},
      {"[[Z]] / [[Z]]", "error 6 "},
      {"SQR([[M]])", "error 5 "},
      {"LOG([[Z]])", "error 5 "},
      {"[[BIG]] ^ 10", "error 6 "},
      {"[[M]] ^ [[H]]", "error 5 "},
      {"FRAC([[M]] / 3)", Hex(-(8.0 / 3 - 2))},
      {"CEIL(-[[N]]) + FLOOR([[N]])", Hex(-2 + 2)},
  };
  for (const Case& c : cases) {
    CToken parser;
    parser.setValue(c.expr);
    auto stack = parser.TokenizeExpr();
    for (int round = 0; round < 2; ++round) {
      const std::string got = Outcome(t, stack);
      EXPECT_EQ(got.substr(0, c.outcome.size()), c.outcome) << c.expr << " gave " << got;
    }
  }
}

}  // namespace
