#include "shell/PaneTools.h"

#include <functional>

#include "canvas/CanvasView.h"
#include "model/ToolSteps.h"

namespace designer {

namespace {

namespace tools = resources::tools;

// A View toggle that shows the pane when checked and hides it when not.
ToolHandlers::Handler PaneToggle(IToolView& view, IDispatchPanes* panes, void (IDispatchPanes::*show)(),
                                 void (IDispatchPanes::*hide)()) {
  return Toggle(view, [panes, show, hide](forms::Tool&, bool checked) {
    ToolStep([&] { (Wired(panes).*(checked ? show : hide))(); });
  });
}

// A Format tool: with the page-header editor shown, the tool's check mark
// flips, set gives the selected text the new state, and the editor gets the
// focus back; with the editor hidden nothing happens.
ToolHandlers::Handler FormatTool(IDispatchPanes* panes, void (IDispatchPanes::*set)(bool) = nullptr) {
  return [panes, set](forms::Tool& tool) {
    bool shown = false;
    ToolStep([&] { shown = Wired(panes).HeadingShown(); });
    if (!shown) return;
    const bool checked = Flip(tool);
    if (set) ToolStep([&] { (panes->*set)(checked); });
    ToolStep([&] { panes->FocusHeading(); });
  };
}

// A Format tool that acts on the header editor without a check mark of its
// own (a dialog, an alignment), then gives the editor the focus back.
ToolHandlers::Handler HeadingAction(IDispatchPanes* panes, std::function<void(forms::Tool&)> act) {
  return [panes, act = std::move(act)](forms::Tool& tool) {
    bool shown = false;
    ToolStep([&] { shown = Wired(panes).HeadingShown(); });
    if (!shown) return;
    ToolStep([&] { act(tool); });
    ToolStep([&] { panes->FocusHeading(); });
  };
}

// The three alignment tools: the one clicked is checked, the others not.
ToolHandlers::Handler AlignTool(IToolView& view, IDispatchPanes* panes, int16_t alignment) {
  return HeadingAction(panes, [&view, panes, alignment](forms::Tool& tool) {
    for (int32_t id : {tools::kAlignLeft, tools::kAlignCenter, tools::kAlignRight})
      for (const char* band : {"barFormat", "mnuFormat"})
        ToolStep([&] {
          if (forms::Band* b = view.ActiveBar().FindBand(band))
            if (forms::Tool* t = b->Tools().Find(tools::Key(id))) t->setChecked(id == tool.ToolID());
        });
    panes->setHeadingAlignment(alignment);
  });
}

}  // namespace

void RegisterPaneTools(ToolHandlers& handlers, IToolView& view, IDispatchPanes* panes, IDispatchCanvas* canvas) {
  handlers.Register(tools::kProjectExplorer,
                    PaneToggle(view, panes, &IDispatchPanes::ShowProject, &IDispatchPanes::HideProject));
  handlers.Register(tools::kPropertiesWindow,
                    PaneToggle(view, panes, &IDispatchPanes::ShowProperties, &IDispatchPanes::HideProperties));
  handlers.Register(tools::kControlPreview,
                    PaneToggle(view, panes, &IDispatchPanes::ShowCtlPreview, &IDispatchPanes::HideCtlPreview));
  handlers.Register(tools::kPreviewWindow, Toggle(view, [&view, panes, canvas](forms::Tool& tool, bool checked) {
                      bool loaded = false;
                      ToolStep([&] { loaded = Wired(canvas).Loaded(); });
                      if (!loaded) return ToolStep([&] { tool.setEnabled(false); });
                      ToolStep([&] { tool.setEnabled(true); });
                      if (checked) {
                        // ShowToolBar hosts the preview window in the band's tool again.
                        ToolStep([&] { view.ShowToolBar("barPreview"); });
                        ToolStep([&] { view.ActiveBar().RecalcLayout(); });
                        ToolStep([&] { forms::DoEvents(); });
                        ToolStep([&] { Wired(panes).ShowPreview(); });
                      } else {
                        ToolStep([&] { Wired(panes).HidePreview(); });
                        ToolStep([&] { view.HideToolBar("barPreview"); });
                      }
                    }));
  handlers.Register(tools::kFormatTools, FormatTool(panes));
  handlers.Register(tools::kBold, FormatTool(panes, &IDispatchPanes::setHeadingBold));
  handlers.Register(tools::kItalic, FormatTool(panes, &IDispatchPanes::setHeadingItalic));
  handlers.Register(tools::kUnderline, FormatTool(panes, &IDispatchPanes::setHeadingUnderline));
  handlers.Register(tools::kBullets, FormatTool(panes, &IDispatchPanes::setHeadingBullet));
  for (int32_t font : {tools::kFontName, tools::kFontSize})
    handlers.Register(font, HeadingAction(panes, [panes](forms::Tool&) { panes->ChooseHeadingFont(); }));
  handlers.Register(tools::kColor, HeadingAction(panes, [panes](forms::Tool&) { panes->ChooseHeadingColor(); }));
  handlers.Register(tools::kAlignLeft, AlignTool(view, panes, 0));
  handlers.Register(tools::kAlignCenter, AlignTool(view, panes, 2));
  handlers.Register(tools::kAlignRight, AlignTool(view, panes, 1));
}

}  // namespace designer
