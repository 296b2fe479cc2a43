// What the application object and its model and controller roots ask of the
// other areas of the designer: the document and its streams, the view root
// with its child views and canvas, and the command objects of the controller.
// The areas implement these (or an adapter does); tests install fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "drawing/CDrwEntities.h"
#include "model/Services.h"

namespace designer {

class CApplication;
class IDecisionBuilder;
class IMainWindow;

// The stream accessor of a document's storage object: one loaded stream at a
// time, by element path; its content is one string value.
class IDesignStreams {
 public:
  virtual ~IDesignStreams() = default;
  virtual void CloseLoadedFile() = 0;
  // Makes the stream the loaded one, creating it when missing; true when it was there.
  virtual bool Load(const std::string& path) = 0;
  virtual void Delete(const std::string& path) = 0;
  virtual void setFilterQuotes(bool value) = 0;
  // The whole string value of the loaded stream, however long.
  virtual std::string GetText() = 0;
  // Writes the text at the current position of the loaded stream.
  virtual void PutText(const std::string& text) = 0;
};

// The design document (class 3 of the design data).
class IDesignDocument : public IDocument {
 public:
  // The document as the bag stores it.
  virtual automation::ObjectPtr Object() = 0;
  // The streams of its storage object; nullptr while it has none.
  virtual IDesignStreams* Streams() = 0;
  // Makes a new document, with a new storage object.
  virtual void NewDocument() = 0;
};

// The decision-tree canvas as the design data reads and writes it: the canvas
// view and its grid drawing control.
class IDesignCanvas {
 public:
  virtual ~IDesignCanvas() = default;
  // From the end of the editor window's load until its unload.
  virtual bool Loaded() const = 0;
  // The layout changed since it was last stored.
  virtual bool CanvasDirty() const = 0;
  virtual void setCanvasDirty(bool value) = 0;
  // Hides the canvas, storing its layout.
  virtual void Hide() = 0;
  // The grid control's entities; nullptr when it has none.
  virtual plotboard::CDrwEntities* Entities() = 0;
  virtual void HilightEntity(const plotboard::CDrwEntityPtr& entity, bool toggle, bool value) = 0;
  virtual void SelectEntity(const plotboard::CDrwEntityPtr& entity, bool toggle, bool value) = 0;
  // Walks the entities by position, taking the highlight and then the
  // selection off each one visit accepts (both calls above with Toggle and
  // Value False). A canvas that moves such an entity to the end of its
  // entities walks on as a loop by position does, and redraws once; this
  // one walks a collection that keeps its order. Errors go to the caller.
  virtual void UnmarkEntities(const std::function<bool(const plotboard::CDrwEntityPtr&)>& visit) {
    if (plotboard::CDrwEntities* entities = Entities())
      for (int32_t i = 1; i <= entities->Count(); ++i) {
        const plotboard::CDrwEntityPtr entity = entities->At(i);
        if (!visit(entity)) continue;
        HilightEntity(entity, false, false);
        SelectEntity(entity, false, false);
      }
  }
  // The grid control's layout XML.
  virtual std::string SaveToXML() = 0;
};

// The view root (class 7) with the child views the class factory hands out.
class IViewRoot {
 public:
  virtual ~IViewRoot() = default;
  // The view root as the bag stores it.
  virtual automation::ObjectPtr Object() = 0;
  // The view root as the decision model reaches it; may be nullptr.
  virtual IView* AsView() = 0;
  virtual IMainWindow* MainWindow() { return nullptr; }
  // Registry settings, command-bar layout and tool resources.
  virtual void Init() = 0;
  virtual void HideProgressBar() = 0;
  // Shows the main window.
  virtual void Show() {}
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetProgress(int16_t percent) = 0;
  // The command bars lay themselves out again.
  virtual void RecalcBars() {}
  virtual IDesignCanvas* Canvas() = 0;
  // The existing canvas view (8), Solution Set Selector view manager (9),
  // project explorer view (11) and properties view (12); nullptr when absent.
  virtual automation::ObjectPtr CanvasView() = 0;
  virtual automation::ObjectPtr CriteriaListManager() = 0;
  virtual automation::ObjectPtr Project() = 0;
  virtual automation::ObjectPtr Properties() = 0;
  // A new Solution Set Selector view (10).
  virtual automation::ObjectPtr NewCriteriaList() = 0;
};

// A command object of the controller root that the roots only create, hold
// and release.
class ICommands {
 public:
  virtual ~ICommands() = default;
};

// The File menu's commands (CcFile) as the controller root holds them (the
// settings' own view of CcFile is IFileCommands).
class IControllerFile : public ICommands {
 public:
  // Set, the New command makes a new empty design without the new-file dialog.
  virtual bool Silent() const = 0;
  virtual void setSilent(bool value) = 0;
  virtual void FileNew() = 0;
  // A compile command is closing and reopening the document.
  virtual bool Compiling() const = 0;
};

// The Edit menu's commands (CcEdit), which own the undo manager.
class IEditCommands : public ICommands {
 public:
  virtual IUndo* Undo() = 0;
  // A design is read in: while loading, nothing is recorded; at its end
  // both stacks are emptied.
  virtual void DesignLoading(bool /*loading*/) {}
};

// The control wizard's controller (CcDecisionBuilder).
class IDecisionBuilderCommands : public ICommands {
 public:
  virtual IDecisionBuilder* Builder() = 0;
};

// What the roots create, each called once at construction in the roots'
// order; a missing maker leaves its child empty.
struct ControllerMakers {
  std::function<std::shared_ptr<IControllerFile>()> File;
  std::function<std::shared_ptr<IEditCommands>()> Edit;
  std::function<std::shared_ptr<ICommands>()> DecisionTree;
  std::function<std::shared_ptr<ICommands>()> CriteriaList;
  std::function<std::shared_ptr<ICommands>()> Pictures;
  std::function<std::shared_ptr<ICommands>()> ActionBuilder;
  std::function<std::shared_ptr<IDecisionBuilderCommands>()> DecisionBuilder;
  std::function<std::shared_ptr<ICommands>()> GettingStarted;
};

struct ApplicationMakers {
  ControllerMakers Controller;
  std::function<std::shared_ptr<IViewRoot>()> View;
  // The document, made for the application object under construction.
  std::function<std::shared_ptr<IDesignDocument>(CApplication&)> Document;
  // Unloads the splash window at the end of Init.
  std::function<void()> UnloadSplash;
};

}  // namespace designer
