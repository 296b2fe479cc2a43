// What the Getting Started tutorial reaches of the designer.
#pragma once

#include <string>

#include "wizards/WizardServices.h"

namespace designer {

class IGettingStartedHost {
 public:
  virtual ~IGettingStartedHost() = default;
  // A new runtime Application of its own; raises 429 when none can be started.
  virtual WizardRuntimePtr CreateRuntime() = 0;
  // The folder the wizard files ship in.
  virtual std::string ProgramFolder() = 0;
  // Whether the application object and its view still exist.
  virtual bool ViewExists() = 0;
  // CView.DisableTools (every tool off, the ones already off remembered)
  // and CView.EnableTools (every tool on but the remembered ones).
  virtual void DisableTools() = 0;
  virtual void EnableTools() = 0;
  // The file commands' New and Open.
  virtual void FileNew() = 0;
  virtual void FileOpen(const std::string& path) = 0;
};

}  // namespace designer
