// The decision summary of a large design printed on a recording printer,
// every property chosen, each decision with a few options and actions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/CcFilePrint.h"
#include "forms/Printer.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"

namespace {

// Supplies only the decisions. With no storage file, CanvasLoaded true and an empty DrawThumbnail,
// the host adds no canvas work to the printing time.
class Host : public designer::IPrintHost {
 public:
  designer::CmDecisionManager decisions;
  void ShowPrintSettings(designer::CcFilePrint&) override {}
  void SetStatus(const std::string&) override {}
  designer::CmDecisionManager* Decisions() override { return &decisions; }
  ledgro::CLedgro* StorageFile() override { return nullptr; }
  bool CanvasLoaded() override { return true; }
  void LoadPlotboard() override {}
  void DrawThumbnail(float, gdi::DeviceContext*, const gdi::Rect&) override {}
};

void BM_PrintDTSummary(benchmark::State& state) {
  const int count = int(state.range(0));
  Host host;
  for (int i = 1; i <= count; ++i) {
    auto d = std::make_shared<designer::CmDecisionItem>();
    d->setIntID(int16_t(i));
    d->setStrID("Decision" + std::to_string(i));
    d->setIntControl(7);
    d->setCaption("How many items do you want?");
    d->setHeading("<B>Items</B> for decision " + std::to_string(i));
    d->setMin("0");
    d->setMax("100");
    // Two option lines, each followed by action lines, make six lines a decision, so the text to
    // print grows in step with the count: 20,000 decisions carry 120,000 lines.
    for (const char* line : {"^1-10", "!IF A > 2", "!GO Next", "!ENDIF", "^11-100", "!GO Last"})
      d->OptsAndActs()->Add(automation::Variant(line));
    host.decisions.add(d);
  }
  designer::CcFilePrint print(host);
  // Each chain sets four flags, twelve in all. Group, picture, default and the help properties are
  // switched on although the loop above sets no value for them.
  print.mblnPrint_strID = print.mblnPrint_Control = print.mblnPrint_Group = print.mblnPrint_Caption = true;
  print.mblnPrint_Picture = print.mblnPrint_Heading = print.mblnPrint_Options = print.mblnPrint_Default = true;
  print.mblnPrint_Min = print.mblnPrint_Max = print.mblnPrint_HelpID = print.mblnPrint_HelpURL = true;
  auto printer = forms::CurrentPrinter();
  int run = 0;
  for (auto _ : state) {
    // A fresh recording target, so that the pages of earlier runs are let go.
    state.PauseTiming();
    // The counter gives each pass of this loop its own device name: "bench 1", "bench 2" and so
    // on. The switch happens while the clock is stopped, so that the time measured is that of
    // PrintDTSummary.
    printer->SelectDevice({"bench " + std::to_string(++run), ""});
    state.ResumeTiming();
    benchmark::DoNotOptimize(print.PrintDTSummary());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_PrintDTSummary)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
