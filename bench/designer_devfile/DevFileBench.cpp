// The design data of designs of 1,000 to 20,000 decisions stored into and
// restored from the DevFile stream (in memory), which should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AppFakes.h"
#include "model/CmDecisionItem.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"

namespace {

using namespace designer;

// parts is declared before app, so this struct lets go of app first, while the parts its makers
// came from still exist.
struct Design {
  test::Parts parts;
  std::shared_ptr<CApplication> app;
  explicit Design(int decisions) {
    LoadKeywords();
    app = std::make_shared<CApplication>(parts.Makers());
    SetApplication(app.get());
    app->Init();
    for (int i = 1; i <= decisions; ++i) {
      auto d = std::make_shared<CmDecisionItem>();
      // IDs are 16-bit: the largest size here, 20,000, fits, but above 32,767 the cast would wrap
      // to negative numbers.
      d->setIntID(int16_t(i));
      d->setStrID("Decision" + std::to_string(i));
      d->setCaption("What is the value of decision " + std::to_string(i) + "?");
      app->Decisions()->add(d);
    }
  }
  ~Design() { SetApplication(nullptr); }
};

void BM_SaveDevData(benchmark::State& state) {
  Design design(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(design.app->SaveDevData());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveDevData)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LoadDevData(benchmark::State& state) {
  Design design(int(state.range(0)));
  // One save outside the timed loop gives the loads a stored design to read.
  design.app->SaveDevData();
  for (auto _ : state) {
    design.app->LoadDevData();
    benchmark::DoNotOptimize(design.app->Decisions()->Count());
  }
  // A load has to replace the decisions already there: if it added to them, a single iteration at
  // 1,000 would end with 2,000 and fail here.
  if (design.app->Decisions()->Count() != state.range(0)) state.SkipWithError("the design did not come back whole");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadDevData)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
