// Showing the decision-tree canvas of a design with n decisions, each with
// two GO links, from 250 to 2,000 decisions: the tools, the settings pushed
// into the control and its redraw should grow linearly with the design (look
// at the fitted complexity), and a Show redraws the control once ("redraws").
// Renaming a decision of a design whose n decisions hold 10 lines each, and
// deleting a selection of n decisions, should be linear too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "forms/CommandBars.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"
#include "model/Services.h"

namespace {

using namespace designer;

// The control's drawing calls, counted and dropped.
class CountingPainter : public plotboard::IPlotboardPainter {
 public:
  int redraws = 0;
  int64_t polys = 0;
  void BeginRedraw(int32_t, int32_t, int32_t, int32_t) override { ++redraws; }
  void Background(int32_t, int32_t, int32_t, int32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Poly(plotboard::CDrwEntity&, int32_t, const plotboard::CPt*, const plotboard::CPt*, float, int32_t) override {
    ++polys;
  }
  void Label(plotboard::CDrwEntity&, bool) override {}
  void Point(const plotboard::CPt&, bool) override {}
  void Circle(const plotboard::CPt&, int32_t) override {}
  void Rect(int32_t, int32_t, int32_t, int32_t) override {}
  void Update() override {}
};

class Selector : public IDecisionSelector {
 public:
  int32_t ListCount() const override { return int32_t(entries.size()); }
  std::string List(int32_t index) const override { return entries.at(size_t(index)); }
  void AddItem(const std::string& text) override { entries.push_back(text); }
  void RemoveItem(int32_t index) override { entries.erase(entries.begin() + index); }
  void Clear() override { entries.clear(); }
  float DropDownWidth() const override { return 0; }
  void setDropDownWidth(float) override {}
  void setListIndex(int32_t) override {}
  void RecalcLayout() override {}
  std::vector<std::string> entries;
};

class App : public IApplication, public IView, public IDocument, public IUndo {
 public:
  int64_t steps = 0;
  void AddCommand(int16_t, const automation::Variant&, const automation::Variant&, const automation::Variant&,
                  const automation::Variant&) override {
    ++steps;
  }
  lexicor::CString log;
  CmDecisionManager decisions;
  Selector selector;
  ICanvasView* canvas = nullptr;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return this; }
  IUndo* Undo() override { return this; }
  IView* View() override { return this; }
  void setDirty(bool) override {}
  void SetStatus(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void AddLog(const std::string&) override {}
  float TextWidth(const std::string& text) override { return float(text.size() * 100); }
  void SetFormatTools(bool, bool, bool) override {}
  void setToolEnabled(const std::string&, int32_t, bool) override {}
  void HideToolBar(const std::string&) override {}
  ICanvasView* DecisionTree() override { return canvas; }
  IPropertiesView* Properties() override { return nullptr; }
  IPagePreview* Preview() override { return nullptr; }
  IPreview* CtlPreview() override { return nullptr; }
  IDecisionSelector* DecisionSelector() override { return &selector; }
};

// The bands and tools the canvas touches.
class Host : public ICanvasHost {
 public:
  Host() {
    bars = std::make_shared<forms::CommandBars>();
    auto band = [&](const char* name, int16_t type, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
      forms::Band& b = bars->AddBand(name, type);
      for (auto [from, to] : ranges)
        for (int32_t id = from; id <= to; ++id) b.AddTool(id);
    };
    band("mnuDTSize", forms::cbMenu, {{1153, 1155}});
    band("mnuDTLine", forms::cbMenu, {{1150, 1152}});
    band("mnuControls", forms::cbMenu, {{1130, 1145}});
    band("barControls", forms::cbToolbar, {{1130, 1145}});
    band("mnuDecisionTree", forms::cbMenu, {{1001, 1010}});
    band("barDecisionTree", forms::cbToolbar, {{1001, 1010}, {1030, 1055}, {1060, 1060}, {1101, 1102}});
    band("mnuView", forms::cbMenu, {{309, 310}});
    band("mnuZoom", forms::cbMenu, {{311, 312}});
    band("barPreview", forms::cbToolbar, {});
  }
  std::shared_ptr<forms::CommandBars> bars;
  forms::CommandBars* ActiveBar() override { return bars.get(); }
  forms::MDIForm* MDIParent() override { return nullptr; }
  void ShowToolBar(const std::string&) override {}
  void HideToolBar(const std::string&) override {}
  void HideProgressBar() override {}
  void setMainWindowEnabled(bool) override {}
  ICanvasProperties* Properties() override { return nullptr; }
  void setActiveNode(const std::string&) override {}
  bool HasClipboardDecision() override { return false; }
  ledgro::CFilesIO* DocumentFiles() override { return nullptr; }
  void SaveDevData() override {}
};

std::string Name(int32_t k) {
  std::string name(1, 'D');
  name += std::to_string(k);
  return name;
}

void BM_Show(benchmark::State& state) {
  LoadKeywords();
  App app;
  SetApplication(&app);
  Host host;
  {
    CvDecisionTree view(host);
    app.canvas = &view;
    view.Init();
    view.EditorForm().setClientSize(28800, 16200);
    view.EditorForm().Load();
    auto painter = std::make_shared<CountingPainter>();
    view.Board().setPainter(painter);
    const int32_t n = int32_t(state.range(0));
    for (int32_t k = 1; k <= n; ++k) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(int16_t(k));
      d->setStrID(Name(k));
      // Two GO lines each, the last ones to decisions that do not exist.
      d->setOptsAndActs(OptsAndActsToCol("^yes\t!GO " + Name(k + 1) + "\t^no\t!GO " + Name(k + 2)));
      app.decisions.add(d);
      int16_t id = int16_t(k);
      auto e = view.AddEntity((k % 50) * 100, -(k / 50) * 100, uint8_t(1), id);
      e->setLabel(d->strID());
      e->setTagVariant(automation::Variant(std::static_pointer_cast<automation::Dispatch>(d)));
    }
    view.Refresh(true);
    // The whole design in view, so that the redraw draws every decision.
    view.Board().ZoomExtents();
    int64_t links = 0;
    for (int32_t k = 1; k <= n; ++k) links += int64_t(view.Board().Entities()->At(k)->GetLinkChildren().size()) - 1;
    int redraws = 0;
    int64_t drawn = 0;
    for (auto _ : state) {
      state.PauseTiming();
      view.setCanvasDirty(false);
      view.Hide();
      const int before = painter->redraws;
      const int64_t polys = painter->polys;
      state.ResumeTiming();
      view.Show();
      redraws = painter->redraws - before;
      drawn = painter->polys - polys;
    }
    state.counters["redraws"] = redraws;
    state.counters["links"] = double(links);
    state.counters["drawn"] = double(drawn);
    state.SetComplexityN(state.range(0));
    view.EditorForm().Unload();
    app.canvas = nullptr;
  }
  SetApplication(nullptr);
}

// A loaded canvas of n decisions in rows of 50, each made by lines(k).
template <class L>
void Fill(App& app, CvDecisionTree& view, int32_t n, L lines) {
  for (int32_t k = 1; k <= n; ++k) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(int16_t(k));
    d->setStrID(Name(k));
    d->setOptsAndActs(OptsAndActsToCol(lines(k)));
    app.decisions.add(d);
    int16_t id = int16_t(k);
    auto e = view.AddEntity((k % 50) * 100, -(k / 50) * 100, uint8_t(1), id);
    e->setLabel(d->strID());
    e->setTagVariant(automation::Variant(std::static_pointer_cast<automation::Dispatch>(d)));
  }
}

