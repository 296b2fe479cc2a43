// The decision-tree canvas view: every decision of the open design as one
// square entity of the canvas window's grid drawing control (its ID the
// decision number, its label the name, its tag the decision), every GO
// action as a link; the canvas settings with their tools on the command
// bars; showing and hiding the canvas with the stored layout; the overview.
#pragma once

#include <cstdint>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "canvas/CanvasServices.h"
#include "document/FileServices.h"
#include "document/RegistryServices.h"
#include "drawing/PlotboardControl.h"
#include "model/CmDecisionItem.h"
#include "canvas/CanvasView.h"
#include "resources/ToolIds.h"

namespace forms {
class Timer;
}

namespace designer {

class CcDecisionTree;
class frmAddLink;
class frmDecisionTreeEdit;
class frmThumbNail;
class ICanvasDialogs;
class ICanvasShell;

// The position text of an entity: left, top and size joined by ",".
std::string PositionText(plotboard::CDrwEntity& entity);

// The stream of the stored layout.
inline constexpr const char* kCanvasLayoutStream = "\\DecisionTreeData\\Basic\\Plotboard";

// The grid drawing control as the decision model reaches it.
class CanvasPlotboard : public IPlotboard {
 public:
  explicit CanvasPlotboard(plotboard::Plotboard& board) : board_(board) {}
  // The control's own UpdateCanvas: shows what is drawn, no redraw.
  void UpdateCanvas() override { board_.UpdateCanvas(); }
  automation::ObjectPtr Entity(const std::string& key) override;
  void SelectEntity(const automation::ObjectPtr& entity, bool toggle, bool value, bool noMoveToTop,
                    bool noUpdateCanvas) override;
  void HilightEntity(const automation::ObjectPtr& entity, bool toggle, bool value, bool noMoveToTop,
                     bool noUpdateCanvas) override;
  void DeSelectEntities() override { board_.DeSelectEntities(); }
  void DeHilightEntities() override { board_.DeHilightEntities(); }

 private:
  plotboard::Plotboard& board_;
};

class CvDecisionTree : public IDecisionTreeView, public IFileCanvas, public ICanvasSettings {
 public:
  // Creates the canvas window (unloaded) with its control and the overview
  // pane, and sets the settings' defaults.
  explicit CvDecisionTree(ICanvasHost& host);
  ~CvDecisionTree() override;

  // Public state. The popup flag is the shell's mblnPopupMenu; mblnLoaded
  // (EditorLoaded) and mblnUnloading (EditorUnloading) come from ICanvasView.
  plotboard::CDrwEntityPtr mobjHoverEntity;
  bool mblnPropertiesOpen = false;
  bool mblnToolTips = true;

  // --- Gestures on the canvas (the control's events; errors reported as
  // "CvDecisionTree.mPlotboard_<event>"). While Disabled (a wizard runs) they
  // change nothing, as each says.
  void mPlotboard_MouseDown(int16_t button, int16_t shift, float x, float y);
  // Arms the select-then-drag timer; shows and removes the hover tooltip.
  void mPlotboard_MouseMove(int16_t button, int16_t shift, float x, float y);
  // Right button: the entity or canvas popup menu; places a paste.
  void mPlotboard_MouseUp(int16_t button, int16_t shift, float x, float y);
  void mPlotboard_Click();
  void mPlotboard_DblClick();
  void mPlotboard_DrawComplete();
  void mPlotboard_HitPoly(const plotboard::CDrwEntityPtr& entity);
  // One undoDecisionMoved undo step for each decision the gesture moved.
  void mPlotboard_MoveEntity(const plotboard::CDrwEntityPtr& entity, const plotboard::CPtPtr& moveDist);
  // Refuses a deletion holding decision 1 (12100); otherwise one
  // undoDecisionDeleted step per decision and the decisions out of the model.
  void mPlotboard_DeleteEntities(const plotboard::CDrwEntitiesPtr& entities, bool& cancel);
  // Asks the Add Link dialog when the link leads on and writes its GO line
  // (in an IF block with an expression) into the source's lines.
  void mPlotboard_LinkComplete(const plotboard::CDrwEntityPtr& source, const plotboard::CDrwEntityPtr& destination);
  void mPlotboard_PercentDone(int16_t percent);
  void mPlotboard_StartOperation(const std::string& name);
  void mPlotboard_EndOperation(const std::string& name);
  void mPlotboard_Pan();
  void mPlotboard_Zoom();
  // The 5 ms tick: disables the timer, turns a drag after a press in select
  // mode into a move, or runs a deferred refresh outside select mode.
  void Timer_Tick();
  forms::Timer& Timer() const { return *mobjTimer; }

