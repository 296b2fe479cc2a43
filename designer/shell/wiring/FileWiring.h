// The file commands' host as the program wires it: the open document, the
// main window's bars, status and progress, the canvas, the tree commands and
// the project tree.
#pragma once

#include <cstdint>
#include <string>

#include "document/FileServices.h"

namespace designer::wiring {

class DesignerParts;

class FileHost : public IFileHost {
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
  // The application object's view, the document and the main window, as
  // far as there are any.
  void SetStatus(const std::string& text) override;
  void SetProgress(int16_t percent) override;
  void AddLog(const std::string& text) override;
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override;
  void MarkDocumentDirty() override;
  CmDecisionManager* Decisions() override;
  int32_t MainWindowHandle() override;

 private:
  DesignerParts& parts_;
};

}  // namespace designer::wiring
