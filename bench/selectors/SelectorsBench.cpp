// Selector streams of 1,000 to 20,000 items of 10 properties: Load and Save
// (the time per item should not grow with the count; 20,000 under 200 ms),
// a property inserted and deleted in 10,000 items of 20 properties (under
// 20 ms), and GetCLFieldType over the whole stream.
#include <benchmark/benchmark.h>

#include <string>

#include "designer/selectors/tests/SelectorFakes.h"
#include "selectors/MCriteriaListUtil.h"
#include "bench/SelectorStream.h"

namespace {

using namespace designer;

// The time per item, which should stay the same from 1,000 to 20,000.
void Report(benchmark::State& state, int64_t items) {
  state.counters["per_item"] =
      benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state) {
  test::FakeApp app;
  app.Store("B", SelectorStream(int32_t(state.range(0)), 10));
  CvCriteriaList v;
  v.setName("B");
  for (auto _ : state) v.Load();
  Report(state, state.range(0));
}
BENCHMARK(BM_Load)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  test::FakeApp app;
  app.Store("B", SelectorStream(int32_t(state.range(0)), 10));
  CvCriteriaList v;
  v.setName("B");
  v.Load();
  for (auto _ : state) v.Save();
  Report(state, state.range(0));
}
BENCHMARK(BM_Save)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_InsertDeleteColumn(benchmark::State& state) {
  test::FakeApp app;
  app.Store("B", SelectorStream(10000, 20));
  CvCriteriaList v;
  v.setName("B");
  v.Load();
  v.Grid().setRow(5000);
  v.Grid().setCol(1);
  for (auto _ : state) {
    v.InsertColumn();
    v.DeleteColumn();
  }
}
BENCHMARK(BM_InsertDeleteColumn)->Unit(benchmark::kMillisecond);

void BM_GetCLFieldType(benchmark::State& state) {
  test::FakeApp app;
  app.Store("B", SelectorStream(int32_t(state.range(0)), 10));
  for (auto _ : state) benchmark::DoNotOptimize(GetCLFieldType("B", "Prop9"));
  Report(state, state.range(0));
}
BENCHMARK(BM_GetCLFieldType)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
