// What the decision data model calls of the rest of the designer: the
// application object and the views, commands and document it hands out.
// The shell, the canvas, the properties window and the previews implement
// these; the model never holds them, it asks the application object each time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "strings/CString.h"

namespace forms {
class Control;
}

namespace designer {

class CmDecisionManager;
class IDecisionBuilder;
class IMainWindow;
class IPropertyEdit;
class ISelectorServices;
class IWizardCommand;

// The open design document.
class IDocument {
 public:
  virtual ~IDocument() = default;
  virtual void setDirty(bool value) = 0;
};

// The undo manager: records one step of a kind with up to four values.
class IUndo {
 public:
  virtual ~IUndo() = default;
  virtual void AddCommand(int16_t kind, const automation::Variant& value1, const automation::Variant& value2,
                          const automation::Variant& value3, const automation::Variant& value4) = 0;
};

// The decision selector of the command bars: a combo box of texts with
// 0-based positions.
class IDecisionSelector {
 public:
  virtual ~IDecisionSelector() = default;
  virtual int32_t ListCount() const = 0;
  virtual std::string List(int32_t index) const = 0;
  virtual void AddItem(const std::string& text) = 0;
  virtual void RemoveItem(int32_t index) = 0;
  virtual void Clear() = 0;
  virtual float DropDownWidth() const = 0;
  virtual void setDropDownWidth(float width) = 0;
  // Shows the entry at the position, -1 for none; raises the command bars'
  // combo event as a pick does.
  virtual void setListIndex(int32_t index) = 0;
  // Has the command bars lay themselves out again.
  virtual void RecalcLayout() = 0;
};

// The grid drawing control of the canvas.
class IPlotboard {
 public:
  virtual ~IPlotboard() = default;
  virtual void UpdateCanvas() = 0;
  // The entity of the key (a decision's number as text); raises when there is none.
  virtual automation::ObjectPtr Entity(const std::string& key) = 0;
  // Sets the entity's selected (highlighted) flag to value, or inverts it
  // with toggle; redraws the entity unless noUpdateCanvas.
  virtual void SelectEntity(const automation::ObjectPtr& entity, bool toggle, bool value, bool noMoveToTop,
                            bool noUpdateCanvas) = 0;
  virtual void HilightEntity(const automation::ObjectPtr& entity, bool toggle, bool value, bool noMoveToTop,
                             bool noUpdateCanvas) = 0;
  // Clear the flag on every selected (highlighted) entity and redraw those.
  virtual void DeSelectEntities() = 0;
  virtual void DeHilightEntities() = 0;
};

// A point list of a canvas entity, 1-based; y grows upwards.
class IPts {
 public:
  virtual ~IPts() = default;
  virtual int32_t Count() const = 0;
  virtual int32_t x(int32_t index) const = 0;
  virtual int32_t y(int32_t index) const = 0;
  virtual void setX(int32_t index, int32_t value) = 0;
  virtual void setY(int32_t index, int32_t value) = 0;
};

// The decision-tree canvas view.
class ICanvasView {
 public:
  virtual ~ICanvasView() = default;
  // From the end of the editor window's load until its unload.
  bool mblnLoaded = false;
  // While the editor window unloads.
  bool mblnUnloading = false;
  virtual IPlotboard* PlotboardControl() = 0;
  // Marks the decision's entity selected and highlighted, and highlights the
  // entities of its group; every other mark is cleared.
  virtual void SelectEntity(int16_t decisionNumber) = 0;
  // Removes every link that starts at the decision's entity.
  virtual void ClearLinks(const automation::Variant& decisionNumber) = 0;
  // Adds a link from the source's entity to the destination's, when both exist.
  virtual void DrawLink(const automation::Variant& sourceNumber, const automation::Variant& destinationName) = 0;
  // Redraws the overview thumbnail of the canvas.
  virtual void RefreshThumbNail() {}
};

// The properties window.
class IPropertiesView {
 public:
  virtual ~IPropertiesView() = default;
  virtual bool Visible() const = 0;
  // Commit the pending edit of the value editor, of the page-header editor
  // and of the options-and-actions tree into the selected decision.
  virtual void SaveCurrProperty() = 0;
  virtual void SaveHeading() = 0;
  virtual void SaveOptsAndActs() = 0;
  // Empties the property rows and the options-and-actions tree.
  virtual void Clear() = 0;
  // "Properties Window", then " : " and the name unless it is empty.
  virtual void SetCaption(const std::string& name) = 0;
  // Fill the rows and the tree from the selected decision.
  virtual void LoadProperties() = 0;
  virtual void LoadOptionsAndActions() = 0;
  // The plain text of the page-header editor.
  virtual std::string GetHeadingPlainText() = 0;
};

// The page preview and the control preview.
class IPreview {
 public:
  virtual ~IPreview() = default;
  virtual bool Visible() const = 0;
  virtual void Update() = 0;
  // The window its band hosts; nullptr for none.
  virtual std::shared_ptr<forms::Control> Window() const { return nullptr; }
};

// The page preview, which also holds off its refreshes while loading.
class IPagePreview : public IPreview {
 public:
  virtual void setLoading(bool value) = 0;
  // Stops refreshing and releases its window from the band.
  virtual void Hide() {}
};

// The view root and the main window.
class IView {
 public:
  virtual ~IView() = default;
  // True while the main window handles an event of a combo tool.
  bool mblnToolChanging = false;
  // An empty text shows the ready text.
  virtual void SetStatus(const std::string& text) = 0;
  // 0 to 100 shows the progress bar; -1 ends it.
  virtual void SetProgress(int16_t percent) = 0;
  // Appends the text and a line break to the log pane.
  virtual void AddLog(const std::string& text) = 0;
  // The width of a text as the main window's hidden measuring label gives it.
  virtual float TextWidth(const std::string& text) = 0;
  // The checked state of the bold, italic and underline tools of the format band.
  virtual void SetFormatTools(bool bold, bool italic, bool underline) = 0;
  // Enables or disables the tool of the number in the band.
  virtual void setToolEnabled(const std::string& band, int32_t tool, bool enabled) = 0;
  // Hides the band and unchecks its View-menu entry.
  virtual void HideToolBar(const std::string& band) = 0;
  virtual ICanvasView* DecisionTree() = 0;
  virtual IPropertiesView* Properties() = 0;
  virtual IPagePreview* Preview() = 0;
  virtual IPreview* CtlPreview() = 0;
  virtual IDecisionSelector* DecisionSelector() = 0;
};

// The application object: the model, view and controller roots as the
// decision data model reaches them. Any of the pieces may be missing.
class IApplication {
 public:
  virtual ~IApplication() = default;
  // The in-memory error log.
  virtual lexicor::CString& mcstErrLog() = 0;
  virtual CmDecisionManager* Decisions() = 0;
  virtual IDocument* Document() = 0;
  virtual IUndo* Undo() = 0;
  virtual IView* View() = 0;
  // The control wizard's command object and the main window (ShellServices.h).
  virtual IDecisionBuilder* DecisionBuilder() { return nullptr; }
  virtual IMainWindow* MainWindow() { return nullptr; }
  // The action wizard's and the getting-started tutorial's command objects.
  virtual IWizardCommand* ActionBuilder() { return nullptr; }
  virtual IWizardCommand* GettingStarted() { return nullptr; }
  // What the property edit of a decision reaches (PropertyServices.h).
  virtual IPropertyEdit* PropertyEdit() { return nullptr; }
  // What the Solution Set Selectors reach (SelectorServices.h).
  virtual ISelectorServices* Selectors() { return nullptr; }
};

// The one application object, or nullptr before it exists and after it ends:
// for the shell's start and end; an area asks for the concern it uses below.
IApplication* Application();
void SetApplication(IApplication* application);
// Its pieces by concern, each nullptr without the application or the piece:
// an area asks for the one it uses.
IView* ApplicationView();
CmDecisionManager* ApplicationDecisions();
// The view's panes by concern, each nullptr without the view or the pane.
ICanvasView* ApplicationCanvas();
IPropertiesView* ApplicationProperties();
IPagePreview* ApplicationPagePreview();
IPreview* ApplicationControlPreview();
IDecisionSelector* ApplicationDecisionSelector();
// The page preview brought up to date when it is shown; nothing otherwise.
void UpdateShownPagePreview();
IDocument* ApplicationDocument();
IUndo* ApplicationUndo();
IMainWindow* ApplicationMainWindow();
IDecisionBuilder* ApplicationDecisionBuilder();
IPropertyEdit* ApplicationPropertyEdit();
ISelectorServices* ApplicationSelectors();
// The in-memory error log.
lexicor::CString* ApplicationErrorLog();
// The control wizard's, the action wizard's and the tutorial's command
// objects, in that order; nullptr for one not made yet.
std::array<IWizardCommand*, 3> ApplicationWizards();
// Marks the open design changed; nothing without one.
void MarkDocumentDirty();
// The application object exists: the designer has started and not ended.
bool ApplicationRunning();

}  // namespace designer
