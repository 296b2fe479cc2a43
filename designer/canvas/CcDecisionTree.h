// The tree commands: select, add, remove, copy, cut and paste decisions,
// zoom the canvas, and rename a decision with every reference to it. They
// change the model through the decision manager and the canvas through the
// canvas view and its grid drawing control; a decision is the entity whose
// ID is its number, whose label is its name and whose tag holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "drawing/PlotboardControl.h"
#include "model/CmDecisionItem.h"
#include "canvas/CanvasView.h"

namespace designer {

class CvDecisionTree;
class ICanvasDialogs;

// A new decision with every property of the decision, its name included.
std::shared_ptr<CmDecisionItem> CopyOf(const std::shared_ptr<CmDecisionItem>& decision);

class CcDecisionTree : public IDispatchCanvas {
 public:
  // Registers itself with the view, whose handlers place pastes and drawn
  // decisions through it. dialogs gives the test run (nullptr: none runs).
  CcDecisionTree(CvDecisionTree& view, ICanvasDialogs* dialogs);
  ~CcDecisionTree() override;

  // The decision of Copy and Cut; nullptr until the first of them.
  std::shared_ptr<CmDecisionItem> mobjClipboard;

  // Errors of the members below are reported as "CcDecisionTree.<member>"
  // and the next statement runs, except for the view and zoom commands,
  // which pass them on.

  // Selects the decision (name or number) in the model; with the canvas
  // loaded, it alone selected and highlighted with its page, and panned to
  // its centre unless it lies in view already.
  void SelectDecision(const automation::Variant& id);
  // Takes the selected decision's entity out of the canvas selection; the
  // first entity left then holds the selected decision.
  void DeSelectDecision();
  // A new decision (empty name: the next free "Control<n>") at (x, y); one
  // undoDecisionAdded undo step unless it gets number 1. The selection stays.
  void AddNew(int32_t x, int32_t y, uint8_t shape, const std::string& name) override;
  // A decision for an entity the author drew; no undo step.
  void AddToModel(const plotboard::CDrwEntityPtr& entity);
  // Puts an existing decision on the canvas and into the model and selects
  // it; one undoDecisionAdded undo step unless its number is 1.
  void add(int32_t x, int32_t y, uint8_t shape, const std::shared_ptr<CmDecisionItem>& decision);
  // Deletes the decision's entity; the canvas's deletion handling takes the
  // decision (and every selected one with it) out of the model.
  void Remove(const automation::Variant& id);
  void Remove(int16_t decision) override { Remove(automation::Variant(decision)); }
  void RestoreView() override;
  void ZoomExtents() override;
  void Zoom100() { ZoomExtents(); }
  void Zoom75() { ZoomPercent(75); }
  void Zoom50() { ZoomPercent(50); }
  void Zoom25() { ZoomPercent(25); }
  void Zoom(int16_t percent) override;
  void CopyEntity();
  // Decision 1 is refused with 12100 "Cannot delete the first control."
  void CutEntity();
  // From the canvas popup: a copy at the last release; otherwise the next
  // click on the canvas places it (after message 12105).
  void PasteEntity();
  // A copy of the clipboard's decision at (x, y), renamed to the next free
  // name and numbered as the next entity; nothing without one.
  void PasteAt(int32_t x, int32_t y);
  // Empties the model and hides the canvas window.
  void Clear();
  // Renames a decision and rewrites every reference to it; refusals show
  // their message and change nothing. No undo step. The names are taken as
  // copies: a caller may pass the decision's own name, which the rename changes.
  void Rename(std::string oldName, std::string newName, int16_t number);
  // "Control" and the first number from the count plus one that no
  // decision has.
  std::string GetNextDecisionName();

  // --- IDispatchCanvas: the view's members
  bool Loaded() const override;
  bool Visible() const override;
  void Show() override;
  int32_t LeftClickCommand() const override;
  void setLeftClickCommand(int32_t tool) override;
  void ShowThumbNail() override;
  void HideThumbNail() override;
  void HideThumbNailPicture() override;
  void setShowGridLines(bool value) override;
  void setSnapToGrid(bool value) override;
  void setControl(int32_t tool) override;
  void setLineStyle(int32_t tool) override;
  void setEntitySize(int32_t tool) override;
  void Refresh(bool flag) override;
  int32_t MouseX() const override;
  int32_t MouseY() const override;

 private:
  // A square window of percent of the drawing's smaller side, its lower
  // left corner kept; outside the zoom history.
  void ZoomPercent(int16_t percent);
  void EnablePaste();
  std::shared_ptr<CmDecisionItem> NewDecision(const std::string& name, int16_t number);

  CvDecisionTree& view_;
  ICanvasDialogs* dialogs_;
};

}  // namespace designer
