// CompileIntoThisFile with its validation on designs of 1,000 to 20,000
// decisions of ten option and action lines each, numbered 2, 3, 4 ... so
// that every reference is renumbered. It should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compile/CcCompile.h"
#include "compile/CompileServices.h"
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

struct Design {
  test::QuietApp app;
  CmDocument doc;
  test::NullCompileHost host;
  CcCompile compile{&host};
  explicit Design(int n) {
    LoadKeywords();
    forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
    forms::SetModalHook([](forms::Form& f) { f.Hide(); });
    SetApplication(&app);
    doc.StorageFile()->NewFile();
    host.doc = &doc;
    for (int k = 1; k <= n; ++k) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(int16_t(k + 1));
      d->setStrID(std::string("D").append(std::to_string(k)));
      d->setIntControl(k == n ? ctlDone : ctlRadio);
      d->setHeading("Step [[" + std::to_string(k + 1) + "]] of " + std::to_string(n));
      d->OptsAndActs()->Clear();
      const std::string next = std::to_string(k == n ? 2 : k + 2), self = std::to_string(k + 1);
      for (const std::string& line : {std::string("^A"), "!GO " + next, std::string("^B"), "!GO " + next,
                                      std::string("^C"), "!IF [[" + self + "]]=\"A\"", "!GO " + next,
                                      std::string("!ELSE"), std::string("!GO 2"), std::string("!ENDIF")})
        d->OptsAndActs()->Add(automation::Variant(line));
      app.decisions.add(d);
    }
  }
  ~Design() {
    doc.setDirty(false);
    SetApplication(nullptr);
    forms::SetModalHook({});
  }
};

void BM_CompileIntoThisFile(benchmark::State& state) {
  const int n = int(state.range(0));
  Design design(n);
  bool compiled = true;
  for (auto _ : state) compiled = compiled && design.compile.CompileIntoThisFile();
  if (!compiled) state.SkipWithError(("the compile failed: " + design.compile.Validation().Log()).c_str());
  if (design.compile.NewIntID(int16_t(n + 1)) != n) state.SkipWithError("the last decision was not renumbered");
  state.SetComplexityN(n);
}

BENCHMARK(BM_CompileIntoThisFile)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
