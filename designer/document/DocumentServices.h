// What the document object reaches of the rest of the designer: the main
// window, the project tree, the canvas view, the view root's progress bar and
// command bars, and the compile object's web settings. The application object
// implements these and hands them to the document when it creates it.
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Form;
}

namespace designer {

// The web compile settings, public variables of the compile object; the
// document keeps them in the design.
struct WebCompileSettings {
  bool AutoDetermineURL = false;
  bool EarlyFinish = false;
  std::string HostUrl;
  std::string Template;
};

class IDocumentHost {
 public:
  virtual ~IDocumentHost() = default;
  // The main window frmQTD; nullptr when there is none.
  virtual forms::Form* MainWindow() = 0;
  // Sets the project tree's root node text and key (creating the tree when it is empty).
  virtual void RenameProject(const std::string& name) = 0;
  // Whether the canvas window is loaded (the canvas view's loaded flag).
  virtual bool CanvasLoaded() = 0;
  // The canvas view's name, which captions the canvas window.
  virtual void setCanvasName(const std::string& name) = 0;
  // The view root's progress bar: 0 to 100 shows it, capped at 100, -1 clears and hides it.
  virtual void SetProgress(int16_t percent) = 0;
  // The status bar's text; "" clears it. Nothing without a main window.
  virtual void SetStatus(const std::string& text) = 0;
  // The command bars lay themselves out again and redraw, as after a status-text change.
  virtual void RecalcBars() = 0;
  // The compile object's web settings; nullptr while there is no compile object.
  virtual WebCompileSettings* CompileSettings() = 0;
};

// What the new, open, save and close flows reach beyond the host: the
// stores a save writes first, the undo lists, and the views an open during
// a compile starts again. The application object implements it.
class IDocumentFlowHost {
 public:
  virtual ~IDocumentFlowHost() = default;
  // Saves every open Solution Set Selector editor, by index 1 to its count.
  virtual void SaveSelectorEditors() = 0;
  // Stores the object graph and the canvas layout into the storage object
  // (CApplication.SaveDevData); False when that failed.
  virtual bool SaveDevData() = 0;
  // Empties the undo and redo lists.
  virtual void ClearUndo() = 0;
  // True while a compile runs (CcFile.CompileInProgress).
  virtual bool CompileInProgress() = 0;
  // An open during a compile: a new project named after the document
  // (CvProject.NewProj), the properties window and the model cleared.
  virtual void NewCompileProject(const std::string& name) = 0;
};

}  // namespace designer
