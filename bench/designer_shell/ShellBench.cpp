// The view root's log: entries added while the log pane is hidden, then the
// pane shown with the whole log, as a long validation or test run does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shell/CView.h"
#include "shell/ToolStateServices.h"
#include "shell/frmLog.h"
#include "shell/frmQTD.h"

namespace {

// A view root on a main window of 12000 by 9000 twips.
designer::ViewFactories LargeWindow() {
  designer::ViewFactories factories;
  factories.mainWindow = [] {
    auto main = std::make_shared<designer::frmQTD>();
    main->Move(0, 0, 12000, 9000);
    return main;
  };
  return factories;
}

void BM_AddLogThenShowLog(benchmark::State& state) {
  const int entries = int(state.range(0));
  designer::CView view(LargeWindow());
  for (auto _ : state) {
    view.ClearLog();
    view.HideLog();
    for (int i = 0; i < entries; ++i) view.AddLog("Decision " + std::to_string(i) + ": no action leads to it");
    view.ShowLog();
    benchmark::DoNotOptimize(view.LogPane().txtLog->Text().size());
  }
  state.SetComplexityN(entries);
}
BENCHMARK(BM_AddLogThenShowLog)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

// The tool state rules over every band of the main window's catalogue with a
// document open and a decision selected, as the file commands run them.
namespace {

struct OpenDesign : designer::IBandDocument,
                    designer::IBandSelection,
                    designer::IBandCanvas,
                    designer::IBandPanes,
                    designer::IBandCommands {
  bool popup = false;
  bool Open() const override { return true; }
  int16_t FileType() const override { return 2; }
  bool HasSelected() const override { return true; }
  std::string SelectedSize() const override { return "Medium"; }
  int32_t SelectedControlTool() const override { return 1137; }
  bool SettingSelector() const override { return false; }
  bool Changing() const override { return false; }
  bool Loaded() const override { return true; }
  bool Disabled() const override { return false; }
  int32_t EntitySize() const override { return 1154; }
  int32_t Control() const override { return 1130; }
  bool PopupMenu() const override { return popup; }
  void setPopupMenu(bool v) override { popup = v; }
  void FocusEditor() override {}
  int32_t CriteriaListCount() const override { return 3; }
  int32_t PicturesCount() const override { return 2; }
  bool ProjectVisible() const override { return true; }
  bool PropertiesVisible() const override { return true; }
  bool CtlPreviewVisible() const override { return false; }
  std::shared_ptr<forms::Control> PreviewWindow() override { return nullptr; }
  void HidePreview() override {}
  bool TestRunning() const override { return false; }
  int16_t UndoCount() const override { return 4; }
  int16_t RedoCount() const override { return 0; }
  bool SpellCheckEnabled() const override { return true; }
  void SelectDecision(const std::string&) override {}
};

void BM_UpdateAllBands(benchmark::State& state) {
  designer::CView view(LargeWindow());
  OpenDesign design;
  view.setBandServices({&design, &design, &design, &design, &design});
  view.LoadResources();
  for (auto _ : state) {
    view.UpdateAllBands();
    benchmark::DoNotOptimize(design.popup);
  }
}
BENCHMARK(BM_UpdateAllBands)->Unit(benchmark::kMillisecond);

}  // namespace
