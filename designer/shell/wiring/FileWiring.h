// The file commands' host as the program wires it: the open document, the
// main window's bars, status and progress, the canvas, the tree commands and
// the project tree.
#pragma once

#include <cstdint>
#include <string>

#include "document/FileServices.h"
#include "model/ApplicationForwarding.h"
#include "shell/DispatchServices.h"
#include "model/ToolHandlers.h"

namespace designer::wiring {

class DesignerParts;

// Status, progress, log, tool states, the changed mark, the decisions and
// the main window's handle go to the application object.
class FileHost : public ApplicationForwarding<IFileHost> {
 public:
  explicit FileHost(DesignerParts& parts) : parts_(parts) {}
  ledgro::CLedgro* StorageFile() override;
  std::string DocumentName() override;
  std::string DocumentPath() override;
  std::string CurrentPath() override;
  void setCurrentPath(const std::string& folder) override;
  forms::CommandBars* ActiveBar() override;
  IFileCanvas* Canvas() override;
  ITreeCommands* TreeCommands() override;
  IProjectTree* Project() override;
  void HideProgressBar() override;
  float ToolWidth(const std::string& band, int32_t tool) override;
  void setToolWidth(const std::string& band, int32_t tool, float width) override;
  bool BandVisible(const std::string& band) override;
  void CallToolID(int32_t tool) override;
  void FileClose() override;

 private:
  DesignerParts& parts_;
};

}  // namespace designer::wiring
