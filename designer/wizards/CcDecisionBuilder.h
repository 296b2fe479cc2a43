// The Control Wizard: DecisionBuilder.rvq in a runtime of its own, whose
// pages edit a working copy of one decision; the designer answers the
// tree's lists (FillList) and requests (CallApp), and a save files the
// working decision, places a new one's square on the canvas and links it.
// Listens for ButtonNext, Abort, CallApp, FillList and Error (mask 93).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ShellServices.h"
#include "wizards/DecisionBuilderHost.h"
#include "wizards/WizardRun.h"

namespace forms {
class Form;
}

namespace designer {

class CmDecisionItem;

inline constexpr int32_t kDecisionBuilderMask = wevButtonNext | wevAbort | wevCallApp | wevFillList | wevError;
inline constexpr const char* kDecisionBuilderFile = "DecisionBuilder.rvq";

class CcDecisionBuilder : public WizardRun, public IDecisionBuilder {
 public:
  // The host outlives the wizard.
  explicit CcDecisionBuilder(IDecisionBuilderHost& host);
  ~CcDecisionBuilder() override;

  // Never changed by the wizard itself.
  bool mblnVisible = false;

  // Starts a run in a new runtime: a run under way is stopped first; the
  // selected decision (if any) is copied into the working decision; the
  // start, compile-target and decision pages are preset; the first page is
  // shown; then Running, canvas disabled. A runtime that cannot be made or
  // a tree that does not start shows "Error running wizard" with the
  // runtime's text and leaves the wizard idle, the canvas enabled. Other
  // failing steps are reported (error 5 passed over) and the start goes on.
  // The parent window stays held until StopWizard; it outlives the run.
  void StartWizard(forms::Form* parent);
  // Ends the run from the designer's side: the end-of-run reset, the
  // runtime aborted and released, the focus back to the parent window.
  // Nothing is left to release when no run is under way.
  void StopWizard();
  // The listener call; every event is answered False. Failing steps are
  // reported under "CcDecisionBuilder.HandleEvent" and the next one runs.
  bool HandleEvent(int32_t vEventMask, const std::vector<std::string>& aryDecisions, const std::string& vparam,
                   std::string& rparam) override;
  // View.Show and View.Hide; nothing without a runtime.
  void ShowWizard() override;
  void HideWizard();
  bool Running() const override { return mblnRunning; }
  bool Visible() const { return mblnVisible; }
  // The page window's handle and the runtime's thread; 0 without a runtime.
  int32_t hWnd();
  int32_t ThreadID();

  // The state the pages edit.
  const std::shared_ptr<CmDecisionItem>& WorkingDecision() const { return mobjDecision; }
  const std::vector<std::string>& IncludeThis() const { return mcolIncludeThis; }
  bool StartedWithSelection() const { return mblnStartedWithSelection; }
  bool NewDecision() const { return mblnNewDecision; }
  int32_t NewEntityTop() const { return mlngNewEntityTop; }

 protected:
  void RuntimeLost() override;

 private:
  // Events.
  void StartPageStep();
  void CallApp(const std::string& tag);
  void FillList(const std::string& id, std::string& rparam);
  void CheckName();
  void AddNewDecision();
  void ModifyDecision();
  std::vector<std::string> AvailableDecisions();
  // The Remove button of a list of the controls sharing a page
  // ("RemoveInclude", "RemoveThis") is preset, which keeps it off its page,
  // while the list has nothing to remove: an empty list shows nothing, and
  // the runtime passes the page left with no control.
  void OfferRemove(const char* button, bool offered);
  // Pages (CcDecisionBuilderPages.cpp).
  void LoadDecisionPages(const std::shared_ptr<CmDecisionItem>& item);
  void LoadData();
  void ClearPages();
  void WizardEnded();
  void SaveCurrDecision();
  void FindNewEntityTop();
  // The model's value of a page, and the answer of a control on the page
  // shown now (raises 5 when the page does not show it).
  automation::Variant Page(const std::string& name);
  void setPage(const std::string& name, const automation::Variant& value);
  bool Shows(const std::string& name);
  automation::Variant Shown(const std::string& name);
  // Builds the page again, so that it asks for its lists again.
  void Reload();
  // The value of "DecisionsExist": a new decision, or a design of more than one.
  bool DecisionsExistFor();

  IDecisionBuilderHost& host_;
  bool mblnRunning = false;
  std::shared_ptr<CmDecisionItem> mobjDecision;
  std::vector<std::string> mcolIncludeThis;
  bool mblnStartedWithSelection = false;
  forms::Form* mfrmCaller = nullptr;
  bool mblnNewDecision = false;
  int32_t mlngNewEntityTop = 0;
  // The Error event's text while a start is under way.
  bool starting_ = false;
  std::string startError_;
};

// Pure pieces of the wizard's texts, for the table tests.
// The texts of "pwq_rvq" and "rvq_settings" a start presets for a compile
// target; empty for a target outside 0 to 3.
struct CompileTargetTexts {
  std::string pwq_rvq, rvq_settings;
};
CompileTargetTexts StartTargetTexts(int16_t fileType);
// The page that also shows the default value of an input type; empty for
// a type without one.
std::string TypeDefaultPage(int16_t code);
// An answer to go into rule text: trimmed; false when it holds a TAB or a
// line break, which would split the text.
bool RuleText(const automation::Variant& answer, std::string& text);
// What is wrong with a numeric option range of these ends, empty when
// nothing: each end is empty (open) or a number, a whole one for a control
// of whole numbers, and the lower one comes first.
std::string RangeProblem(const std::string& from, const std::string& to, bool whole);
// The lowest and highest number of a control ("Min", "Max": numbers, or
// empty or not numbers for none) widened to take the range from-to in.
std::pair<std::string, std::string> LimitsTaking(const std::string& min, const std::string& max,
                                                 const std::string& from, const std::string& to);
// A copy of the decision to edit: every property, the group and the lines of
// its type, its name and number, made without recording a step and without
// touching the decision manager.
std::shared_ptr<CmDecisionItem> WorkingCopy(CmDecisionItem& source);

}  // namespace designer
