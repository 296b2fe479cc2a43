// Helpers shared by the rules engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/Model.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/tests/Fakes.h"

namespace runvale::testing {

// The error that f raises; a failure when it raises none.
inline automation::Error Caught(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e;
  }
  ADD_FAILURE() << "no error raised";
  return automation::Error(0);
}

// The texts of a collection's items.
inline std::vector<std::string> Texts(const automation::Collection& c) {
  std::vector<std::string> r;
  for (const auto& e : c) r.push_back(automation::CStr(automation::DefaultValue(e.item)));
  return r;
}

// A running wizard of numbered decisions and its interpreter.
class WizardTest : public ::testing::Test {
 protected:
  // Decision k has the line lines[k], or "k,,Dk,,,,CHECK"; selectors are
  // (name, text) streams of "\Databases".
  void Wizard(int count, const std::map<int, std::string>& lines,
              const std::vector<std::pair<std::string, std::string>>& selectors = {}) {
    std::string text = "Wizard\r\nBEGIN\r\n";
    for (int k = 1; k <= count; ++k) {
      auto it = lines.find(k);
      text += (it != lines.end() ? it->second : std::to_string(k) + ",,D" + std::to_string(k) + ",,,,CHECK") + "\r\n";
    }
    run.document().AddStream(Model::kRulesStream, text + "\r\n");
    for (const auto& [name, stream] : selectors) run.document().AddStream("\\Databases\\" + name, stream);
    run.services->beginLine = 2;
    run.model().Init();
  }
  std::shared_ptr<DecisionItemM> D(const automation::Variant& key) { return run.model().Decisions()->Item(key); }
  std::string Value(const automation::Variant& key) { return automation::CStr(D(key)->Data()); }
  FakePageHost& host() { return *run.services->pageHost; }
  std::vector<std::string> Selector(const std::string& name) { return Texts(*run.model().KillList()->GetList(name)); }

  Running run;
  RulesInterpreterC rules{run.services};
};

}  // namespace runvale::testing
