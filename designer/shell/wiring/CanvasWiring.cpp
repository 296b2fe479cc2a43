#include "shell/wiring/CanvasWiring.h"

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "resources/ToolIds.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/wiring/PropertiesWiring.h"
#include "shell/wiring/ToolSteps.h"

namespace designer::wiring {

ProgramCanvas* CanvasParts::CanvasOrNone() const { return parts_.CanvasOrNone(); }

forms::CommandBars* CanvasParts::ActiveBar() {
  CView* view = CurrentView();
  return view ? &view->ActiveBar() : nullptr;
}

forms::MDIForm* CanvasParts::MDIParent() {
  CView* view = CurrentView();
  return view ? &view->MainWindow() : nullptr;
}

CView* CanvasParts::CurrentView() const {
  CView* view = ViewOrNone();
  return view ? view : viewBeingMade;
}

void CanvasParts::ShowToolBar(const std::string& band) { View().ShowToolBar(band); }

void CanvasParts::HideToolBar(const std::string& band) { View().HideToolBar(band); }

void CanvasParts::setMainWindowEnabled(bool enabled) { View().MainWindow().setEnabled(enabled); }

void CanvasParts::setActiveNode(const std::string&) {}

bool CanvasParts::HasClipboardDecision() {
  ProgramCanvas* c = CanvasOrNone();
  return c && c->tree.mobjClipboard;
}

ledgro::CFilesIO* CanvasParts::DocumentFiles() {
  CmDocument* document = DocOrNone();
  ledgro::CLedgro* storage = document ? document->StorageFile().get() : nullptr;
  return storage ? storage->CFilesIO().get() : nullptr;
}

void CanvasParts::HideProgressBar() { View().HideProgressBar(); }

void CanvasParts::SaveDevData() { App().SaveDevData(); }

// With no place given the menu opens where the right click was.
void CanvasParts::ShowPopupMenu(const std::string& band) { View().ActiveBar().Bands(band).PopupMenuAtPointer(); }

void CanvasParts::CallToolID(int32_t tool) { View().CallToolID(int16_t(tool)); }

forms::Form* CanvasParts::MainForm() { return &View().MainWindow(); }

int32_t CanvasParts::ToolTipCount() { return canvasTip.Count(); }

void CanvasParts::AddToolTip(const std::string& text, const std::string& title) {
  ProgramCanvas* c = CanvasOrNone();
  if (!c) return;
  canvasTip.SetDelayTimes(automation::Variant(int32_t(300)), automation::Variant(int32_t(15000)),
                          automation::Variant(int32_t(15000)));
  clsTooltip::ToolSettings tip;
  tip.TOOLTIPTEXT = automation::Variant(text);
  tip.Baloon = true;
  tip.Title = title;
  tip.Icon = 1;
  tip.ShowMode = 0x10;
  canvasTip.AddTool(c->EditorForm().Plotboard1, tip);
}

void CanvasParts::RemoveToolTip() {
  if (ProgramCanvas* c = CanvasOrNone()) canvasTip.RemoveTool(c->EditorForm().Plotboard1);
}

bool CanvasParts::StartDecisionBuilderOnNew() { return parts_.file.StartDecisionBuilderOnNew; }

ICanvasProperties* CanvasParts::Properties() {
  return parts_.PropertiesOrNone() ? parts_.propertyParts.get() : nullptr;
}

// ---- the canvas's tools ----

void RegisterCanvasClipboard(ToolHandlers& handlers, IEditCanvas* canvas) {
  namespace tools = resources::tools;
  handlers.Register(tools::kCut, kCanvasWindow, OneStep([canvas] { Need(canvas).CutEntity(); }));
  handlers.Register(tools::kCopy, kCanvasWindow, OneStep([canvas] { Need(canvas).CopyEntity(); }));
  handlers.Register(tools::kPaste, kCanvasWindow, OneStep([canvas] { Need(canvas).PasteEntity(); }));
}

void OpenCanvas(IDispatchCanvas* canvas, IDispatchFile* file) {
  bool loaded = true;
  ToolStep([&] { loaded = Wired(canvas).Loaded(); });
  if (!loaded) ToolStep([&] { Wired(file).LoadPlotboard(); });
  ToolStep([&] { Wired(canvas).Show(); });
}

namespace {

namespace tools = resources::tools;

// Pan Screen, Zoom In and Zoom Out of the View and Zoom menus: the canvas's
// left-click mode's tools unchecked, then, with the clicked tool checked,
// the mode's own tools checked and the mode set.
void ZoomMode(CView& view, IDispatchCanvas* canvas, int32_t n, bool checked) {
  int32_t m = 0;
  ToolStep([&] { m = Wired(canvas).LeftClickCommand(); });
  ToolStep([&] { view.BandTool("mnuDecisionTree", m).setChecked(false); });
  ToolStep([&] { view.BandTool("barDecisionTree", m).setChecked(false); });
  if (!checked) return;
  const auto check = [&](const char* band, int32_t tool, bool value) {
    ToolStep([&] { view.BandTool(band, tool).setChecked(value); });
  };
  switch (n) {
    case tools::kPanScreen:
      check("mnuZoom", tools::kZoomIn, false);
      check("mnuZoom", tools::kZoomOut, false);
      check("mnuDecisionTree", tools::kTreePan, true);
      check("barDecisionTree", tools::kTreePan, true);
      ToolStep([&] { Wired(canvas).setLeftClickCommand(tools::kTreePan); });
      break;
    case tools::kZoomIn:
      check("mnuView", tools::kPanScreen, false);
      check("mnuZoom", tools::kZoomOut, false);
      check("barDecisionTree", tools::kTreeZoomIn, true);
      ToolStep([&] { Wired(canvas).setLeftClickCommand(tools::kTreeZoomIn); });
      break;
    default:
      check("mnuView", tools::kPanScreen, false);
      check("mnuZoom", tools::kZoomIn, false);
      check("mnuZoom", tools::kZoomOut, true);
      check("barDecisionTree", tools::kTreeZoomOut, true);
      ToolStep([&] { Wired(canvas).setLeftClickCommand(tools::kTreeZoomOut); });
      break;
  }
}

}  // namespace

void RegisterCanvasTools(ToolHandlers& handlers, CView& view, IDispatchCanvas* canvas, IDispatchFile* file,
                         IDispatchPanes* panes) {
  const auto command = [&](int32_t tool, std::function<void(IDispatchCanvas&)> run) {
    handlers.Register(tool, OneStep([canvas, run] { run(Wired(canvas)); }));
  };
  // ---- the View menu's canvas tools ----
  handlers.Register(tools::kThumbNailWindow, Toggle(view, [canvas](forms::Tool&, bool checked) {
                      ToolStep([&] { checked ? Wired(canvas).ShowThumbNail() : Wired(canvas).HideThumbNail(); });
                    }));
  for (int32_t n : {tools::kPanScreen, tools::kZoomIn, tools::kZoomOut})
    handlers.Register(
        n, Toggle(view, [&view, canvas, n](forms::Tool&, bool checked) { ZoomMode(view, canvas, n, checked); }));
  handlers.Register(tools::kRestoreView,
                    Toggle(view, [canvas](forms::Tool&, bool) { ToolStep([&] { Wired(canvas).RestoreView(); }); }));
  for (auto [tool, percent] : {std::pair<int32_t, int16_t>{tools::kZoom25, 25},
                               {tools::kZoom50, 50},
                               {tools::kZoom75, 75},
                               {tools::kZoom100, 100}})
    command(tool, [percent = percent](IDispatchCanvas& c) { c.Zoom(percent); });
  handlers.Register(tools::kRefresh, [&view, canvas, panes](forms::Tool&) {
    bool visible = false;
    ToolStep([&] { visible = Wired(canvas).Visible(); });
    if (visible) {
      ToolStep([&] { Wired(canvas).Refresh(true); });
    } else {
      ToolStep([&] { Wired(canvas).HideThumbNailPicture(); });
      ToolStep([&] { Wired(panes).RefreshSelectors(); });
    }
    ToolStep([&] { view.SetProgress(-1); });
    ToolStep([&] { view.SetStatus({}); });
  });

  // ---- the decision tree's tools ----
  // Every number of the block sets the left-click mode and checks its tool.
  handlers.Register(tools::kLeftClickTools, [canvas](forms::Tool& tool) {
    ToolStep([&] { Wired(canvas).setLeftClickCommand(tool.ToolID()); });
    ToolStep([&] { tool.setChecked(true); });
  });
  command(tools::kTreeRestoreView, [](IDispatchCanvas& c) { c.RestoreView(); });
  command(tools::kZoomExtents, [](IDispatchCanvas& c) { c.ZoomExtents(); });
  command(tools::kDeleteDecision,
          [](IDispatchCanvas& c) { c.Remove(Need(Need(ApplicationDecisions()).Selected().get()).intID()); });
  command(tools::kAddNewControl, [](IDispatchCanvas& c) { c.AddNew(c.MouseX(), c.MouseY(), 1, {}); });
  // The options and defaults, each laid out again after its own steps.
  const auto option = [&](std::function<void(forms::Tool&)> steps) {
    return [&view, steps = std::move(steps)](forms::Tool& tool) {
      if (steps) steps(tool);
      ToolStep([&] { view.ActiveBar().RecalcLayout(); });
    };
  };
  handlers.Register(tools::kTreeOptionTools, option({}));
  handlers.Register(tools::kShowGridLines, option([canvas](forms::Tool& tool) {
                      const bool checked = Flip(tool);
                      ToolStep([&] { Wired(canvas).setShowGridLines(checked); });
                    }));
  handlers.Register(tools::kSnapToGrid, option([canvas](forms::Tool& tool) {
                      const bool checked = Flip(tool);
                      ToolStep([&] { Wired(canvas).setSnapToGrid(checked); });
                    }));
  handlers.Register(tools::kControlTools, option([canvas](forms::Tool& tool) {
                      ToolStep([&] { Wired(canvas).setControl(tool.ToolID()); });
                    }));
  handlers.Register(tools::kLineStyleTools, option([canvas](forms::Tool& tool) {
                      ToolStep([&] { Wired(canvas).setLineStyle(tool.ToolID()); });
                      ToolStep([&] { Wired(canvas).Refresh(false); });
                    }));
  handlers.Register(tools::kEntitySizeTools, option([canvas](forms::Tool& tool) {
                      ToolStep([&] { Wired(canvas).setEntitySize(tool.ToolID()); });
                    }));

  // ---- the Project menu's Open Decision Tree ----
  handlers.Register(tools::kOpenDecisionTree, [canvas, file](forms::Tool&) { OpenCanvas(canvas, file); });
}

}  // namespace designer::wiring
