// The web runtime file command of the compile object, and its host in the
// program.
#include <cmath>

#include "automation/Conversions.h"
#include "compile/CcCompile.h"
#include "compile/CompileServices.h"
#include "compile/CompileSteps.h"
#include "compile/PwqDocument.h"
#include "compile/WebCompileServices.h"
#include "compile/frmPwqCompile.h"
#include "document/CmDocument.h"
#include "forms/App.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "pictures/CcPictures.h"
#include "project/ProjectServices.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"

namespace designer {
namespace {

using namespace compile_steps;
using resources::LoadResString;

constexpr const char* kSource = "CcCompile.CompileToPWQ";

// The document name without blanks and without its extension.
std::string DefaultTarget(const std::string& name) {
  // "Tax Guide.dat" becomes "TaxGuide.dat", twelve characters, and loses the last four to give
  // "TaxGuide". A name without a dot, or of four characters or fewer once the blanks are gone,
  // keeps its end.
  std::string out;
  for (char c : name)
    if (c != ' ') out += c;
  if (out.find('.') != std::string::npos && out.size() > 4) out.resize(out.size() - 4);
  return out;
}

std::vector<std::string> StreamLines(CmDocument& doc, const std::string& name) {
  auto files = doc.StorageFile()->CFilesIO();
  files->CloseLoadedFile();
  files->Load("\\Databases\\" + name);
  std::vector<std::string> lines;
  const int32_t n = files->GetNumLines();
  // GetLineByNum counts from 1, so the loop includes n; an empty stream gives an empty list.
  for (int32_t k = 1; k <= n; ++k) lines.push_back(files->GetLineByNum(k));
  files->CloseLoadedFile();
  return lines;
}

}  // namespace

int16_t ProjectWebCompileHost::PicturesCount() { return project_.PicturesCount(); }

std::vector<std::string> ProjectWebCompileHost::CriteriaListNames() {
  return project_.Names(ProjectFolder::CriteriaLists);
}

void ProjectWebCompileHost::ExportPicture(const std::string& picture, const std::string& folder) {
  // An empty folder would make the export ask where to write.
  pictures_.Export(picture, folder.empty() ? "./" : folder.back() == '/' ? folder : folder + "/");
}

void CcCompile::CompileToPWQ() {
  CmDocument* doc = host_ ? host_->Document() : nullptr;
  if (!doc) return;
  // Declared after the document check, so host_ is set when this runs, and outside the try, so it
  // runs on each return and after a caught error is reported. The two Traps are separate so that a
  // failing status text does not keep the progress bar from being cleared.
  AtExit end{[this] {
    compilingPWQ_ = false;
    Trap(kSource, [] { Status(""); });
    Trap(kSource, [] { Progress(-1); });
    host_->setCompiling(false);
    compiledFile_.clear();
  }};
  try {
    host_->setCompiling(true);
    if (webHost_ && webHost_->PicturesCount() > 0 && mstrImagePath.empty()) {
      // What the dialog returns is not read, and an error in it is trapped: either way the command
      // goes on to ask for the target.
      Trap(kSource, [&] {
        CompileWebSettings store(*this);
        frmPwqCompile settings(store, *doc);
        settings.Show(forms::vbModal, host_->MainWindow());
      });
    }
    std::string target = DefaultTarget(doc->Name());
    if (!doc->SavePwqDlg(target)) return;
    Status(LoadResString(14010));
    AddLog(LoadResString(14010));
    forms::DoEvents();
    // The log path comes from this name with its extension changed to .log; while it is empty,
    // LogPath falls back to the document's own path.
    compiledFile_ = target;
    // The validation keeps its own runtime flags: this one makes it accept FINISHLINK as a target
    // and report slide controls as errors.
    validation_.setCompilePWQ(true);
    compilingRVQ_ = false;
    compilingPWQ_ = true;
    if (!CompileIntoThisFile()) {
      // Validation errors have already had their message, so only a step that failed afterwards is
      // reported here. A declined save ends without one.
      if (stepFailed_) ReportFailed(validation_.LogPath(compiledFile_), compiledFile_);
      return;
    }
    Status(LoadResString(14010));
    // CompileIntoThisFile cleared the status text and the in-progress mark on its way out, so both
    // are set again for the writing.
    host_->setCompiling(true);

    PwqInputs in;
    in.target = target;
    in.earlyFinish = mblnEarlyFinish;
    in.templ = mstrTemplate;
    in.imagePath = mstrImagePath;
    // A title that cannot be read leaves in.title as it was, and the file is still made.
    Trap(kSource, [&] { in.title = doc->StorageFile()->GetTitle(); });
    Trap(kSource, [&] {
      if (!webHost_) return;
      for (const std::string& name : webHost_->CriteriaListNames())
        in.selectors.push_back({name, StreamLines(*doc, name)});
      in.withSelectors = !in.selectors.empty();
    });
    const std::string folder = scripting::GetParentFolderName(target);
    std::vector<std::shared_ptr<CmDecisionItem>> decisions;
    if (CmDecisionManager* manager = ApplicationDecisions()) decisions = manager->Items();
    const std::string text = PwqDocumentText(
        in, decisions,
        [&](const std::string& picture) {
          if (webHost_) webHost_->ExportPicture(picture, folder);
        },
        [](int16_t percent) { Progress(percent); });
    // Written beside the target and renamed over it: a failed write leaves
    // an older file as it was; so does a compile that failed.
    if (!error_ && !Trap(kSource, [&] { scripting::WriteFileAtomic(target, text + "\r\n"); })) error_ = true;
    // The message points to the log file: it gets the expressions that did
    // not convert, which the validation wrote before.
    if (error_) validation_.SaveLog(compiledFile_);

    // Cleared before the outcome is reported, because the cleanup in end runs only once
    // ReportOutcome has returned.
    Status("");
    Progress(-1);
    ReportOutcome(error_, warning_, validation_.LogPath(compiledFile_), compiledFile_);
  } catch (const automation::Error& e) {
    ReportError(e, kSource);
  }
}

}  // namespace designer
