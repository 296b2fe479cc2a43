/*
 * Builds the main window, binds to its command bars and log pane, and fills the status bar, the
 * progress display and the log through them. Construction runs in dependency order: window, bars,
 * log pane, child views, then the progress bar placed in its tool. Trap reports a failing step and
 * PassOver drops it silently; both go on with the next. A piece that could not be built stays
 * null, and its accessor raises when it is used. Log entries are kept in a string of the view's
 * own, and the pane is a copy filled while it shows.
 */
#include "shell/CView.h"

#include <chrono>
#include <cmath>

#include "automation/Conversions.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/ProgressBar.h"
#include "forms/TextBox.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "persist/CKeepsack.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "shell/frmLog.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {

namespace tools = resources::tools;

constexpr int32_t kReady = 14000;
constexpr const char* kInitializeSource = "CView.Class_Initialize";
constexpr const char* kReadSource = "CView.IClassPersistable_ReadProperties";
constexpr const char* kWriteSource = "CView.IClassPersistable_WriteProperties";

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Whole(double v) { return float(automation::RoundHalfEven(v)); }

forms::Tool& StatusTool(forms::CommandBars& ab, const char* key) { return ab.Bands("sb").Tools().Item(key); }

template <class T>
T& Required(const std::shared_ptr<T>& object) {
  // Turns a null left by a failed constructor step or an absent factory into an automation error,
  // which the Trap or PassOver around most uses can handle; a bare dereference could not be
  // caught.
  if (!object) automation::Raise(automation::errObjectNotSet);
  return *object;
}

template <class T>
std::shared_ptr<T> Make(const std::function<std::shared_ptr<T>()>& factory) {
  return factory ? factory() : nullptr;
}

// The view stored under a key, as the child view it replaces: 13 when the
// object is of another kind.
template <class T>
std::shared_ptr<T> ViewOf(const automation::Variant& value) {
  std::shared_ptr<T> view = value.IsObject() ? std::dynamic_pointer_cast<T>(value.Object()) : nullptr;
  if (!view) automation::Raise(automation::errTypeMismatch);
  return view;
}

// The child interfaces are cast across to Dispatch, since a Variant holds objects by that type. A
// view that is absent or no Dispatch is stored as an empty reference, which ViewOf refuses on
// reading.
template <class T>
automation::Variant Stored(const std::shared_ptr<T>& view) {
  return automation::Variant(std::dynamic_pointer_cast<automation::Dispatch>(view));
}

}  // namespace

CView::CView(ViewFactories factories) : loadFromRegistry_(std::move(factories.loadFromRegistry)) {
  Trap(kInitializeSource, [&] {
    frmQTD_ = factories.mainWindow ? factories.mainWindow() : std::make_shared<frmQTD>();
    if (!MainWindow().Loaded()) MainWindow().Load();
    // The window gets a plain pointer that does not keep the view alive, so the destructor has to
    // take it back before the view goes.
    MainWindow().setView(this);
  });
  Trap(kInitializeSource, [&] {
    // mAB must be set before ConnectBands, which attaches the event handlers through it. If the
    // window step failed, Required raises here and no handler is connected.
    mAB = Required(frmQTD_).abQTD;
    ConnectBands();
  });
  Trap(kInitializeSource, [&] {
    frmLog_ = std::make_shared<designer::frmLog>(ActiveBar());
    frmLog_->Load();
    txtLog_ = frmLog_->txtLog;
  });
  Trap(kInitializeSource, [&] { decisionTree_ = Make(factories.decisionTree); });
  Trap(kInitializeSource, [&] { criteriaLists_ = Make(factories.criteriaLists); });
  Trap(kInitializeSource, [&] { project_ = Make(factories.project); });
  Trap(kInitializeSource, [&] { properties_ = Make(factories.properties); });
  Trap(kInitializeSource, [&] { pictures_ = Make(factories.pictures); });
  Trap(kInitializeSource, [&] { preview_ = Make(factories.preview); });
  Trap(kInitializeSource, [&] { ctlPreview_ = Make(factories.ctlPreview); });
  Trap(kInitializeSource, [&] { ccrpProgressBar1_ = Required(frmQTD_).ccrpProgressBar1; });
  Trap(kInitializeSource, [&] {
    forms::Tool& tool = StatusTool(ActiveBar(), "ccrpProgress1");
    tool.setControlType(forms::cbCustom);
    tool.setCustom(ccrpProgressBar1_);
    ActiveBar().RecalcLayout();
  });
  Trap(kInitializeSource, [&] {
    // These calls share one step: SetProgress raises when there is no progress bar, and then
    // neither the status text nor the layout is set.
    SetProgress(-1);
    SetStatus("");
    ResizeStatusBar();
  });
  activeForm_ = 0;
}

