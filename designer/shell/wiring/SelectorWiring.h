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
    // The caller gets a plain pointer and no ownership; it is null when no document is open.
    return document ? document->StorageFile().get() : nullptr;
  }
  void MarkDirty() override { Doc().setDirty(true); }
  bool ExternalCLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    // Without a project tree the answer is false, not an error.
    return project && project->ExternalCLExists(name);
  }
  void RenameExternalCL(const std::string& from, const std::string& to) override {
    // The tree is obtained before anything changes. The rename is then a removal and an addition,
    // so the entry comes back as a new node, added with expand set. Only the tree is touched here,
    // not the document's storage.
    ProgramProject& project = Need(ProjectOrNone());
    project.RemoveNode(from, ProjectFolder::ExternalCL);
    project.AddExternalCL(to, true);
  }
  void AddExternalCL(const std::string& name, bool expand) override {
    Need(ProjectOrNone()).AddExternalCL(name, expand);
  }
};

// The project tree's Solution Set Selectors, or none without a tree.
inline int16_t ProjectSelectorCount() {
  ProgramProject* project = ProjectOrNone();
  // The qualified call names the base class's count directly, not the const override that
  // ProgramProject adds beside it.
  return project ? project->CvProject::CriteriaListCount() : 0;
}
inline std::vector<std::string> ProjectNames(ProjectFolder folder) {
  ProgramProject* project = ProjectOrNone();
  return project ? project->Names(folder) : std::vector<std::string>{};
}

// What the selector editors and their commands reach of the program: the
// main window's bands, the project tree, the pick and settings dialogs, the
// document; and the selector commands as the tools reach them.
class SelectorHostParts : public ISelectorShell, public ISelectorTree, public IDispatchSelectors {
 public:
  // The commands are kept by reference and must outlive this object; the spell function is moved
  // in and owned here.
  SelectorHostParts(CcCriteriaList& commands, std::function<std::string(const std::string&)> spell)
      : commands_(commands), spell_(std::move(spell)) {}
  // Lent to SelectorServiceParts as well, so the selector editors and the decision model go
  // through the same object.
  ExternalParts& External() { return external_; }

  // ---- ISelectorShell ----
  forms::MDIForm* MainWindow() override {
    CView* view = ViewOrNone();
    return view ? &view->MainWindow() : nullptr;
  }
  // The two arguments change places: the main window takes the handle first and the band second.
  void RegisterMenu(const std::string& band, int32_t hWnd) override { wiring::View().RegisterMenu(hWnd, band); }
  void ShowToolBar(const std::string& band) override { wiring::View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { wiring::View().HideToolBar(band); }
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    // Goes through the application's view and does nothing when there is none, unlike the toolbar
    // calls above, which use the main window's view without a test.
    if (IView* view = ApplicationView()) view->setToolEnabled(band, tool, enabled);
  }
  void SetActiveNode(const std::string& text) override {
    if (ProgramProject* project = ProjectOrNone()) project->setActiveNode(text);
  }
  // The checker is reached through the function given at construction, so this class needs no
  // knowledge of who performs the check.
  std::string SpellCheck(const std::string& text) override { return spell_(text); }

  // ---- ISelectorTree ----
  int16_t CriteriaListCount() override { return ProjectSelectorCount(); }
  bool CLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->CLExists(name);
  }
  bool ExternalCLExists(const std::string& name) override { return external_.ExternalCLExists(name); }
  std::vector<std::string> Names() override {
    // The tree's own selectors come first and the external ones after them: two of the former and
    // one of the latter give three names, the external one last. Names are not compared, so one
    // present in both folders appears twice. The second list is a temporary that lives for the
    // whole loop, which is why its strings can be moved out.
    std::vector<std::string> all = ProjectNames(ProjectFolder::CriteriaLists);
    for (std::string& n : ProjectNames(ProjectFolder::ExternalCL)) all.push_back(std::move(n));
    return all;
  }
  void AddCriteriaList(const std::string& name, bool expand) override {
    Need(ProjectOrNone()).AddCriteriaList(name, expand);
  }
  void RemoveNode(const std::string& name) override {
    ProgramProject& project = Need(ProjectOrNone());
    // The caller gives no folder, so it is chosen by looking the name up. A name found among the
    // criteria lists is removed there, even if an external selector shares it; any other name is
    // taken to be external.
    project.RemoveNode(name, project.CLExists(name) ? ProjectFolder::CriteriaLists : ProjectFolder::ExternalCL);
  }
  void ClearCriteriaLists() override { Need(ProjectOrNone()).ClearCriteriaLists(); }
  std::optional<std::vector<std::string>> Pick(const std::string& word) override {
    // The loaded string is compared with the caption of the selected node's parent, so it has to
    // match the folder's caption in the tree for the selected item to be chosen beforehand. The
    // word becomes the caption of both the dialog and its OK button. The result is empty when the
    // user cancels or no project is open.
    return PickFromProject(word, resources::LoadResString(17), [](frmList& list) { list.LoadCL(); });
  }
  void ShowExternal(const std::string& name) override {
    auto dialog = std::make_shared<frmExternalDB>(external_);
    dialog->Load();
    // An empty name opens the dialog with no data loaded. Otherwise the name is appended to the
    // storage folder, so "Prices" is loaded from \Databases\External\Prices. The dialog is loaded
    // first and filled before it is shown.
    if (!name.empty()) dialog->LoadData("\\Databases\\External\\" + name);
    ShowModalOver(dialog, wiring::View().MainWindow());
  }
  std::string CurrentPath() override { return Doc().CurrentPath(); }
  void setCurrentPath(const std::string& path) override { Doc().setCurrentPath(path); }

  // ---- IDispatchSelectors ----
  void NewList() override { commands_.NewList(); }
  void EditList(const std::string& name) override { commands_.EditList(name); }
  void DeleteList(const std::string& name) override { commands_.DeleteList(name); }
  void RenameColumn() override { commands_.RenameColumn(); }
  void InsertColumn() override { commands_.InsertColumn(); }
  void DeleteColumn() override { commands_.DeleteColumn(); }
  void InsertRow() override { commands_.InsertRow(); }
  void DeleteRow() override { commands_.DeleteRow(); }
  void RenameList(const std::string& oldName, const std::string& newName) override {
    commands_.RenameList(oldName, newName);
  }
  void Import(const std::string& file) override { commands_.Import(file); }
  void Export(const std::string& name) override { commands_.Export(name); }

 private:
  CcCriteriaList& commands_;
  std::function<std::string(const std::string&)> spell_;
  ExternalParts external_;
};

