// What restoring and rebuilding a design reach of the rest of the designer:
// the canvas view with its grid drawing control, the tree commands, the
// project explorer and the host that hands them out with the open document.
// The status, progress, log and tool states go through the application
// object's view (model/Services.h). The areas implement these; tests
// install recording fakes.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/CDrwEntities.h"
#include "drawing/CDrwEntity.h"

namespace ledgro {
class CLedgro;
}

namespace forms {
class CommandBars;
}

namespace designer {

class CmDecisionManager;

// The decision-tree canvas view (CvDecisionTree) and its grid control.
class IFileCanvas {
 public:
  virtual ~IFileCanvas() = default;
  // The canvas window is loaded.
  virtual bool EditorLoaded() const = 0;
  // Sets the canvas tools' checked states from the canvas settings.
  virtual void Init() = 0;
  // Initialises the canvas on the first call, then shows its window.
  virtual void Show() = 0;
  // Colours, grid, snap, line style and entity size back onto the control.
  virtual void LoadSettings() = 0;
  virtual void UpdateScrollBars() = 0;
  virtual void setCanvasChanged(bool value) = 0;
  virtual void RefreshThumbNail() = 0;
  // The drawing is one the design does not store (rebuilt from the rules
  // text): the next save stores it, changed or not.
  virtual void setLayoutUnstored(bool value) = 0;

  // The grid control rebuilds its drawing from its layout XML; raises when
  // it cannot read the text.
  virtual void RestoreFromXML(const std::string& xml) = 0;
  // The control's entities, keyed by their ID in decimal.
  virtual plotboard::CDrwEntities& Entities() = 0;
  // A square entity of the canvas's entity size with its upper-left corner
  // at (x, y) (y grows upward) and the identifier id.
  virtual plotboard::CDrwEntityPtr AddEntity(int32_t x, int32_t y, int16_t kind, int32_t id) = 0;
  // Removes every entity.
  virtual void Cls() = 0;
  virtual int32_t MinX() = 0;
  virtual int32_t MaxX() = 0;
  // Makes the view's units square along the horizontal extent.
  virtual void SquareGridByX(int32_t minX, int32_t maxX) = 0;
  // Draws every decision's GO actions as links anew, from their lines; the
  // layout is not marked changed.
  virtual void Relink() = 0;
  // Lists every decision in the decision selector, in the manager's order,
  // in place of what it listed.
  virtual void ListDecisions() = 0;
  // While held, the canvas draws nothing; ending the hold draws it once.
  virtual void HoldRedraw(bool hold) = 0;
  // The control zooms to fit every entity, or out by its default factor.
  virtual void ZoomExtents() = 0;
  virtual void ZoomOut() = 0;
};

// The decision-tree commands (CcDecisionTree).
class ITreeCommands {
 public:
  virtual ~ITreeCommands() = default;
  // A new decision with its entity at the canvas point, recording its undo step.
  virtual void AddNew(int32_t x, int32_t y, uint8_t kind, const std::string& name) = 0;
  // Zooms the canvas so that all entities fit.
  virtual void ZoomExtents() = 0;
};

// The project explorer (CvProject).
class IProjectTree {
 public:
  virtual ~IProjectTree() = default;
  // The root takes the document's name.
  virtual void RenameFile(const std::string& name) = 0;
  virtual void AddCriteriaList(const std::string& name, bool expanded) = 0;
  virtual void AddPicture(const std::string& name, bool expanded) = 0;
};

class IFileHost {
 public:
  virtual ~IFileHost() = default;
  // The document's storage object (CmDocument.StorageFile); nullptr without one.
  virtual ledgro::CLedgro* StorageFile() = 0;
  // CmDocument.Name.
  virtual std::string DocumentName() = 0;
  // CmDocument.Path: the design file, "" for an untitled document.
  virtual std::string DocumentPath() = 0;
  // CmDocument.CurrentPath: the folder the file dialogs offer first.
  virtual std::string CurrentPath() = 0;
  virtual void setCurrentPath(const std::string& folder) = 0;
  // The main window's command bars; nullptr when there are none.
  virtual forms::CommandBars* ActiveBar() = 0;
  virtual IFileCanvas* Canvas() = 0;
  virtual ITreeCommands* TreeCommands() = 0;
  virtual IProjectTree* Project() = 0;
  virtual void HideProgressBar() = 0;
  // Width of a tool of a band, in the command bars' units.
  virtual float ToolWidth(const std::string& band, int32_t tool) = 0;
  virtual void setToolWidth(const std::string& band, int32_t tool, float width) = 0;
  virtual bool BandVisible(const std::string& band) = 0;
  // Runs the tool as if it had been clicked.
  virtual void CallToolID(int32_t tool) = 0;
  // Closes the document, asking first when it is changed.
  virtual void FileClose() = 0;
  // The status bar's text; "" clears it. Nothing without a main window.
  virtual void SetStatus(const std::string& text) = 0;
  // The progress bar: 0 to 100 shows it, -1 clears and hides it.
  virtual void SetProgress(int16_t percent) = 0;
  // A line in the log window.
  virtual void AddLog(const std::string& text) = 0;
  // A tool of a band on or off.
  virtual void setToolEnabled(const std::string& band, int32_t tool, bool enabled) = 0;
  // The open document marked changed; nothing without one.
  virtual void MarkDocumentDirty() = 0;
  // The decision data the file commands load and save; nullptr without it.
  virtual CmDecisionManager* Decisions() = 0;
  // The main window's handle, which owns the page setup dialog; -1 without one.
  virtual int32_t MainWindowHandle() = 0;
};

}  // namespace designer
