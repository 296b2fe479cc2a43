// A dList decision's value offer over a selector of 1,000 to 20,000 items
// (linear: the time per item should not grow; 20,000 under 50 ms), and the
// expression builder opened on a selector of that many items, which fills
// its row box (20,000 under 100 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "automation/Collection.h"
#include "decisiondialogs/DecisionDialogServices.h"
#include "decisiondialogs/DesignCompletionSource.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "model/SelectorServices.h"
#include "model/Services.h"

namespace {

using namespace designer;

// A design of one dList decision on the selector "Items" of the given size.
class Design : public IApplication, public ISelectorServices, public IEditorServices {
 public:
  // The selector's text goes into storage before the decision that names it, and the object
  // registers itself last, once both are filled. The destructor clears both registrations, so a
  // second Design alive at the same time would lose its own.
  explicit Design(int32_t items) {
    LoadKeywords();
    doc->NewFile();
    std::string s = "Name,Price,Colour\r\n";
    // Names are unique while prices repeat from 0 to 96: the row for 98 reads item98,1,red. The
    // header line comes on top of the given number of items.
    for (int32_t r = 0; r < items; ++r) s += "item" + std::to_string(r) + "," + std::to_string(r % 97) + ",red\r\n";
    auto files = doc->CFilesIO();
    files->Load("\\Databases\\Items");
    files->Clear();
    files->PutInFile(automation::Variant(s));
    files->CloseLoadedFile();
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(1);
    d->setStrID("Fruit");
    d->setIntControl(4);
    auto lines = std::make_shared<automation::Collection>();
    // The selector's name stands in three places that must agree: the stream path above, this line
    // after the caret, and SelectorNames.
    lines->Add(automation::Variant("^Items"));
    d->setOptsAndActs(lines);
    decisions.add(d);
    SetApplication(this);
    SetEditorServices(this);
  }
  // The body runs before the members are destroyed, so the globals let go of this object while its
  // decisions and storage still exist.
  ~Design() override {
    SetEditorServices(nullptr);
    SetApplication(nullptr);
  }
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return nullptr; }
  ISelectorServices* Selectors() override { return this; }
  ledgro::CLedgro* StorageFile() override { return doc.get(); }
  ISelectorEditors* CriteriaLists() override { return nullptr; }
  ISelectorProject* Project() override { return nullptr; }
  std::vector<std::string> SelectorNames() override { return {"Items"}; }
  int32_t FileType() override { return 0; }

  lexicor::CString log;
  CmDecisionManager decisions;
  std::shared_ptr<ledgro::CLedgro> doc = std::make_shared<ledgro::CLedgro>();
};

void Report(benchmark::State& state) {
  // The library divides value times iterations by the time, and kInvert turns that into seconds
  // per item: 100 iterations of 40 ms over 20,000 items give 4 s / 2,000,000, or 2 us.
  state.counters["per_item"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DListOffer(benchmark::State& state) {
  Design design(int32_t(state.range(0)));
  DesignCompletionSource source;
  for (auto _ : state) {
    CompletionOffer offer = ValueOffer(source, "Fruit");
    // The header line must not be among the items offered. SkipWithError marks the run as failed
    // but does not leave the body.
    if (offer.items.size() != size_t(state.range(0))) state.SkipWithError("wrong item count");
    benchmark::DoNotOptimize(offer);
  }
  Report(state);
}
BENCHMARK(BM_DListOffer)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BuilderFillsTheRowBox(benchmark::State& state) {
  Design design(int32_t(state.range(0)));
  for (auto _ : state) {
    // A new builder each time, so making, loading and unloading the form are all in the measured
    // time.
    auto builder = std::make_shared<frmExpressionBuilder>();
    builder->Load();  // selects "Items": its grid is loaded, the boxes filled
    // A lower bound, so entries beyond the data rows do not fail the run.
    if (builder->cboCLRow->ListCount() < state.range(0)) state.SkipWithError("row box not filled");
    builder->Unload();
  }
  Report(state);
}
BENCHMARK(BM_BuilderFillsTheRowBox)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
