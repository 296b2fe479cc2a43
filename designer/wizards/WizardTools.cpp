/*
 * Binds three tools to the wizard controllers; the handlers keep the raw pointer and go through
 * Wired as a tool runs, so wizards must stay valid as long as they do.
 */
#include "wizards/WizardTools.h"

#include "model/ToolSteps.h"

namespace designer {

void RegisterWizardTools(ToolHandlers& handlers, IDispatchWizards* wizards) {
  namespace tools = resources::tools;
  handlers.Register(tools::kActionWizard, OneStep([wizards] { Wired(wizards).StartActionWizard(); }));
  handlers.Register(tools::kControlWizard, OneStep([wizards] { Wired(wizards).StartControlWizard(); }));
  // "0": the tutorial opens no file when it ends.
  handlers.Register(tools::kGettingStarted, OneStep([wizards] { Wired(wizards).StartGettingStarted("0"); }));
}

}  // namespace designer
