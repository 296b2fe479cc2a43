// The view root: the one object through which the designer reaches the
// screen. It loads the main window frmQTD and binds to its command bars,
// owns the seven child views, keeps the status text, the progress bar and
// the log, and is stored in the design as class 7 ("ActiveForm", "Project",
// "Properties").
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "model/ToolHandlers.h"
#include "model/ToolSteps.h"
#include "persist/IClassPersistable.h"
#include "shell/DispatchServices.h"
#include "shell/ToolStateServices.h"
#include "shell/ViewServices.h"
#include "strings/CString.h"

namespace forms {
class Band;
class CommandBars;
class ProgressBar;
class TextBox;
class Tool;
}  // namespace forms

namespace designer {

class BandChildViews;
class frmLog;
class frmQTD;

class CView : public automation::Dispatch, public keepsack::IClassPersistable, public IToolView {
 public:
  // Loads the main window (the factories' or a new frmQTD) and binds to its
  // command bars, loads the log pane, creates the child views, hosts the
  // progress bar in the status bar's "ccrpProgress1" and shows "Ready" with
  // no progress. A failing step is reported as "CView.Class_Initialize" and
  // the next one runs.
  explicit CView(ViewFactories factories = {});
  // Releases the child views in their creation order, then unloads the main
  // window; failures are passed over.
  ~CView() override;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  // True while the view handles a pick in a combo tool of the command bars.
  bool mblnToolChanging = false;

  // Once, after the controller root's: the stored settings, the child views
  // cleared, the tool texts, "mnuMain" shown with the other main menus
  // hidden, "barFormat" hidden, "ccrpProgress1" shown and tools 703, 704 and
  // 107 hidden. A failing step is skipped without a report.
  void Init();
  // Shows the main window, modeless.
  void Show();

  // An empty text shows "Ready".
  void SetStatus(const std::string& text) override;
  // 0 or more shows the bar with the value (at most 100); below 0 clears
  // and hides the bar but keeps its place in the status bar. Then the
  // window's pending events run; for a value of 0 or more they run only if
  // kEventsEvery has passed since they last ran here.
  void SetProgress(int16_t percent) override;
  static constexpr std::chrono::milliseconds kEventsEvery{40};
  // Hides the bar and its place, and widens the status text.
  void HideProgressBar();
  // Lays the status bar out for the main window's width.
  void ResizeStatusBar();

  void ClearLog();
  // Adds an entry to the log; a shown pane gets a line break and the entry
  // at the end of its text.
  void AddLog(const std::string& text);
  // Shows the pane with the whole log.
  void ShowLog();
  void HideLog();

  // ---- command bars, bands and tool texts (CViewBands.cpp) ----

  // What the handlers and the tool state rules read; a piece left nullptr
  // reads as absent.
  void setBandServices(const BandServices& services);
  // The pieces as handed in, before absent ones were replaced by the
  // view's own child views.
  const BandServices& WiredBandServices() const { return wiredBands_; }
  // Makes the band the menu bar of the MDI child window; errors are reported.
  void RegisterMenu(int32_t hWnd, const std::string& band);
  // Checks the band's View-menu tool and shows the band; "barPreview" is
  // shown only while the canvas window is loaded. Errors are reported.
  void ShowToolBar(const std::string& band) override;
  // Hides the band and unchecks its View-menu tool; errors are reported.
  void HideToolBar(const std::string& band) override;
  // The main window's caption and every tool's caption, category,
  // description and icon from the resources by tool number; a missing
  // resource leaves that attribute as it was. Undo and Redo end disabled.
  void LoadResources();
  // Hands the tool of the number to the tool-click handlers as a click
  // would, as code's own (never refused while a design opens); 5 when no
  // tool has the number.
  void CallToolID(int16_t id);
  // Disables every tool and remembers those that were disabled already.
  void DisableTools();
  // Enables every tool, then disables the remembered ones again.
  void EnableTools();
  // The command bars' events.
  void mAB_BandClosed(forms::Band& band);
  void mAB_BandOpening(forms::Band& band);
  void mAB_ComboSelChange(forms::Tool& tool);

  // ---- command dispatch (CViewDispatch.cpp) ----

