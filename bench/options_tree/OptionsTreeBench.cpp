// Loading a decision's lines into the options-and-actions tree and saving
// them back, for 500 to 5,000 lines: the time per line stays flat.
#include <benchmark/benchmark.h>

#include <string>

#include "decisiondialogs/MTreeViewUtil.h"

namespace tv = designer::MTreeViewUtil;

namespace {

// Options of ten lines each: actions, an IF block with an ELSE, and help.
tv::Lines MakeLines(int64_t count) {
  static const char* kOption[] = {"^Option",  "!SET [[Total]] = 1", "!IF [[Age]] > 18", "!GO Adult",
                                  "!ELSE",    "!GO Child",          "!ENDIF",           "!SET [[Seen]] = 1",
                                  "!GO Next", "?Pick this one"};
  auto lines = std::make_shared<automation::Collection>();
  for (int64_t i = 0; i < count; ++i)
    lines->Append(automation::Variant(std::string(kOption[i % 10]) + " " + std::to_string(i / 10)));
  return lines;
}

void BM_LoadThenSave(benchmark::State& state) {
  const tv::Lines lines = MakeLines(state.range(0));
  forms::TreeView tree;
  for (auto _ : state) {
    tv::LoadOptionsAndActions(&tree, lines);
    benchmark::DoNotOptimize(tv::SaveOptionsAndActions(&tree));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadThenSave)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
