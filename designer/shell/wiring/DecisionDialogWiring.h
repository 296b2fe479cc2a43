// The Decision Properties dialog, the advanced editor and the expression
// builder as the canvas opens them and as they read the design.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasDialogs.h"
#include "canvas/CcDecisionTree.h"
#include "decisiondialogs/DecisionDialogServices.h"
#include "decisiondialogs/DecisionPropertiesServices.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "pictures/PictureStore.h"
#include "shell/wiring/PictureWiring.h"

namespace designer::wiring {

// The main window, owner of the dialogs; nullptr without one.
inline forms::Form* DialogOwner() {
  CView* view = ViewOrNone();
  return view ? &view->MainWindow() : nullptr;
}

// The one Decision Properties dialog as the canvas's double click opens it.
class CanvasPropertiesDialog : public ICanvasPropertiesDialog {
 public:
  void setDecision(const std::shared_ptr<CmDecisionItem>& decision) override {
    DecisionProperties().setDecision(decision);
  }
  void ShowModal() override { DecisionProperties().ShowModal(DialogOwner()); }
  void Unload() override { ReleaseDecisionProperties(); }
};

// What the one Decision Properties dialog reaches: the project tree, the
// picture commands and store, and the canvas's rename; with the dialog's
// part for the canvas.
class PropertiesDialogParts : public IDecisionPropertiesHost {
 public:
  PropertiesDialogParts(PictureParts& pictures, std::function<CcDecisionTree*()> tree)
      : pictures_(pictures), tree_(std::move(tree)) {
    SetDecisionPropertiesHost(this);
  }
  ~PropertiesDialogParts() override {
    ReleaseDecisionProperties();
    if (DecisionPropertiesHost() == this) SetDecisionPropertiesHost(nullptr);
  }
  CanvasPropertiesDialog canvas;

  IProjectExplorer* Explorer() override {
    ProgramProject* project = ProjectOrNone();
    if (!project) return nullptr;
    explorer_ = std::make_unique<ListExplorer>(*project);
    return explorer_.get();
  }
  bool AddPicture() override { return pictures_.commands.add(); }
  void ExportPicture(const std::string& name) override { pictures_.commands.Export(name, {}); }
  std::shared_ptr<forms::Picture> LoadPicture(const std::string& name) override {
    DocumentPictureStore store{OpenStorage};
    auto picture = store.Load(name);
    return picture ? PixelsOf(*picture) : nullptr;
  }
  // The Action Wizard's start for the dialog (the wizards' parts set it).
  std::function<void(IDecisionProperties&)> actionWizard;
  void StartActionWizard(IDecisionProperties& caller) override {
    if (actionWizard) actionWizard(caller);
  }
  void Rename(const std::string& oldName, const std::string& newName, int16_t number) override {
    if (CcDecisionTree* tree = tree_()) tree->Rename(oldName, newName, number);
  }

 private:
  PictureParts& pictures_;
  std::function<CcDecisionTree*()> tree_;
  std::unique_ptr<ListExplorer> explorer_;
};

// The design as the advanced editor and the expression builder read it.
class EditorParts : public IEditorServices {
 public:
  ~EditorParts() override {
    if (EditorServices() == this) SetEditorServices(nullptr);
  }
  std::vector<std::string> SelectorNames() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->Names(ProjectFolder::CriteriaLists) : std::vector<std::string>();
  }
  int32_t FileType() override {
    CmDocument* document = DocOrNone();
    return document ? document->FileType() : 0;
  }
};

// The dialogs as the canvas opens them: the builders of the Add Link dialog,
// the one expression builder kept loaded after OK so that it shows its last
// text again, the Decision Properties dialog and the test run.
class DialogParts : public ICanvasDialogs {
 public:
  ~DialogParts() override {
    if (builder_ && builder_->Loaded()) builder_->Unload();
  }
  std::shared_ptr<IOptionBuilder> NewOptionBuilder() override { return designer::NewOptionBuilder(); }
  std::shared_ptr<ILinkExpressionBuilder> NewExpressionBuilder() override {
    if (!builder_) builder_ = std::make_shared<frmExpressionBuilder>();
    return builder_;
  }
  ICanvasPropertiesDialog* PropertiesDialog() override { return properties; }
  ICanvasTest* DecisionTest() override { return test; }
  // The Decision Properties dialog's opener and the test controller; set by
  // the program's parts.
  ICanvasPropertiesDialog* properties = nullptr;
  ICanvasTest* test = nullptr;

 private:
  std::shared_ptr<frmExpressionBuilder> builder_;
};

}  // namespace designer::wiring
