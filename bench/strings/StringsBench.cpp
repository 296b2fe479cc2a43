// Splitting rules text, evaluating a prepared condition and sorting items.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "MemoryHost.h"
#include "Paired.h"
#include "strings/CQuickSort.h"
#include "strings/CToken.h"

namespace {

// A rules text of about the given size: tab- and comma-separated records
// with quoted fields.
std::string RulesText(size_t bytes) {
  std::string text;
  for (int n = 1; text.size() < bytes; ++n) {
    text += std::to_string(n) + "\t" + std::to_string(n + 1) + ",Decision" + std::to_string(n) +
            "\tpicture.jpg\t12\t\"Heading, with a comma\"\tList\t$Caption\t^Yes\t^No\t!GO Next\t?Help\r\n";
  }
  return text;
}

void SplitRulesText(benchmark::State& state) {
  const std::string text = RulesText(size_t(state.range(0)) << 20);
  for (auto _ : state) {
    lexicor::CToken lines;
    lines.setValue(text);
    lines.setFS(automation::Variant("\n"));
    int64_t fields = 0;
    lexicor::CToken record;
    record.setFilterQuotes(true);
    record.setFS(automation::Variant("\t,"));
    for (int32_t k = 1; k <= lines.NF(); ++k) {
      record.setValue(lines.F(k)->Value());
      fields += record.NF();
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SplitRulesText)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One long line split at once.
void SplitOneLine(benchmark::State& state) {
  const std::string text = RulesText(size_t(state.range(0)) << 20);
  for (auto _ : state) {
    lexicor::CToken t;
    t.setValue(text);
    t.setFS(automation::Variant("\t,"));
    benchmark::DoNotOptimize(t.NF());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SplitOneLine)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void EvalPreparedCondition(benchmark::State& state) {
  auto host = std::make_shared<lexicor::MemoryHost>();
  host->SetDecision("AGE", automation::Variant(int16_t(20)));
  host->SetDecision("INCOME", automation::Variant(int16_t(500)));
  lexicor::CToken parser;
  parser.setValue("[[Age]] >= 18 | [[Income]] > 1000");
  auto stack = parser.TokenizeExpr();
  lexicor::CToken t;
  t.setModel(host);
  for (auto _ : state) benchmark::DoNotOptimize(t.Eval(true, stack));
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(EvalPreparedCondition);

void SortThreeKeys(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const int kind = int(state.range(1));  // 0 shuffled, 1 sorted, 2 reversed, 3 few distinct keys
  for (auto _ : state) {
    state.PauseTiming();
    lexicor::CQuickSort q;
    uint32_t seed = 12345;
    for (int32_t k = 1; k <= n; ++k) {
      seed = seed * 1103515245u + 12345u;
      int32_t key = kind == 1 ? k : kind == 2 ? n - k : kind == 3 ? int32_t(seed >> 16) % 8 : int32_t(seed >> 8);
      q.AddItem(k, automation::Variant(key / 100), 0);
      q.SetItem(k, automation::Variant(std::to_string(key % 100)), 1);
      q.SetItem(k, automation::Variant(double(k)), 2);
    }
    q.SetSortType(2, false, true, false);
    state.ResumeTiming();
    q.Sort();
    benchmark::DoNotOptimize(q.AssocKey(1));
  }
}
BENCHMARK(SortThreeKeys)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Args({100000, 3})
    ->Unit(benchmark::kMillisecond);

// 1, 10 and 50 MB, each pair timed by the project's part.
void PairedSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// The baseline splitter: memchr finds the next tab, comma and quote; a field
// that opens a quote before its separator runs to the closing quote.
template <class Out>
void MemchrSplit(std::string_view line, Out&& out) {
  const char* p = line.data();
  const size_t n = line.size();
  auto find = [&](char c, size_t from) -> size_t {
    if (from >= n) return n;
    const void* hit = std::memchr(p + from, c, n - from);
    return hit ? size_t(static_cast<const char*>(hit) - p) : n;
  };
  size_t tab = find('\t', 0), comma = find(',', 0), quote = find('"', 0);
  for (size_t i = 0; i < n;) {
    if (tab < i) tab = find('\t', i);
    if (comma < i) comma = find(',', i);
    if (quote < i) quote = find('"', i);
    size_t end = std::min(tab, comma);
    if (quote < end) {
      const size_t close = find('"', quote + 1);
      tab = find('\t', close);
      comma = find(',', close);
      end = std::min(tab, comma);
    }
    out(line.substr(i, end - i));
    i = end + 1;
  }
}

// Lines at LF and their fields at tab and comma, each field copied.
int64_t BaselineLinesAndFields(const std::string& text) {
  int64_t count = 0;
  std::vector<std::string> fields;
  const char* p = text.data();
  for (size_t start = 0; start < text.size();) {
    const void* hit = std::memchr(p + start, '\n', text.size() - start);
    const size_t end = hit ? size_t(static_cast<const char*>(hit) - p) : text.size();
    fields.clear();
    MemchrSplit(std::string_view(text).substr(start, end - start), [&](std::string_view f) { fields.emplace_back(f); });
    count += int64_t(fields.size());
    start = end + 1;
  }
  return count;
}

// The rules text split into lines and each line into its fields, beside
// the memchr baseline that copies every field.
void SplitRulesTextPaired(benchmark::State& state) {
  const std::string text = RulesText(size_t(state.range(0)) << 20);
  int64_t fields = 0, expected = 0;
  lexicor::CToken lines, record;
  record.setFilterQuotes(true);
  record.setFS(automation::Variant("\t,"));
  bench::Paired(
      state, int64_t(text.size()),
      [&] {
        lines.setValue(text);
        lines.setFS(automation::Variant("\n"));
        fields = 0;
        for (int32_t k = 1; k <= lines.NF(); ++k) {
          record.setValue(lines.FieldValue(k));
          fields += record.NF();
        }
      },
      [&] { expected = BaselineLinesAndFields(text); });
  if (fields != expected) state.SkipWithError("the field counts differ");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SplitRulesTextPaired)->Apply(PairedSizes);

// Runs f in a child process, as a program that has just started runs it:
// what it allocates comes fresh from the system. Gives the seconds f took
// there and the count it returned; -1 seconds when the child failed.
template <class F>
std::pair<double, int64_t> InFreshProcess(F&& f) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {-1, 0};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t count = f();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const std::pair<double, int64_t> result{took, count};
    const bool sent = ::write(pipe[1], &result, sizeof result) == ssize_t(sizeof result);
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe[1]);
  std::pair<double, int64_t> result{-1, 0};
  if (child < 0 || ::read(pipe[0], &result, sizeof result) != ssize_t(sizeof result)) result = {-1, 0};
  ::close(pipe[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return result;
}

// A rules text as a program that has just started reads it once, each run
// in a process of its own: fresh tokens split it into lines and each line,
// taken with F as the programs take it, into its fields; beside the memchr
// baseline that copies every field, run the same way.
void SplitFreshProcessPaired(benchmark::State& state) {
  const std::string text = RulesText(size_t(state.range(0)) << 20);
  const int64_t bytes = int64_t(text.size());
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    const auto [mine, fields] = InFreshProcess([&] {
      lexicor::CToken lines;
      lines.setValue(text);
      lines.setFS(automation::Variant("\n"));
      lexicor::CToken record;
      record.setFilterQuotes(true);
      record.setFS(automation::Variant("\t,"));
      int64_t n = 0;
      for (int32_t k = 1; k <= lines.NF(); ++k) {
        record.setValue(lines.F(k)->Value());
        n += record.NF();
      }
      return n;
    });
    const auto [base, expected] = InFreshProcess([&] { return BaselineLinesAndFields(text); });
    if (mine < 0 || base < 0) {
      state.SkipWithError("a child process failed");
      return;
    }
    if (fields != expected) {
      state.SkipWithError("the field counts differ");
      return;
    }
    ours.push_back(mine);
    theirs.push_back(base);
    state.SetIterationTime(mine);
  }
  const double mine = bench::Median(ours), base = bench::Median(theirs);
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  state.counters["MB/s"] = mine > 0 ? double(bytes) / mine / 1e6 : 0;
  state.counters["base_MB/s"] = base > 0 ? double(bytes) / base / 1e6 : 0;
  state.counters["ratio"] = mine > 0 ? base / mine : 0;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SplitFreshProcessPaired)->Apply(PairedSizes);

// The whole text split at once as one line, beside the memchr baseline
// that keeps views of the fields.
void SplitOneLinePaired(benchmark::State& state) {
  const std::string text = RulesText(size_t(state.range(0)) << 20);
  int32_t fields = 0;
  size_t expected = 0;
  std::vector<std::string_view> views;
  lexicor::CToken t;
  bench::Paired(
      state, int64_t(text.size()),
      [&] {
        t.Clear();
        t.setValue(text);
        t.setFS(automation::Variant("\t,"));
        fields = t.NF();
      },
      [&] {
        views.clear();
        MemchrSplit(text, [&](std::string_view f) { views.push_back(f); });
        expected = views.size();
      });
  if (size_t(fields) != expected) state.SkipWithError("the field counts differ");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SplitOneLinePaired)->Apply(PairedSizes);

}  // namespace