void BM_Rename(benchmark::State& state) {
  LoadKeywords();
  App app;
  SetApplication(&app);
  Host host;
  {
    CvDecisionTree view(host);
    CcDecisionTree tree(view, nullptr);
    app.canvas = &view;
    view.Init();
    view.EditorForm().Load();
    const int32_t n = int32_t(state.range(0));
    Fill(app, view, n, [&](int32_t k) {
      return "^yes\t!GO " + Name(k % n + 1) +
             "\t!SET [[D2]]=1\t^no\t!IF [[D2]] = 1\t!GO D2\t!ENDIF\t?help [[D2]]\t!DEFAULT D2\t!SET [[" + Name(k) +
             "]]=2";
    });
    bool renamed = false;
    for (auto _ : state) {
      if (renamed) tree.Rename("Renamed", "D2", 2);
      else tree.Rename("D2", "Renamed", 2);
      renamed = !renamed;
    }
    state.SetComplexityN(state.range(0));
    view.EditorForm().Unload();
    app.canvas = nullptr;
  }
  SetApplication(nullptr);
}

void BM_DeleteSelection(benchmark::State& state) {
  LoadKeywords();
  App app;
  SetApplication(&app);
  Host host;
  {
    CvDecisionTree view(host);
    CcDecisionTree tree(view, nullptr);
    app.canvas = &view;
    view.Init();
    view.EditorForm().Load();
    const int32_t n = int32_t(state.range(0));
    int64_t steps = 0;
    for (auto _ : state) {
      state.PauseTiming();
      app.decisions.Clear();
      view.Cls();
      // Decision 1 stays: it cannot be deleted.
      Fill(app, view, n + 1, [](int32_t) { return std::string("^yes\t!GO D1"); });
      for (int32_t k = 2; k <= n + 1; ++k)
        view.Board().SelectEntity(view.Board().Entities()->Item(automation::Variant(std::to_string(k))), false, true,
                                  false, true);
      app.steps = 0;
      state.ResumeTiming();
      tree.Remove(automation::Variant(int16_t(2)));
      steps = app.steps;
    }
    state.counters["steps"] = double(steps);
    state.SetComplexityN(state.range(0));
    view.EditorForm().Unload();
    app.canvas = nullptr;
  }
  SetApplication(nullptr);
}

}  // namespace

BENCHMARK(BM_Rename)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_DeleteSelection)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Show)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
