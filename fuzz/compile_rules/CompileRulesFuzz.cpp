// Arbitrary option and action lines and a page header, rewritten for the
// compiled output and validated over a small design: every routine ends.
// The first byte picks the target (test run, desktop or web).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DecisionsOnlyApp.h"
#include "automation/Error.h"
#include "compile/CcValidation.h"
#include "compile/CompileServices.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MCompileUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"
#include "model/Services.h"

namespace {

using namespace designer;

using App = fuzzing::DecisionsOnlyApp;

// Design numbers 1 to 20 compiled as their number less one, 1 as 1.
class Table : public ICompileState {
 public:
  bool pwq = false, rvq = false;
  int16_t NewIntID(int16_t old) const override {
    if (old < 1 || old > 20) automation::Raise(9);
    // Numbers 1 and 2 both come out as 1, 12 as 11 and 20 as 19; anything outside 1 to 20 has
    // already raised error 9.
    return old == 1 ? 1 : int16_t(old - 1);
  }
  bool CompilingPWQ() const override { return pwq; }
  bool CompilingRVQ() const override { return rvq; }
};

class Host : public ICompileHost {
 public:
  CmDocument* Document() override { return nullptr; }
  void setCompiling(bool) override {}
  bool FileOpen(const std::string&) override { return false; }
  int32_t SelectorCount() override { return 0; }
  void SaveSelector(int32_t) override {}
  // A single name counts as present, so rule lines can meet both the found and the not-found
  // answer.
  bool CLExists(const std::string& name) override { return name == "Trips"; }
  forms::Form* MainWindow() override { return nullptr; }
};

App* gApp = nullptr;
Table gTable;

std::shared_ptr<CmDecisionItem> Decision(int16_t number, const char* name, int16_t code) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  d->setIntControl(code);
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The error log cannot be written there, so reports leave no file behind.
  ::setenv("XDG_STATE_HOME", "/dev/null/pw_fuzz", 1);
  LoadKeywords();
  gApp = new App;
  SetApplication(gApp);
  SetCompileState(&gTable);
  // These four stay for the whole run under 7, 8, 12 and 3; number 1 is left free for the decision
  // built from each input.
  gApp->decisions.add(Decision(7, "Agree", ctlCheck));
  gApp->decisions.add(Decision(8, "Send", ctlCommand));
  auto count = Decision(12, "Count", ctlNumBox);
  count->setMin("1");
  count->setMax("10");
  gApp->decisions.add(count);
  gApp->decisions.add(Decision(3, "Colour", ctlRadio));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Remainder 0 leaves both flags off, 1 sets rvq and 2 sets pwq, so they are never on together. A
  // first byte of 5 gives pwq here and control code 5 further down.
  gTable.rvq = data[0] % 3 == 1;
  gTable.pwq = data[0] % 3 == 2;
  // Starting with one empty line keeps lines[0] valid even when the input is a single byte.
  std::vector<std::string> lines(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back() += char(data[i]);
  }
  // The results are dropped: what counts is that the rewriting returns, on the raw line and on its
  // converted form.
  for (const auto& line : lines) {
    UpdateIntIDRefs(line);
    UpdateIntIDRefs(ConvertBooleanControlRef(line));
  }
  auto item = Decision(1, "Start", int16_t(data[0] % 16));
  item->setHeading(lines[0]);
  for (size_t k = 1; k < lines.size(); ++k) item->OptsAndActs()->Add(automation::Variant(lines[k]));
  // The manager outlives this call, so without the Remove below it would grow by one decision per
  // input.
  gApp->decisions.add(item);
  Host host;
  CcValidation validation(&host);
  // The same flags as in gTable, so validation and number rewriting work for one target.
  validation.setCompilePWQ(gTable.pwq);
  validation.setCompileRVQ(gTable.rvq);
  validation.ValidateRefs(item->Heading(), "1");
  validation.ValidateOptionsAndActions(*item);
  gApp->decisions.Remove(automation::Variant(int32_t(1)));
  return 0;
}
