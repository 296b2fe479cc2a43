// The designer's open as a person meets it: the program assembled on
// offscreen Qt windows (its view, command bars with the decision selector,
// canvas and project tree) opens designs of 1,000 to 20,000 decisions shaped
// as a binary tree, one chain and one decision that leads to all others,
// through File › Open, from saved design data and from the rules text alone.
// Each iteration also opens the same shape at 1,000 decisions: "vs_1k" is
// the cost of a decision over that at 1,000 (1 is linear), "ms" the median
// open of the whole design.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Designer.h"
#include "Paired.h"

namespace {

using bench::Designer;
using bench::Shape;

const std::filesystem::path& Home() {
  static const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("pw_open_bench_" + std::to_string(::getpid()));
  return home;
}

std::unique_ptr<Designer>& Running() {
  static std::unique_ptr<Designer> designer;
  return designer;
}

Designer& TheDesigner() {
  if (!Running()) {
    Running() = std::make_unique<Designer>(Home());
    const std::string first = (Home() / "first.pwv").string();
    bench::WriteRulesOnly(first, bench::kChain, 3);
    Running()->Start(first);
  }
  return *Running();
}

// Ends the designer while Qt's own globals still stand (an exit handler runs
// after those made later are gone) and removes the designs made.
void EndTheDesigner() {
  Running().reset();
  std::error_code ignored;
  std::filesystem::remove_all(Home(), ignored);
}

// The design file of the shape and size, made once: its rules text alone, or
// that design opened and saved by the designer.
const std::string& DesignFile(Shape shape, bool saved, int n) {
  static std::map<std::tuple<int, bool, int>, std::string> made;
  auto& path = made[{int(shape), saved, n}];
  if (!path.empty()) return path;
  const std::string name = std::string(bench::ShapeName(shape)) + std::to_string(n);
  const std::string rules = (Home() / ("rules_" + name + ".pwv")).string();
  if (!std::filesystem::exists(rules)) bench::WriteRulesOnly(rules, shape, n);
  if (!saved) return path = rules;
  path = (Home() / ("saved_" + name + ".pwv")).string();
  std::filesystem::copy_file(rules, path, std::filesystem::copy_options::overwrite_existing);
  Designer& d = TheDesigner();
  d.Open(path);
  d.Save();
  d.Close();
  return path;
}

void BM_Open(benchmark::State& state, Shape shape, bool saved) {
  using Clock = std::chrono::steady_clock;
  const int n = int(state.range(0));
  constexpr int kSmall = 1000;
  Designer& d = TheDesigner();
  const std::string& path = DesignFile(shape, saved, n);
  const std::string& small = DesignFile(shape, saved, kSmall);
  auto timed = [&](const std::string& file) {
    d.Close();
    const auto t0 = Clock::now();
    d.Open(file);
    Designer::Settle();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };
  std::vector<double> ours, base;
  for (auto _ : state) {
    ours.push_back(timed(path));
    state.SetIterationTime(ours.back());
    QComboBox* selector = d.Selector();
    if (saved && d.Dirty()) {
      state.SkipWithError("the designer could not save this design: it opens from its rules text");
      break;
    }
    if (d.Decisions() != n || !selector || selector->count() != n) {
      const std::string what = "the design opened with " + std::to_string(d.Decisions()) +
                               " decisions, the selector lists " + std::to_string(selector ? selector->count() : -1);
      state.SkipWithError(what.c_str());
      break;
    }
    base.push_back(timed(small));
  }
  d.Close();
  const double mine = bench::Median(ours), floor = bench::Median(base);
  state.counters["ms"] = mine * 1e3;
  state.counters["us_per_decision"] = mine / n * 1e6;
  state.counters["vs_1k"] = floor > 0 ? (mine / n) / (floor / kSmall) : 0;
  state.SetComplexityN(n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 5000, 20000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}

BENCHMARK_CAPTURE(BM_Open, saved_tree, bench::kTree, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Open, saved_chain, bench::kChain, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Open, saved_star, bench::kStar, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Open, rules_tree, bench::kTree, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Open, rules_chain, bench::kChain, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Open, rules_star, bench::kStar, false)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  EndTheDesigner();
  benchmark::Shutdown();
  return 0;
}
