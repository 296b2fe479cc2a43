// What the settings module reaches of the rest of the designer: the main
// window, its command bars and view root, and the objects whose settings
// travel between runs. The objects own the values; the settings module only
// copies them to and from the settings store. The shell implements these;
// tests install recording fakes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/CommandBarLayout.h"
#include "resources/ToolIds.h"

namespace forms {
class CommandBars;
class Control;
class Form;
}  // namespace forms

namespace designer {

// The decision-tree canvas view's settings. Tool numbers (resources/ToolIds.h):
// line style kLineStyleTools, entity size kEntitySizeTools, input interface
// kControlTools, left-click command kSelectControl to kPastePlacement;
// colours hold red in the lowest byte.
class ICanvasSettings {
 public:
  virtual ~ICanvasSettings() = default;
  // Plain storage: while False no tooltip pops up over the decision under the mouse.
  bool mblnToolTipPopup = true;

  // These four move the check marks of their own tools.
  virtual int32_t LineStyle() const = 0;
  virtual void setLineStyle(int32_t tool) = 0;
  virtual int32_t EntitySize() const = 0;
  virtual void setEntitySize(int32_t tool) = 0;
  virtual int32_t Control() const = 0;
  virtual void setControl(int32_t tool) = 0;
  virtual int32_t LeftClickCommand() const = 0;
  virtual void setLeftClickCommand(int32_t tool) = 0;

  virtual bool ShowGridLines() const = 0;
  virtual void setShowGridLines(bool on) = 0;
  virtual bool SnapToGrid() const = 0;
  virtual void setSnapToGrid(bool on) = 0;
  // Canvas units.
  virtual int32_t GridSpacing() const = 0;
  virtual void setGridSpacing(int32_t units) = 0;
  virtual int32_t SnapDistance() const = 0;
  virtual void setSnapDistance(int32_t units) = 0;

  virtual int32_t BackColor() const = 0;
  virtual void setBackColor(int32_t colour) = 0;
  virtual int32_t EntityColor() const = 0;
  virtual void setEntityColor(int32_t colour) = 0;
  virtual int32_t TextColor() const = 0;
  virtual void setTextColor(int32_t colour) = 0;
  virtual int32_t GroupColor() const = 0;
  virtual void setGroupColor(int32_t colour) = 0;
  virtual int32_t GridColor() const = 0;
  virtual void setGridColor(int32_t colour) = 0;
  virtual int32_t LinkColor() const = 0;
  virtual void setLinkColor(int32_t colour) = 0;

  // The link default of the options dialog, and the last chosen link condition.
  virtual bool LinkAlways() const = 0;
  virtual void setLinkAlways(bool on) = 0;
  virtual std::string LinkExpr() const = 0;
  virtual void setLinkExpr(const std::string& expression) = 0;

  // Whether the canvas window is loaded, and unloading it.
  virtual bool EditorLoaded() const = 0;
  virtual void UnloadEditor() = 0;
  // Sets the checked state of the canvas tools from the settings.
  virtual void Init() = 0;
};

// The canvas settings as plain values with their start values, where no
// canvas holds them: no window to load or unload, no tools to check.
class CanvasSettingsValues : public ICanvasSettings {
 public:
  int32_t lineStyle = resources::tools::kStraightLines, entitySize = resources::tools::kMedium,
          control = resources::tools::kCheckKind, leftClick = resources::tools::kSelectControl;
  bool gridLines = false, snap = false, linkAlways = true;
  int32_t spacing = 100, snapDistance = 50;
  int32_t back = 0xFFFFFF, entity = 0xFF0000, text = 0xFFFFFF, group = 0x808000, grid = 0xC0C0C0, link = 0;
  std::string linkExpr;

