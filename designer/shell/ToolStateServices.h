// What the view root's command-bar handlers and tool state rules read of the
// rest of the designer: the document, the decision manager's selection, the
// canvas view, the project explorer and panes, and the commands. The
// application wires the real objects in; a piece that is not wired reads as
// absent (no document, nothing loaded, counts 0), except the selection, then
// read from the application's decision manager, and what the view root's own
// child views tell of the canvas and the panes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace forms {
class Control;
}

namespace designer {

// The open design document.
class IBandDocument {
 public:
  virtual ~IBandDocument() = default;
  // The document holds a storage object.
  virtual bool Open() const = 0;
  // The compile target: 0 both runtime files, 1 web, 2 or 3 desktop.
  virtual int16_t FileType() const = 0;
};

// The decision manager's selected decision.
class IBandSelection {
 public:
  virtual ~IBandSelection() = default;
  virtual bool HasSelected() const = 0;
  // "Small", "Medium" or "Large" by the width of its entity on the canvas,
  // another text for another width.
  virtual std::string SelectedSize() const = 0;
  // Its input interface as a control kind tool (kControlTools).
  virtual int32_t SelectedControlTool() const = 0;
  // The manager is filling the Control Selector's list itself.
  virtual bool SettingSelector() const = 0;
  // The manager is in the middle of a selection change.
  virtual bool Changing() const = 0;
};

// The decision-tree canvas view.
class IBandCanvas {
 public:
  virtual ~IBandCanvas() = default;
  // The editor window is loaded.
  virtual bool Loaded() const = 0;
  virtual bool Disabled() const = 0;
  // The size of new entities as a size tool (kEntitySizeTools).
  virtual int32_t EntitySize() const = 0;
  // The default input interface as a control kind tool (kControlTools).
  virtual int32_t Control() const = 0;
  // The entity popup menu was opened (the paste command reads it).
  virtual bool PopupMenu() const = 0;
  virtual void setPopupMenu(bool value) = 0;
  // Gives the editor window the keyboard focus.
  virtual void FocusEditor() = 0;
};

// The project explorer, the properties window and the preview panes.
class IBandPanes {
 public:
  virtual ~IBandPanes() = default;
  virtual int32_t CriteriaListCount() const = 0;
  virtual int32_t PicturesCount() const = 0;
  virtual bool ProjectVisible() const = 0;
  virtual bool PropertiesVisible() const = 0;
  virtual bool CtlPreviewVisible() const = 0;
  // The page preview window, loaded if needed.
  virtual std::shared_ptr<forms::Control> PreviewWindow() = 0;
  // Hides the page preview view.
  virtual void HidePreview() = 0;
};

// The controller's commands.
class IBandCommands {
 public:
  virtual ~IBandCommands() = default;
  // A test run is active.
  virtual bool TestRunning() const = 0;
  virtual int16_t UndoCount() const = 0;
  virtual int16_t RedoCount() const = 0;
  // Spell checking is available.
  virtual bool SpellCheckEnabled() const = 0;
  // Selects the decision of that name on the canvas.
  virtual void SelectDecision(const std::string& name) = 0;
};

// The pieces as the view root holds them; nullptr for one not wired.
struct BandServices {
  IBandDocument* document = nullptr;
  IBandSelection* selection = nullptr;
  IBandCanvas* canvas = nullptr;
  IBandPanes* panes = nullptr;
  IBandCommands* commands = nullptr;
};

}  // namespace designer
