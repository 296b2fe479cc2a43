// The designer assembled: the application object's makers with the real main
// window, document, file and edit commands, and the hosts and adapters
// through which the commands, the dispatcher and the tool state rules reach
// them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/MStartUp.h"
#include "testmode/ClientRuntime.h"
#include "wizards/WizardServices.h"

namespace designer {

namespace wiring {
class DesignerParts;
}
class CView;
struct DispatchServices;

// Gives the view the pieces the tools reach and has every area register
// its tools' handlers over them, in place of those registered before; a
// piece left nullptr is reported once as not available when a tool needs it.
void WireTools(CView& view, const DispatchServices& pieces);

class DesignerWiring {
 public:
  DesignerWiring();
  ~DesignerWiring();
  DesignerWiring(const DesignerWiring&) = delete;
  DesignerWiring& operator=(const DesignerWiring&) = delete;

  // What Main and ExitProgram run on; the wiring must outlive the designer.
  StartUpServices Services();
  // How the test runtime's listener calls are served between the program's
  // own calls (the Qt event loop's watch in the program).
  void setRuntimeWatch(RuntimeWatch watch);
  // Where the Control Wizard's runtimes come from; by default a runvale3
  // process each, served on the runtime watch.
  void setControlWizardRuntimes(WizardRuntimeFactory runtimes);
  // The same for the Action Wizard and the Getting Started tutorial.
  void setHelpWizardRuntimes(WizardRuntimeFactory runtimes);
  // The service slots of the running designer (dispatch, edit, find, tool
  // states, canvas dialogs, application) that hold nothing, by name; with no
  // designer running, "view".
  std::vector<std::string> EmptySlots() const;
  // Where the runtimes of test runs come from; by default a runvale3 process
  // each, served on the runtime watch.
  void setTestRuntimes(std::function<TestRuntimePtr()> runtimes);

 private:
  std::unique_ptr<wiring::DesignerParts> parts_;
};

}  // namespace designer
