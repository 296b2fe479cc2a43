// What the undo manager and the edit commands ask of the rest of the
// designer: the command bars' tools, the canvas with its grid control, the
// properties window, the picture and selector commands with the selector
// editor, the project explorer and the spell check. The areas implement
// these (or an adapter does); tests install recording fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "model/DecisionRows.h"
#include "model/Services.h"

namespace forms {
class CommandBars;
}

namespace designer {

class CmDecisionItem;
class IDesignStreams;

// The main window's command bars as the undo manager switches them.
class IEditTools {
 public:
  virtual ~IEditTools() = default;
  // The tool of the key (its number as text) in the band; raises when the
  // bars hold no such band or tool.
  virtual void setToolEnabled(const std::string& band, const std::string& tool, bool enabled) = 0;
  virtual void RecalcLayout() = 0;
};

// The real command bars behind IEditTools.
class BarsTools : public IEditTools {
 public:
  explicit BarsTools(forms::CommandBars& bars) : bars_(bars) {}
  void setToolEnabled(const std::string& band, const std::string& tool, bool enabled) override;
  void RecalcLayout() override;

 private:
  forms::CommandBars& bars_;
};

// The decision-tree canvas, its tree commands and its grid drawing control.
class IEditCanvas {
 public:
  virtual ~IEditCanvas() = default;
  // The editor window is loaded; LoadPlotboard loads it (the file commands).
  virtual bool Loaded() const = 0;
  virtual void LoadPlotboard() = 0;
  virtual void BringToFront() = 0;
  // The point list of the entity of the key (a decision's number as text);
  // raises when there is none.
  virtual IPts* EntityPts(const std::string& key) = 0;
  // The grid control's own move, which keeps its spatial index in step.
  virtual void MoveEntity(const std::string& key, int32_t dx, int32_t dy) = 0;
  virtual void UpdateCanvas() = 0;
  virtual void Refresh() = 0;
  virtual void RefreshThumbNail() = 0;
  // Removes the decision's entity and links; the canvas's deletion handling
  // takes the decision out of the model.
  virtual void Remove(int16_t number) = 0;
  // Puts the decision on the canvas at (left, top) and into the model.
  virtual void add(const std::shared_ptr<CmDecisionItem>& item, int32_t left, int32_t top, int16_t shape) = 0;
  // The size class for new controls: a size tool (kEntitySizeTools).
  virtual int16_t EntitySize() const = 0;
  virtual void setEntitySize(int16_t sizeClass) = 0;
  // The entities marked selected or highlighted, by key.
  virtual void DeSelectEntities() = 0;
  virtual void DeHilightEntities() = 0;
  virtual void SelectEntity(const std::string& key) = 0;
  virtual void HilightEntity(const std::string& key) = 0;
  // The canvas's clipboard commands.
  virtual void CopyEntity() = 0;
  virtual void CutEntity() = 0;
  virtual void PasteEntity() = 0;
};

// The properties window as the replay drives it; ChangeListValue shows a
// value in a row.
class IEditProperties : public IPropertyRowValue {
 public:
  virtual ~IEditProperties() = default;
  virtual void AddHeading(const std::string& text) = 0;
  // 1 general, 2 page header, 3 options and actions.
  virtual void ShowTab(int16_t tab) = 0;
  virtual void LoadOptionsAndActions() = 0;
  // Selects the row of the caption.
  virtual void SelectProperty(const std::string& caption) = 0;
  // Closes the value editor; what was typed there is not written.
  virtual void CancelEdit() = 0;
};

// The picture commands.
class IEditPictures {
 public:
  virtual ~IEditPictures() = default;
  virtual void Remove(const std::string& name) = 0;
  virtual void add(const automation::ObjectPtr& picture, const std::string& name) = 0;
  virtual void Rename(const std::string& oldName, const std::string& newName) = 0;
};

// The open editor of one Solution Set Selector: its grid, counted from 0,
// row 0 holding the property names.
class ISelectorEditor {
 public:
  virtual ~ISelectorEditor() = default;
  virtual int32_t Rows() const = 0;
  virtual int32_t Cols() const = 0;
  virtual void setRow(int32_t row) = 0;
  virtual void setCol(int32_t col) = 0;
  virtual void setTextMatrix(int32_t row, int32_t col, const std::string& text) = 0;
  // An empty column before the current one; AppendColumn one after the last.
  virtual void InsertColumn() = 0;
  virtual void AppendColumn() = 0;
  // An empty row below the current one.
  virtual void InsertRow() = 0;
  virtual void DeleteColumn() = 0;
  virtual void DeleteRow() = 0;
  virtual void BringToFront() = 0;
  // The clipboard commands on the selected cells.
  virtual void CopyCells() = 0;
  virtual void CutCells() = 0;
  virtual void PasteCells() = 0;
};

// The selector commands and the selector view manager.
class IEditSelectors {
 public:
  virtual ~IEditSelectors() = default;
  virtual void DeleteList(const std::string& name) = 0;
  virtual void RenameList(const std::string& oldName, const std::string& newName) = 0;
  // An editor of the selector is open.
  virtual bool Exists(const std::string& name) = 0;
  // Opens the selector in its editor, which becomes the active one.
  virtual void EditList(const std::string& name) = 0;
  // The active editor; nullptr when none is open.
  virtual ISelectorEditor* ActiveList() = 0;
  // The project explorer gets the selector's node again, expanded.
  virtual void AddCriteriaList(const std::string& name) = 0;
};

// The spell check of the edit commands.
class ISpellCheck {
 public:
  virtual ~ISpellCheck() = default;
  // The checked text.
  virtual std::string SpellCheck(const std::string& text, bool quitAfter) = 0;
};

// What the undo manager and the edit commands reach; nullptr for a piece
// not wired, which makes the steps that need it report error 91.
struct EditServices {
  IEditTools* tools = nullptr;
  IEditCanvas* canvas = nullptr;
  IEditProperties* properties = nullptr;
  IEditPictures* pictures = nullptr;
  IEditSelectors* selectors = nullptr;
  // The document's stream accessor.
  IDesignStreams* streams = nullptr;
  // The numeric tag of the main window's active child: 1 canvas, 2 selector editor.
  std::function<int32_t()> activeFormTag;
};

}  // namespace designer
