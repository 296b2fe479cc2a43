// A recording runtime of a wizard run and recording designer hosts, with
// the data model's fake application object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/tests/Fakes.h"
#include "wizards/ActionBuilderHost.h"
#include "wizards/GettingStartedHost.h"
#include "wizards/WizardRun.h"

namespace designer::test {

// A runtime whose model holds the named decisions in order; the listener
// hears what the test raises.
class FakeWizardRuntime : public IWizardRuntime {
 public:
  // One entry for each recorded call, in order, with Booleans written as "True" and "False". Tests
  // compare whole entries, so a changed wording here breaks them.
  std::vector<std::string> calls;
  // Holds each name as first spelt, and its place gives the one-based position. List can add a
  // name without a value; DecisionName then finds it while Value raises errSubscript.
  std::vector<std::string> names;
  std::map<std::string, Variant> values;  // by upper-cased name
  std::vector<PageAnswer> page;
  int16_t current = 1;
  // Null until RegisterEvent; Raise and a StartWizard with startError set both call through it, so
  // a listener has to be registered first.
  automation::ObjectPtr listener;
  // Recorded but not applied: Raise delivers an event whatever the mask holds.
  int32_t mask = 0;
  // Raised as the Error event during StartWizard (with a thrown 53).
  std::string startError;
  std::function<void()> lost;
  // The process is gone: calls raise 462.
  bool gone = false;

  // The model's decisions by name, in order.
  void Decide(const std::string& name, const Variant& v = Variant(std::string())) {
    // The test ignores case, so deciding "min" after "Min" replaces the value but keeps the first
    // spelling and position.
    if (!values.count(automation::UCase(name))) names.push_back(name);
    values[automation::UCase(name)] = v;
  }
  // The "<unset>" text tells a decision that was never set from one holding an empty string.
  std::string Get(const std::string& name) const {
    auto it = values.find(automation::UCase(name));
    return it == values.end() ? "<unset>" : automation::CStr(it->second);
  }
  // The listener's HandleEvent; the reply is returned in reply.
  bool Raise(int32_t event, const std::string& vparam, std::string* reply = nullptr) {
    // The fourth argument is the reply slot: the listener writes into args in place, and it is
    // read back after the call.
    automation::Args args{Variant(event), Variant(), Variant(vparam), Variant(std::string())};
    const bool answer = automation::CBool(listener->Invoke("HandleEvent", automation::MemberKind::Method, args));
    if (reply) *reply = automation::CStr(args[3]);
    return answer;
  }
  // FillList on the page of the named wizard decision.
  std::string List(const std::string& id) {
    // This search minds case, unlike the one in values: asking for "LINKTO" when "LinkTo" is
    // present appends a second name.
    auto it = std::find(names.begin(), names.end(), id);
    if (it == names.end()) {
      names.push_back(id);
      // push_back may move the elements, so the iterator is taken anew.
      it = names.end() - 1;
    }
    // Positions count from one, so the third name gives 2 + 1 = 3. It is set before the event,
    // since the listener may ask for the current decision while answering, and it stays set
    // afterwards.
    current = int16_t(it - names.begin() + 1);
    std::string reply;
    Raise(16, id, &reply);
    return reply;
  }
  bool Called(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }

