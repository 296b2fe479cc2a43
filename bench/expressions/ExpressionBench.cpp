// Evaluation of a prepared rule expression whose variables are decisions of
// a running model, side by side with muparser on the same expression and the
// same values. Each CToken benchmark reports muparser's time per evaluation
// (muparser_ns), its own (own_ns) and its own divided by muparser's
// (x_muparser: 1 is as fast, below 1 faster).
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Variant.h"
#include "runtime/DecisionItemM.h"
#include "runtime/Model.h"
#include "strings/CToken.h"

namespace {

using automation::Variant;

struct Case {
  const char* rules;   // the rule language, variables as decision references
  const char* parser;  // the same expression for muparser
};

const Case kArithmetic{"([[a]]+[[b]])*[[c]]-[[d]]/[[e]]", "(a+b)*c-d/e"};
const Case kFunctions{"SQR([[a]]*[[a]]+[[b]]*[[b]])+ABS([[c]]-[[d]])*SIN([[e]])", "sqrt(a*a+b*b)+abs(c-d)*sin(e)"};

// Values exactly held by a Single, as numeric decisions keep them.
constexpr double kValues[] = {1.5, 2.25, 3.0, 4.5, 0.75};
constexpr const char* kNames[] = {"a", "b", "c", "d", "e"};

std::shared_ptr<runvale::Model> NumberModel() {
  auto model = std::make_shared<runvale::Model>();
  for (int k = 0; k < 5; ++k) {
    auto decision = model->Decisions()->Item(Variant(model->Decisions()->Add(kNames[k])));
    decision->setDataType(runvale::DecisionItemM::kNumber);
    decision->setData(Variant(kValues[k]));
  }
  return model;
}

// muparser over five variables holding the same values.
struct Peer {
  explicit Peer(const char* expression) {
    std::copy(std::begin(kValues), std::end(kValues), values);
    for (int k = 0; k < 5; ++k) parser.DefineVar(kNames[k], &values[k]);
    parser.SetExpr(expression);
    parser.Eval();  // compiles the byte code
  }
  double Eval() { return parser.Eval(); }
  mu::Parser parser;
  double values[5];
};

// Nanoseconds per call of f over one round of n calls.
template <class F>
double NanosPerRound(F& f, int n) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(f());
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / n;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The evaluator's time per evaluation over muparser's: the medians of
// rounds of each taken in turn, so that a busy machine slows both alike.
template <class Own, class Theirs>
void Compare(benchmark::State& state, Own own, Theirs theirs) {
  std::vector<double> ours, peers;
  for (int r = 0; r < 15; ++r) {
    ours.push_back(NanosPerRound(own, 100000));
    peers.push_back(NanosPerRound(theirs, 100000));
  }
  const double peerNs = Median(peers);
  state.counters["muparser_ns"] = peerNs;
  state.counters["own_ns"] = Median(ours);
  state.counters["x_muparser"] = Median(ours) / peerNs;
}

// The evaluation of the expression; with asNumber its value taken as a
// number, as a caller that wants the value takes it.
void EvalRules(benchmark::State& state, const Case& c, bool asNumber = false) {
  auto model = NumberModel();
  lexicor::CToken parser;
  parser.setValue(c.rules);
  auto stack = parser.TokenizeExpr();
  lexicor::CToken t;
  t.setModel(model);
  Peer peer(c.parser);
  if (automation::CDbl(t.Eval(true, stack)) != peer.Eval()) state.SkipWithError("the two evaluators disagree");
  if (asNumber) {
    for (auto _ : state) benchmark::DoNotOptimize(automation::CDbl(t.Eval(true, stack)));
    Compare(
        state, [&] { return automation::CDbl(t.Eval(true, stack)); }, [&] { return peer.Eval(); });
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(t.Eval(true, stack));
    Compare(
        state, [&] { return t.Eval(true, stack); }, [&] { return peer.Eval(); });
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}

void EvalPeer(benchmark::State& state, const Case& c) {
  Peer peer(c.parser);
  for (auto _ : state) benchmark::DoNotOptimize(peer.Eval());
  state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_EvalArithmetic(benchmark::State& state) { EvalRules(state, kArithmetic); }
void BM_EvalFunctions(benchmark::State& state) { EvalRules(state, kFunctions); }
void BM_EvalArithmeticAsNumber(benchmark::State& state) { EvalRules(state, kArithmetic, true); }
void BM_EvalFunctionsAsNumber(benchmark::State& state) { EvalRules(state, kFunctions, true); }
void BM_MuparserArithmetic(benchmark::State& state) { EvalPeer(state, kArithmetic); }
void BM_MuparserFunctions(benchmark::State& state) { EvalPeer(state, kFunctions); }
BENCHMARK(BM_EvalArithmetic);
BENCHMARK(BM_EvalArithmeticAsNumber);
BENCHMARK(BM_MuparserArithmetic);
BENCHMARK(BM_EvalFunctions);
BENCHMARK(BM_EvalFunctionsAsNumber);
BENCHMARK(BM_MuparserFunctions);

}  // namespace
