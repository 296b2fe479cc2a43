#include "shell/wiring/FileWiring.h"

#include "model/ShellServices.h"
#include "shell/wiring/DesignerParts.h"

namespace designer::wiring {

ledgro::CLedgro* FileHost::StorageFile() { return parts_.StorageFile(); }

std::string FileHost::DocumentName() { return Doc().Name(); }

std::string FileHost::DocumentPath() { return Doc().Path(); }

std::string FileHost::CurrentPath() { return parts_.CurrentPath(); }

void FileHost::setCurrentPath(const std::string& folder) { Doc().setCurrentPath(folder); }

forms::CommandBars* FileHost::ActiveBar() { return &View().ActiveBar(); }

IFileCanvas* FileHost::Canvas() { return parts_.CanvasOrNone(); }

ITreeCommands* FileHost::TreeCommands() {
  ProgramCanvas* c = parts_.CanvasOrNone();
  return c ? &c->commands : nullptr;
}

IProjectTree* FileHost::Project() { return ProjectOrNone(); }

void FileHost::HideProgressBar() { View().HideProgressBar(); }

float FileHost::ToolWidth(const std::string& band, int32_t tool) {
  return View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).Width();
}

void FileHost::setToolWidth(const std::string& band, int32_t tool, float width) {
  View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setWidth(width);
}

bool FileHost::BandVisible(const std::string& band) { return View().ActiveBar().Bands(band).Visible(); }

void FileHost::CallToolID(int32_t tool) { View().CallToolID(int16_t(tool)); }

void FileHost::FileClose() { parts_.FileClose(); }

void FileHost::SetStatus(const std::string& text) {
  if (IView* view = ApplicationView()) view->SetStatus(text);
}

void FileHost::SetProgress(int16_t percent) {
  if (IView* view = ApplicationView()) view->SetProgress(percent);
}

void FileHost::AddLog(const std::string& text) {
  if (IView* view = ApplicationView()) view->AddLog(text);
}

void FileHost::setToolEnabled(const std::string& band, int32_t tool, bool enabled) {
  if (IView* view = ApplicationView()) view->setToolEnabled(band, tool, enabled);
}

void FileHost::MarkDocumentDirty() {
  if (IApplication* app = Application(); app && app->Document()) app->Document()->setDirty(true);
}

CmDecisionManager* FileHost::Decisions() { return ApplicationDecisions(); }

int32_t FileHost::MainWindowHandle() {
  if (IApplication* app = Application())
    if (IMainWindow* main = app->MainWindow()) return main->Window().hWnd();
  return -1;
}

}  // namespace designer::wiring