  void setRulesFile(const std::string& path) override { calls.push_back("RulesFile " + path); }
  void RegisterEvent(const automation::ObjectPtr& l, int32_t m) override {
    listener = l;
    mask = m;
    calls.push_back("RegisterEvent " + std::to_string(m));
  }
  void StartWizard() override {
    calls.push_back("StartWizard");
    if (startError.empty()) return;
    std::string text = startError;
    // Unlike in Raise, the fourth argument arrives filled, with the error's text. The listener's
    // answer is not looked at; the throw follows either way.
    automation::Args args{Variant(int32_t(64)), Variant(), Variant(std::string("53")), Variant(text)};
    listener->Invoke("HandleEvent", automation::MemberKind::Method, args);
    automation::Raise(53, "Runvale.Application::StartWizard", startError);
  }
  void AbortWizard() override { calls.push_back("AbortWizard"); }
  int32_t ThreadID() override { return 7; }
  bool NextPage(bool clicked) override {
    calls.push_back(std::string("NextPage ") + (clicked ? "True" : "False"));
    return true;
  }
  void ReloadPage() override { calls.push_back("ReloadPage"); }
  void ShowView() override {
    // The check comes before the log entry, so a failed show leaves no "Show" in calls. Only
    // ShowView and HideView look at gone; the other methods go on answering.
    if (gone) automation::Raise(462, "runvale3", "The remote server machine does not exist or is unavailable");
    calls.push_back("Show");
  }
  void HideView() override {
    if (gone) automation::Raise(462, "runvale3", "The remote server machine does not exist or is unavailable");
    calls.push_back("Hide");
  }
  int32_t hWnd() override { return 4242; }
  void LoadPicture(const std::string& bytes, const std::string& name) override {
    calls.push_back("LoadPicture " + name + " " + std::to_string(bytes.size()) + " bytes");
  }
  int16_t CurrentDecision() override { return current; }
  std::string DecisionName(int32_t position) override {
    // Valid positions run from 1 to names.size(). The lower bound is tested first, so a negative
    // number never reaches the cast to size_t.
    if (position < 1 || size_t(position) > names.size()) automation::Raise(automation::errSubscript);
    return names[size_t(position) - 1];
  }
  Variant Value(const Variant& key) override {
    // A string key is taken as a name, anything else as a position: key 2 means the second entry
    // of names.
    const std::string name = key.IsString() ? key.String() : DecisionName(automation::CLng(key));
    auto it = values.find(automation::UCase(name));
    if (it == values.end()) automation::Raise(automation::errSubscript);
    return it->second;
  }
  // A name not yet known is added here instead of raising an error as Value does. A number still
  // has to be a valid position.
  void setValue(const Variant& key, const Variant& v) override {
    const std::string name = key.IsString() ? key.String() : DecisionName(automation::CLng(key));
    calls.push_back("Set " + name + " = " + automation::CStr(v));
    Decide(name, v);
  }
  void SetDecision(const std::string& name, const Variant& v, bool preset) override {
    calls.push_back("SetDecision " + name + " = " + automation::CStr(v) + (preset ? " True" : " False"));
    Decide(name, v);
  }
  std::vector<PageAnswer> CurrentDecisions() override { return page; }
  void OnLost(std::function<void()> l) override { lost = std::move(l); }
  // What Later was handed, run by the test as the event loop would.
  std::vector<std::function<void()>> later;
  // Nothing runs by itself, so a test can check the state before and after it calls the stored
  // function.
  void Later(std::function<void()> f) override { later.push_back(std::move(f)); }
};

class FakeTutorialHost : public IGettingStartedHost {
 public:
  Recorder& rec;
  std::shared_ptr<FakeWizardRuntime> runtime;
  // Tests replace this to hand out a prepared runtime or null.
  std::function<std::shared_ptr<FakeWizardRuntime>()> make = [] { return std::make_shared<FakeWizardRuntime>(); };
  bool view = true;
  explicit FakeTutorialHost(Recorder& r) : rec(r) {}
  WizardRuntimePtr CreateRuntime() override {
    // Assigned before the check, so after a failed creation runtime is null and no longer the
    // previous run's.
    runtime = make();
    if (!runtime) automation::Raise(automation::errCantCreate, "", "ActiveX component can't create object");
    return runtime;
  }
  std::string ProgramFolder() override { return "/opt/pw"; }
  bool ViewExists() override { return view; }
  void DisableTools() override { rec.note("DisableTools"); }
  void EnableTools() override { rec.note("EnableTools"); }
  void FileNew() override { rec.note("FileNew"); }
  void FileOpen(const std::string& p) override { rec.note("FileOpen " + p); }
};

// The main window or the Decision Properties dialog as the wizard's caller.
class FakeCaller : public IActionCaller {
 public:
  explicit FakeCaller(Recorder& r, std::string name = "frmQTD") : rec(r), name_(std::move(name)) {}
  Recorder& rec;
  std::vector<std::string> options;
  int16_t code = -1;
  bool visible = true;
  std::string Name() const override { return name_; }
  bool Visible() override { return visible; }
  void SetFocus() override { rec.note("Caller.SetFocus"); }
  std::vector<std::string> GetOptions() override { return options; }
  int16_t InputInterface() override { return code; }
  void AddOptions(const std::vector<std::string>& o) override {
    std::string s;
    // The brackets keep the borders visible: "a" and an empty text give "[a][]".
    for (const auto& e : o) s += "[" + e + "]";
    rec.note("AddOptions " + s);
  }
  void SaveActions(const std::string& a) override { rec.note("Caller.SaveActions " + a); }

 private:
  std::string name_;
};

class FakeActionHost : public IActionBuilderHost {
 public:
  explicit FakeActionHost(Recorder& r) : rec(r) {}
  Recorder& rec;
  std::shared_ptr<FakeWizardRuntime> runtime;
  // Runs before the runtime is handed over, so decisions or a startError set here are in place
  // when the wizard starts.
  std::function<void(FakeWizardRuntime&)> prepare;
  std::vector<std::string> selectors;
  bool canvasDisabled = false;
  // What the Expression Builder hands back ("" cancelled), and what happens
  // while it is open.
  std::string expression;
  std::function<void()> whileBuilding;
  WizardRuntimePtr CreateRuntime() override {
    runtime = std::make_shared<FakeWizardRuntime>();
    if (prepare) prepare(*runtime);
    return runtime;
  }
  std::string ProgramFolder() override { return "/opt/pw"; }
  void setCanvasDisabled(bool d) override {
    canvasDisabled = d;
    rec.note(std::string("Canvas.Disabled ") + (d ? "True" : "False"));
  }
  void RefreshCanvas() override { rec.note("Canvas.Refresh"); }
  void ReloadProperties() override { rec.note("ReloadProperties"); }
  void ClearGTMsgHook() override { rec.note("ClearGTMsgHook"); }
  std::vector<std::string> SelectorNames() override { return selectors; }
  void AddSelector(const std::string& name) override {
    // The new name also shows up in later SelectorNames answers.
    selectors.push_back(name);
    rec.note("AddSelector " + name);
  }
  std::string BuildExpression() override {
    // "hidden" means that Hide was the very last call, not just an earlier one. back() needs a
    // runtime with at least one recorded call.
    rec.note(std::string("ExpressionBuilder, wizard ") + (runtime->calls.back() == "Hide" ? "hidden" : "shown"));
    // Called before expression is returned, so it can still change the result or end the run while
    // the builder counts as open.
    if (whileBuilding) whileBuilding();
    return expression;
  }
};

// Message boxes answered OK and kept with their titles.
class WizardTest : public ModelTest {
 protected:
  WizardTest() {
    // The hook answers at once, so no test waits on a dialog. An entry is the title, a colon and
    // the prompt.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      boxes.push_back(r.title + ": " + r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  std::vector<std::string> boxes;
};

}  // namespace designer::test
