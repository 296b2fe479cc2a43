// The view root's own tools as the program wires them.
#pragma once

#include "shell/CView.h"
#include "model/ToolHandlers.h"

namespace designer {

// The View toggles (300-319: each flips its check mark and lays the command
// bars out again; those of other areas add their own steps), the four
// toolbars, the log window, and the Window menu's arrangements of the main
// window's child windows.
void RegisterViewTools(ToolHandlers& handlers, CView& view);

}  // namespace designer