  // The tree commands, dialogs and main window the handlers use; set by
  // their owners, nullptr while absent.
  CcDecisionTree* Tree() const { return mTree; }
  void setTree(CcDecisionTree* tree) { mTree = tree; }
  void setDialogs(ICanvasDialogs* dialogs) { dialogs_ = dialogs; }
  void setShell(ICanvasShell* shell) { shell_ = shell; }
  const std::string& MoveStart() const { return mstrMoveStart; }

  // --- Showing and hiding (errors reported as "CvDecisionTree.<member>")
  // Shows the window; the first call after creation or Hide applies Init
  // and LoadSettings.
  void Show() override;
  // Clears selection and highlight; when CanvasDirty, turns every tag into
  // its decision's number, builds the layout text and only then replaces
  // the layout stream with it; hides the window.
  void Hide();

  // --- Entities and links
  // The entity of a decision with its upper-left corner at (x, y): shape 1 a
  // square of the entity size, 0 a triangle pointing down, other shapes
  // neither type nor points. id > 0 names it, else it takes the control's
  // next identifier (written back to id).
  plotboard::CDrwEntityPtr AddEntity(int32_t x, int32_t y, uint8_t shape, int16_t& id);
  plotboard::CDrwEntityPtr AddEntity(int32_t x, int32_t y, int16_t kind, int32_t id) override;
  // Links the source's entity to the destination's and sets CanvasDirty,
  // when both decisions exist (number or name); otherwise nothing.
  void DrawLink(const automation::Variant& source, const automation::Variant& destination) override;
  void ClearLinks(const automation::Variant& decision) override;
  void RemoveLink(const automation::Variant& source, const automation::Variant& destination);
  // Rebinds the drawing to the model: with relink every decision's links
  // again (CanvasDirty as it was), the labels, the Control Selector, the
  // thumbnail and the cursor of the left-click command; the selected
  // decision stays selected. Nothing while the window is not loaded.
  void Refresh(bool relink);
  // Moves the right and bottom edges so that the square is size wide, the
  // upper-left corner kept, and re-indexes the entity.
  void ChangeEntitySize(const std::shared_ptr<CmDecisionItem>& decision, int32_t size);
  // Only the decision's entity selected and highlighted, with the other
  // decisions of its page highlighted.
  void SelectEntity(int16_t id) override;

  // --- Overview and redraws
  void ShowThumbNail();
  void HideThumbNail();
  // The overview's picture while its pane is up, then the control; errors are ignored.
  void RefreshThumbNail() override;
  void ClearThumbNail();
  void UpdateScrollBars() override;
  // CanvasChanged, a redraw and the thumbnail.
  void UpdateCanvas();

