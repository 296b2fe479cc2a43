/*
 * Answers the file commands' requests from the open document, the main window and the shared
 * parts, looking each one up at the time of the call, and gives a null canvas, tree commands or
 * project tree when there is none.
 */
#include "shell/wiring/FileWiring.h"

#include "model/CmDecisionManager.h"
#include "model/ShellServices.h"
#include "shell/wiring/DesignerParts.h"
#include "model/ToolSteps.h"

namespace designer::wiring {

ledgro::CLedgro* FileHost::StorageFile() { return parts_.printParts.StorageFile(); }

std::string FileHost::DocumentName() { return Doc().Name(); }

std::string FileHost::DocumentPath() { return Doc().Path(); }

std::string FileHost::CurrentPath() { return parts_.fileParts.CurrentPath(); }

void FileHost::setCurrentPath(const std::string& folder) { Doc().setCurrentPath(folder); }

forms::CommandBars* FileHost::ActiveBar() { return &View().ActiveBar(); }

IFileCanvas* FileHost::Canvas() { return parts_.CanvasOrNone(); }

ITreeCommands* FileHost::TreeCommands() {
  ProgramCanvas* c = parts_.CanvasOrNone();
  // Points into the canvas object itself, so the pointer is good only as long as that canvas
  // exists.
  return c ? &c->commands : nullptr;
}

IProjectTree* FileHost::Project() {
  ProgramProject* project = ProjectOrNone();
  return project ? &project->tree : nullptr;
}

void FileHost::HideProgressBar() { View().HideProgressBar(); }

float FileHost::ToolWidth(const std::string& band, int32_t tool) {
  // The tool is looked up by its number written as text, so tool 42 is asked for as "42";
  // setToolWidth uses the same key.
  return View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).Width();
}

void FileHost::setToolWidth(const std::string& band, int32_t tool, float width) {
  View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setWidth(width);
}

bool FileHost::BandVisible(const std::string& band) { return View().ActiveBar().Bands(band).Visible(); }

// The number is narrowed to 16 bits, so it has to lie within -32768 to 32767 to arrive unchanged.
void FileHost::CallToolID(int32_t tool) { View().CallToolID(int16_t(tool)); }

void FileHost::FileClose() { parts_.fileParts.FileClose(); }

}  // namespace designer::wiring
