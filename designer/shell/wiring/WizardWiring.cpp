/*
 * Connects the action wizard, the tutorial and the Control Wizard to the designer they work on.
 * Each wizard asks its host for a runtime, which comes from a factory if one is set and is
 * otherwise a client runtime sharing the test runs' watch. Both hosts pass it through the same
 * helper, so wizard windows open over the main window. Requests then go to the document, canvas,
 * selectors and pictures, looked up at the time of the call. Some canvas calls do nothing without
 * a canvas, while those that must return or change an entity insist on one.
 */
#include "shell/wiring/WizardWiring.h"

#include "automation/Collection.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "shell/wiring/CanvasWiring.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/wiring/TestWiring.h"
#include "model/ToolSteps.h"
#include "wizards/ClientWizardRuntime.h"

namespace designer::wiring {

namespace {

// Where the main window stands, for a wizard's page window to open over;
// none while it is hidden or minimised.
std::optional<ScreenPlace> MainWindowPlace() {
  CView* view = ViewOrNone();
  if (!view) return std::nullopt;
  forms::Form& main = view->MainWindow();
  // A hidden or minimised window has no useful position, so the caller gets none rather than
  // misleading coordinates.
  if (!main.Visible() || main.WindowState() == forms::vbMinimized) return std::nullopt;
  return ScreenPlace{main.Left(), main.Top(), main.Width(), main.Height()};
}

// A wizard's window opens over the designer's, as its dialogs do.
WizardRuntimePtr OverMainWindow(WizardRuntimePtr runtime) {
  // The function itself is handed over, not its result, so the position can be read later, after
  // the window has moved. A runtime of another type, or a null one, is passed through unchanged.
  if (auto* client = dynamic_cast<ClientWizardRuntime*>(runtime.get())) client->setOwnerPlace(MainWindowPlace);
  return runtime;
}

}  // namespace

void WizardParts::StartActionWizard() { action->StartWizard(std::make_shared<MainWindowCaller>()); }

// The dialog passed in is not used, because DialogCaller finds it again at each call. The window
// is shown only if the start left the wizard running.
void WizardParts::StartActionWizard(IDecisionProperties&) {
  action->StartWizard(std::make_shared<DialogCaller>());
  if (action->Running()) action->ShowWizard();
}

void WizardParts::StartControlWizard() { parts_.controlWizard->StartControlWizard(); }

void WizardParts::StartGettingStarted(const std::string& fileToOpen) {
  // Set before the start, so the tutorial already knows its file when it begins.
  tutorial->setFileToOpen(fileToOpen);
  tutorial->StartWizard();
}

WizardRuntimePtr WizardParts::CreateRuntime() {
  // Without a factory this reads testParts, which therefore has to exist before the first wizard
  // starts.
  return OverMainWindow(runtimes ? runtimes() : std::make_shared<ClientWizardRuntime>(parts_.testParts->watch));
}

std::string WizardParts::ProgramFolder() { return designer::ProgramFolder(); }

bool WizardParts::ViewExists() { return ViewOrNone() != nullptr; }

void WizardParts::DisableTools() { View().DisableTools(); }

void WizardParts::EnableTools() { View().EnableTools(); }

void WizardParts::FileNew() { parts_.file.FileNew(); }

void WizardParts::FileOpen(const std::string& path) { parts_.file.FileOpen(path); }

void WizardParts::setCanvasDisabled(bool disabled) {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->setDisabled(disabled);
}

void WizardParts::RefreshCanvas() {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Refresh(false);
}

void WizardParts::ReloadProperties() {
  IPropertiesView& properties = View().Properties();
  // Properties are loaded first, then the options and actions.
  properties.LoadProperties();
  properties.LoadOptionsAndActions();
}

void WizardParts::ClearGTMsgHook() { View().MainWindow().ClearGTMsgHook(); }

std::vector<std::string> WizardParts::SelectorNames() { return parts_.editorParts.SelectorNames(); }

// The name goes to the selector manager and then to the host's criteria lists. The document is
// marked changed last, and only if one is open.
void WizardParts::AddSelector(const std::string& name) {
  parts_.selectors.manager.NewList(name);
  parts_.selectors.host.AddCriteriaList(name, true);
  if (IDocument* doc = App().Document()) doc->setDirty(true);
}

std::string WizardParts::BuildExpression() {
  auto builder = std::make_shared<frmExpressionBuilder>();
  builder->ShowModal(&View().MainWindow());
  // Read before the unload below, while the form still holds its contents.
  const std::string expression = builder->Expression();
  // The form may have unloaded itself when it was closed, so it is unloaded only if still loaded.
  if (builder->Loaded()) builder->Unload();
  return expression;
}

void ControlWizardParts::StartControlWizard() { builder->StartWizard(&View().MainWindow()); }

std::string ControlWizardParts::ProgramFolder() { return designer::ProgramFolder(); }

int16_t ControlWizardParts::FileType() { return int16_t(Doc().FileType()); }

// Also records that a type has been chosen, so FileTypeSet distinguishes a deliberate choice from
// a default value.
void ControlWizardParts::setFileType(int16_t value) {
  Doc().setFileType(value);
  Doc().setFileTypeSet(true);
}

bool ControlWizardParts::FileTypeSet() { return Doc().FileTypeSet(); }

bool ControlWizardParts::StartDecisionBuilderOnNew() { return parts_.file.StartDecisionBuilderOnNew; }

void ControlWizardParts::setStartDecisionBuilderOnNew(bool value) { parts_.file.StartDecisionBuilderOnNew = value; }

void ControlWizardParts::setCanvasDisabled(bool disabled) {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->setDisabled(disabled);
}

void ControlWizardParts::RefreshCanvas(bool relink) {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Refresh(relink);
}

int32_t ControlWizardParts::EntitySize() { return Canvas().EntitySize(); }

int32_t ControlWizardParts::CanvasControl() { return Canvas().Control(); }

// The square carries the decision's number as its id, its name as label and the decision object
// itself as tag. Without an entity nothing can be labelled, so that case raises an error before
// the canvas is marked dirty.
void ControlWizardParts::AddSquare(int32_t left, int32_t top, const std::shared_ptr<CmDecisionItem>& decision) {
  int16_t id = decision->intID();
  auto entity = Canvas().AddEntity(left, top, uint8_t(1), id);
  if (!entity) automation::Raise(automation::errInvalidCall);
  // The cast to Dispatch lets the variant hold the decision as an object.
  entity->setTagVariant(automation::Variant(std::static_pointer_cast<automation::Dispatch>(decision)));
  entity->setLabel(decision->strID());
  Canvas().setCanvasDirty(true);
}

void ControlWizardParts::setSquareLabel(int16_t number, const std::string& label) {
  // Entities are looked up by the number as text: decision 3 is asked for as "3", a key and not a
  // position.
  Need(Canvas().Entities().Item(automation::Variant(std::to_string(number))).get()).setLabel(label);
}

int32_t ControlWizardParts::SquareTop(int16_t number) {
  return Need(Canvas().Entities().Item(automation::Variant(std::to_string(number))).get()).BoundingRect().bottom;
}

std::vector<std::string> ControlWizardParts::PictureNames() {
  return parts_.Explorer([](CvProject& p) { return p.Names(ProjectFolder::Pictures); });
}

void ControlWizardParts::ImportPicture() { parts_.pictureParts.commands.add(); }

std::string ControlWizardParts::PictureBytes(const std::string& name) {
  auto picture = parts_.pictureParts.commands.LoadPicture(name);
  // An unknown name raises an error that quotes it, so the caller never mistakes a missing picture
  // for empty bytes.
  if (!picture) automation::Raise(automation::errInvalidCall, "", "The design has no picture \"" + name + "\".");
  return picture->Picture().Data();
}

// For calls that cannot go on without a canvas; setCanvasDisabled and RefreshCanvas use
// CanvasOrNone and quietly skip instead.
ProgramCanvas& ControlWizardParts::Canvas() { return Need(parts_.CanvasOrNone()); }

WizardRuntimePtr ControlWizardParts::CreateRuntime() {
  return OverMainWindow(runtimes ? runtimes() : std::make_shared<ClientWizardRuntime>(parts_.testParts->watch));
}

}  // namespace designer::wiring
