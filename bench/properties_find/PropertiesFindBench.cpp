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
#include "strings/CString.h"

namespace {

using namespace designer;

// The decisions; the designer's other pieces are absent.
class App : public IApplication {
 public:
  lexicor::CString log;
  CmDecisionManager decisions;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return nullptr; }
};

class Host : public IPropertiesHost {
 public:
  forms::CommandBars* Bars() override { return nullptr; }
  void ShowToolBar(const std::string&) override {}
  void HideToolBar(const std::string&) override {}
  int32_t FileType() override { return 2; }
  std::vector<std::string> PictureNodes() override { return {}; }
  forms::Form* MainWindow() override { return nullptr; }
};

// A shown properties window on one decision with the lines and the header.
struct Window {
  App app;
  Host host;
  std::unique_ptr<CvProperties> view;
  Window(int64_t nodes, int64_t headerBytes) {
    LoadKeywords();
    SetApplication(&app);
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(1);
    d->setStrID("Age");
    auto lines = std::make_shared<automation::Collection>();
    // An option and two actions of it, a third of the nodes each.
    for (int64_t i = 0; i < nodes; ++i)
      lines->Add(automation::Variant((i % 3 == 0 ? "^Option " : i % 3 == 1 ? "!SET [[Total]] = " : "!GO Next ") +
                                     std::to_string(i)));
    d->setOptsAndActs(lines);
    std::string header;
    while (int64_t(header.size()) < headerBytes) header += "Please tell us <B>your</B> age. ";
    d->setHeading(header.substr(0, size_t(headerBytes)));
    app.decisions.add(d);
    view = std::make_unique<CvProperties>(host);
    view->Show();
    app.decisions.setSelected(d);
    view->LoadProperties();
  }
  ~Window() {
    view.reset();
    SetApplication(nullptr);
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