// The document's storage, the open editors and the project tree as the
// decision model's selector steps reach them.
class SelectorServiceParts : public ISelectorServices, public ISelectorProject {
 public:
  // Both references are kept, so the manager and the external parts must outlive this object.
  SelectorServiceParts(CvCriteriaListManager& manager, ExternalParts& external)
      : manager_(manager), external_(external) {}

  // ---- ISelectorServices ----
  ledgro::CLedgro* StorageFile() override { return external_.StorageFile(); }
  ISelectorEditors* CriteriaLists() override { return &manager_; }
  // This object is its own project part, so the pointer lasts as long as the services do.
  ISelectorProject* Project() override { return this; }

  // ---- ISelectorProject ----
  int16_t CriteriaListCount() override { return ProjectSelectorCount(); }
  int16_t ExternalCLCount() override {
    ProgramProject* project = ProjectOrNone();
    // Without a project tree the count is 0, in line with ExternalCLNames, which then gives an
    // empty list.
    return project ? project->ExternalCLCount() : 0;
  }
  std::vector<std::string> CriteriaListNames() override { return ProjectNames(ProjectFolder::CriteriaLists); }
  std::vector<std::string> ExternalCLNames() override { return ProjectNames(ProjectFolder::ExternalCL); }

 private:
  CvCriteriaListManager& manager_;
  ExternalParts& external_;
};

// The selector editors as the view root and the undo replay reach them.
class ViewSelectorParts : public ICriteriaListManager, public IEditSelectors {
 public:
  ViewSelectorParts(CvCriteriaListManager& manager, CcCriteriaList& commands, ISelectorTree& tree)
      : manager_(manager), commands_(commands), tree_(tree) {}

  // ---- ICriteriaListManager ----
  void Clear() override { manager_.Clear(); }

  // ---- IEditSelectors ----
  void DeleteList(const std::string& name) override { commands_.DeleteList(name); }
  void RenameList(const std::string& oldName, const std::string& newName) override {
    commands_.RenameList(oldName, newName);
  }
  bool Exists(const std::string& name) override { return manager_.Exists(name); }
  void EditList(const std::string& name) override { commands_.EditList(name); }
  ISelectorEditor* ActiveList() override {
    CvCriteriaList* view = manager_.ActiveList();
    // Without an active list the result is null, and an editor made by an earlier call stays in
    // place.
    if (!view) return nullptr;
    // Each successful call makes a new wrapper and destroys the one before, even for the same
    // list. A pointer from an earlier call must not be used after the next one.
    editor_ = std::make_unique<SelectorViewEditor>(*view);
    return editor_.get();
  }
  // The undo replay has no say in expansion; the node is added with expand set.
  void AddCriteriaList(const std::string& name) override { tree_.AddCriteriaList(name, true); }

 private:
  CvCriteriaListManager& manager_;
  CcCriteriaList& commands_;
  ISelectorTree& tree_;
  std::unique_ptr<SelectorViewEditor> editor_;
};

// The selector editors, their commands, and their parts for the selectors
// area, the decision model and the view root and undo replay.
class ProgramSelectors {
 public:
  explicit ProgramSelectors(std::function<std::string(const std::string&)> spell) : host(commands, std::move(spell)) {
    // Publishes the parts where code such as the project tree's events finds them. The host is
    // entered twice because it fills two roles there.
    SelectorParts() = {&manager, &commands, &host, &host};
  }
  // The destructor's body runs before the members are destroyed, so the shared entry is emptied
  // while the objects it points to still exist. Code that tests the entry for null then finds
  // nothing rather than a dead pointer.
  ~ProgramSelectors() { SelectorParts() = {}; }

  // Members are built in the order declared here, and the later ones take references to the
  // earlier: host needs commands, services needs manager and host, view needs all three. Keep this
  // order; destruction runs in reverse, so the users go before what they use.
  CvCriteriaListManager manager;
  CcCriteriaList commands;
  SelectorHostParts host;
  SelectorServiceParts services{manager, host.External()};
  ViewSelectorParts view{manager, commands, host};

  // Every changed editor saved (the document is being saved).
  void SaveAll() {
    // Goes by name and looks each editor up again; a name that gives no editor is skipped, and so
    // is an editor without changes.
    for (const std::string& name : manager.NewEnum())
      if (CvCriteriaList* v = manager.Item(name); v && v->Dirty()) v->Save();
  }
};

}  // namespace designer::wiring
