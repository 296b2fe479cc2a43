// LoadProperties of a decision with 10 to 2,000 option and action lines
// (the time per line should stay flat), and a change of selection between
// two decisions of 200 lines as the selection makes it: the open edit
// committed, then the rows, header and tree loaded (target: under 2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "PropertiesWindow.h"

namespace {

using namespace designer;

std::shared_ptr<CmDecisionItem> Decision(int16_t number, const std::string& name, int64_t lines) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  d->setIntControl(ctlRadio);
  d->setCaption("Please choose");
  d->setHeading("Please tell us <B>your</B> choice.");
  d->setOptsAndActs(bench::OptionLines(lines));
  return d;
}

void BM_LoadProperties(benchmark::State& state) {
  bench::PropertiesWindow w;
  auto d = Decision(1, "Age", state.range(0));
  w.app.decisions.add(d);
  w.app.decisions.setSelected(d);
  for (auto _ : state) w.view->LoadProperties();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadProperties)->Arg(10)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SelectionChange(benchmark::State& state) {
  bench::PropertiesWindow w;
  auto a = Decision(1, "Age", 200), b = Decision(2, "Income", 200);
  w.app.decisions.add(a);
  w.app.decisions.add(b);
  bool first = true;
  for (auto _ : state) {
    w.view->SaveCurrProperty();
    w.app.decisions.setSelected(first ? a : b);
    w.view->LoadProperties();
    first = !first;
  }
}
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMicrosecond);

}  // namespace