  // --- Settings (Lets push to the control only while loaded)
  bool ShowGridLines() const override { return mblnShowGridLines; }
  void setShowGridLines(bool on) override;
  bool SnapToGrid() const override { return mblnSnapToGrid; }
  void setSnapToGrid(bool on) override;
  int32_t GridSpacing() const override { return mlngGridSpacing; }
  // Below 1 stores 1; above 32767 is stored and its conversion reported.
  void setGridSpacing(int32_t units) override;
  int32_t SnapDistance() const override { return mlngSnapDistance; }
  void setSnapDistance(int32_t units) override;
  bool CanvasChanged() const { return mblnCanvasChanged; }
  void setCanvasChanged(bool value) override { mblnCanvasChanged = value; }
  bool LayoutUnstored() const { return mblnLayoutUnstored; }
  void setLayoutUnstored(bool value) override { mblnLayoutUnstored = value; }
  bool Disabled() const { return mblnDisabled; }
  // Also enables the Control Selector (kControlSelector) for False, disables it for True.
  void setDisabled(bool value);
  bool Visible() const { return mblnVisible; }
  int32_t BackColor() const override { return mlngBackColor; }
  void setBackColor(int32_t colour) override;
  int32_t EntityColor() const override { return mlngEntityColor; }
  void setEntityColor(int32_t colour) override;
  int32_t TextColor() const override { return mlngTextColor; }
  void setTextColor(int32_t colour) override;
  int32_t GroupColor() const override { return mlngGroupColor; }
  void setGroupColor(int32_t colour) override;
  int32_t GridColor() const override { return mlngGridColor; }
  void setGridColor(int32_t colour) override;
  int32_t LinkColor() const override { return mlngLinkColor; }
  void setLinkColor(int32_t colour) override;
  int32_t MouseX() const { return mlngMouseX; }
  int32_t MouseY() const { return mlngMouseY; }
  std::string LinkExpr() const override { return mstrLinkExpr; }
  void setLinkExpr(const std::string& expression) override { mstrLinkExpr = expression; }
  std::string LinkOption() const { return mstrLinkOption; }
  void setLinkOption(const std::string& option) { mstrLinkOption = option; }
  bool LinkAlways() const override { return mblnLinkAlways; }
  void setLinkAlways(bool on) override { mblnLinkAlways = on; }
  // Tool numbers: kLineStyleTools, kEntitySizeTools, kControlTools, kSelectControl to kPastePlacement.
  int32_t LineStyle() const override { return mintLineStyle; }
  void setLineStyle(int32_t tool) override;
  // While the canvas popup is open, resizes only the selected decision.
  int32_t EntitySize() const override { return mintEntitySize; }
  void setEntitySize(int32_t tool) override;
  // While the canvas popup is open, changes only the selected decision's interface.
  int32_t Control() const override { return mintControl; }
  void setControl(int32_t tool) override;
  int32_t LeftClickCommand() const override { return mintLeftClickCommand; }
  void setLeftClickCommand(int32_t tool) override;
  int16_t ResumeCommand() const { return mintResumeCommand; }
  // Pushes every setting into the control, then redraws it once.
  void LoadSettings() override;
  // Checks the tools of the current settings and unchecks the others.
  void Init() override;

  // --- Project-internal
  const std::string& Name() const { return mstrName; }
  // Also the canvas window's caption.
  void setName(const std::string& name);
  plotboard::Plotboard& Board() const { return *mPlotboard; }
  IPlotboard* PlotboardControl() override { return plotboardControl_.get(); }
  frmDecisionTreeEdit& EditorForm() const { return *mfrmEditor; }
  frmThumbNail& ThumbNail() const { return *mfrmThumbNail; }
  ICanvasHost& Host() const { return host_; }
  bool CanvasDirty() const { return mblnCanvasDirty; }
  // True also marks the document changed and CanvasChanged. Does nothing
  // while Relink draws.
  void setCanvasDirty(bool value);
  void setMouse(int32_t x, int32_t y) { mlngMouseX = x, mlngMouseY = y; }
  bool SettingsApplied() const { return mblnSettingsApplied; }

  // --- IFileCanvas and ICanvasSettings
  bool EditorLoaded() const override { return mblnLoaded; }
  // Unloads the canvas window; without one, empties the drawing, which a
  // rules-text rebuild may have made without showing the window.
  void UnloadEditor() override;
  // Draws every decision's GO actions as links anew; the layout stays unchanged.
  void Relink() override;
  // Lists every decision in the decision selector anew, in the manager's
  // order, as Refresh does; its errors are reported as
  // "CvDecisionTree.ListDecisions" and the next entry is added.
  void ListDecisions() override;
  // Holds are not counted: the first release draws the control (when its
  // window is loaded).
  void HoldRedraw(bool hold) override;
  // Rebuilds the drawing from a stored layout. An entity whose stored
  // number is outside 1 to 32767 or names no decision is dropped with a log
  // line. A layout that cannot be read leaves the canvas empty and passes
  // the error on.
  void RestoreFromXML(const std::string& xml) override;
  plotboard::CDrwEntities& Entities() override { return *mPlotboard->Entities(); }
  void Cls() override { mPlotboard->Cls(); }
  int32_t MinX() override { return mPlotboard->MinX(); }
  int32_t MaxX() override { return mPlotboard->MaxX(); }
  void SquareGridByX(int32_t minX, int32_t maxX) override { mPlotboard->SquareGridByX(minX, maxX); }
  void ZoomExtents() override { mPlotboard->ZoomExtents(); }
  void ZoomOut() override { mPlotboard->ZoomOut(); }

