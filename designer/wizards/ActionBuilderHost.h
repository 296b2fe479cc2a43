// What the Action Wizard reaches of the designer besides the decision data
// (which it takes from the application object): the form that started the
// run, the canvas, the properties window, the selectors and the Expression
// Builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wizards/WizardServices.h"

namespace designer {

// The form that started a run: the main window ("frmQTD") or the Decision
// Properties dialog ("frmDecisionProperties"), which also hands out its
// unconfirmed state and takes the result.
class IActionCaller {
 public:
  virtual ~IActionCaller() = default;
  virtual std::string Name() const = 0;
  virtual bool Visible() = 0;
  virtual void SetFocus() = 0;
  // The dialog's options of its tree as they stand ("^" dropped), and the
  // input interface chosen in it.
  virtual std::vector<std::string> GetOptions() { return {}; }
  virtual int16_t InputInterface() { return -1; }
  // The dialog's AddOptions and SaveActions (the merge into its tree).
  virtual void AddOptions(const std::vector<std::string>& options) { (void)options; }
  virtual void SaveActions(const std::string& actions) { (void)actions; }
};

inline constexpr const char* kDecisionPropertiesName = "frmDecisionProperties";

class IActionBuilderHost {
 public:
  virtual ~IActionBuilderHost() = default;
  // A new runtime Application of its own; raises 429 when none can be started.
  virtual WizardRuntimePtr CreateRuntime() = 0;
  // The folder the wizard files ship in.
  virtual std::string ProgramFolder() = 0;
  // CvDecisionTree.Disabled and CvDecisionTree.Refresh.
  virtual void setCanvasDisabled(bool disabled) = 0;
  virtual void RefreshCanvas() = 0;
  // CvProperties.LoadProperties, then LoadOptionsAndActions.
  virtual void ReloadProperties() = 0;
  // frmQTD.ClearGTMsgHook.
  virtual void ClearGTMsgHook() = 0;
  // The project's Solution Set Selector names in tree order (the entry that
  // offers to add one left out).
  virtual std::vector<std::string> SelectorNames() = 0;
  // A new selector of the name: its editor view, its node in the project
  // tree (expanded) and its registration with the open views.
  virtual void AddSelector(const std::string& name) = 0;
  // The Expression Builder shown modally over the main window; the
  // expression confirmed, or "" when it was cancelled.
  virtual std::string BuildExpression() = 0;
};

}  // namespace designer
