// The designer assembled: the application object's makers with the real main
// window, document, file and edit commands, and the hosts and adapters
// through which the commands, the dispatcher and the tool state rules reach
// them. Pieces of areas not built yet are stand-ins that do nothing.
#pragma once

#include <memory>

#include "shell/MStartUp.h"

namespace designer {

class DesignerParts;

class DesignerWiring {
 public:
  DesignerWiring();
  ~DesignerWiring();
  DesignerWiring(const DesignerWiring&) = delete;
  DesignerWiring& operator=(const DesignerWiring&) = delete;

  // What Main and ExitProgram run on; the wiring must outlive the designer.
  StartUpServices Services();

 private:
  std::unique_ptr<DesignerParts> parts_;
};

}  // namespace designer
