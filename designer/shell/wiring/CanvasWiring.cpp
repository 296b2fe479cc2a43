/*
 * Carries the canvas's requests to the view root, the document, the application and the tree
 * commands. ActiveBar and MDIParent go through CurrentView, because the canvas may ask for them
 * while the view root is still being made. Most other window requests go through View(), and
 * lookups that may find nothing answer null or false.
 */
#include "shell/wiring/CanvasWiring.h"

#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "resources/ToolIds.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/wiring/PropertiesWiring.h"
#include "model/ToolSteps.h"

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

// The finished view root wins; viewBeingMade counts only while there is none, so it must point to
// a live view for that time.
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

// Document, storage and file object may each be absent, and a gap at any step gives null. The
// pointer does not own the object.
ledgro::CFilesIO* CanvasParts::DocumentFiles() {
  CmDocument* document = DocOrNone();
  ledgro::CLedgro* storage = document ? document->StorageFile().get() : nullptr;
  return storage ? storage->CFilesIO().get() : nullptr;
}

void CanvasParts::HideProgressBar() { View().HideProgressBar(); }

void CanvasParts::SaveDevData() { App().SaveDevData(); }

// With no place given the menu opens where the right click was.
void CanvasParts::ShowPopupMenu(const std::string& band) { View().ActiveBar().Bands(band).PopupMenuAtPointer(); }

// The id is narrowed to 16 bits, so it must not exceed 32767: 703 passes unchanged, but 70000
// would arrive as 4464.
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
  // The tip is filled in first and then tied to the drawing board control, the same one
  // RemoveToolTip names to take it off.
  canvasTip.AddTool(c->EditorForm().Plotboard1, tip);
}

void CanvasParts::RemoveToolTip() {
  if (ProgramCanvas* c = CanvasOrNone()) canvasTip.RemoveTool(c->EditorForm().Plotboard1);
}

bool CanvasParts::StartDecisionBuilderOnNew() { return parts_.file.StartDecisionBuilderOnNew; }

ICanvasProperties* CanvasParts::Properties() {
  // The view is asked for first, so propertyParts is only dereferenced when there is a properties
  // view.
  return parts_.PropertiesOrNone() ? &parts_.propertyParts->canvas : nullptr;
}

}  // namespace designer::wiring
