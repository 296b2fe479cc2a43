// Opening a stored selector of 1,000 to 20,000 items of 10 properties in its
// editor window (the time per item should not grow; 20,000 under 300 ms),
// and importing CSV files of 1 MB to 20 MB (the time per byte should not
// grow).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "designer/selectors/tests/CommandFakes.h"
#include "bench/SelectorStream.h"

namespace {

using namespace designer;

void BM_OpenEditor(benchmark::State& state) {
  test::CommandsWorld w;
  w.app.Store("B", SelectorStream(int32_t(state.range(0)), 10));
  w.tree.internal = {"B"};
  for (auto _ : state) {
    w.commands.EditList("B");
    state.PauseTiming();
    w.manager.Clear();
    state.ResumeTiming();
  }
  state.counters["per_item"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenEditor)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state) {
  test::CommandsWorld w;
  const int64_t bytes = state.range(0) << 20;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench-import.csv";
  {
    std::string text = SelectorStream(1000, 10);
    std::ofstream out(file, std::ios::binary);
    for (int64_t written = 0; written < bytes; written += int64_t(text.size()))
      out.write(text.data(), std::streamsize(std::min<int64_t>(int64_t(text.size()), bytes - written)));
  }
  for (auto _ : state) {
    w.commands.Import(file.string());
    state.PauseTiming();
    auto files = w.app.doc->CFilesIO();
    files->CloseLoadedFile();
    files->Delete("\\Databases\\bench-import");
    w.tree.internal.clear();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
  state.counters["per_MB"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Import)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
