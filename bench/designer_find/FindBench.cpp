// Find Next over designs of 1,000 to 20,000 decisions without a hit, and
// Replace All over designs with one hit in each decision; both should grow
// linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "shell/CcEdit.h"
#include "shell/frmFind.h"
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

// Stands in for the bands, property and canvas services at once. Find reports no hit and
// Replacements zero, so neither adds to the hits in the decisions; Loaded answers true, as though
// the canvas were open.
class Quiet : public IFindBands, public IFindProperties, public IFindCanvas {
 public:
  void ShowToolBar(const std::string&) override {}
  void HideToolBar(const std::string&) override {}
  void RecalcLayout() override {}
  bool Find(const std::string&, bool, bool, bool, const std::string&, bool) override { return false; }
  void Replace(const std::string&) override {}
  int32_t Replacements() const override { return 0; }
  bool Loaded() const override { return true; }
  void LoadPlotboard() override {}
  void SelectDecision(int16_t) override {}
  void BringToFront() override {}
};

// edit is given raw pointers to bars and quiet, which is why it is made last and released first.
struct Design {
  App app;
  Quiet quiet;
  std::shared_ptr<forms::CommandBars> bars = std::make_shared<forms::CommandBars>();
  std::unique_ptr<CcEdit> edit;
  explicit Design(int decisions, const std::string& word) {
    LoadKeywords();
    SetApplication(&app);
    // Answers message boxes with OK at once, so that a message from a search cannot hold up the
    // run waiting for a person.
    forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
    bars->AddBand("barFind", forms::cbPane).AddTool(6001, "frmFind", forms::cbCustom);
    for (int i = 1; i <= decisions; ++i) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(int16_t(i));
      d->setStrID("Decision" + std::to_string(i));
      // The word stands once in the caption and not in the ID or the heading: with "cat", decision
      // 7 asks "Which cat is decision 7?", which makes one hit in each decision.
      d->setCaption("Which " + word + " is decision " + std::to_string(i) + "?");
      d->setHeading("<B>Decision " + std::to_string(i) + "</B>");
      app.decisions.add(d);
    }
    edit = std::make_unique<CcEdit>();
    FindServices s;
    s.bars = bars.get();
    s.bands = &quiet;
    s.properties = &quiet;
    s.canvas = &quiet;
    // The services go in before Find is called, and Find comes before the first use of FindPane
    // and its boxes.
    edit->setFindServices(s);
    edit->Find();
    edit->FindPane()->cboArea->setListIndex(0);
  }
  ~Design() {
    edit.reset();
    forms::SetMessageBoxHook({});
    SetApplication(nullptr);
  }
};

void BM_FindNextWithoutAHit(benchmark::State& state) {
  Design design(int(state.range(0)), "colour");
  // No ID, caption or heading made above contains this word, so a search finds nothing to stop at.
  design.edit->FindPane()->txtFind->setText("zebra");
  for (auto _ : state) design.edit->FindNext();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindNextWithoutAHit)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReplaceAllOneHitEach(benchmark::State& state) {
  Design design(int(state.range(0)), "cat");
  frmFind& pane = *design.edit->FindPane();
  bool forth = true;
  for (auto _ : state) {
    // Back and forth, so that every run replaces one word in each decision.
    pane.txtFind->setText(forth ? "cat" : "dog");
    pane.txtReplace->setText(forth ? "dog" : "cat");
    design.edit->ReplaceAll();
    forth = !forth;
  }
  // forth was flipped after the last run, so it now picks the word that run wrote: after one run
  // it is false and the caption must hold "dog", after two it is true and the caption must hold
  // "cat". Only one decision is looked at.
  if (design.app.decisions.Item(automation::Variant(int16_t(1)))->Caption().find(forth ? "cat" : "dog") ==
      std::string::npos)
    state.SkipWithError("the replacements were not made");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceAllOneHitEach)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
