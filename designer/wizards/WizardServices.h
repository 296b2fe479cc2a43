// What a built-in wizard's controller reaches of its run: one runtime
// Application in a runvale3 process of its own, whose listener calls the
// designer answers on its event loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace designer {

// The runtime's listener events (its rvEventID bits) a wizard registers.
enum WizardEvent : int32_t {
  wevButtonNext = 1,
  wevAbort = 4,
  wevCallApp = 8,
  wevFillList = 16,
  wevError = 64,
};

// One runtime Application; every member raises the runtime's automation
// errors (462 once the process is gone).
class IWizardRuntime {
 public:
  virtual ~IWizardRuntime() = default;
  virtual void setRulesFile(const std::string& path) = 0;
  // Application.RegisterEvent: the listener's HandleEvent gets the events of the mask.
  virtual void RegisterEvent(const automation::ObjectPtr& listener, int32_t mask) = 0;
  virtual void StartWizard() = 0;
  virtual void AbortWizard() = 0;
  virtual int32_t ThreadID() = 0;
  // Controller.NextPage and Controller.ReloadPage.
  virtual bool NextPage(bool blnButtonClicked) = 0;
  virtual void ReloadPage() = 0;
  // View.Show (raises the page window), View.Hide and View.hwnd.
  virtual void ShowView() = 0;
  virtual void HideView() = 0;
  virtual int32_t hWnd() = 0;
  // View.LoadPicture: a picture's stored bytes shown on the page under its
  // name; raises 481 when they are no picture.
  virtual void LoadPicture(const std::string& bytes, const std::string& name) = 0;
  // Model.CurrentDecision and the name (strIdentifier) of the model's
  // decision at a position from 1.
  virtual int16_t CurrentDecision() = 0;
  virtual std::string DecisionName(int32_t position) = 0;
  // The Data of the model's decision of a name (or a position from 1);
  // raises when the model has none.
  virtual automation::Variant Value(const automation::Variant& key) = 0;
  virtual void setValue(const automation::Variant& key, const automation::Variant& value) = 0;
  // Model.SetDecision.
  virtual void SetDecision(const std::string& name, const automation::Variant& value, bool blnPreset) = 0;
  // View.CurrentDecisions: the answers of the page on screen, in page order.
  struct PageAnswer {
    std::string strIdentifier;
    automation::Variant Data;
  };
  virtual std::vector<PageAnswer> CurrentDecisions() = 0;
  // What runs, from the event loop, once the runtime's process is gone.
  virtual void OnLost(std::function<void()> lost) = 0;
  // Runs f once, later, from the event loop; it may outlive this runtime.
  virtual void Later(std::function<void()> f) = 0;
};

using WizardRuntimePtr = std::shared_ptr<IWizardRuntime>;
// A new runtime Application; raises 429 when none can be started.
using WizardRuntimeFactory = std::function<WizardRuntimePtr()>;

}  // namespace designer
