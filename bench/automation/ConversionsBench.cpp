#include <benchmark/benchmark.h>

#include "automation/Conversions.h"

// Text to number and back, as every reader of rules text and selectors does.
static void BM_TextRoundTrip(benchmark::State& state) {
  automation::Variant text("12345.678");
  for (auto _ : state) {
    double d = automation::CDbl(text);
    benchmark::DoNotOptimize(automation::CStr(d));
  }
}
BENCHMARK(BM_TextRoundTrip);
