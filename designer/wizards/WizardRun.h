// The run of one built-in wizard: its own runtime Application, the
// controller registered as its listener, and the wizard file found in the
// program folder. The controllers of the wizards derive from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "wizards/WizardServices.h"

namespace designer {

// The folder of the running program, where the wizard files ship.
std::string ProgramFolder();
// The wizard file of the name in the folder.
std::string WizardFile(const std::string& folder, const std::string& name);

class WizardRun : public automation::Dispatch {
 public:
  // The listener call of the runtime; rparam is the reply. The answer is
  // the runtime's veto.
  virtual bool HandleEvent(int32_t vEventMask, const std::vector<std::string>& aryDecisions, const std::string& vparam,
                           std::string& rparam) = 0;

  // Whether the runtime is the one of the run under way.
  bool IsRunOf(const IWizardRuntime* runtime) const { return runtime && runtime == runtime_.get(); }
  // The page window of the run's runtime (View.hwnd, its id on the display);
  // 0 without a run. Raises what the runtime raises.
  int64_t PageWindow() const;

 protected:
  // A new runtime from the factory, with its rules file set and a listener
  // registered for the mask that hands this object the runtime's calls
  // while the run lasts; a run under way is aborted first.
  // Raises what the factory or the runtime raise, leaving no runtime.
  IWizardRuntime& CreateRun(const WizardRuntimeFactory& factory, const std::string& rulesFile, int32_t mask);
  // The runtime's AbortWizard, then its release; an Abort it raises
  // meanwhile reaches no one. Errors of the abort are passed on after the
  // release.
  void AbortRun();
  // Lets go of the runtime (the end the runtime itself raised).
  void ReleaseRun();
  // Runs a call into the runtime. When it finds the runtime's process gone
  // (error 462), the runtime is let go of and RuntimeLost runs later from
  // the event loop (the call may come from a window's own event); any other
  // error is passed on.
  template <class F>
  void CallRuntime(F&& f) {
    try {
      f();
    } catch (const automation::Error& e) {
      if (e.Number() != kRuntimeGone || !runtime_) throw;
      Gone();
    }
  }
  static constexpr int32_t kRuntimeGone = 462;
  // The runtime of the run, or nullptr.
  IWizardRuntime* Runtime() const { return runtime_.get(); }
  // The runtime's process went away during the run; called from the event
  // loop or after a call that found it gone, with the runtime released.
  virtual void RuntimeLost() = 0;

 private:
  void Gone();
  WizardRuntimePtr runtime_;
};

}  // namespace designer
