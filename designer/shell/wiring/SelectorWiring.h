// The selector editors, their commands and the external selector dialogs as
// the program wires them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "selectors/CcCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"
#include "selectors/frmExternalDB.h"
#include "shell/ModalDialog.h"
#include "resources/ToolIds.h"
#include "shell/SelectorViewEditor.h"
#include "model/ToolHandlers.h"
#include "shell/wiring/ProjectWiring.h"
#include "model/ToolSteps.h"

namespace designer::wiring {

// The external selector dialogs over the document and the project tree.
class ExternalParts : public IExternalSelectorHost {
 public:
  ledgro::CLedgro* StorageFile() override {
    CmDocument* document = DocOrNone();
    return document ? document->StorageFile().get() : nullptr;
  }
  void MarkDirty() override { Doc().setDirty(true); }
  bool ExternalCLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->ExternalCLExists(name);
  }
  void RenameExternalCL(const std::string& from, const std::string& to) override {
    ProgramProject& project = Need(ProjectOrNone());
    project.RemoveNode(from, ProjectFolder::ExternalCL);
    project.AddExternalCL(to, true);
  }
  void AddExternalCL(const std::string& name, bool expand) override {
    Need(ProjectOrNone()).AddExternalCL(name, expand);
  }
};

// The selector editors, their commands and what they reach of the program:
// the main window's bands, the project tree, the pick and settings dialogs,
// the document; and the selector commands as the tools and the undo replay
// reach them.
class ProgramSelectors : public ICriteriaListManager,
                         public ISelectorShell,
                         public ISelectorTree,
                         public ISelectorServices,
                         public ISelectorProject,
                         public IDispatchSelectors,
                         public IEditSelectors {
 public:
  explicit ProgramSelectors(std::function<std::string(const std::string&)> spell) : spell_(std::move(spell)) {
    SelectorParts() = {&manager, &commands, this, this};
  }
  ~ProgramSelectors() override { SelectorParts() = {}; }

  CvCriteriaListManager manager;
  CcCriteriaList commands;

  // Every changed editor saved (the document is being saved).
  void SaveAll() {
    for (const std::string& name : manager.NewEnum())
      if (CvCriteriaList* v = manager.Item(name); v && v->Dirty()) v->Save();
  }

  // ---- ICriteriaListManager ----
  void Clear() override { manager.Clear(); }

  // ---- ISelectorShell ----
  forms::MDIForm* MainWindow() override {
    CView* view = ViewOrNone();
    return view ? &view->MainWindow() : nullptr;
  }
  void RegisterMenu(const std::string& band, int32_t hWnd) override { wiring::View().RegisterMenu(hWnd, band); }
  void ShowToolBar(const std::string& band) override { wiring::View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { wiring::View().HideToolBar(band); }
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    if (IView* view = ApplicationView()) view->setToolEnabled(band, tool, enabled);
  }
  void SetActiveNode(const std::string& text) override {
    if (ProgramProject* project = ProjectOrNone()) project->setActiveNode(text);
  }
  std::string SpellCheck(const std::string& text) override { return spell_(text); }

  // ---- ISelectorTree, ISelectorProject ----
  int16_t CriteriaListCount() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->CvProject::CriteriaListCount() : 0;
  }
  int16_t ExternalCLCount() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->ExternalCLCount() : 0;
  }
  std::vector<std::string> CriteriaListNames() override { return Folder(ProjectFolder::CriteriaLists); }
  std::vector<std::string> ExternalCLNames() override { return Folder(ProjectFolder::ExternalCL); }
  bool CLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->CLExists(name);
  }
  bool ExternalCLExists(const std::string& name) override { return external_.ExternalCLExists(name); }
  std::vector<std::string> Names() override {
    std::vector<std::string> all = CriteriaListNames();
    for (std::string& n : ExternalCLNames()) all.push_back(std::move(n));
    return all;
  }
  void AddCriteriaList(const std::string& name, bool expand) override {
    Need(ProjectOrNone()).AddCriteriaList(name, expand);
  }
  void RemoveNode(const std::string& name) override {
    ProgramProject& project = Need(ProjectOrNone());
    project.RemoveNode(name, project.CLExists(name) ? ProjectFolder::CriteriaLists : ProjectFolder::ExternalCL);
  }
  void ClearCriteriaLists() override { Need(ProjectOrNone()).ClearCriteriaLists(); }
  std::optional<std::vector<std::string>> Pick(const std::string& word) override {
    return PickFromProject(word, resources::LoadResString(17), [](frmList& list) { list.LoadCL(); });
  }
  void ShowExternal(const std::string& name) override {
    auto dialog = std::make_shared<frmExternalDB>(external_);
    dialog->Load();
    if (!name.empty()) dialog->LoadData("\\Databases\\External\\" + name);
    ShowModalOver(dialog, wiring::View().MainWindow());
  }
  std::string CurrentPath() override { return Doc().CurrentPath(); }
  void setCurrentPath(const std::string& path) override { Doc().setCurrentPath(path); }

  // ---- ISelectorServices ----
  ledgro::CLedgro* StorageFile() override { return external_.StorageFile(); }
  ISelectorEditors* CriteriaLists() override { return &manager; }
  ISelectorProject* Project() override { return this; }

  // ---- IDispatchSelectors ----
  void NewList() override { commands.NewList(); }
  void EditList(const std::string& name) override { commands.EditList(name); }
  void DeleteList(const std::string& name) override { commands.DeleteList(name); }
  void RenameColumn() override { commands.RenameColumn(); }
  void InsertColumn() override { commands.InsertColumn(); }
  void DeleteColumn() override { commands.DeleteColumn(); }
  void InsertRow() override { commands.InsertRow(); }
  void DeleteRow() override { commands.DeleteRow(); }
  void RenameList(const std::string& oldName, const std::string& newName) override {
    commands.RenameList(oldName, newName);
  }
  void Import(const std::string& file) override { commands.Import(file); }
  void Export(const std::string& name) override { commands.Export(name); }

  // ---- IEditSelectors (the undo replay) ----
  bool Exists(const std::string& name) override { return manager.Exists(name); }
  ISelectorEditor* ActiveList() override {
    CvCriteriaList* view = manager.ActiveList();
    if (!view) return nullptr;
    editor_ = std::make_unique<SelectorViewEditor>(*view);
    return editor_.get();
  }
  void AddCriteriaList(const std::string& name) override { AddCriteriaList(name, true); }

 private:
  std::vector<std::string> Folder(ProjectFolder folder) {
    ProgramProject* project = ProjectOrNone();
    return project ? project->Names(folder) : std::vector<std::string>{};
  }
  std::function<std::string(const std::string&)> spell_;
  ExternalParts external_;
  std::unique_ptr<SelectorViewEditor> editor_;
};

}  // namespace designer::wiring