  int32_t LineStyle() const override { return lineStyle; }
  void setLineStyle(int32_t v) override { lineStyle = v; }
  int32_t EntitySize() const override { return entitySize; }
  void setEntitySize(int32_t v) override { entitySize = v; }
  int32_t Control() const override { return control; }
  void setControl(int32_t v) override { control = v; }
  int32_t LeftClickCommand() const override { return leftClick; }
  void setLeftClickCommand(int32_t v) override { leftClick = v; }
  bool ShowGridLines() const override { return gridLines; }
  void setShowGridLines(bool v) override { gridLines = v; }
  bool SnapToGrid() const override { return snap; }
  void setSnapToGrid(bool v) override { snap = v; }
  int32_t GridSpacing() const override { return spacing; }
  void setGridSpacing(int32_t v) override { spacing = v; }
  int32_t SnapDistance() const override { return snapDistance; }
  void setSnapDistance(int32_t v) override { snapDistance = v; }
  int32_t BackColor() const override { return back; }
  void setBackColor(int32_t v) override { back = v; }
  int32_t EntityColor() const override { return entity; }
  void setEntityColor(int32_t v) override { entity = v; }
  int32_t TextColor() const override { return text; }
  void setTextColor(int32_t v) override { text = v; }
  int32_t GroupColor() const override { return group; }
  void setGroupColor(int32_t v) override { group = v; }
  int32_t GridColor() const override { return grid; }
  void setGridColor(int32_t v) override { grid = v; }
  int32_t LinkColor() const override { return link; }
  void setLinkColor(int32_t v) override { link = v; }
  bool LinkAlways() const override { return linkAlways; }
  void setLinkAlways(bool v) override { linkAlways = v; }
  std::string LinkExpr() const override { return linkExpr; }
  void setLinkExpr(const std::string& v) override { linkExpr = v; }
  bool EditorLoaded() const override { return false; }
  void UnloadEditor() override {}
  void Init() override {}
};

// The test-mode controller's options: plain storage with their start values.
struct TestModeOptions {
  bool AutoShowDecisionValues = false;
  bool AutoShowCLValues = false;
  bool ShowTestModeDlg = true;
  bool StepThrough = false;
  bool StartFromFirst = false;
  bool StartFromSelected = false;
  bool PromptUserForValue = false;
  // The name of the chosen start decision.
  std::string StartDecision;
};

// The print object's choices: plain storage, all False at the start.
struct PrintChoices {
  bool mblnPrint_strID = false;
  bool mblnPrint_intID = false;
  bool mblnPrint_Caption = false;
  bool mblnPrint_Control = false;
  bool mblnPrint_Default = false;
  bool mblnPrint_Group = false;
  bool mblnPrint_Heading = false;
  bool mblnPrint_HelpID = false;
  bool mblnPrint_HelpURL = false;
  bool mblnPrint_Max = false;
  bool mblnPrint_Min = false;
  bool mblnPrint_Options = false;
  bool mblnPrint_Picture = false;
  bool mblnPrint_DTSummary = false;
  bool mblnPrint_DT_Thumbnail = false;
  // Not kept between runs.
  bool mblnPrint_Left = false;
  bool mblnPrint_Top = false;
  bool mblnPrint_Size = false;
};

// A view's switch for spell checking its edits automatically.
class IAutoSpellCheck {
 public:
  virtual ~IAutoSpellCheck() = default;
  virtual bool AutoSpellCheck() const = 0;
  virtual void setAutoSpellCheck(bool on) = 0;
};

// The compile commands' settings.
class ICompileSettings : public IAutoSpellCheck {
 public:
  // Plain storage: the image path the web compile puts before picture names.
  std::string ImageURLSubDir;
};

// The file commands: two preferences and the recent-files list.
class IFileCommands {
 public:
  virtual ~IFileCommands() = default;
  // Plain storage: each new decision drawn on the canvas starts the Control
  // Wizard; opening a design also restores its canvas.
  bool mblnStartDecisionBuilderOnNew = false;
  bool mblnDTEditorOnOpen = false;
  // The recent files, entry 1 (the most recent) first; "" for no file.
  virtual std::array<std::string, 20> GetMRU() = 0;
  // Reads the list and the document's current folder from the settings.
  virtual void LoadMRUFromReg() = 0;
  // Rebuilds the File menu's recent-file tools from the list.
  virtual void LoadMRU() = 0;
};

// The designer as the settings module reaches it. A piece that is missing
// (nullptr) costs a report of error 91 for each step that needs it.
class ISettingsHost {
 public:
  virtual ~ISettingsHost() = default;
  // The main window and its command bars.
  virtual forms::Form* MainWindow() = 0;
  virtual forms::CommandBars* ActiveBar() = 0;

  // The view root: an empty status text shows the ready text.
  virtual void SetStatus(const std::string& text) = 0;
  virtual void HideLog() = 0;
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  // Every tool's caption, description and icon again from the string table.
  virtual void LoadResources() = 0;
  // The window or control that the tool of that name hosts ("frmLog",
  // "ccrpProgress1"); nullptr when there is none.
  virtual std::shared_ptr<forms::Control> HostedPane(const std::string& tool) = 0;
  // The arrangement of the bands as the built-in catalogue defines them.
  virtual std::vector<forms::BandLayout> DefaultLayout() = 0;

  // Sets the decision manager's selection to nothing, which first commits
  // the properties window's pending edits.
  virtual void ClearSelected() = 0;
  // The document's current folder.
  virtual std::string CurrentPath() = 0;

  virtual ICanvasSettings* DecisionTree() = 0;
  virtual TestModeOptions* DecisionTest() = 0;
  virtual IAutoSpellCheck* Properties() = 0;
  virtual IAutoSpellCheck* CriteriaLists() = 0;
  virtual ICompileSettings* Compile() = 0;
  virtual IFileCommands* File() = 0;
  virtual PrintChoices* FilePrint() = 0;
};

}  // namespace designer
