// The compile as the program wires it: what the compile object reaches, the
// web settings dialog's store and the file type dialog's host.
#pragma once

#include <string>
#include <vector>

#include "compile/CcCompile.h"
#include "compile/CompileServices.h"
#include "compile/FileTypeCompat.h"
#include "compile/frmFileType.h"
#include "compile/frmPwqCompile.h"
#include "document/CcFile.h"
#include "selectors/CvCriteriaListManager.h"
#include "shell/DesignerSettings.h"
#include "shell/wiring/ProjectWiring.h"

namespace designer::wiring {

// The open document, the file commands and the main window as the compile
// reaches them, and the one compile object.
class CompileParts : public ICompileHost {
 public:
  CompileParts(CcFile& file, CvCriteriaListManager& selectors) : file_(file), selectors_(selectors) {}
  CmDocument* Document() override { return DocOrNone(); }
  void setCompiling(bool value) override { file_.CompileInProgress = value; }
  // A design the document holds open still, as it was saved, is left as it
  // is: the views show it already, and its lock and working copy stay. An
  // open again rebuilds the project explorer: its folders are opened again
  // as the author had them.
  bool FileOpen(const std::string& path) override {
    if (OpenAsSaved(path)) {
      file_.AddToMRU(path);
      return true;
    }
    std::vector<ProjectFolder> expanded;
    if (ProgramProject* project = ProjectOrNone())
      for (ProjectFolder f : {ProjectFolder::CriteriaLists, ProjectFolder::ExternalCL, ProjectFolder::Pictures})
        if (project->FolderExpanded(f)) expanded.push_back(f);
    const bool opened = file_.FileOpen(path);
    if (ProgramProject* project = ProjectOrNone())
      for (ProjectFolder f : expanded) project->ExpandFolder(f);
    return opened;
  }
  // The open selector editors, in the manager's order.
  int32_t SelectorCount() override { return int32_t(selectors_.NewEnum().size()); }
  void SaveSelector(int32_t k) override {
    const std::vector<std::string> names = selectors_.NewEnum();
    if (k < 1 || size_t(k) > names.size()) automation::Raise(9);
    if (CvCriteriaList* view = selectors_.Item(names[size_t(k - 1)])) view->Save();
  }
  bool CLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->CLExists(name);
  }
  forms::Form* MainWindow() override {
    CView* view = ViewOrNone();
    return view ? &view->MainWindow() : nullptr;
  }
  // CompiledFile and the address empty, AutoDetermineURL and EarlyFinish False.
  void Reset() {
    compile.setCompiledFile({});
    compile.mstrURL.clear();
    compile.mblnAutoDetermineURL = false;
    compile.mblnEarlyFinish = false;
  }
  CcCompile compile{this};

 private:
  bool OpenAsSaved(const std::string& path) {
    CmDocument* doc = DocOrNone();
    if (!doc || doc->Dirty() || doc->Path() != path) return false;
    const auto& storage = doc->StorageFile();
    return storage && storage->DocumentStorage() && !storage->Dirty() &&
           !doc->WorkingCopy().empty() && storage->strFilePath() == doc->WorkingCopy();
  }
  CcFile& file_;
  CvCriteriaListManager& selectors_;
};

// The web settings dialog reads the compile object's web settings, which
// the open design keeps, and the image path the settings keep between
// runs; it writes them back to both.
class WebSettingsStore : public IWebSettingsStore {
 public:
  WebSettingsStore(DesignerSettings& settings, CcCompile& compile) : settings_(settings), compile_(compile) {}
  WebSettings Read() override {
    WebSettings v = CompileWebSettings(compile_).Read();
    v.ImagePath = settings_.Compile().ImageURLSubDir;
    return v;
  }
  void Write(const WebSettings& v) override {
    settings_.Compile().ImageURLSubDir = v.ImagePath;
    CompileWebSettings(compile_).Write(v);
  }

 private:
  DesignerSettings& settings_;
  CcCompile& compile_;
};

// The project explorer's external selectors.
class FileTypeHost : public IFileTypeHost {
 public:
  bool ExternalCLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->ExternalCLExists(name);
  }
};

}  // namespace designer::wiring
