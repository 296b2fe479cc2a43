// The text of the web runtime file for designs of 1,000 to 20,000 decisions
// (Radio and NumBox) of ten option and action lines each, numbered 2, 3, 4 ... so that every
// reference is renumbered. The time per decision should stay within 1.5
// times from the smallest design to the largest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compile/CcCompile.h"
#include "compile/CompileServices.h"
#include "compile/PwqDocument.h"
#include "document/CmDocument.h"
#include "document/tests/FileDoubles.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "compile/tests/NullCompileHost.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"
#include "model/Services.h"

namespace {

using namespace designer;

// Builds a design of n decisions and installs it as the application. compile takes the address of
// host, so host is declared before it and destroyed after it. The application and the form hooks
// are global, so two Designs should not be alive together.
struct Design {
  test::QuietApp app;
  CmDocument doc;
  test::NullCompileHost host;
  CcCompile compile{&host};
  std::vector<std::shared_ptr<CmDecisionItem>> items;
  explicit Design(int n) {
    LoadKeywords();
    // Message boxes are answered with OK and modal forms hide at once, so neither waits for a
    // user.
    forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
    forms::SetModalHook([](forms::Form& f) { f.Hide(); });
    SetApplication(&app);
    doc.StorageFile()->NewFile();
    host.doc = &doc;
    for (int k = 1; k <= n; ++k) {
      auto d = std::make_shared<CmDecisionItem>();
      // Numbers run one ahead of names: k = 1 gives number 2 and name D1. The cast to int16_t
      // limits n to 32766; the largest design reaches 20001.
      d->setIntID(int16_t(k + 1));
      d->setStrID("D" + std::to_string(k));
      // The last decision is Done whatever its parity: with n = 1000, k = 999 is Radio and k =
      // 1000 is Done.
      d->setIntControl(k == n ? ctlDone : k % 2 ? ctlRadio : ctlNumBox);
      d->setCaption("Choose <one> & go");
      d->setHeading("Step [[" + std::to_string(k + 1) + "]] of " + std::to_string(n));
      d->setMin("1");
      d->setMax("9");
      d->OptsAndActs()->Clear();
      // The number of the following decision: k = 5 has number 6 and jumps to 7. The last one
      // returns to 2, so no jump leaves the design.
      const std::string next = std::to_string(k == n ? 2 : k + 2), self = std::to_string(k + 1);
      const bool numeric = d->intControl() == ctlNumBox;
      for (const std::string& line :
           {std::string(numeric ? "^1-3" : "^A"), "!GO " + next, std::string(numeric ? "^4-6" : "^B"),
            "!SET [[" + self + "]]=" + (numeric ? "2" : "B"), std::string(numeric ? "^7-9" : "^C"),
            "!IF [[" + self + "]]" + (numeric ? ">2" : "=A") + " | [[" + self + "]]<>5", "!GO " + next,
            std::string("!ELSE"), std::string("!GO D1"), std::string("!ENDIF")})
        d->OptsAndActs()->Add(automation::Variant(line));
      app.decisions.add(d);
    }
    items = app.decisions.Items();
    compile.setCompilingPWQ(true);
  }
  // This body runs before the members are destroyed, so the application pointer is cleared while
  // app still exists.
  ~Design() {
    doc.setDirty(false);
    SetApplication(nullptr);
    forms::SetModalHook({});
  }
};

void BM_PwqDocumentText(benchmark::State& state) {
  const int n = int(state.range(0));
  Design design(n);
  // Compiled once before the timed loop, which then measures the text generation alone.
  if (!design.compile.CompileIntoThisFile()) {
    state.SkipWithError(("the compile failed: " + design.compile.Validation().Log()).c_str());
    return;
  }
  PwqInputs in;
  in.target = "/tmp/Bench.pwq";
  in.title = "Bench";
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = PwqDocumentText(in, design.items);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  if (design.compile.Error()) state.SkipWithError("an expression did not convert");
  state.counters["bytes"] = double(bytes);
  // Inverting the rate gives seconds per decision: 1,000 decisions in 20 ms come out as 20
  // microseconds.
  state.counters["per_decision"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
}

BENCHMARK(BM_PwqDocumentText)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
