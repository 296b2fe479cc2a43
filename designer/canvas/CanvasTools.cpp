/*
 * Connects toolbar and menu tools to the decision-tree canvas. Registration stores one handler per
 * tool number or block of numbers; when a tool fires, its handler calls the canvas, and some
 * handlers also update check marks or the layout through the view. Most calls run as separate
 * ToolSteps, so each is guarded by itself. The left-click mode is kept by the canvas, and the
 * View, Zoom and decision-tree bands only mirror it, so mode and check marks have to be changed
 * together.
 */
#include "canvas/CanvasTools.h"

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "model/ToolSteps.h"
#include "resources/ToolIds.h"

namespace designer {

// Loads the plotboard through the file object only when the canvas reports that it is not loaded,
// then shows the canvas in either case.
void OpenCanvas(IDispatchCanvas* canvas, IDispatchFile* file) {
  // Starts as true so that a query that ends without an answer does not trigger a load.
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
void ZoomMode(IToolView& view, IDispatchCanvas* canvas, int32_t n, bool checked) {
  // The old mode has to be read before the switch below overwrites it, since its number tells
  // which tools to uncheck. Going from zoom-in to Pan Screen, m is kTreeZoomIn: that tool is
  // unchecked in both bands, then kTreePan is checked in both and becomes the mode.
  int32_t m = 0;
  ToolStep([&] { m = Wired(canvas).LeftClickCommand(); });
  ToolStep([&] { view.BandTool("mnuDecisionTree", m).setChecked(false); });
  ToolStep([&] { view.BandTool("barDecisionTree", m).setChecked(false); });
  // When the click turned the tool off, the old mode's tools stay unchecked, but the canvas keeps
  // its left-click mode.
  if (!checked) return;
  const auto check = [&](const char* band, int32_t tool, bool value) {
    ToolStep([&] { view.BandTool(band, tool).setChecked(value); });
  };
  // The clicked menu number n is never passed to the canvas; each case sets the matching tree tool
  // as the mode.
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
    // Zoom Out lands here, as the only other number registered with ZoomMode.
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

// The handlers keep a reference to view and the raw canvas and file pointers, so these objects
// must outlive the handlers. refreshSelectors is copied into its handler.
void RegisterCanvasTools(ToolHandlers& handlers, IToolView& view, IDispatchCanvas* canvas, IDispatchFile* file,
                         std::function<void()> refreshSelectors) {
  // This helper is used only during registration; the stored handler owns copies of canvas and
  // run, and resolves the canvas each time it fires.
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
  // The init-capture gives each handler its own copy of percent; a structured binding cannot be
  // captured portably by its plain name in C++17.
  for (auto [tool, percent] : {std::pair<int32_t, int16_t>{tools::kZoom25, 25},
                               {tools::kZoom50, 50},
                               {tools::kZoom75, 75},
                               {tools::kZoom100, 100}})
    command(tool, [percent = percent](IDispatchCanvas& c) { c.Zoom(percent); });
  handlers.Register(tools::kRefresh, [&view, canvas, refreshSelectors](forms::Tool&) {
    // If the query gives no answer, the canvas counts as hidden and the selectors are refreshed
    // instead.
    bool visible = false;
    ToolStep([&] { visible = Wired(canvas).Visible(); });
    if (visible) {
      ToolStep([&] { Wired(canvas).Refresh(true); });
    } else {
      ToolStep([&] { Wired(canvas).HideThumbNailPicture(); });
      ToolStep(refreshSelectors);
    }
    ToolStep([&] { view.SetProgress(-1); });
    ToolStep([&] { view.SetStatus({}); });
  });

  // ---- the decision tree's tools ----
  // Every number of the block sets the left-click mode and checks its tool.
  handlers.Register(tools::kLeftClickTools, [canvas](forms::Tool& tool) {
    // One handler serves the whole block, so the mode comes from the number of the tool that
    // fired.
    ToolStep([&] { Wired(canvas).setLeftClickCommand(tool.ToolID()); });
    ToolStep([&] { tool.setChecked(true); });
  });
  command(tools::kTreeRestoreView, [](IDispatchCanvas& c) { c.RestoreView(); });
  command(tools::kZoomExtents, [](IDispatchCanvas& c) { c.ZoomExtents(); });
  // The selection is looked up when the tool fires, not at registration, and its number is passed
  // to Remove.
  command(tools::kDeleteDecision,
          [](IDispatchCanvas& c) { c.Remove(Need(Need(ApplicationDecisions()).Selected().get()).intID()); });
  command(tools::kAddNewControl, [](IDispatchCanvas& c) { c.AddNew(c.MouseX(), c.MouseY(), 1, {}); });
  // The options and defaults, each laid out again after its own steps.
  const auto option = [&](std::function<void(forms::Tool&)> steps) {
    return [&view, steps = std::move(steps)](forms::Tool& tool) {
      // Tools without steps of their own pass an empty function, and calling that would throw
      // std::bad_function_call.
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
                      // The redraw comes after the new style is set, so that it can use it.
                      ToolStep([&] { Wired(canvas).Refresh(false); });
                    }));
  handlers.Register(tools::kEntitySizeTools, option([canvas](forms::Tool& tool) {
                      ToolStep([&] { Wired(canvas).setEntitySize(tool.ToolID()); });
                    }));

  // ---- the Project menu's Open Decision Tree ----
  handlers.Register(tools::kOpenDecisionTree, [canvas, file](forms::Tool&) { OpenCanvas(canvas, file); });
}

}  // namespace designer
