// The Action Wizard: ActionBuilder.rvq in a runtime of its own, whose pages
// compose options and actions for the selected decision. The controller
// fills the wizard's dynamic lists, answers its requests and merges the
// composed lines into the design (or the Decision Properties dialog that
// started the run). Listens for ButtonNext, Abort, CallApp, FillList and
// Error (mask 93).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wizards/ActionBuilderHost.h"
#include "wizards/WizardRun.h"

namespace designer {

class CmDecisionItem;

inline constexpr int32_t kActionBuilderMask = wevButtonNext | wevAbort | wevCallApp | wevFillList | wevError;
inline constexpr const char* kActionBuilderFile = "ActionBuilder.rvq";

// The four places that set the wizard's "InputType".
enum class InputTypeUse { Start, SetupWhen, SetupInputType, SetDecisionValue };
// The "InputType" of an input interface code for the use; nothing where the
// use sets none.
std::optional<std::string> InputTypeFor(int16_t code, InputTypeUse use);

// The wizard's answers that one saved action is made of.
struct ActionAnswers {
  std::string actionKeyword;
  bool preaction = false;
  std::string option;
  std::string when_value;
  std::string existingDecisions;
  std::string dvalue;
  std::string expression;
  std::string actionParam;
  std::string sortCL;
  std::string sortExpr[3];
  std::string sortOrder[3];
  double subSortNum = 0;
};
// The entries of one action, TAB-joined: placement, at most one condition,
// the action line, and "!ENDIF" exactly when there is a condition. A double
// quote in the value of a condition is escaped (\"); a TAB in any answer
// becomes a blank.
std::string ActionGroup(const ActionAnswers& a);
// Why a selector name cannot be stored (empty, over 31 characters, or
// holding \ / : !), or "" when it can.
std::string SelectorNameProblem(const std::string& name);

class CcActionBuilder : public WizardRun {
 public:
  // The host outlives the controller.
  explicit CcActionBuilder(IActionBuilderHost& host);
  ~CcActionBuilder() override;

  // Starts a run for the caller (a run under way is aborted first). A start
  // that fails shows "Error running wizard" with the runtime's text and
  // leaves Running False and the canvas enabled.
  void StartWizard(std::shared_ptr<IActionCaller> caller);
  // Ends the run from the designer's side (shut-down).
  void StopWizard();
  // Shows the wizard's window; nothing while it is hidden behind the
  // Expression Builder it asked for, which shows it again when it closes.
  void ShowWizard();
  void HideWizard();
  // The new options emptied, the keyword too.
  void Clear();
  bool HandleEvent(int32_t vEventMask, const std::vector<std::string>& aryDecisions, const std::string& vparam,
                   std::string& rparam) override;

  // The keyword of the last saved action.
  const std::string& Actions() const { return mcstKeyword; }
  bool Running() const { return mblnRunning; }
  bool Visible() const { return false; }
  // The page window's handle and the runtime's thread; 0 outside a run.
  int32_t hWnd() const;
  int32_t ThreadID() const;

  // The state of the run, for the shell and tests.
  const std::string& ActionText() const { return mcstActions; }
  const std::vector<std::string>& NewOptions() const { return mcolNewOptions; }
  const std::vector<std::shared_ptr<CmDecisionItem>>& Changed() const { return mcolChanged; }
  bool AnotherAction() const { return mblnAnotherAction; }
  const std::string& Error() const { return mstrError; }

 protected:
  void RuntimeLost() override;

 private:
  void WizardEnded();
  // FillList: the list of the wizard decision on screen.
  std::string FillList();
  std::vector<std::string> ListEntries(const std::string& id);
  std::vector<std::string> ValueOptions();
  std::vector<std::string> OptionList();
  void PresetNewOption(int16_t code);
  // CallApp.
  void CallApp(const std::string& tag);
  void SetupWhen();
  void SetWhenValue();
  void SetupInputType();
  void SetDecisionValue();
  void ExpressionBuilder();
  void AddNewRange();
  void AddNewOption();
  void SaveAction();
  void SaveAll();
  // The wizard's values; Run raises 91 outside a run.
  IWizardRuntime& Run() const;
  std::vector<IWizardRuntime::PageAnswer> PageAnswers();
  std::string Text(const std::string& name);
  void SetText(const std::string& name, const std::string& value);
  void SetInputType(int16_t code, InputTypeUse use);
  bool FromDialog() const;

  IActionBuilderHost& host_;
  std::shared_ptr<IActionCaller> mfrmCaller;
  std::string mstrError;
  std::string mcstActions;
  std::string mcstKeyword;
  bool mblnRunning = false;
  bool mblnAnotherAction = false;
  bool mblnHiddenForDialog = false;
  std::vector<std::string> mcolNewOptions;
  std::vector<std::shared_ptr<CmDecisionItem>> mcolChanged;
};

}  // namespace designer
