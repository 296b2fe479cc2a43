// A scripted desktop runtime and a recording designer for the test
// controller, with a fixture holding a small design in the decision model.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/ComboBox.h"
#include "forms/ListBox.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"
#include "resources/StringTable.h"
#include "testmode/CcDecisionTest.h"
#include "testmode/TestModeServices.h"
#include "testmode/frmDecisionValues.h"

namespace designer::test {

// Records every call as one line; the hooks stand for what the real
// runtime does inside a call (its listener calls come back re-entrantly).
class ScriptedRuntime : public ITestRuntime {
 public:
  // Setters and actions add a line here, but the queries and OnLost do not, so calls.back() is the
  // last thing the runtime was told to do.
  std::vector<std::string> calls;
  // What CurrentDecisions answers. A test must set it before it sends evNewPage, since the fake
  // builds no pages of its own.
  std::vector<PageDecision> page;
  std::map<std::string, std::vector<std::string>> selectors;
  bool copyRunning = false;
  bool testMode = false;
  // The hooks run after their call is recorded, so the lines of nested calls follow the line of
  // the call that caused them.
  std::function<void(int16_t)> onGoto;
  std::function<void()> onStart, onNextPage;
  automation::ObjectPtr listener;
  int32_t mask = 0;

  void RegisterEvent(const automation::ObjectPtr& l, int32_t m) override {
    listener = l;
    // The masks add up while the listener is replaced: registering 1 and then 4 leaves 5 here, but
    // the recorded lines show 1 and 4.
    mask |= m;
    calls.push_back("RegisterEvent " + std::to_string(m));
  }
  void Copy(const std::string& s, const std::string& d) override { calls.push_back("Copy " + s + " " + d); }
  bool CopyRunning() override { return copyRunning; }
  bool TestMode() override { return testMode; }
  void setTestMode(bool v) override {
    testMode = v;
    calls.push_back(std::string("TestMode ") + (v ? "True" : "False"));
  }
  void setRulesFile(const std::string& p) override { calls.push_back("RulesFile " + p); }
  void StartWizard() override {
    calls.push_back("StartWizard");
    if (onStart) onStart();
  }
  void AbortWizard() override { calls.push_back("AbortWizard"); }
  void GotoDecision(int16_t n) override {
    calls.push_back("GotoDecision " + std::to_string(n));
    if (onGoto) onGoto(n);
  }
  void NextPage() override {
    calls.push_back("NextPage");
    if (onNextPage) onNextPage();
  }
  void ShowView() override { calls.push_back("View.Show"); }
  void HideView() override { calls.push_back("View.Hide"); }
  std::vector<PageDecision> CurrentDecisions() override { return page; }
  std::vector<std::string> SelectorItems(const std::string& name) override {
    auto it = selectors.find(name);
    // A name the test did not script raises an error instead of giving an empty list, so the two
    // cases stay distinct.
    if (it == selectors.end()) automation::Raise(5);
    return it->second;
  }
  automation::ObjectPtr Model() override { return nullptr; }
  // Kept for the test to call; the fake never reports a lost connection by itself.
  std::function<void()> lost;
  void OnLost(std::function<void()> f) override { lost = std::move(f); }

  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

// The designer as the controller sees it, with answers set through plain fields. Actions go to
// calls and status text to log, while tool states are kept as their last value only.
// EndToEndTest.cpp derives from it to put a real runtime behind the same records.
class RecordingHost : public ITestHost {
 public:
  std::vector<std::string> calls, log;
  std::string path = "/designs/Order.pwv";
  // Save As gives the document this path (empty: cancelled).
  std::string savedAs;
  bool compiles = true;
  bool runtimeStarts = true;
  std::vector<std::shared_ptr<ScriptedRuntime>> runtimes;
  std::vector<std::string> selectorNames;
  std::map<std::string, bool> enabled, checked;
  std::shared_ptr<forms::ComboBox> combo = std::make_shared<forms::ComboBox>();
  std::shared_ptr<forms::ListBox> items = std::make_shared<forms::ListBox>();
  // Set up each runtime as it is created.
  std::function<void(ScriptedRuntime&)> onCreate;

  // The newest runtime. One must have been created through this class's own CreateRuntime, since
  // back() on an empty vector is undefined.
  ScriptedRuntime& Runtime() { return *runtimes.back(); }

