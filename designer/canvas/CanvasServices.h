// What the decision-tree canvas reaches of the rest of the designer: the
// main window's command bars and child-window frame, the properties window,
// the project explorer, the tree commands and the open document's storage.
// The status text, progress, decision manager and document flag go through
// the application object (model/Services.h). The shell implements these;
// tests install recording fakes.
#pragma once

#include <cstdint>
#include <string>

#include "model/DecisionRows.h"

namespace forms {
class CommandBars;
class MDIForm;
}  // namespace forms

namespace ledgro {
class CFilesIO;
}

namespace designer {

// The properties window as the canvas reaches it; ChangeListValue shows a
// value in a row.
class ICanvasProperties : public IPropertyRowValue {
 public:
  virtual ~ICanvasProperties() = default;
  // Fills the rows from the selected decision.
  virtual void LoadProperties() = 0;
  // A key for the open page-header or value editor.
  virtual void KeyDown(int16_t& keyCode, int16_t shift) = 0;
};

class ICanvasHost {
 public:
  virtual ~ICanvasHost() = default;
  // The main window's command bars (CView.ActiveBar); nullptr before they exist.
  virtual forms::CommandBars* ActiveBar() = 0;
  // The main window that holds the canvas window as a child; nullptr for none.
  virtual forms::MDIForm* MDIParent() = 0;
  // Shows or hides a band (and checks or unchecks its View-menu entry).
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  virtual void HideProgressBar() = 0;
  // Enables or disables the whole main window.
  virtual void setMainWindowEnabled(bool enabled) = 0;
  // nullptr while the properties window does not exist.
  virtual ICanvasProperties* Properties() = 0;
  // Marks the project explorer's entry of the text.
  virtual void setActiveNode(const std::string& text) = 0;
  // The tree commands hold a copied or cut decision.
  virtual bool HasClipboardDecision() = 0;
  // The stream accessor of the open document's storage; nullptr without one.
  virtual ledgro::CFilesIO* DocumentFiles() = 0;
  // Stores the object graph and the drawing into the document
  // (CApplication.SaveDevData).
  virtual void SaveDevData() = 0;
};

}  // namespace designer
