// The breadth-first layout and the whole rebuild of a design from its rules
// text (in memory, on stand-ins of the canvas), into an empty designer and
// over the design already open, for designs of 1,000 to 20,000 decisions
// shaped as a binary tree, one chain, and one decision that leads to all
// others. Each should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "DesignShapes.h"
#include "document/CcFile.h"
#include "document/CmBreadthFirstSearch.h"
#include "document/tests/FileDoubles.h"
#include "forms/Forms.h"
#include "model/MGlobals.h"

namespace {

using namespace designer;

using bench::kChain;
using bench::kStar;
using bench::kTree;
using bench::RulesText;
using bench::Shape;

std::string Name(int k) { return bench::DecisionName(k); }

struct Design {
  test::Calls calls;
  test::QuietApp app;
  test::FakeHost host{calls};
  CcFile file{host};
  Design(Shape shape, int n) {
    LoadKeywords();
    forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
    calls.off = true;
    SetApplication(&app);
    host.document.NewFile();
    auto files = host.document.CFilesIO();
    files->Load(kRulesFileStream);
    files->PutInFile(automation::Variant(RulesText(shape, n)), 0);
    files->CloseLoadedFile();
  }
  // No decisions and an empty canvas, as after closing the design.
  void Close() {
    app.decisions.Clear();
    host.canvas.Cls();
  }
  ~Design() {
    host.document.setDirty(false);
    SetApplication(nullptr);
  }
};

// Opens the design into a designer that holds none, as opening a file does
// once the design before is closed: freeing the last iteration's decisions
// and entities is not timed.
void BM_Rebuild(benchmark::State& state, Shape shape) {
  const int n = int(state.range(0));
  Design design(shape, n);
  for (auto _ : state) {
    state.PauseTiming();
    design.Close();
    state.ResumeTiming();
    design.file.LoadRulesFile();
    benchmark::DoNotOptimize(design.host.canvas.Entities().Count());
  }
  if (design.host.canvas.Entities().Count() != n) state.SkipWithError("not every decision was placed");
  state.SetComplexityN(n);
}

// Rebuilds over the open design: freeing its decisions and entities first
// is timed too.
void BM_RebuildOver(benchmark::State& state, Shape shape) {
  const int n = int(state.range(0));
  Design design(shape, n);
  for (auto _ : state) {
    design.file.LoadRulesFile();
    benchmark::DoNotOptimize(design.host.canvas.Entities().Count());
  }
  if (design.host.canvas.Entities().Count() != n) state.SkipWithError("not every decision was placed");
  state.SetComplexityN(n);
}

void BM_Layout(benchmark::State& state, Shape shape) {
  const int n = int(state.range(0));
  Design design(shape, n);
  design.file.LoadRulesFile();
  int16_t deepest = 0;
  for (auto _ : state) {
    CmBreadthFirstSearch search(&design.app.decisions);
    for (int k = 1; k <= n; ++k) search.add(Name(k));
    search.Search();
    // Kept through the rvalue overload: the one that takes a variable can
    // lose a small value under GCC.
    benchmark::DoNotOptimize(search.MaxDepth());
    deepest = search.MaxDepth();
  }
  if (deepest < 1 || deepest > n) state.SkipWithError("the layout's depth is out of range");
  state.counters["MaxDepth"] = double(deepest);
  state.SetComplexityN(n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 2000, 5000, 10000, 20000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(BM_Layout, tree, kTree)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Layout, chain, kChain)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Layout, star, kStar)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Rebuild, tree, kTree)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Rebuild, chain, kChain)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Rebuild, star, kStar)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RebuildOver, tree, kTree)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RebuildOver, chain, kChain)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RebuildOver, star, kStar)->Apply(Sizes);

}  // namespace
