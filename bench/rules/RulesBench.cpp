// Loading a rules text, and KILL and SORT over a large selector; each should
// grow linearly (n log n for SORT) with the number of decisions or items.
#include <benchmark/benchmark.h>

#include <string>

#include "automation/Variant.h"
#include "runtime/KillList.h"
#include "runtime/Model.h"
#include "runtime/tests/Fakes.h"

namespace {

using runvale::testing::Running;

std::string RulesText(int64_t decisions) {
  std::string text = "BEGIN\r\n";
  for (int64_t i = 1; i <= decisions; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
      case 0: text += n + ",," + "Check" + n + ",,,,CHECK,$Tick,!GO 1\r\n"; break;
      case 1: text += n + ",\"1,2\",Size" + n + ",,12,Header,NUMBOX,$Count,^3-9,!SET [[A]]=1\r\n"; break;
      default: text += n + ",,Colour" + n + ",,,,LIST,^Red,^Blue,?help\r\n"; break;
    }
  }
  return text + "\r\n";
}

// A selector of n items and ten columns: a name, numbers and texts.
void FillSelector(runvale::KillList& list, int64_t n) {
  list.setName(automation::Variant("Cars"));
  list.SetCriteria(lexicor::CString("Name,Price,Color,Doors,Seats,Power,Make,Weight,Year,Rating"));
  static const char* const colours[] = {"Red", "Blue", "Green", "Black"};
  static const char* const makes[] = {"Ford", "Audi", "Saab", "Fiat", "Opel"};
  for (int64_t i = 0; i < n; ++i) {
    const std::string line = "Car" + std::to_string(i) + "," + std::to_string((i * 7919) % 50000) + "," +
                             colours[i % 4] + "," + std::to_string(2 + i % 3) + "," + std::to_string(4 + i % 4) + "," +
                             std::to_string(60 + i % 200) + "," + makes[i % 5] + "," + std::to_string(900 + i % 700) +
                             "," + std::to_string(1990 + i % 30) + "," + std::to_string(i % 10);
    list.AddItem(automation::Variant(line));
  }
}

void BM_LoadRules(benchmark::State& state) {
  const std::string text = RulesText(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Running run;
    run.document().AddStream(runvale::Model::kRulesStream, text);
    state.ResumeTiming();
    run.model().Init();
    benchmark::DoNotOptimize(run.model().Decisions()->Count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadRules)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Times op on a fresh selector of state.range(0) items each round; the
// filling is not timed.
template <class Op>
void OverSelector(benchmark::State& state, Op op) {
  Running run;
  run.Push();
  for (auto _ : state) {
    state.PauseTiming();
    runvale::KillList list(run.services);
    FillSelector(list, state.range(0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(op(list));
  }
  state.SetComplexityN(state.range(0));
}

void BM_KillByExpression(benchmark::State& state) {
  // Removes about half of the items.
  OverSelector(state, [](runvale::KillList& list) { return list.Kill("PRICE > 25000"); });
}
BENCHMARK(BM_KillByExpression)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_SortThreeKeys(benchmark::State& state) {
  OverSelector(state, [](runvale::KillList& list) { return list.Sort("MAKE,DOORS,PRICE;False,True,False"); });
}
BENCHMARK(BM_SortThreeKeys)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