 private:
  forms::CommandBars& Bars() const;
  // The entity of a decision number; raises 9 when there is none.
  const plotboard::CDrwEntityPtr& EntityOf(int32_t number) const;
  void SetChecked(const char* band, int32_t tool, bool value) const;
  // Checks or unchecks the grid tool (kShowGridLines or kSnapToGrid) on the canvas's bands.
  void CheckGridTool(int32_t tool, bool on);
  void RecalcLayout() const;
  // A redraw of the control, left out while LoadSettings applies its Lets.
  void RedrawControl();
  // Empties the decision selector and lists every decision in it; errors
  // are reported with the source text and the next entry is added.
  void FillSelector(const std::string& source);

  void ConnectEvents();
  // The decision of an entity: its tag, else the manager's of its ID.
  std::shared_ptr<CmDecisionItem> DecisionOfEntity(const plotboard::CDrwEntityPtr& entity) const;
  // Selects and hilights (or clears both on) an entity of the control.
  void MarkEntity(const plotboard::CDrwEntityPtr& entity, bool value);
  // The press's start positions of the pressed entity and, when it is
  // selected, of every selected one.
  void NoteMoveStarts(const plotboard::CDrwEntityPtr& hit);
  void EnableTimer();

  ICanvasHost& host_;
  CcDecisionTree* mTree = nullptr;
  ICanvasDialogs* dialogs_ = nullptr;
  ICanvasShell* shell_ = nullptr;
  std::shared_ptr<forms::Timer> mobjTimer;
  std::shared_ptr<frmAddLink> mfrmAddLink;
  std::string mstrMoveStart;
  std::map<int32_t, std::string> moveStarts_;
  bool mblnPendingMove = false;
  bool mblnRevertToSelect = false;
  bool mblnDrawComplete = false;
  bool mblnSelectRefresh = false;
  std::shared_ptr<frmDecisionTreeEdit> mfrmEditor;
  std::shared_ptr<frmThumbNail> mfrmThumbNail;
  std::shared_ptr<plotboard::Plotboard> mPlotboard;
  std::unique_ptr<CanvasPlotboard> plotboardControl_;

  std::string mstrName;
  bool mblnDisabled = false;
  bool mblnCanvasDirty = false;
  bool mblnLayoutUnstored = false;
  bool mblnCanvasChanged = false;
  bool mblnVisible = false;
  bool mblnSettingsApplied = false;
  bool mblnRefreshing = false;
  bool mblnThumbNailStale = false;
  bool holdRedraw_ = false;
  // What draws the control while HoldRedraw holds it.
  std::shared_ptr<plotboard::IPlotboardPainter> heldPainter_;
  bool held_ = false;
  bool keepDirty_ = false;  // while Relink draws links from the lines
  // When a progress report was last shown.
  std::chrono::steady_clock::time_point lastProgressLayout_;

  int16_t mintLineStyle = resources::tools::kStraightLines;
  int16_t mintEntitySize = resources::tools::kMedium;
  int16_t mintControl = resources::tools::kCheckKind;
  int16_t mintLeftClickCommand = resources::tools::kSelectControl;
  int16_t mintResumeCommand = resources::tools::kSelectControl;
  bool mblnShowGridLines = false;
  bool mblnSnapToGrid = false;
  int32_t mlngGridSpacing = 100;
  int32_t mlngSnapDistance = 50;
  int32_t mlngBackColor = 0xFFFFFF;
  int32_t mlngEntityColor = 0xFF0000;
  int32_t mlngTextColor = 0xFFFFFF;
  int32_t mlngGroupColor = 0x808000;
  int32_t mlngGridColor = 0xC0C0C0;
  int32_t mlngLinkColor = 0x000000;
  int32_t mlngMouseX = 0, mlngMouseY = 0;
  std::string mstrLinkExpr, mstrLinkOption;
  bool mblnLinkAlways = true;
};

}  // namespace designer