  // The pieces the tools reach: the document for the busy refusal, the
  // rest as the areas' handlers were given them (WireTools). The pieces
  // reported not available are forgotten.
  void setDispatchServices(const DispatchServices& services);
  // The handlers the areas register for their own tools.
  ToolHandlers& Handlers() { return handlers_; }
  const DispatchServices& DispatchSlots() const { return dispatch_; }
  // The command bars' tool click: nothing while the document is busy or the
  // control wizard runs (its window comes forward). Otherwise the main
  // window is disabled, the tool's handler for the active window run (a
  // tool with none does nothing), and the window enabled again when the
  // outermost command ends, unless the command ended the designer. Errors
  // 5, 9, 91, 364 and 2006 are passed over, others reported as
  // "CView.mAB_ToolClick"; either way the command goes on with its next
  // step.
  void mAB_ToolClick(forms::Tool& tool);
  // The tool of the number in the band; raises when there is none.
  forms::Tool& BandTool(const std::string& band, int32_t tool) const override;

  // ---- tool state rules (CViewToolStates.cpp) ----

  // Every band's tools from the state of the document and the views: first
  // every band's opening step, then every band's rule, so that no band's
  // opening step undoes the rule of a command another band placed too.
  void UpdateAllBands();
  // The tools of one band, just before it opens. With a document open its
  // opening step leaves the tools placed in other bands as well: their state
  // is their command's, which the commands and the rules keep.
  void UpdateBand(forms::Band& band);

  // The child views the view root created (never new ones); 91 when its
  // factory gave none.
  IProjectView& Project() const;
  ICriteriaListManager& CriteriaLists() const;
  IDecisionTreeView& DecisionTree() const;
  IPropertiesView& Properties() const;
  IPagePreview& Preview() const;
  IPreview& CtlPreview() const;
  IPicturesManager& Pictures() const;

  // The tag of the main window's active child window as a number: 0 with
  // none, 1 the decision-tree editor, 2 a selector editor, 3 a picture
  // viewer. A tag that is no number raises 13.
  int32_t ActiveFormTag() const;
  // The command bars of the main window.
  forms::CommandBars& ActiveBar() const override;
  frmQTD& MainWindow() const;
  forms::ProgressBar& ProgressBar() const;
  designer::frmLog& LogPane() const { return *frmLog_; }

  // Class 7: "ActiveForm" (left out while 0), "Project" and "Properties".
  // Each failing key is reported and the next one handled; reading a key
  // that is missing or holds no view of its kind keeps the view there is.
  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return 7; }
  std::string ClassName() const override { return "CView"; }

  // The command bars, with the events the view root handles connected.
  std::shared_ptr<forms::CommandBars> mAB;

 private:
  // The rule of the band (the states it sets from the document and views),
  // after the rules of the commands the band holds.
  void ApplyBandRule(forms::Band& band, bool open);
  // The enabled state of each command the band holds that has a rule: one
  // command has one state, whichever band offers it.
  void ApplyCommandRules(forms::Band& band, bool open);
  // ---- command bars (CViewBands.cpp) ----
  void ConnectBands();
  void LoadResource(forms::Band& band);
  void LoadMenuDescription(forms::Band& band);
  BandServices services_;
  BandServices wiredBands_;
  // The stand-in over the child views for a canvas or panes not wired.
  std::shared_ptr<BandChildViews> childViews_;
  std::unique_ptr<std::vector<forms::Tool*>> disabledTools_;
  // The command bars' handlers hold only this token of the view's.
  std::shared_ptr<CView*> self_ = std::make_shared<CView*>(this);

  // ---- command dispatch (CViewDispatch.cpp) ----
  DispatchServices dispatch_;
  ToolHandlers handlers_;
  // Commands running, counting those fired from inside another.
  int dispatchDepth_ = 0;
  // Tools fired by CallToolID (code, not a person) running.
  int firedFromCode_ = 0;

  // ---- view root (CView.cpp) ----
  std::shared_ptr<frmQTD> frmQTD_;
  std::shared_ptr<forms::ProgressBar> ccrpProgressBar1_;
  std::shared_ptr<designer::frmLog> frmLog_;
  std::shared_ptr<forms::TextBox> txtLog_;
  std::shared_ptr<IDecisionTreeView> decisionTree_;
  std::shared_ptr<ICriteriaListManager> criteriaLists_;
  std::shared_ptr<IProjectView> project_;
  std::shared_ptr<IPropertiesView> properties_;
  std::shared_ptr<IPicturesManager> pictures_;
  std::shared_ptr<IPagePreview> preview_;
  std::shared_ptr<IPreview> ctlPreview_;
  lexicor::CString log_;
  // The stored "ActiveForm", written back as read.
  int32_t activeForm_ = 0;
  // When SetProgress last ran the window's events.
  std::chrono::steady_clock::time_point lastEvents_;
  std::function<void()> loadFromRegistry_;
};

}  // namespace designer
