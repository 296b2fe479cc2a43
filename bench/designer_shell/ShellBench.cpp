// The view root's log: entries added while the log pane is hidden, then the
// pane shown with the whole log, as a long validation or test run does.
#include <benchmark/benchmark.h>

#include <string>

#include "forms/MDIForm.h"
#include "shell/CView.h"
#include "shell/frmLog.h"

namespace {

void BM_AddLogThenShowLog(benchmark::State& state) {
  const int entries = int(state.range(0));
  forms::MDIForm main;
  main.Move(0, 0, 12000, 9000);
  designer::CView view(main);
  for (auto _ : state) {
    view.ClearLog();
    view.HideLog();
    for (int i = 0; i < entries; ++i) view.AddLog("Decision " + std::to_string(i) + ": no action leads to it");
    view.ShowLog();
    benchmark::DoNotOptimize(view.LogPane().txtLog->Text().size());
  }
  state.SetComplexityN(entries);
  main.Unload();
}
BENCHMARK(BM_AddLogThenShowLog)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