// The order matters. The remembered tools are plain pointers into the bars, so they go first. The
// window is moved to a local, which keeps it alive for the final Unload while MainWindow() already
// raises.
CView::~CView() {
  disabledTools_.reset();
  std::shared_ptr<frmQTD> main = std::move(frmQTD_);
  PassOver("a main window unloaded already keeps no view", [&] {
    if (main) main->setView(nullptr);
  });
  // The bars' handlers hold weak references to this token, so once it is gone an event fired while
  // the windows unload finds no view and does nothing.
  self_.reset();
  mAB.reset();
  ccrpProgressBar1_.reset();
  PassOver("the log is only shown", [&] { log_.Clear(); });
  decisionTree_.reset();
  criteriaLists_.reset();
  project_.reset();
  properties_.reset();
  pictures_.reset();
  preview_.reset();
  ctlPreview_.reset();
  txtLog_.reset();
  PassOver("a window unloaded already needs no unloading", [&] {
    if (frmLog_) frmLog_->Unload();
  });
  PassOver("a window unloaded already needs no unloading", [&] {
    if (main) main->Unload();
  });
}

void CView::Init() {
  PassOver("the settings' load reports its own failures", [&] {
    if (loadFromRegistry_) loadFromRegistry_();
  });
  PassOver("a pane not built yet has nothing to clear", [&] { Project().Clear(); });
  PassOver("a pane not built yet has nothing to clear", [&] { Properties().Clear(); });
  PassOver("a pane not built yet has nothing to clear", [&] { Pictures().Clear(); });
  PassOver("a pane not built yet has nothing to clear", [&] { CriteriaLists().Clear(); });
  PassOver("the captions' load reports its own failures", [&] { LoadResources(); });
  PassOver("a menu the bars lack needs no hiding", [&] { ActiveBar().Bands("mnuCriteriaListMain").setVisible(false); });
  PassOver("a menu the bars lack needs no hiding", [&] { ActiveBar().Bands("mnuDecisionTreeMain").setVisible(false); });
  PassOver("a menu the bars lack needs no showing", [&] { ActiveBar().Bands("mnuMain").setVisible(true); });
  // This band has no View-menu tool in ViewTool's table, so the call only hides the band and
  // changes no check mark.
  PassOver("the bar's hiding reports its own failures", [&] { HideToolBar("barFormat"); });
  PassOver("a status bar without the progress tool shows none",
           [&] { ActiveBar().Tools().Item("ccrpProgress1").setVisible(true); });
  for (int32_t id : {tools::kHelpSearch, tools::kWhatsThis, tools::kFilePrintPreview})
    PassOver("a tool the bars lack needs no hiding",
             [&] { ActiveBar().Tools().Item(tools::Key(id)).setVisible(false); });
  // Laid out once, after all the visibility changes above.
  PassOver("bars not shown yet are laid out when they are", [&] { ActiveBar().RecalcLayout(); });
}

void CView::Show() { MainWindow().Show(); }

