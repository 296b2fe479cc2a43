// A benchmark that runs the project's code and a baseline on the same input
// in every iteration. The iteration's time is the project's (register with
// UseManualTime); the counters give both medians in MB/s and "ratio", the
// project's throughput over the baseline's (1 is as fast, 0.25 a quarter).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Project, class Baseline>
void Paired(benchmark::State& state, int64_t bytes, Project&& project, Baseline&& baseline) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    project();
    const auto t1 = Clock::now();
    baseline();
    const auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double>(t1 - t0).count());
    theirs.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(ours.back());
  }
  const double mine = Median(ours), base = Median(theirs);
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  state.counters["MB/s"] = mine > 0 ? double(bytes) / mine / 1e6 : 0;
  state.counters["base_MB/s"] = base > 0 ? double(bytes) / base / 1e6 : 0;
  state.counters["ratio"] = mine > 0 ? base / mine : 0;
}

}  // namespace bench
