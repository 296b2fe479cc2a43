// Line reads of a selector stream: building the line index (GetNumLines) and
// reading every line (GetLineByNum), over 1 MB and 10 MB. Both should grow
// linearly with the stream; reading all lines should pass 50 MB/s. The
// paired benchmarks set the line index and GetLine to the end of a 10 MB
// stream beside a copy of the bytes indexed with memchr: at least half its
// throughput is the aim. GetLine makes a string per line, whose allocation
// alone keeps it near a third; GetLineView, for loops that read a stream to
// its end, makes none.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Paired.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"

namespace {

// A selector stream of about `bytes` bytes: a header and quoted CSV rows.
std::string SelectorText(size_t bytes) {
  std::string text = "Name,Price,Colour,Notes\r\n";
  for (size_t row = 0; text.size() < bytes; ++row)
    text +=
        "\"Item " + std::to_string(row) + "\"," + std::to_string(row % 997) + ".50,Blue,\"a note, with a comma\"\r\n";
  return text;
}

struct Document {
  explicit Document(size_t bytes) : doc(std::make_shared<ledgro::CLedgro>()) {
    doc->NewFile();
    files = doc->CFilesIO();
    files->Load("\\Databases\\Selector");
    text = SelectorText(bytes);
    files->PutInFile(automation::Variant(text));
  }
  std::shared_ptr<ledgro::CLedgro> doc;
  std::shared_ptr<ledgro::CFilesIO> files;
  std::string text;
};

void BM_ReadAllLines(benchmark::State& state) {
  Document d(size_t(state.range(0)));
  int64_t lines = 0;
  for (auto _ : state) {
    d.files->Load("\\Databases\\Selector");
    d.files->PutInFile(automation::Variant(std::string()), 0);  // drops the index: each pass builds it anew
    int32_t n = d.files->GetNumLines();
    for (int32_t k = 1; k <= n; ++k) benchmark::DoNotOptimize(d.files->GetLineByNum(k));
    lines = n;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.text.size()));
  state.counters["lines"] = double(lines);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAllLines)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CountLines(benchmark::State& state) {
  Document d(size_t(state.range(0)));
  for (auto _ : state) {
    d.files->Load("\\Databases\\Selector");
    d.files->PutInFile(automation::Variant(std::string()), 0);
    benchmark::DoNotOptimize(d.files->GetNumLines());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CountLines)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The baseline of both paired benchmarks: a copy of the bytes and the start
// and length of every line, found with memchr.
size_t CopyAndIndex(const std::string& text, std::vector<std::pair<size_t, size_t>>& lines) {
  const std::string copy = text;
  lines.clear();
  const char* p = copy.data();
  size_t start = 0;
  for (const void* hit; (hit = std::memchr(p + start, '\n', copy.size() - start)) != nullptr;) {
    size_t end = size_t(static_cast<const char*>(hit) - p);
    lines.emplace_back(start, end - start);
    start = end + 1;
  }
  if (start < copy.size()) lines.emplace_back(start, copy.size() - start);
  benchmark::DoNotOptimize(copy.data());
  return lines.size();
}

// The line index of a 10 MB selector stream, built anew each time.
void LineIndexPaired(benchmark::State& state) {
  Document d(size_t(state.range(0)));
  std::vector<std::pair<size_t, size_t>> lines;
  int32_t n = 0;
  bench::Paired(
      state, int64_t(d.text.size()),
      [&] {
        d.files->PutInFile(automation::Variant(std::string()), 0);  // drops the index
        n = d.files->GetNumLines();
      },
      [&] { CopyAndIndex(d.text, lines); });
  if (size_t(n) != lines.size()) state.SkipWithError("the line counts differ");
}
BENCHMARK(LineIndexPaired)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// GetLine, and its form without a copy, from the start to the end of a 10 MB
// selector stream.
template <bool View>
void GetLinePaired(benchmark::State& state) {
  Document d(size_t(state.range(0)));
  std::vector<std::pair<size_t, size_t>> lines;
  size_t n = 0;
  bench::Paired(
      state, int64_t(d.text.size()),
      [&] {
        n = 0;
        d.files->SeekInFile(0);
        while (!d.files->EOFStream()) {
          if constexpr (View) benchmark::DoNotOptimize(d.files->GetLineView());
          else benchmark::DoNotOptimize(d.files->GetLine());
          ++n;
        }
      },
      [&] { CopyAndIndex(d.text, lines); });
  if (n != lines.size()) state.SkipWithError("the line counts differ");
}
BENCHMARK(GetLinePaired<false>)->Name("GetLinePaired")->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GetLinePaired<true>)
    ->Name("GetLineViewPaired")
    ->Arg(10 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
