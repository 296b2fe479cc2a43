/*
 * Ties the File menu's tool ids to the file commands, the design-data updates and the two
 * compiles. Most handlers do no more than forward to one IDispatchFile member; the update and
 * FinishLink handlers work in several steps and end with a message. The handlers keep the file
 * pointer itself, so the object behind it has to live as long as they can be run.
 */
#include "document/FileTools.h"

#include "automation/Variant.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "model/ToolSteps.h"

namespace designer {

void RegisterFileTools(ToolHandlers& handlers, IDispatchFile* file) {
  namespace tools = resources::tools;
  handlers.Register(tools::kFileNew, Calls(file, &IDispatchFile::FileNew));
  // The empty name makes FileOpen ask with the Open dialog; the recent-file tools below pass a
  // path instead.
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
  // The inner handler copies file, code and kind because it runs after this function has returned;
  // kind points at a string literal, which stays valid. Each kind brings its own spaces: a count
  // of 3 reads "3 Check controls have been updated."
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
    // Starts as false, so that without an answer from the decision manager nothing is removed.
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

}  // namespace designer
