// The designer assembled: each area's adapters live in shell/wiring/, one
// file an area (CanvasWiring, ProjectWiring, PictureWiring, PropertiesWiring,
// SelectorWiring, PaneWiring, CompileWiring, DecisionDialogWiring, TestWiring,
// WizardWiring, FileWiring, DocumentWiring, EditWiring, DialogWiring), held
// together in DesignerParts; here the view is made and wired from them, step
// by step, each area registers its tools from its own folder, and the
// start-up services are handed out.
#include "shell/DesignerWiring.h"

#include "canvas/CanvasTools.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "document/MRegistry.h"
#include "forms/Forms.h"
#include "model/ErrorReporter.h"
#include "shell/InstanceLock.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/ViewTools.h"

namespace designer {

using namespace wiring;

namespace {

// The view's child views and main window, each made by its area's parts,
// which keep a way to them.
ViewFactories ViewMakers(DesignerParts* parts) {
  // The makers capture the plain parts pointer, so the parts must outlive these functions. Several
  // makers also leave the new object in parts, which is how the later wiring steps and the
  // adapters find it.
  ViewFactories f;
  f.decisionTree = [parts] {
    auto canvas = std::make_shared<ProgramCanvas>(*parts->canvasParts, &parts->dialogParts);
    canvas->setShell(parts->canvasParts.get());
    canvas->setDialogs(&parts->dialogParts);
    // PlaceCanvas and the canvas handed to the view root both start from this pointer, so it has
    // to be set before they run.
    parts->canvas = canvas;
    return canvas;
  };
  f.project = [] { return std::make_shared<ProgramProject>(); };
  f.properties = [parts] {
    auto properties = std::make_shared<CvProperties>(parts->propertiesShell);
    // Recorded before the adoption below, because AdoptProperties asks its source at once; a
    // window not yet known there would not receive the stored spell-check switch.
    parts->properties = properties;
    parts->panes.properties = properties;
    parts->settings.AdoptProperties([parts]() -> IAutoSpellCheck* { return parts->PropertiesOrNone(); });
    return properties;
  };
  f.loadFromRegistry = [parts] { parts->settings.Load(); };
  // The pointer shares ownership with an empty shared_ptr, so dropping it deletes nothing. It also
  // has a use count of zero: a weak_ptr made from it would be expired from the start.
  f.criteriaLists = [parts] {
    // The view root holds it; the parts own it.
    return std::shared_ptr<ICriteriaListManager>(std::shared_ptr<ICriteriaListManager>(), &parts->selectors.view);
  };
  f.pictures = [] { return std::make_shared<ProgramPictures>(); };
  f.mainWindow = [parts] {
    auto main = std::make_shared<frmQTD>();
    parts->previewShell.mainWindow = main;
    parts->propertiesShell.mainWindow = main;
    return main;
  };
  f.preview = [parts] {
    auto preview = std::make_shared<CvPreview>(parts->previewShell, parts->pictures);
    parts->panes.preview = preview;
    return preview;
  };
  f.ctlPreview = [parts] {
    auto preview = std::make_shared<CvCtlPreview>(parts->previewShell);
    parts->panes.ctlPreview = preview;
    return preview;
  };
  return f;
}

// The project explorer and the picture viewers in the view's bars.
void DockPanes(CView& view, DesignerParts* parts) {
  PassOver("a view made without the program's explorer docks none", [&] {
    // Casting to a reference throws when the view has another kind of explorer. That ends this
    // block only, and the viewers below are still attached.
    auto& project = dynamic_cast<ProgramProject&>(view.Project());
    project.Dock(view.ActiveBar());
    project.setHost(&parts->projectHost);
    // A double click on "Decision Tree" while the canvas is open brings its
    // window back in front, restored, as Edit Decision Tree does.
    project.Tree().DblClick.connect([&project, &view, parts] {
      PassOver("a canvas window closed meanwhile has nothing to bring back", [&] {
        ProgramCanvas* canvas = parts->CanvasOrNone();
        if (!canvas || !canvas->EditorLoaded()) return;
        // The node is found from the explorer's last mouse position.
        auto node = project.Tree().HitTest(project.MouseX(), project.MouseY());
        // Accepts only a node exactly one level below a root: a root stops at the test for a
        // parent, a grandchild at the test for a parent's parent. The text is compared with the
        // resource string, so it follows whatever that resource holds.
        if (!node || !node->Parent() || node->Parent()->Parent() || node->Text() != resources::LoadResString(13)) return;
        forms::Form& editor = canvas->EditorForm();
        // A window that is already active and not minimized is left alone; only the other cases
        // call Show.
        if (editor.WindowState() == forms::vbMinimized || view.MainWindow().ActiveForm() != &editor) canvas->Show();
      });
    });
  });
  PassOver("a view made without the program's picture viewers attaches none", [&] {
    dynamic_cast<ProgramPictures&>(view.Pictures()).manager.Attach(&view.MainWindow(), &view.ActiveBar());
  });
}

// The canvas window in the main window, with the canvas settings.
void PlaceCanvas(CView& view, DesignerParts* parts) {
  if (ProgramCanvas* canvas = parts->CanvasOrNone()) {
    view.MainWindow().AddChild(canvas->EditorForm());
    // Adopt writes the stored settings into the canvas at once, while the view root does not exist
    // yet. This pointer lets the canvas parts reach the view during that call, and it is cleared
    // right afterwards because it is meant for that moment only.
    parts->canvasParts->viewBeingMade = &view;
    // A weak pointer keeps the settings from prolonging the canvas's life. Once the canvas is
    // gone, lock gives null and DesignerSettings falls back to its own store. The plain pointer
    // returned holds no ownership, so it is good only while someone else owns the canvas.
    std::weak_ptr<ProgramCanvas> weak = parts->canvas;
    parts->settings.Adopt([weak]() -> ICanvasSettings* { return weak.lock().get(); });
    parts->canvasParts->viewBeingMade = nullptr;
    // Its size at the first show (the frame does not report a child's size).
    canvas->EditorForm().setClientSize(10500, 7500);
  }
}

// What the edit and find commands reach.
void WireEdit(CView& view, DesignerParts* parts) {
  // The parts own this object, since the edit services carry only a plain pointer to it; a new
  // view gets a new one over its own bars.
  parts->tools = std::make_unique<BarsTools>(view.ActiveBar());
  // Set when the controller's Edit maker runs, so that maker has to come before the view is made.
  // Otherwise the edit and find services stay unwired, and EmptySlots reports "edit".
  if (parts->edit) {
    EditServices e;
    e.tools = parts->tools.get();
    e.pictures = &parts->pictureParts.edit;
    e.selectors = &parts->selectors.view;
    e.properties = &parts->propertyParts->edit;
    e.canvas = &parts->canvasEditor;
    e.streams = &parts->documentStreams;
    CView* raw = &view;
    // Asked at the time of each command, so it follows the active form; the plain view pointer
    // limits it to the view's lifetime.
    e.activeFormTag = [raw] { return raw->ActiveFormTag(); };
    parts->edit->setServices(e);
    parts->findBands = std::make_unique<ViewFindBands>(view);
    FindServices find;
    find.bars = &view.ActiveBar();
    find.bands = parts->findBands.get();
    find.properties = &parts->propertyParts->find;
    find.canvas = &parts->canvasEditor;
    find.selectors = &parts->selectorViews;
    find.store = &parts->documentSelectors;
    parts->edit->setFindServices(find);
  }
}

// What the tools and the tool state rules reach.
void WireCommands(CView& view, DesignerParts* parts) {
  DispatchServices d;
  d.document = &parts->fileParts;
  d.file = &parts->fileParts;
  d.edit = &parts->editParts;
  d.dialogs = &parts->dialogs;
  d.pictures = &parts->pictureParts;
  d.panes = &parts->panes;
  d.test = parts->testParts.get();
  d.selectors = &parts->selectors.host;
  d.wizards = parts->wizardParts.get();
  // Without a program canvas the slot stays nullptr, while the other canvas slots are still filled
  // from adapters that live in the parts.
  if (ProgramCanvas* canvas = parts->CanvasOrNone()) d.canvas = &canvas->tree;
  d.canvasEdit = &parts->canvasEditor;
  d.selectorEdit = &parts->selectors.view;
  WireTools(view, d);
  BandServices b;
  // Two adapters fill the four slots: one answers for document and commands, the other for canvas
  // and selection.
  b.document = &parts->bands;
  b.commands = &parts->bands;
  b.canvas = &parts->canvasTools;
  b.selection = &parts->canvasTools;
  view.setBandServices(b);
}

}  // namespace

void WireTools(CView& view, const DispatchServices& pieces) {
  view.setDispatchServices(pieces);
  ToolHandlers& h = view.Handlers();
  // Handlers from an earlier call captured that call's pointers, such as the panes and the canvas;
  // clearing drops them before the new ones are registered.
  h.Clear();
  RegisterViewTools(h, view);
  RegisterFileTools(h, pieces.file);
  RegisterEditTools(h, pieces.edit);
  RegisterDialogTools(h, pieces.dialogs);
  RegisterCanvasClipboard(h, pieces.canvasEdit);
  // The lambdas below capture copies of single pointers, not the struct: pieces may be a local of
  // the caller, as it is in WireCommands, and the handlers run long after it is gone. Wired is
  // applied when the tool runs, so a nullptr piece does not hinder the registration.
  IDispatchPanes* panes = pieces.panes;
  RegisterCanvasTools(h, view, pieces.canvas, pieces.file, [panes] { Wired(panes).RefreshSelectors(); });
  RegisterPaneTools(h, view, pieces.panes, pieces.canvas);
  IDispatchCanvas* canvas = pieces.canvas;
  IDispatchFile* file = pieces.file;
  RegisterTestTools(h, view, pieces.test, [canvas, file] { OpenCanvas(canvas, file); });
  RegisterSelectorClipboard(h, pieces.selectorEdit);
  RegisterSelectorTools(h, pieces.selectors);
  RegisterPictureTools(h, pieces.pictures);
  RegisterWizardTools(h, pieces.wizards);
}

DesignerWiring::DesignerWiring() : parts_(std::make_unique<DesignerParts>()) {
  // The parts are made in order of need. The canvas parts must exist before the view's canvas
  // maker dereferences them, and the test parts before the canvas test adapter that takes a
  // reference to them.
  parts_->canvasParts = std::make_unique<CanvasParts>(*parts_);
  parts_->propertyParts = std::make_unique<PropertyParts>(*parts_);
  parts_->testParts = std::make_unique<TestParts>(*parts_);
  parts_->canvasTest = std::make_unique<CanvasTestParts>(*parts_->testParts);
  parts_->dialogParts.test = parts_->canvasTest.get();
  parts_->controlWizard = std::make_unique<ControlWizardParts>(*parts_);
  parts_->wizardParts = std::make_unique<WizardParts>(*parts_);
  WizardParts* wizards = parts_->wizardParts.get();
  // Holds a plain pointer to the wizard parts, so it must not be called after the parts are
  // destroyed.
  parts_->propertiesDialog.actionWizard = [wizards](IDecisionProperties& caller) {
    wizards->StartActionWizard(caller);
  };
}

// Like the three setters below, it relies on the constructor having made the parts it writes into.
void DesignerWiring::setRuntimeWatch(RuntimeWatch watch) { parts_->testParts->watch = std::move(watch); }
void DesignerWiring::setControlWizardRuntimes(WizardRuntimeFactory runtimes) {
  parts_->controlWizard->runtimes = std::move(runtimes);
}
void DesignerWiring::setHelpWizardRuntimes(WizardRuntimeFactory runtimes) {
  parts_->wizardParts->runtimes = std::move(runtimes);
}
void DesignerWiring::setTestRuntimes(std::function<TestRuntimePtr()> runtimes) {
  parts_->testParts->runtimes = std::move(runtimes);
}
// Defined here because destroying the parts needs their complete type, which the header only
// declares.
DesignerWiring::~DesignerWiring() = default;

std::vector<std::string> DesignerWiring::EmptySlots() const {
  CView* view = ViewOrNone();
  // The slots are read through the view, so without one there is nothing further to check.
  if (!view) return {"view"};
  std::vector<std::string> empty;
  // Pointers convert to the bool parameter by themselves; a std::function does not, which is why
  // activeFormTag is wrapped in bool.
  const auto need = [&](const char* name, bool held) {
    if (!held) empty.push_back(name);
  };
  const DispatchServices& d = view->DispatchSlots();
  need("dispatch.document", d.document);
  need("dispatch.file", d.file);
  need("dispatch.edit", d.edit);
  need("dispatch.canvas", d.canvas);
  need("dispatch.test", d.test);
  need("dispatch.panes", d.panes);
  need("dispatch.selectors", d.selectors);
  need("dispatch.pictures", d.pictures);
  need("dispatch.dialogs", d.dialogs);
  need("dispatch.wizards", d.wizards);
  need("dispatch.canvasEdit", d.canvasEdit);
  need("dispatch.selectorEdit", d.selectorEdit);
  const CcEdit* edit = parts_->edit.get();
  need("edit", edit);
  // Without an edit command only "edit" is reported, not each slot it would have held.
  if (edit) {
    const EditServices& e = edit->Services();
    need("edit.tools", e.tools);
    need("edit.canvas", e.canvas);
    need("edit.properties", e.properties);
    need("edit.pictures", e.pictures);
    need("edit.selectors", e.selectors);
    need("edit.streams", e.streams);
    need("edit.activeFormTag", bool(e.activeFormTag));
    need("edit.spellCheck", edit->SpellCheck());
    const FindServices& f = edit->FindSlots();
    need("find.bars", f.bars);
    need("find.bands", f.bands);
    need("find.properties", f.properties);
    need("find.canvas", f.canvas);
    need("find.selectors", f.selectors);
    need("find.store", f.store);
    need("find.pane", edit->FindPane());
  }
  // The panes of the tool states are the view's own child views.
  const BandServices& b = view->WiredBandServices();
  need("bands.document", b.document);
  need("bands.selection", b.selection);
  need("bands.canvas", b.canvas);
  need("bands.commands", b.commands);
  ProgramCanvas* canvas = parts_->CanvasOrNone();
  need("canvas", canvas);
  // With no canvas the list gets "dispatch.canvas" and "canvas", but neither "canvas.tree" nor
  // "canvas.shell".
  if (canvas) {
    need("canvas.tree", canvas->Tree());
    need("canvas.shell", parts_->canvasParts.get());
  }
  need("dialogs.propertiesDialog", parts_->dialogParts.PropertiesDialog());
  need("dialogs.decisionTest", parts_->dialogParts.DecisionTest());
  // The application is tested first, so having none counts as an empty slot instead of a null
  // dereference.
  need("application.propertyEdit", gApp && gApp->PropertyEdit());
  need("editor.services", EditorServices());
  return empty;
}

StartUpServices DesignerWiring::Services() {
  // Nothing is built in this method. It fills in functions that run later and capture this plain
  // pointer, which is why the wiring has to outlive them.
  DesignerParts* parts = parts_.get();
  StartUpServices s;
  ApplicationMakers& m = s.makers;
  m.Controller.File = [parts] {
    // The controller holds it; the parts own it.
    return std::shared_ptr<IControllerFile>(std::shared_ptr<IControllerFile>(), &parts->controllerFile);
  };
  m.Controller.Edit = [parts] {
    // Made with empty services, because the view they refer to does not exist yet; WireEdit fills
    // them in. Parts and controller share this one object, so what is set there reaches the
    // controller's commands.
    return parts->edit =
               std::make_shared<CcEdit>(EditServices{}, [parts] { return std::make_shared<SpellForEdit>(*parts); });
  };
  m.Controller.ActionBuilder = [parts] {
    return std::make_shared<WizardParts::Command<CcActionBuilder>>(parts->wizardParts->action);
  };
  m.Controller.GettingStarted = [parts] {
    return std::make_shared<WizardParts::Command<CcGettingStarted>>(parts->wizardParts->tutorial);
  };
  m.Controller.DecisionBuilder = [parts] {
    return std::shared_ptr<IDecisionBuilderCommands>(std::shared_ptr<IDecisionBuilderCommands>(),
                                                     &parts->controlWizard->commands);
  };
  m.View = [parts] {
    // The makers run inside or after this constructor and fill the parts, so the view comes first
    // and the wiring steps follow, each working on what the earlier ones left.
    auto view = std::make_shared<CView>(ViewMakers(parts));
    // The explorer and the viewers are made before the view can name its bars.
    DockPanes(*view, parts);
    // The canvas is made before the view root can name its main window.
    PlaceCanvas(*view, parts);
    // The window's size at a first start; stored settings replace it.
    view->MainWindow().Move(0, 0, 1024 * 15, 720 * 15);
    // Before WireCommands, so that the edit command has its services by the time the tools that
    // lead to it are registered.
    WireEdit(*view, parts);
    WireCommands(*view, parts);
    view->MainWindow().ExitProgram = [] { return designer::ExitProgram(); };
    SetEditorServices(&parts->editorParts);
    // The option trees take their pictures from the main window's list.
    MTreeViewUtil::SetOptActImages([] {
      CView* current = ViewOrNone();
      return current ? current->MainWindow().imgOptAct : nullptr;
    });
    auto root = std::make_shared<ViewRoot>(view);
    // A root without a canvas is allowed; the same test guards PlaceCanvas and the dispatch slot.
    if (parts->CanvasOrNone()) root->setCanvas(std::make_unique<DesignCanvas>(parts->canvas));
    return root;
  };
  m.UnloadSplash = [parts] {
    // The pointer is dropped whether or not the splash was still loaded, so a second call finds
    // nothing to do.
    if (parts->splash && parts->splash->Loaded()) parts->splash->Unload();
    parts->splash.reset();
  };
  s.showSplash = [parts] {
    parts->splash = std::make_shared<frmSplash>();
    parts->splash->Show();
  };
  m.Document = [parts](CApplication& app) {
    std::shared_ptr<IDesignDocument> document = MakeDesignDocument(app);
    // MakeDesignDocument has to give a DesignDocument here. Any other type makes the cast throw,
    // and the maker ends without returning a document.
    dynamic_cast<DesignDocument&>(*document).Document().setFlowHost(&parts->fileParts);
    app.setSelectorServices(&parts->selectors.services);
    app.setPropertyEdit(parts->propertyParts.get());
    app.Host().setCompileSettings(&parts->compileParts.compile.Web());
    return document;
  };
  s.instanceLock = [] { return std::make_unique<shell::InstanceLock>("pwqdesigner"); };
  s.runGettingStarted = [] { return RunGettingStarted(); };
  s.checkPlaces = [] {
    const PlacesReport places = UnwritablePlaces();
    // An empty prompt means there is nothing to tell, and no message box appears.
    if (!places.prompt.empty())
      forms::MsgBox({places.prompt, forms::vbExclamation | forms::vbOKOnly, {}, places.detail});
  };
  s.startTutorial = [parts](const std::string& file) {
    parts->wizardParts->StartGettingStarted(file);
    // The return value tells the caller whether the tutorial is in fact running after the start.
    return parts->wizardParts->tutorial->Running();
  };
  s.stopRunning = [parts] {
    // Three separate tests, not a chain: each wizard or test that is running gets stopped, even if
    // several are at once.
    if (parts->testParts->Running()) parts->testParts->StopWizard();
    if (parts->controlWizard->builder->Running()) parts->controlWizard->builder->StopWizard();
    if (parts->wizardParts->action->Running()) parts->wizardParts->action->StopWizard();
  };
  // Closing while a design opens stops the open, which closes it.
  s.fileClose = [parts] {
    if (!parts->file.Opening()) return parts->file.FileClose();
    parts->file.CancelOpen();
    // False tells the caller that this call has not closed the design itself.
    return false;
  };
  s.documentChanged = [] {
    CmDocument* doc = wiring::DocOrNone();
    return doc && doc->Dirty();
  };
  s.saveSettings = [parts] { parts->settings.Save(); };
  s.keepChanges = [] {
    CmDocument* doc = wiring::DocOrNone();
    if (!doc || !doc->Dirty()) return std::string();
    // Without a folder of the design's own: where the error log is.
    const std::string log = ErrorLogPath();
    // Cuts the file name off the log path: "/data/log.txt" has its last slash at 5, which leaves
    // "/data". A path without a slash is passed on whole, because npos as the length takes
    // everything.
    const std::string kept = doc->KeepChanges(log.substr(0, log.rfind('/')));
    // Only a copy that was really kept is noted; an empty result means there is none, and the
    // caller gets that empty string.
    if (!kept.empty()) NoteKeptChanges(kept);
    return kept;
  };
  s.tellKeptChanges = [] { TellKeptChanges(); };
  s.fileOpen = [parts](const std::string& path) { parts->file.FileOpen(path); };
  s.clearViews = [] {
    // Each step has a PassOver of its own, so one that fails does not keep the next from running.
    PassOver("a view already gone has no selector editor open", [] { View().CriteriaLists().Clear(); });
    PassOver("a view already gone has no picture window open", [] { View().Pictures().Clear(); });
    // The one decision properties dialog goes before the windows are unloaded.
    PassOver("the dialog may be gone already", [] { ReleaseDecisionProperties(); });
  };
  return s;
}

}  // namespace designer
