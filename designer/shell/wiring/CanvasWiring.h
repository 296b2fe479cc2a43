// The canvas as the program holds it, as the design data stores its layout
// and as it reaches the main window, the document and the tree commands.
#pragma once

#include <memory>
#include <string>

#include "canvas/CanvasDialogs.h"
#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "shell/CanvasEditor.h"
#include "shell/DesignDocument.h"
#include "shell/DispatchServices.h"
#include "model/ToolHandlers.h"
#include "shell/clsTooltip.h"
#include "shell/wiring/WiringAccess.h"

namespace designer::wiring {

// The canvas view with its tree commands, which live and die with it; the
// tree commands ask the dialogs whether a test runs.
class ProgramCanvas : public CvDecisionTree {
 public:
  ProgramCanvas(ICanvasHost& host, ICanvasDialogs* dialogs)
      : CvDecisionTree(host), tree(*this, dialogs), commands(tree) {}
  CcDecisionTree tree;
  // The tree commands as the file commands reach them.
  class FileTree : public ITreeCommands {
   public:
    explicit FileTree(CcDecisionTree& tree) : tree_(tree) {}
    void AddNew(int32_t x, int32_t y, uint8_t kind, const std::string& name) override {
      tree_.AddNew(x, y, kind, name);
    }
    void ZoomExtents() override { tree_.ZoomExtents(); }

   private:
    CcDecisionTree& tree_;
  } commands;
};

// The canvas as the design data stores and binds its layout, while the view
// root's canvas lives.
class DesignCanvas : public IDesignCanvas {
 public:
  explicit DesignCanvas(std::weak_ptr<ProgramCanvas> canvas) : canvas_(std::move(canvas)) {}
  bool Loaded() const override {
    auto c = canvas_.lock();
    return c && c->EditorLoaded();
  }
  // Changed, or a drawing the design does not store yet.
  bool CanvasDirty() const override {
    auto c = canvas_.lock();
    return c && (c->CanvasDirty() || c->LayoutUnstored());
  }
  void setCanvasDirty(bool value) override {
    Canvas().setCanvasDirty(value);
    if (!value) Canvas().setLayoutUnstored(false);
  }
  void Hide() override { Canvas().Hide(); }
  plotboard::CDrwEntities* Entities() override {
    auto c = canvas_.lock();
    return c ? &c->Entities() : nullptr;
  }
  void HilightEntity(const plotboard::CDrwEntityPtr& entity, bool toggle, bool value) override {
    Canvas().Board().HilightEntity(entity, toggle, value);
  }
  void SelectEntity(const plotboard::CDrwEntityPtr& entity, bool toggle, bool value) override {
    Canvas().Board().SelectEntity(entity, toggle, value);
  }
  void UnmarkEntities(const std::function<bool(const plotboard::CDrwEntityPtr&)>& visit) override {
    Canvas().Board().UnmarkEntities(visit);
  }
  std::string SaveToXML() override { return Canvas().Board().SaveToXML(); }

 private:
  ProgramCanvas& Canvas() const {
    auto c = canvas_.lock();
    return Need(c.get());
  }
  std::weak_ptr<ProgramCanvas> canvas_;
};

class DesignerParts;

// The main window, document and tree commands as the canvas reaches them.
class CanvasParts : public ICanvasHost, public ICanvasShell {
 public:
  explicit CanvasParts(DesignerParts& parts) : parts_(parts) {}
  ProgramCanvas* CanvasOrNone() const;

  // ---- ICanvasHost (the main window may not exist yet while the view is made) ----
  forms::CommandBars* ActiveBar() override;
  forms::MDIForm* MDIParent() override;
  // The view root's view, or the one being made before the root holds it.
  CView* CurrentView() const;
  CView* viewBeingMade = nullptr;
  void ShowToolBar(const std::string& band) override;
  void HideToolBar(const std::string& band) override;
  void setMainWindowEnabled(bool enabled) override;
  ICanvasProperties* Properties() override;
  void setActiveNode(const std::string&) override;
  bool HasClipboardDecision() override;
  ledgro::CFilesIO* DocumentFiles() override;
  void HideProgressBar() override;
  void SaveDevData() override;

  // ---- ICanvasShell ----
  // At the canvas window's upper-left corner.
  void ShowPopupMenu(const std::string& band) override;
  void CallToolID(int32_t tool) override;
  forms::Form* MainForm() override;
  int32_t ToolTipCount() override;
  void AddToolTip(const std::string& text, const std::string& title) override;
  void RemoveToolTip() override;
  bool StartDecisionBuilderOnNew() override;

 private:
  DesignerParts& parts_;
  clsTooltip canvasTip;
};

}  // namespace designer::wiring
