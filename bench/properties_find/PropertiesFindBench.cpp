// Find without a hit in the properties window over a decision of 100 to
// 5,000 tree nodes and over a page header of 1 KB to 100 KB: the time per
// node and per byte should stay flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "properties/CvProperties.h"
#include "PropertiesWindow.h"
#include "strings/CString.h"

namespace {

using namespace designer;

// A shown properties window on one decision with the lines and the header.
struct Window : bench::PropertiesWindow {
  Window(int64_t nodes, int64_t headerBytes) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(1);
    d->setStrID("Age");
    d->setOptsAndActs(bench::OptionLines(nodes));
    std::string header;
    while (int64_t(header.size()) < headerBytes) header += "Please tell us <B>your</B> age. ";
    d->setHeading(header.substr(0, size_t(headerBytes)));
    app.decisions.add(d);
    app.decisions.setSelected(d);
    view->LoadProperties();
  }
};

void BM_FindInTree(benchmark::State& state) {
  Window w(state.range(0), 1024);
  for (auto _ : state) benchmark::DoNotOptimize(w.view->Find("zebra", false, false, false, "", true));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindInTree)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FindInHeader(benchmark::State& state) {
  Window w(3, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(w.view->Find("zebra", true, false, false, "", true));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindInHeader)->Arg(1024)->Arg(10 * 1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace
