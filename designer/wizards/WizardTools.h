// The built-in wizards as the tools reach them, and their tools.
#pragma once

#include <string>

#include "model/ToolHandlers.h"

namespace designer {

// The three built-in wizards' controllers.
class IDispatchWizards {
 public:
  virtual ~IDispatchWizards() = default;
  virtual void StartActionWizard() = 0;
  virtual void StartControlWizard() = 0;
  // CcGettingStarted.FileToOpen := file, then StartWizard.
  virtual void StartGettingStarted(const std::string& fileToOpen) = 0;
};

inline const char* PieceName(const IDispatchWizards*) { return "wizard"; }

// The three wizards' tools of the Help menu's Wizards submenu.
void RegisterWizardTools(ToolHandlers& handlers, IDispatchWizards* wizards);

}  // namespace designer
