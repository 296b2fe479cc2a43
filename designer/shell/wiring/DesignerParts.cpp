/*
 * Links the areas' parts once all members exist, through pointers and callbacks that look up the
 * canvas or checker when called.
 */
#include "shell/wiring/DesignerParts.h"

namespace designer::wiring {

DesignerParts::DesignerParts() : spell(std::make_unique<CcSpellCheck>(spellParts)) {
  file.setCommandHost(&fileParts);
  projectHost.canvasLoaded = [this] {
    ProgramCanvas* c = CanvasOrNone();
    return c && c->EditorLoaded();
  };
  projectHost.loadPlotboard = [this] { file.LoadPlotboard(); };
  dialogParts.properties = &propertiesDialog.canvas;
  panes.selectors = &selectors.manager;
  settings.setSpellCheckEnabled([this] { return spell->Enabled(); });
}

// Null once the canvas is gone; the lock ends with the call, so don't keep the pointer.
ProgramCanvas* DesignerParts::CanvasOrNone() const { return canvas.lock().get(); }

CvProperties* DesignerParts::PropertiesOrNone() const { return properties.lock().get(); }

CcSpellCheck& DesignerParts::Spelling() { return *spell; }

}  // namespace designer::wiring
