// Saving the design data as every save of the designer does, File > Make
// Pathwise File included: CApplication::SaveDevData of the rich design (the
// designer's own objects on the forms model, no window shown) writing the
// persister's text of the decisions into the DevFile stream. Paired with its
// floor, the same text put into the same stream alone. The goal is under
// 35 ms at 20,000 decisions, linear: "us_per_decision" gives the cost,
// "of_limit" the cost over the 1.75 us a decision the goal allows.
#include <benchmark/benchmark.h>

#include <string>

#include "Paired.h"
#include "RichDesignFile.h"

namespace {

using namespace designer;

constexpr double kLimitMicroseconds = 35000.0 / 20000.0;

void BM_SaveDevData(benchmark::State& state) {
  const int n = int(state.range(0));
  DesignerWiring wiring;
  if (!bench::MakeRichDesign(wiring, "rich", n)) return state.SkipWithError("the design could not be made");
  // The first save writes the canvas too; the ones timed find it saved.
  if (!gApp->SaveDevData()) return state.SkipWithError("the design data could not be saved");
  CmDocument& document = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document();
  auto files = document.StorageFile()->CFilesIO();
  auto stored = [&] {
    files->Load(kDevFilePath);
    automation::Variant text(std::string(size_t(files->LoadedSize()), '\0'));
    files->GetFromFile(text, -1);
    files->CloseLoadedFile();
    return text.String();
  };
  const std::string written = stored();
  bool saved = true;
  bench::Paired(
      state, int64_t(written.size()), [&] { saved = gApp->SaveDevData() && saved; },
      [&] {
        files->Load(kDevFilePath);
        files->Clear();
        files->PutText(written);
        files->CloseLoadedFile();
      });
  saved = gApp->SaveDevData() && saved;
  const bool same = stored() == written;
  bench::EndRichDesign();
  if (!saved || !same) return state.SkipWithError("a save failed or wrote another text");
  // The median save's time, from its throughput.
  const double mbPerSecond = state.counters["MB/s"];
  const double perDecision = mbPerSecond > 0 ? double(written.size()) / mbPerSecond / double(n) : 0;
  state.counters["us_per_decision"] = perDecision;
  state.counters["of_limit"] = perDecision / kLimitMicroseconds;
  state.SetComplexityN(n);
}

BENCHMARK(BM_SaveDevData)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

}  // namespace