IProjectView& CView::Project() const { return Required(project_); }
ICriteriaListManager& CView::CriteriaLists() const { return Required(criteriaLists_); }
IDecisionTreeView& CView::DecisionTree() const { return Required(decisionTree_); }
IPropertiesView& CView::Properties() const { return Required(properties_); }
IPagePreview& CView::Preview() const { return Required(preview_); }
IPreview& CView::CtlPreview() const { return Required(ctlPreview_); }
IPicturesManager& CView::Pictures() const { return Required(pictures_); }

int32_t CView::ActiveFormTag() const {
  forms::Form* child = MainWindow().ActiveForm();
  if (!child) return 0;
  return automation::CLng(automation::Variant(child->Tag()));
}

forms::CommandBars& CView::ActiveBar() const { return Required(mAB); }
frmQTD& CView::MainWindow() const { return Required(frmQTD_); }
forms::ProgressBar& CView::ProgressBar() const { return Required(ccrpProgressBar1_); }

void CView::WriteProperties(keepsack::CKeepsack& bag) {
  using automation::Variant;
  // The default of 0 here must match the one in ReadProperties: a key left out on writing then
  // reads back as 0.
  Trap(kWriteSource, [&] { bag.WriteProperty("ActiveForm", Variant(activeForm_), Variant(int32_t(0))); });
  Trap(kWriteSource, [&] { bag.WriteProperty("Project", Stored(project_)); });
  Trap(kWriteSource, [&] { bag.WriteProperty("Properties", Stored(properties_)); });
}

void CView::ReadProperties(keepsack::CKeepsack& bag) {
  using automation::Variant;
  Trap(kReadSource, [&] { activeForm_ = automation::CLng(bag.ReadProperty("ActiveForm", Variant(int32_t(0)))); });
  // ViewOf raises before the assignment takes place, so a bad or missing value leaves project_
  // untouched.
  Trap(kReadSource, [&] { project_ = ViewOf<IProjectView>(bag.ReadProperty("Project")); });
  Trap(kReadSource, [&] { properties_ = ViewOf<IPropertiesView>(bag.ReadProperty("Properties")); });
}

// Works on a copy so that an empty text can be replaced; if loading the replacement fails, the
// error is reported and the caption becomes empty. DoEvents runs outside the traps, so handlers
// may call back into the view before this returns.
void CView::SetStatus(const std::string& text) {
  std::string shown = text;
  Trap("CView.SetStatus", [&] {
    if (shown.empty()) shown = resources::LoadResString(kReady);
  });
  Trap("CView.SetStatus", [&] { StatusTool(ActiveBar(), "miStatus").setCaption(shown); });
  Trap("CView.SetStatus", [&] {
    ActiveBar().RecalcLayout();
    ActiveBar().Refresh();
  });
  forms::DoEvents();
}

void CView::SetProgress(int16_t percent) {
  forms::Tool* tool = nullptr;
  Trap("CView.SetProgress", [&] { tool = &StatusTool(ActiveBar(), "ccrpProgress1"); });
  // Not trapped: without a progress bar the error goes to the caller. A missing tool is only
  // reported, and the bar is still updated.
  forms::ProgressBar& bar = ProgressBar();
  const int16_t value = percent > 100 ? int16_t(100) : percent;
  // True when the call would change nothing on screen. After 42, a second 42 finds the value, the
  // text "42%" and both visibilities in place, so the properties are not set again. A value of 130
  // is compared as 100.
  const bool shown = percent >= 0 && bar.Value() == value && bar.Visible() && tool && tool->Visible() &&
                     bar.Text() == std::to_string(value) + "%";
  // A long task reports each of its steps, and a task of many small ones
  // (a drawing's nested collections) changes the value at every step: the
  // window's events, which paint the bar, run a few times a second.
  const auto now = std::chrono::steady_clock::now();
  const bool eventsRanLately = now - lastEvents_ < kEventsEvery;
  if (shown) {
    if (eventsRanLately) return;
    // Set before the events run, so that a handler calling SetProgress with 0 or more within the
    // next 40 ms does not run them again from inside.
    lastEvents_ = now;
    forms::DoEvents();
    return;
  }
  if (percent >= 0) {
    Trap("CView.SetProgress", [&] { bar.setVisible(true); });
    Trap("CView.SetProgress", [&] {
      bar.setText(std::to_string(value) + "%");
      bar.setValue(value);
      bar.setVisible(true);
    });
    if (tool && !tool->Visible()) {
      Trap("CView.SetProgress", [&] { tool->setVisible(true); });
      // The tool now takes up room, so the status text has to shrink to make space for it.
      ResizeStatusBar();
    }
    // The new value is already set and only the events are put off. With calls 10 ms apart they
    // run at about every fourth one. A negative value skips this test, so the cleared bar gets its
    // events at once.
    if (eventsRanLately) return;
  } else {
    Trap("CView.SetProgress", [&] {
      bar.setText("");
      bar.setValue(0);
      bar.setVisible(false);
    });
  }
  lastEvents_ = std::chrono::steady_clock::now();
  forms::DoEvents();
}

