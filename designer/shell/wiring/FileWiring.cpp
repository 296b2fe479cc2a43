#include "shell/wiring/FileWiring.h"

#include "model/CmDecisionManager.h"
#include "model/ShellServices.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/wiring/ToolSteps.h"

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

void RegisterFileTools(ToolHandlers& handlers, IDispatchFile* file) {
  namespace tools = resources::tools;
  handlers.Register(tools::kFileNew, Calls(file, &IDispatchFile::FileNew));
  handlers.Register(tools::kFileOpen, OneStep([file] { Wired(file).FileOpen({}); }));
  handlers.Register(tools::kFileClose, Calls(file, &IDispatchFile::FileClose));
  handlers.Register(tools::kFileSave, Calls(file, &IDispatchFile::FileSave));
  handlers.Register(tools::kFileSaveAs, Calls(file, &IDispatchFile::FileSaveAs));
  handlers.Register(tools::kFilePrint, Calls(file, &IDispatchFile::PrintFile));
  handlers.Register(tools::kFilePrintPreview, Calls(file, &IDispatchFile::FilePrintPreview));
  handlers.Register(tools::kFilePageSetup, Calls(file, &IDispatchFile::FilePageSetup));
  handlers.Register(tools::kFileExit, Calls(file, &IDispatchFile::FileExit));
  // The caption holds the recent file's whole path.
  for (int32_t n = tools::kRecentFile1; n <= tools::kRecentFile4; ++n)
    handlers.Register(n, [file](forms::Tool& tool) { ToolStep([&] { Wired(file).FileOpen(tool.Caption()); }); });
  handlers.Register(tools::kFileProperties, Calls(file, &IDispatchFile::ShowPropertiesForm));
  for (int32_t n : {tools::kImportTree, tools::kExportTree})
    handlers.Register(n, OneStep([] { Message("not implemented yet"); }));
  const auto updated = [&](int32_t tool, int16_t code, const char* kind) {
    handlers.Register(tool, [file, code, kind](forms::Tool&) {
      int16_t count = 0;
      ToolStep([&] { count = Wired(file).UpdateControls(code); });
      ToolStep([&] { Message(std::to_string(count) + kind + "have been updated."); });
    });
  };
  updated(tools::kUpdateCheckControls, 1, " Check controls ");
  updated(tools::kUpdateCommandControls, 12, " Command controls ");
  handlers.Register(tools::kDeleteFinishLink, [](forms::Tool&) {
    // Said only of a decision that was there to remove.
    const automation::Variant name("FinishLink");
    bool exists = false;
    ToolStep([&] { exists = Need(ApplicationDecisions()).Exists(name); });
    if (exists) ToolStep([&] { Need(ApplicationDecisions()).Remove(name); });
    ToolStep([&] {
      Message(exists ? "The FinishLink has been removed from the Model" : "There is no FinishLink in the Model.");
    });
  });
  handlers.Register(tools::kUpdateSortOrder, Calls(file, &IDispatchFile::UpdateSort));
  handlers.Register(tools::kCompileToRVQ, Calls(file, &IDispatchFile::CompileToRVQ));
  handlers.Register(tools::kCompileToPWQ, Calls(file, &IDispatchFile::CompileToPWQ));
}

}  // namespace designer::wiring
