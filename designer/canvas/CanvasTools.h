// The canvas's tools.
#pragma once

#include <functional>

#include "canvas/CanvasView.h"
#include "document/FileTools.h"
#include "model/ToolHandlers.h"

namespace designer {

class IToolView;

// The canvas's tools: those of the View menu (the thumbnail, the mouse modes
// of Pan Screen and the zooms, Restore View, the zoom steps, Refresh), the
// decision tree's (the left-click modes, its commands, its display options
// and the defaults of new decisions) and Open Decision Tree.
// refreshSelectors brings the selectors up to date (Refresh with the canvas
// window hidden).
void RegisterCanvasTools(ToolHandlers& handlers, IToolView& view, IDispatchCanvas* canvas, IDispatchFile* file,
                         std::function<void()> refreshSelectors);

// The canvas window shown, loaded first from the document when it is not.
void OpenCanvas(IDispatchCanvas* canvas, IDispatchFile* file);

}  // namespace designer
