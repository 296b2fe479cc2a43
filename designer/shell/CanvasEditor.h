// The decision-tree canvas view and its tree commands as the edit commands,
// the undo replay, find and the command bars' tool states reach them. The
// canvas is looked up at each call: it lives and dies with the view root.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "drawing/PlotboardControl.h"
#include "shell/EditServices.h"
#include "shell/FindServices.h"
#include "shell/ToolStateServices.h"

namespace designer {

class CcDecisionTree;
class CvDecisionTree;

// The points of a canvas entity as the property rows and the undo replay
// read and move them.
class EntityPoints : public IPts {
 public:
  EntityPoints();
  void Hold(plotboard::CPtsPtr pts) { pts_ = std::move(pts); }
  int32_t Count() const override { return pts_ ? pts_->Count() : 0; }
  int32_t x(int32_t index) const override { return pts_->PointAt(index).x(); }
  int32_t y(int32_t index) const override { return pts_->PointAt(index).y(); }
  void setX(int32_t index, int32_t value) override { pts_->PointAt(index).setx(value); }
  void setY(int32_t index, int32_t value) override { pts_->PointAt(index).sety(value); }

 private:
  plotboard::CPtsPtr pts_;
};

class CanvasEditor : public IEditCanvas, public IFindCanvas {
 public:
  // canvas gives the view (nullptr while there is none; the members that
  // need it then raise 91, the tool states read it as absent);
  // loadPlotboard restores its window from the document (CcFile).
  CanvasEditor(std::function<CvDecisionTree*()> canvas, std::function<void()> loadPlotboard);
  ~CanvasEditor() override;

  // ---- shared by edit and find
  bool Loaded() const override;
  void LoadPlotboard() override;
  // Shows the canvas window when hidden and makes it the active child.
  void BringToFront() override;

  // ---- IEditCanvas
  IPts* EntityPts(const std::string& key) override;
  void MoveEntity(const std::string& key, int32_t dx, int32_t dy) override;
  void UpdateCanvas() override;
  // A redraw of the grid control.
  void Refresh() override;
  void RefreshThumbNail() override;
  // Only this decision, whatever else is selected.
  void Remove(int16_t number) override;
  void add(const std::shared_ptr<CmDecisionItem>& item, int32_t left, int32_t top, int16_t shape) override;
  int16_t EntitySize() const override;
  void setEntitySize(int16_t sizeClass) override;
  void DeSelectEntities() override;
  void DeHilightEntities() override;
  // Toggle False, value True.
  void SelectEntity(const std::string& key) override;
  void HilightEntity(const std::string& key) override;
  void CopyEntity() override;
  void CutEntity() override;
  void PasteEntity() override;

  // ---- IFindCanvas
  void SelectDecision(int16_t number) override;

 private:
  CvDecisionTree& Canvas() const;
  CcDecisionTree& Tree() const;
  std::function<CvDecisionTree*()> canvas_;
  std::function<void()> loadPlotboard_;
  EntityPoints points_;
};

// The canvas and the selection as the command bars' tool states read them.
class CanvasToolState : public IBandCanvas, public IBandSelection {
 public:
  explicit CanvasToolState(std::function<CvDecisionTree*()> canvas) : canvas_(std::move(canvas)) {}

  // ---- IBandCanvas: without a canvas not loaded, not disabled, tools 0
  bool Loaded() const override;
  bool Disabled() const override;
  int32_t EntitySize() const override;
  int32_t Control() const override;
  bool PopupMenu() const override;
  void setPopupMenu(bool value) override;
  void FocusEditor() override;

  // ---- IBandSelection: the application's decision manager; the size is
  // that of the selected decision's entity
  bool HasSelected() const override;
  std::string SelectedSize() const override;
  int32_t SelectedControlTool() const override;
  bool SettingSelector() const override;
  bool Changing() const override;

 private:
  std::function<CvDecisionTree*()> canvas_;
};

}  // namespace designer