  TestRuntimePtr CreateRuntime() override {
    calls.push_back("CreateRuntime");
    // The attempt is recorded before it fails, so a test can see that a runtime was asked for.
    if (!runtimeStarts) automation::Raise(429);
    runtimes.push_back(std::make_shared<ScriptedRuntime>());
    // Runs before the controller gets the runtime, so hooks set here are in place for its first
    // call.
    if (onCreate) onCreate(*runtimes.back());
    return runtimes.back();
  }
  std::string DocumentPath() override { return path; }
  // The document's own working copy (empty: beside the design) and whether it cannot be saved back.
  std::string working;
  bool readOnly = false;
  std::string WorkingCopyPath() override { return working; }
  bool DocumentReadOnly() override { return readOnly; }
  void FileSaveAs() override {
    calls.push_back("FileSaveAs");
    // A cancelled Save As leaves the path empty, even if there was one before.
    path = savedAs;
  }
  bool CompileIntoThisFile() override {
    calls.push_back("Compile");
    return compiles;
  }
  void SaveAndReleaseStorage() override { calls.push_back("SaveAndRelease"); }
  void OpenWorkingCopy(const std::string& f) override { calls.push_back("OpenWorkingCopy " + f); }
  void DeHilightEntities() override { calls.push_back("DeHilight"); }
  void SelectDecision(int16_t n) override { calls.push_back("SelectDecision " + std::to_string(n)); }
  void RefreshCanvas() override { calls.push_back("RefreshCanvas"); }
  void ShowDecisionTree() override { calls.push_back("ShowDecisionTree"); }
  void AddLog(const std::string& t) override { log.push_back(t); }
  void ClearStatus() override { calls.push_back("ClearStatus"); }
  // The key is the bar's name, a space and the tool's number, as in "mnuProject 1303". Reading the
  // map with [] gives false for a tool that was never set as well as for a disabled one.
  void setToolEnabled(const std::string& b, int32_t t, bool e) override { enabled[b + " " + std::to_string(t)] = e; }
  void setToolChecked(const std::string& b, int32_t t, bool c) override { checked[b + " " + std::to_string(t)] = c; }
  void ShowToolBar(const std::string& b) override { calls.push_back("ShowToolBar " + b); }
  void HideToolBar(const std::string& b) override { calls.push_back("HideToolBar " + b); }
  void RecalcLayout() override {}
  // A frmDecisionValues made with this null skips the docking both when it loads and when it
  // unloads.
  forms::CommandBars* Bars() override { return nullptr; }
  forms::Form* MainWindow() override { return nullptr; }
  void ShowCLPane() override { calls.push_back("ShowCLPane"); }
  void UnloadCLPane() override { calls.push_back("UnloadCLPane"); }
  forms::ComboBox* CLCombo() override { return combo.get(); }
  forms::ListBox* CLItems() override { return items.get(); }
  std::vector<std::string> SelectorNames() override { return selectorNames; }

  // Counts lines of log, whereas Called looks in calls; the Count of ScriptedRuntime counts its
  // calls.
  int Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }
  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The design: 1 "Start" (Radio with two options going to B and C), 2 "B"
// (a NumBox showing "Age" with it), 3 without a name (StringBox), 4 "Age"
// (NumBox, default 30), 5 "Pick" (a List without options), 6 "Choose"
// (Radio whose "!GO " lines lead to B and then Age), 8 "Text" (StringBox); no decision 7.
class TestModeTest : public ModelTest {
 protected:
  TestModeTest() {
    Add(1, "Start", ctlRadio, {"^Yes", "!GO B", "^No", "!GO Age"});
    auto b = Add(2, "B", ctlNumBox, {});
    CmDecisionItem::Lines group = std::make_shared<automation::Collection>();
    group->Add(Variant(std::string("Age")));
    // The group names Age before Add has made it, which works because the group holds names and
    // not items.
    b->setGroup(group);
    Add(3, "", ctlStringBox, {});
    Add(4, "Age", ctlNumBox, {})->setDefaultValue(Variant(int32_t(30)));
    Add(5, "Pick", ctlList, {});
    Add(6, "Choose", ctlRadio, {"^One", "!GO B", "^Two", "!GO Age"});
    Add(8, "Text", ctlStringBox, {});
    test = std::make_shared<CcDecisionTest>(host);
    // Without this, Run would wait in a modal dialog that no test answers.
    test->mblnShowTestModeDlg = false;
  }
  // The controller goes first, while the host it was given and the decision model still exist.
  ~TestModeTest() override { test.reset(); }

  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t code,
                                      const std::vector<std::string>& lines) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(number);
    d->setStrID(name);
    d->setIntControl(code);
    // The item then holds exactly the lines given, whatever a new one starts with.
    d->OptsAndActs()->Clear();
    for (const auto& l : lines) d->OptsAndActs()->Add(Variant(l));
    app.decisions.add(d);
    // Returned so that the caller can go on to set a group or a default value.
    return d;
  }

  // A step-through run started at the decision, with nothing else scripted.
  void StartStepThrough(const std::string& start) {
    // The settings have to be in place before Run, which reads them as the dialog would have left
    // them.
    test->mblnStepThrough = true;
    test->mstrFromDecision = start;
    test->Run();
  }

  bool Event(int32_t event, const std::string& vparam, std::string& rparam) {
    return test->HandleEvent(event, {}, vparam, rparam);
  }
  // For tests that need the reply alone: it starts out empty, and the true or false of HandleEvent
  // is dropped.
  std::string Event(int32_t event, const std::string& vparam = {}) {
    std::string reply;
    Event(event, vparam, reply);
    return reply;
  }

  // The pane's rows as "text|value|status".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const auto& r : test->DecisionValuesPane().lvwDecisions->ListItems().All())
      out.push_back(r->Text() + "|" + r->SubItems(1) + "|" + r->SubItems(2));
    return out;
  }
  std::string Stored(const std::string& key) {
    auto& d = test->TestValues();
    return d.Exists(Variant(key)) ? automation::CStr(d.Item(Variant(key))) : "<none>";
  }
  static std::string Res(int32_t n) { return resources::LoadResString(n); }

  // Declared before test, so that it is made first and destroyed last.
  RecordingHost host;
  std::shared_ptr<CcDecisionTest> test;
};

}  // namespace designer::test