// The tool must be hidden before ResizeStatusBar, which reads its visibility to decide whether the
// text gives up room. Nothing here is trapped, so a missing bar or tool raises to the caller.
void CView::HideProgressBar() {
  ProgressBar().setVisible(false);
  StatusTool(ActiveBar(), "ccrpProgress1").setVisible(false);
  ResizeStatusBar();
}

void CView::ResizeStatusBar() {
  const double w = MainWindow().Width();
  float status = 0;
  Trap("CView.ResizeStatusBar", [&] { ActiveBar().Bands("sb").setWidth(Whole(w)); });
  Trap("CView.ResizeStatusBar", [&] {
    // The text gets the window's width less 3000, but at least 550: a width of 9000 gives 6000,
    // and 3400 gives 550. With the progress tool visible, the next step also takes off the bar's
    // width and 100, so 6000 with a bar of 1500 becomes 4400.
    status = w - 3000 <= 550 ? 550.0f : Whole(w - 3000);
    StatusTool(ActiveBar(), "miStatus").setWidth(status);
  });
  Trap("CView.ResizeStatusBar", [&] {
    if (StatusTool(ActiveBar(), "ccrpProgress1").Visible())
      StatusTool(ActiveBar(), "miStatus").setWidth(Whole(std::fabs(double(status) - ProgressBar().Width() - 100)));
  });
  Trap("CView.ResizeStatusBar", [&] { ActiveBar().RecalcLayout(); });
}

void CView::ClearLog() {
  // The kept log and the pane's text are cleared separately, so a pane that was never built does
  // not keep the log from being emptied.
  PassOver("the log is only shown", [&] { log_.Clear(); });
  PassOver("a log window never built has no text to clear", [&] { Required(txtLog_).setText(""); });
}

void CView::AddLog(const std::string& text) {
  Trap("CView.AddLog", [&] {
    log_.AppendText(text);
    log_.AppendText("\r\n");
  });
  Trap("CView.AddLog", [&] {
    // Leaves only this step; the entry is already in log_, from which ShowLog fills the pane
    // later.
    if (!ActiveBar().Bands("barLog").Visible()) return;
    // At the end, whatever the caret: an entry never lands inside another.
    forms::TextBox& box = Required(txtLog_);
    box.setSelStart(int32_t(box.Text().size()));
    box.setSelLength(0);
    box.setSelText("\r\n");
    box.setSelLength(0);
    box.setSelText(text);
  });
}

void CView::ShowLog() {
  ShowToolBar("barLog");
  // Replaces the pane's text rather than adding to it, so entries made while it was hidden appear
  // and earlier ones are not doubled.
  Required(txtLog_).setText(log_.Value());
}

// log_ is left alone and goes on collecting entries while the pane is hidden.
void CView::HideLog() { HideToolBar("barLog"); }

}  // namespace designer
