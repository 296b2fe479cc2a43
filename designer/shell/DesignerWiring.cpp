#include "shell/DesignerWiring.h"
#include "shell/SelectorViewEditor.h"
#include "shell/SelectorViews.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "automation/Error.h"
#include "canvas/CanvasDialogs.h"
#include "canvas/CcDecisionTree.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "compile/CcCompile.h"
#include "compile/CompileServices.h"
#include "compile/WebCompileServices.h"
#include "compile/frmRVQCompile.h"
#include "compile/FileTypeCompat.h"
#include "compile/frmFileType.h"
#include "compile/frmPwqCompile.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/DecisionPropertiesServices.h"
#include "document/CcFile.h"
#include "document/CcFilePrint.h"
#include "document/CcSpellCheck.h"
#include "document/frmPrintSettings.h"
#include "document/frmSpellCheck.h"
#include "document/MRegistry.h"
#include "document/MUpdateUtil.h"
#include "document/frmOpenFile.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "decisiondialogs/frmList.h"
#include "forms/App.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "gdi/Bitmap.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionManager.h"
#include "model/MCommonUtil.h"
#include "model/PropertyServices.h"
#include "model/ShellServices.h"
#include "persist/IClassPersistable.h"
#include "pictures/CcPictures.h"
#include "pictures/CvPicturesManager.h"
#include "project/CvProject.h"
#include "properties/CvProperties.h"
#include "pictures/PictureStore.h"
#include "preview/CvCtlPreview.h"
#include "preview/CvPreview.h"
#include "preview/PreviewServices.h"
#include "resources/StringTable.h"
#include "selectors/CcCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"
#include "selectors/frmExternalDB.h"
#include "shell/CApplication.h"
#include "shell/CView.h"
#include "shell/CanvasEditor.h"
#include "shell/CcEdit.h"
#include "shell/DesignDocument.h"
#include "shell/DesignerSettings.h"
#include "shell/FindAdapters.h"
#include "shell/InstanceLock.h"
#include "shell/ModalDialog.h"
#include "shell/Shell.h"
#include "shell/ViewRoot.h"
#include "shell/clsTooltip.h"
#include "shell/frmQTD.h"
#include "shell/frmLog.h"
#include "shell/frmSplash.h"
#include "testmode/CcDecisionTest.h"
#include "testmode/ClientRuntime.h"
#include "wizards/CcDecisionBuilder.h"
#include "wizards/CcActionBuilder.h"
#include "wizards/CcGettingStarted.h"
#include "wizards/ClientWizardRuntime.h"

namespace designer {

namespace {

template <class T>
T& Need(T* piece) {
  if (!piece) automation::Raise(automation::errObjectNotSet);
  return *piece;
}

CApplication& App() { return Need(gApp.get()); }

CmDocument& Doc() {
  auto* document = dynamic_cast<DesignDocument*>(App().Model().Document().get());
  return Need(document).Document();
}

CView& View() {
  auto* root = dynamic_cast<ViewRoot*>(App().ViewRoot().get());
  return Need(root).View();
}

CView* ViewOrNone() {
  auto* root = gApp ? dynamic_cast<ViewRoot*>(gApp->ViewRoot().get()) : nullptr;
  return root ? &root->View() : nullptr;
}

CmDocument* DocOrNone() {
  auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
  return document ? &document->Document() : nullptr;
}

// The canvas view with its tree commands, which live and die with it; the
// tree commands ask the dialogs whether a test runs.
class ProgramCanvas : public CvDecisionTree {
 public:
  ProgramCanvas(ICanvasHost& host, ICanvasDialogs* dialogs)
      : CvDecisionTree(host), tree(*this, dialogs), commands(tree) {}
  CcDecisionTree tree;
  // The tree commands as the file commands reach them.
  class FileTree : public ITreeCommands {
   public:
    explicit FileTree(CcDecisionTree& tree) : tree_(tree) {}
    void AddNew(int32_t x, int32_t y, uint8_t kind, const std::string& name) override { tree_.AddNew(x, y, kind, name); }
    void ZoomExtents() override { tree_.ZoomExtents(); }

   private:
    CcDecisionTree& tree_;
  } commands;
};

// The canvas as the design data stores and binds its layout, while the view
// root's canvas lives.
class DesignCanvas : public IDesignCanvas {
 public:
  explicit DesignCanvas(std::weak_ptr<ProgramCanvas> canvas) : canvas_(std::move(canvas)) {}
  bool Loaded() const override {
    auto c = canvas_.lock();
    return c && c->EditorLoaded();
  }
  bool CanvasDirty() const override {
    auto c = canvas_.lock();
    return c && c->CanvasDirty();
  }
  void setCanvasDirty(bool value) override { Canvas().setCanvasDirty(value); }
  void Hide() override { Canvas().Hide(); }
  plotboard::CDrwEntities* Entities() override {
    auto c = canvas_.lock();
    return c ? &c->Entities() : nullptr;
  }
  void HilightEntity(const plotboard::CDrwEntityPtr& entity, bool toggle, bool value) override {
    Canvas().Board().HilightEntity(entity, toggle, value);
  }
  void SelectEntity(const plotboard::CDrwEntityPtr& entity, bool toggle, bool value) override {
    Canvas().Board().SelectEntity(entity, toggle, value);
  }
  std::string SaveToXML() override { return Canvas().Board().SaveToXML(); }

 private:
  ProgramCanvas& Canvas() const {
    auto c = canvas_.lock();
    return Need(c.get());
  }
  std::weak_ptr<ProgramCanvas> canvas_;
};

// The project explorer as the view root stores it (class 11) and the file
// commands fill it.
class ProgramProject : public CvProject, public IProjectView, public IProjectTree {
 public:
  using CvProject::CvProject;
  void Clear() override { CvProject::Clear(); }
  int32_t CriteriaListCount() const override { return Self().CvProject::CriteriaListCount(); }
  int32_t PicturesCount() const override { return Self().CvProject::PicturesCount(); }
  void RenameFile(const std::string& name) override { CvProject::RenameFile(name); }
  void AddCriteriaList(const std::string& name, bool expand) override { CvProject::AddCriteriaList(name, expand); }
  void AddPicture(const std::string& name, bool expand) override { CvProject::AddPicture(name, expand); }

 private:
  CvProject& Self() const { return const_cast<ProgramProject&>(*this); }
};

ProgramProject* ProjectOrNone() {
  CView* view = ViewOrNone();
  ProgramProject* project = nullptr;
  if (view) PassOver([&] { project = dynamic_cast<ProgramProject*>(&view->Project()); });
  return project;
}

// The project tree as the pick-from-list dialog reads it.
class ListExplorer : public IProjectExplorer {
 public:
  explicit ListExplorer(CvProject& p) : p_(p) {}
  int32_t CriteriaListCount() override { return p_.CriteriaListCount(); }
  int32_t ExternalCLCount() override { return p_.ExternalCLCount(); }
  int32_t PicturesCount() override { return p_.PicturesCount(); }
  std::shared_ptr<forms::Node> GetCriteriaListsNode() override { return p_.GetCriteriaListsNode(); }
  std::shared_ptr<forms::Node> GetExternalCLNode() override { return p_.GetExternalCLNode(); }
  std::shared_ptr<forms::Node> GetPicturesNode() override { return p_.GetPicturesNode(); }
  std::shared_ptr<forms::Node> SelectedNode() override { return p_.SelectedNode(); }
  std::string ActiveNode() override { return p_.ActiveNode(); }

 private:
  CvProject& p_;
};

// The pick-from-list dialog over the project tree's items that fill() lists,
// with the tree's selected item of the folder captioned folder chosen first;
// the names picked, or nothing when cancelled or no project is open.
template <class Fill>
std::optional<std::vector<std::string>> PickFromProject(const std::string& caption, const std::string& folder,
                                                        Fill fill) {
  ProgramProject* project = ProjectOrNone();
  if (!project) return std::nullopt;
  ListExplorer explorer(*project);
  auto list = std::make_shared<frmList>(&explorer);
  list->Load();
  fill(*list);
  if (auto node = project->SelectedNode(); node && node->Parent() && node->Parent()->Text() == folder)
    list->SelectItem(node->Text());
  // Nothing picked at open: the first entry is, so that OK acts on what the
  // list shows chosen rather than on nothing.
  if (list->Selected()->Count() == 0 && list->List1->ListCount() > 0) list->List1->setSelected(0, true);
  list->setCaption(caption);
  list->cmdOK->setCaption(caption);
  list->Show(forms::vbModal, &designer::View().MainWindow());
  std::optional<std::vector<std::string>> chosen;
  if (!list->Cancelled) {
    chosen.emplace();
    auto picked = list->Selected();
    for (int32_t i = 1; i <= picked->Count(); ++i) chosen->push_back(automation::CStr(picked->Item(automation::Variant(i))));
  }
  if (list->Loaded()) list->Unload();
  return chosen;
}

// The storage of the open document, which holds its pictures; none while no
// document is open.
ledgro::CLedgro* OpenStorage() {
  CmDocument* document = DocOrNone();
  return document ? document->StorageFile().get() : nullptr;
}

// The picture viewers over the open document's pictures.
class ProgramPictures : public IPicturesManager {
 public:
  void Clear() override { manager.Clear(); }
  DocumentPictureStore store{OpenStorage};
  CvPicturesManager manager{store};
};

CvPicturesManager* ViewersOrNone() {
  CView* view = ViewOrNone();
  ProgramPictures* pictures = nullptr;
  if (view) PassOver([&] { pictures = dynamic_cast<ProgramPictures*>(&view->Pictures()); });
  return pictures ? &pictures->manager : nullptr;
}

// The properties window's way to the main window being made (its bars hold
// the window from its load), the document and the project tree.
class PropertiesShell : public IPropertiesHost {
 public:
  std::weak_ptr<frmQTD> mainWindow;
  forms::CommandBars* Bars() override {
    auto main = mainWindow.lock();
    return main ? main->abQTD.get() : nullptr;
  }
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
  int32_t FileType() override {
    CmDocument* document = DocOrNone();
    return document ? document->FileType() : 0;
  }
  std::vector<std::string> PictureNodes() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->Names(ProjectFolder::Pictures) : std::vector<std::string>();
  }
  forms::Form* MainWindow() override { return mainWindow.lock().get(); }
};

// The external selector dialogs over the document and the project tree.
class ExternalParts : public IExternalSelectorHost {
 public:
  ledgro::CLedgro* StorageFile() override {
    CmDocument* document = DocOrNone();
    return document ? document->StorageFile().get() : nullptr;
  }
  void MarkDirty() override { Doc().setDirty(true); }
  bool ExternalCLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->ExternalCLExists(name);
  }
  void RenameExternalCL(const std::string& from, const std::string& to) override {
    ProgramProject& project = Need(ProjectOrNone());
    project.RemoveNode(from, ProjectFolder::ExternalCL);
    project.AddExternalCL(to, true);
  }
  void AddExternalCL(const std::string& name, bool expand) override { Need(ProjectOrNone()).AddExternalCL(name, expand); }
};

// The selector editors, their commands and what they reach of the program:
// the main window's bands, the project tree, the pick and settings dialogs,
// the document; and the selector commands as the tools and the undo replay
// reach them.
class ProgramSelectors : public ICriteriaListManager,
                      public ISelectorShell,
                      public ISelectorTree,
                      public ISelectorServices,
                      public ISelectorProject,
                      public IDispatchSelectors,
                      public IEditSelectors {
 public:
  explicit ProgramSelectors(std::function<std::string(const std::string&)> spell) : spell_(std::move(spell)) {
    SelectorParts() = {&manager, &commands, this, this};
  }
  ~ProgramSelectors() override { SelectorParts() = {}; }

  CvCriteriaListManager manager;
  CcCriteriaList commands;

  // Every changed editor saved (the document is being saved).
  void SaveAll() {
    for (const std::string& name : manager.NewEnum())
      if (CvCriteriaList* v = manager.Item(name); v && v->Dirty()) v->Save();
  }

  // ---- ICriteriaListManager ----
  void Clear() override { manager.Clear(); }

  // ---- ISelectorShell ----
  forms::MDIForm* MainWindow() override {
    CView* view = ViewOrNone();
    return view ? &view->MainWindow() : nullptr;
  }
  void RegisterMenu(const std::string& band, int32_t hWnd) override { designer::View().RegisterMenu(hWnd, band); }
  void ShowToolBar(const std::string& band) override { designer::View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { designer::View().HideToolBar(band); }
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    if (IView* view = ApplicationView()) view->setToolEnabled(band, tool, enabled);
  }
  void SetActiveNode(const std::string& text) override {
    if (ProgramProject* project = ProjectOrNone()) project->setActiveNode(text);
  }
  std::string SpellCheck(const std::string& text) override { return spell_(text); }

  // ---- ISelectorTree, ISelectorProject ----
  int16_t CriteriaListCount() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->CvProject::CriteriaListCount() : 0;
  }
  int16_t ExternalCLCount() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->ExternalCLCount() : 0;
  }
  std::vector<std::string> CriteriaListNames() override { return Folder(ProjectFolder::CriteriaLists); }
  std::vector<std::string> ExternalCLNames() override { return Folder(ProjectFolder::ExternalCL); }
  bool CLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->CLExists(name);
  }
  bool ExternalCLExists(const std::string& name) override { return external_.ExternalCLExists(name); }
  std::vector<std::string> Names() override {
    std::vector<std::string> all = CriteriaListNames();
    for (std::string& n : ExternalCLNames()) all.push_back(std::move(n));
    return all;
  }
  void AddCriteriaList(const std::string& name, bool expand) override {
    Need(ProjectOrNone()).AddCriteriaList(name, expand);
  }
  void RemoveNode(const std::string& name) override {
    ProgramProject& project = Need(ProjectOrNone());
    project.RemoveNode(name, project.CLExists(name) ? ProjectFolder::CriteriaLists : ProjectFolder::ExternalCL);
  }
  void ClearCriteriaLists() override { Need(ProjectOrNone()).ClearCriteriaLists(); }
  std::optional<std::vector<std::string>> Pick(const std::string& word) override {
    return PickFromProject(word, resources::LoadResString(17), [](frmList& list) { list.LoadCL(); });
  }
  void ShowExternal(const std::string& name) override {
    auto dialog = std::make_shared<frmExternalDB>(external_);
    dialog->Load();
    if (!name.empty()) dialog->LoadData("\\Databases\\External\\" + name);
    ShowModalOver(dialog, designer::View().MainWindow());
  }
  std::string CurrentPath() override { return Doc().CurrentPath(); }
  void setCurrentPath(const std::string& path) override { Doc().setCurrentPath(path); }

  // ---- ISelectorServices ----
  ledgro::CLedgro* StorageFile() override { return external_.StorageFile(); }
  ISelectorEditors* CriteriaLists() override { return &manager; }
  ISelectorProject* Project() override { return this; }

  // ---- IDispatchSelectors ----
  void NewList() override { commands.NewList(); }
  void EditList(const std::string& name) override { commands.EditList(name); }
  void DeleteList(const std::string& name) override { commands.DeleteList(name); }
  void RenameColumn() override { commands.RenameColumn(); }
  void InsertColumn() override { commands.InsertColumn(); }
  void DeleteColumn() override { commands.DeleteColumn(); }
  void InsertRow() override { commands.InsertRow(); }
  void DeleteRow() override { commands.DeleteRow(); }
  void RenameList(const std::string& oldName, const std::string& newName) override {
    commands.RenameList(oldName, newName);
  }
  void Import(const std::string& file) override { commands.Import(file); }
  void Export(const std::string& name) override { commands.Export(name); }

  // ---- IEditSelectors (the undo replay) ----
  bool Exists(const std::string& name) override { return manager.Exists(name); }
  ISelectorEditor* ActiveList() override {
    CvCriteriaList* view = manager.ActiveList();
    if (!view) return nullptr;
    editor_ = std::make_unique<SelectorViewEditor>(*view);
    return editor_.get();
  }
  void AddCriteriaList(const std::string& name) override { AddCriteriaList(name, true); }

 private:
  std::vector<std::string> Folder(ProjectFolder folder) {
    ProgramProject* project = ProjectOrNone();
    return project ? project->Names(folder) : std::vector<std::string>{};
  }
  std::function<std::string(const std::string&)> spell_;
  ExternalParts external_;
  std::unique_ptr<SelectorViewEditor> editor_;
};

// The picture commands and what they, the viewers, the undo replay, the
// tool dispatch and the project tree's events reach.
class PictureParts : public IPicturesHost, public IDispatchPictures, public IEditPictures, public IProjectHost {
 public:
  std::function<bool()> canvasLoaded;
  std::function<void()> loadPlotboard;
  CcPictures commands{*this};

  // ---- IPicturesHost ----
  ledgro::CLedgro* StorageFile() override {
    CmDocument* document = DocOrNone();
    return document ? document->StorageFile().get() : nullptr;
  }
  IProject* Project() override { return ProjectOrNone(); }
  void ViewPicture(const std::string& name) override {
    if (CvPicturesManager* viewers = ViewersOrNone()) viewers->add(name);
  }
  std::string CurrentPath() override { return Doc().CurrentPath(); }
  void setCurrentPath(const std::string& folder) override { Doc().setCurrentPath(folder); }
  std::optional<std::vector<std::string>> PickPictures(const std::string& caption) override {
    return PickFromProject(caption, "Pictures", [](frmList& list) { list.LoadPics(); });
  }

  // ---- IDispatchPictures ----
  void add(const std::string& file) override { commands.add(file); }
  void View(const std::string& name) override { commands.View(name); }
  void Remove(const std::string& name) override { commands.Remove(name); }
  void Export(const std::string& name, const std::string& folder) override { commands.Export(name, folder); }
  void Rename(const std::string& oldName, const std::string& newName) override { commands.Rename(oldName, newName); }

  // ---- IEditPictures ----
  void add(const automation::ObjectPtr& picture, const std::string& name) override {
    commands.add(name, std::dynamic_pointer_cast<ledgro::PictureObject>(picture));
  }

  // ---- IProjectHost ----
  bool CanvasLoaded() override { return canvasLoaded && canvasLoaded(); }
  void LoadPlotboard() override {
    if (loadPlotboard) loadPlotboard();
  }
  void ImportPictures() override { commands.add(); }
  void RemovePicture(const std::string& name) override { commands.Remove(name); }
  // A selector node's double click and Delete key.
  void NewList(int16_t kind) override {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->NewList(kind);
  }
  void EditList(const std::string& name) override {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->EditList(name);
  }
  void DeleteList(const std::string& name) override {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->DeleteList(name);
  }
  // At the pointer.
  void ShowPopup(const std::string& band) override {
    const Point at = Pointer();
    designer::View().ActiveBar().Bands(band).PopupMenu(at.x, at.y);
  }
  void BringBuilderForward() override {}

 private:
  struct Point {
    float x, y;
  };
  // The tree's last button release on the screen, in twips.
  Point Pointer() {
    ProgramProject* project = ProjectOrNone();
    forms::Form& main = designer::View().MainWindow();
    float x = main.Left(), y = main.Top();
    if (project) x += project->MouseX(), y += project->MouseY();
    return {x, y};
  }
};

// The previews' way to the main window's command bars, taken while the view
// root is made, and to its band switching once it is there.
class PreviewShell : public IPreviewShell {
 public:
  std::weak_ptr<frmQTD> mainWindow;
  forms::CommandBars& Bars() override {
    auto main = mainWindow.lock();
    if (!main || !main->abQTD) automation::Raise(automation::errObjectNotSet);
    return *main->abQTD;
  }
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
};

// The panes the View menu switches: the two previews, the project explorer
// and the properties window; and the open selector editors' refresh.
class ProgramPanes : public IDispatchPanes {
 public:
  std::weak_ptr<CvPreview> preview;
  std::weak_ptr<CvCtlPreview> ctlPreview;
  std::weak_ptr<CvProperties> properties;
  CvCriteriaListManager* selectors = nullptr;

  void ShowPreview() override {
    CvPreview& p = Need(preview.lock().get());
    p.Show();
    p.Update();
  }
  void HidePreview() override { Need(preview.lock().get()).Hide(); }
  // The band shows the window again; what was selected meanwhile is shown,
  // as the model does not refresh a hidden preview.
  void ShowCtlPreview() override {
    CvCtlPreview& p = Need(ctlPreview.lock().get());
    p.Show();
    p.Update();
  }
  void HideCtlPreview() override { Need(ctlPreview.lock().get()).Hide(); }
  void ShowProject() override { Need(ProjectOrNone()).Show(); }
  void HideProject() override { Need(ProjectOrNone()).Hide(); }
  void ShowProperties() override { Properties().Show(); }
  void HideProperties() override { Properties().Hide(); }
  void RefreshSelectors() override { Need(selectors).RefreshAll(); }
  bool HeadingShown() override { return Properties().RTFObject().Visible(); }
  void setHeadingBold(bool value) override { Properties().setHeadingBold(value); }
  void setHeadingItalic(bool value) override { Properties().setHeadingItalic(value); }
  void setHeadingUnderline(bool value) override { Properties().setHeadingUnderline(value); }
  void FocusHeading() override { Properties().RTFObject().SetFocus(); }

 private:
  CvProperties& Properties() { return Need(properties.lock().get()); }
};

}  // namespace

// The open document, the file commands and the main window as the compile
// reaches them, and the one compile object.
class CompileParts : public ICompileHost {
 public:
  CompileParts(CcFile& file, CvCriteriaListManager& selectors) : file_(file), selectors_(selectors) {}
  CmDocument* Document() override { return DocOrNone(); }
  void setCompiling(bool value) override { file_.CompileInProgress = value; }
  bool FileOpen(const std::string& path) override { return file_.FileOpen(path); }
  // The open selector editors, in the manager's order.
  int32_t SelectorCount() override { return int32_t(selectors_.NewEnum().size()); }
  void SaveSelector(int32_t k) override {
    const std::vector<std::string> names = selectors_.NewEnum();
    if (k < 1 || size_t(k) > names.size()) automation::Raise(9);
    if (CvCriteriaList* view = selectors_.Item(names[size_t(k - 1)])) view->Save();
  }
  bool CLExists(const std::string& name) override {
    ProgramProject* project = ProjectOrNone();
    return project && project->CLExists(name);
  }
  forms::Form* MainWindow() override {
    CView* view = ViewOrNone();
    return view ? &view->MainWindow() : nullptr;
  }
  // CompiledFile and the address empty, AutoDetermineURL and EarlyFinish False.
  void Reset() {
    compile.setCompiledFile({});
    compile.mstrURL.clear();
    compile.mblnAutoDetermineURL = false;
    compile.mblnEarlyFinish = false;
  }
  CcCompile compile{this};

 private:
  CcFile& file_;
  CvCriteriaListManager& selectors_;
};

// The one Decision Properties dialog as the canvas's double click opens it,
// and what the dialog reaches: the project tree, the picture commands and
// store, and the main window.
class PropertiesDialogParts : public ICanvasPropertiesDialog, public IDecisionPropertiesHost {
 public:
  PropertiesDialogParts(PictureParts& pictures, std::function<CcDecisionTree*()> tree)
      : pictures_(pictures), tree_(std::move(tree)) {
    SetDecisionPropertiesHost(this);
  }
  ~PropertiesDialogParts() override {
    ReleaseDecisionProperties();
    if (DecisionPropertiesHost() == this) SetDecisionPropertiesHost(nullptr);
  }
  void setDecision(const std::shared_ptr<CmDecisionItem>& decision) override {
    DecisionProperties().setDecision(decision);
  }
  void ShowModal() override { DecisionProperties().ShowModal(MainForm()); }
  void Unload() override { ReleaseDecisionProperties(); }

  IProjectExplorer* Explorer() override {
    ProgramProject* project = ProjectOrNone();
    if (!project) return nullptr;
    explorer_ = std::make_unique<ListExplorer>(*project);
    return explorer_.get();
  }
  bool AddPicture() override { return pictures_.commands.add(); }
  void ExportPicture(const std::string& name) override { pictures_.commands.Export(name, {}); }
  std::shared_ptr<forms::Picture> LoadPicture(const std::string& name) override {
    DocumentPictureStore store{OpenStorage};
    auto picture = store.Load(name);
    return picture ? PixelsOf(*picture) : nullptr;
  }
  // The Action Wizard's start for the dialog (the wizards' parts set it).
  std::function<void(IDecisionProperties&)> actionWizard;
  void StartActionWizard(IDecisionProperties& caller) override {
    if (actionWizard) actionWizard(caller);
  }
  void Rename(const std::string& oldName, const std::string& newName, int16_t number) override {
    if (CcDecisionTree* tree = tree_()) tree->Rename(oldName, newName, number);
  }

 private:
  static forms::Form* MainForm() {
    CView* view = ViewOrNone();
    return view ? &view->MainWindow() : nullptr;
  }
  PictureParts& pictures_;
  std::function<CcDecisionTree*()> tree_;
  std::unique_ptr<ListExplorer> explorer_;
};

class CanvasParts;
class PropertyParts;
class TestParts;
class ControlWizardParts;
class WizardParts;

// The design as the advanced editor and the expression builder read it, and
// the builders of the Add Link dialog: the one expression builder, kept
// loaded after OK so that it shows its last text again.
class DialogParts : public IEditorServices, public ICanvasDialogs {
 public:
  ~DialogParts() override {
    if (EditorServices() == this) SetEditorServices(nullptr);
    if (builder_ && builder_->Loaded()) builder_->Unload();
  }
  std::vector<std::string> SelectorNames() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->Names(ProjectFolder::CriteriaLists) : std::vector<std::string>();
  }
  int32_t FileType() override {
    CmDocument* document = DocOrNone();
    return document ? document->FileType() : 0;
  }
  std::shared_ptr<IOptionBuilder> NewOptionBuilder() override { return nullptr; }
  std::shared_ptr<ILinkExpressionBuilder> NewExpressionBuilder() override {
    if (!builder_) builder_ = std::make_shared<frmExpressionBuilder>();
    return builder_;
  }
  ICanvasPropertiesDialog* PropertiesDialog() override { return properties; }
  ICanvasTest* DecisionTest() override { return test; }
  // The Decision Properties dialog's opener and the test controller; set by
  // the program's parts.
  ICanvasPropertiesDialog* properties = nullptr;
  ICanvasTest* test = nullptr;

 private:
  std::shared_ptr<frmExpressionBuilder> builder_;
};

// Every host and adapter of the program. Each reaches the application
// object through gApp when called, so none outlives what it asks for.
class DesignerParts : public IFileHost,
                      public IFileCommandHost,
                      public IOpenFileHost,
                      public IControllerFile,
                      public IDispatchDocument,
                      public IDispatchFile,
                      public IDispatchEdit,
                      public IDispatchDialogs,
                      public IBandDocument,
                      public IBandCommands,
                      public IDocumentFlowHost,
                      public ISpellHost,
                      public IPrintHost,
                      public IPrintSettingsView {
 public:
  // The canvas the view root holds; empty before it is made and after.
  std::weak_ptr<ProgramCanvas> canvas;
  ProgramCanvas* CanvasOrNone() const { return canvas.lock().get(); }
  std::unique_ptr<CanvasParts> canvasParts;
  // The properties window the view root holds, and what reaches it.
  PropertiesShell propertiesShell;
  std::weak_ptr<CvProperties> properties;
  CvProperties* PropertiesOrNone() const { return properties.lock().get(); }
  std::unique_ptr<PropertyParts> propertyParts;
  DialogParts dialogParts;
  std::unique_ptr<TestParts> testParts;
  std::unique_ptr<WizardParts> wizardParts;

  CcFile file{*this};
  std::shared_ptr<CcEdit> edit;
  // The main window's tools the undo manager switches.
  std::unique_ptr<BarsTools> tools;
  std::unique_ptr<ViewFindBands> findBands;
  std::unique_ptr<ControlWizardParts> controlWizard;
  std::shared_ptr<frmSplash> splash;

  DesignerSettings settings{[] { return ViewOrNone(); }, [] { return DocOrNone(); }, file};

  // On when a dictionary is installed.
  std::unique_ptr<CcSpellCheck> spell;

  PictureParts pictureParts;
  PropertiesDialogParts propertiesDialog{pictureParts, [this]() -> CcDecisionTree* {
    ProgramCanvas* c = CanvasOrNone();
    return c ? c->Tree() : nullptr;
  }};

  // The selector editors and commands.
  ProgramSelectors selectors{[this](const std::string& text) { return spell->SpellCheck(text, false); }};
  CompileParts compileParts{file, selectors.manager};

  // The canvas as the edit commands, find and the tool states reach it.
  CanvasEditor canvasEditor{[this]() -> CvDecisionTree* { return CanvasOrNone(); }, [this] { file.LoadPlotboard(); }};
  CanvasToolState canvasTools{[this]() -> CvDecisionTree* { return CanvasOrNone(); }};
  // The open selector editors as find and the spell check reach them.
  SelectorViews selectorViews{selectors.manager, selectors.commands};
  // The open document's streams and stored selectors.
  DocumentStreams documentStreams{[]() -> IDesignStreams* {
    IDesignDocument* document = gApp ? gApp->Model().Document().get() : nullptr;
    return document ? document->Streams() : nullptr;
  }};
  DocumentSelectors documentSelectors{[]() -> ledgro::CFilesIO* {
    ledgro::CLedgro* storage = OpenStorage();
    return storage ? storage->CFilesIO().get() : nullptr;
  }};

  // The web settings dialog reads the compile object's web settings, which
  // the open design keeps, and the image path the settings keep between
  // runs; it writes them back to both.
  class WebSettingsStore : public IWebSettingsStore {
   public:
    WebSettingsStore(DesignerSettings& settings, CcCompile& compile) : settings_(settings), compile_(compile) {}
    WebSettings Read() override {
      WebSettings v = CompileWebSettings(compile_).Read();
      v.ImagePath = settings_.Compile().ImageURLSubDir;
      return v;
    }
    void Write(const WebSettings& v) override {
      settings_.Compile().ImageURLSubDir = v.ImagePath;
      CompileWebSettings(compile_).Write(v);
    }

   private:
    DesignerSettings& settings_;
    CcCompile& compile_;
  } webSettings{settings, compileParts.compile};

  // The project explorer's external selectors.
  class FileTypeHost : public IFileTypeHost {
   public:
    bool ExternalCLExists(const std::string& name) override {
      ProgramProject* project = ProjectOrNone();
      return project && project->ExternalCLExists(name);
    }
  } fileTypes;

  DesignerParts() : spell(std::make_unique<CcSpellCheck>(*this)) {
    file.setCommandHost(this);
    pictureParts.canvasLoaded = [this] {
      ProgramCanvas* c = CanvasOrNone();
      return c && c->EditorLoaded();
    };
    pictureParts.loadPlotboard = [this] { file.LoadPlotboard(); };
    dialogParts.properties = &propertiesDialog;
    panes.selectors = &selectors.manager;
    settings.setSpellCheckEnabled([this] { return spell->Enabled(); });
  }

  CcSpellCheck& Spelling() { return *spell; }
  CcFilePrint print{*this};

  PreviewShell previewShell;
  ProgramPanes panes;
  // The open document's pictures, as the page preview shows them.
  DocumentPictureStore pictures{OpenStorage};

  // ---- IFileHost ----
  ledgro::CLedgro* StorageFile() override { return Doc().StorageFile().get(); }
  std::string DocumentName() override { return Doc().Name(); }
  std::string DocumentPath() override { return Doc().Path(); }
  std::string CurrentPath() override { return Doc().CurrentPath(); }
  void setCurrentPath(const std::string& folder) override { Doc().setCurrentPath(folder); }
  forms::CommandBars* ActiveBar() override { return &View().ActiveBar(); }
  IFileCanvas* Canvas() override { return CanvasOrNone(); }
  ITreeCommands* TreeCommands() override {
    ProgramCanvas* c = CanvasOrNone();
    return c ? &c->commands : nullptr;
  }
  IProjectTree* Project() override { return ProjectOrNone(); }
  void HideProgressBar() override { View().HideProgressBar(); }
  float ToolWidth(const std::string& band, int32_t tool) override {
    return View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).Width();
  }
  void setToolWidth(const std::string& band, int32_t tool, float width) override {
    View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setWidth(width);
  }
  bool BandVisible(const std::string& band) override { return View().ActiveBar().Bands(band).Visible(); }
  void CallToolID(int32_t tool) override { View().CallToolID(int16_t(tool)); }
  void FileClose() override { file.FileClose(); }

  // ---- IFileCommandHost ----
  bool DocumentDirty() override { return Doc().Dirty(); }
  void setDocumentDirty(bool value) override { Doc().setDirty(value); }
  void setFileType(int32_t value) override { Doc().setFileType(value); }
  void setFileTypeSet(bool value) override { Doc().setFileTypeSet(value); }
  bool OpenDocument(const std::string& path) override { return Doc().OpenDocument(path); }
  bool CloseDocument() override { return Doc().CloseDocument(); }
  void NewDocument() override { App().Model().Document()->NewDocument(); }
  void ShowPropertiesForm() override { Doc().ShowPropertiesForm(); }
  bool SaveFile() override { return Doc().SaveFile(); }
  bool SaveFileAs() override { return Doc().SaveFileAs(); }
  void setCanvasDirty(bool value) override {
    if (ProgramCanvas* c = CanvasOrNone()) c->setCanvasDirty(value);
  }
  void UnloadCanvas() override {
    if (ProgramCanvas* c = CanvasOrNone()) c->UnloadEditor();
  }
  void NewProject() override {
    if (ProgramProject* project = ProjectOrNone()) project->NewProj("");
  }
  void ClearModel() override { App().Model().Clear(); }
  // Every selector editor closes, each saved when changed.
  void CloseSelectorEditors() override {
    PassOver([] { View().CriteriaLists().Clear(); });
  }
  void ClearDocumentViews() override {
    Trap("CcFile.FileClose", [] { Need(ApplicationDecisions()).setSelected(nullptr); });
    Trap("CcFile.FileClose", [] { Need(ApplicationDecisions()).Clear(); });
    Trap("CcFile.FileClose", [] {
      if (ProgramProject* project = ProjectOrNone()) project->Clear();
    });
  }
  void ClearUndo() override { Need(edit.get()).Undo()->Clear(); }
  void ResetCompile() override { compileParts.Reset(); }
  void setProjectExplorerVisible(bool visible) override {
    if (ProgramProject* project = ProjectOrNone()) visible ? project->Show() : project->Hide();
  }
  void setMainCaption(const std::string& caption) override { View().MainWindow().setCaption(caption); }
  void LoadDevData() override { App().LoadDevData(); }
  void ClearLog() override { View().ClearLog(); }
  void UpdateAllBands() override { View().UpdateAllBands(); }
  void ExitProgram() override { designer::ExitProgram(); }
  void ShowOpenFile(frmOpenFile& dialog) override { dialog.Show(forms::vbModal, &View().MainWindow()); }
  IOpenFileHost& OpenFileHost() override { return *this; }

  // ---- IOpenFileHost ----
  int32_t FileType() override { return Doc().FileType(); }
  std::array<std::string, 20> GetMRU() override { return file.GetMRU(); }

  // ---- IControllerFile ----
  bool Silent() const override { return file.SilentNew; }
  void setSilent(bool value) override { file.SilentNew = value; }
  void FileNew() override { file.FileNew(); }
  bool Compiling() const override { return file.CompileInProgress; }

  // ---- IDispatchDocument ----
  bool Busy() const override {
    auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
    return document && document->Document().Busy();
  }

  // ---- IDispatchFile ----
  void FileOpen(const std::string& path) override { file.FileOpen(path); }
  void FileSave() override { file.FileSave(); }
  void FileSaveAs() override { file.FileSaveAs(); }
  void PrintFile() override {
    settings.ToPrint(print);
    print.PrintFile();
    settings.FromPrint(print);
  }
  void FilePrintPreview() override { file.FilePrintPreview(); }
  void FilePageSetup() override { file.FilePageSetup(); }
  void FileExit() override { file.FileExit(); }
  void LoadPlotboard() override { file.LoadPlotboard(); }
  int16_t UpdateControls(int16_t code) override { return designer::UpdateControls(code); }
  void UpdateSort() override { designer::UpdateSort(); }
  void CompileToRVQ() override { compileParts.compile.CompileToRVQ(); }
  // With the project tree and the picture commands of the view of this run.
  void CompileToPWQ() override {
    std::unique_ptr<ProjectWebCompileHost> web;
    if (ProgramProject* project = ProjectOrNone())
      web = std::make_unique<ProjectWebCompileHost>(*project, pictureParts.commands);
    CcCompile& compile = compileParts.compile;
    compile.setWebHost(web.get());
    // The command reports its own failures and returns.
    compile.CompileToPWQ();
    compile.setWebHost(nullptr);
  }

  // ---- IDispatchEdit ----
  CcEdit& Edit() { return Need(edit.get()); }
  void UndoCommand() override { Edit().UndoCommand(); }
  void RedoCommand() override { Edit().RedoCommand(); }
  void Cut() override { Edit().Cut(); }
  void Copy() override { Edit().Copy(); }
  void Paste() override { Edit().Paste(); }
  void Clear() override { Edit().Clear(); }
  void SelectAll() override { Edit().SelectAll(); }
  void DeSelectAll() override { Edit().DeSelectAll(); }
  void Find() override { Edit().Find(); }
  void FindNext() override { Edit().FindNext(); }
  void Replace() override { Edit().Replace(); }
  bool SpellCheckDecision(CmDecisionItem& decision) override {
    CcSpellCheck& spelling = Spelling();
    spelling.SpellCheckDecision(decision);
    return spelling.Enabled() && !spelling.Cancelled();
  }

  // ---- IDispatchDialogs ----
  void ShowPreferences() override {
    settings.ShowPreferences();
  }
  void ShowSpellCheck() override {
    ShowModalOver(std::make_shared<frmSpellCheck>(Spelling(), *this), View().MainWindow());
  }
  void ShowOptions() override { settings.ShowOptions(); }
  void ShowTestModeOptions() override { settings.ShowTestModeOptions(); }
  void ShowPwqCompile() override {
    ShowModalOver(std::make_shared<frmPwqCompile>(webSettings, Doc()), View().MainWindow());
  }
  void ShowFileType() override {
    ShowModalOver(std::make_shared<frmFileType>(Doc(), fileTypes), View().MainWindow());
  }
  void ShowRVQCompile() override {
    ShowModalOver(std::make_shared<frmRVQCompile>(Doc()), View().MainWindow());
  }
  // A page of the designer's data folder, whatever the current folder.
  void OpenHelp(const std::string& page) override {
    const std::string path = (std::filesystem::path(forms::TheApp().Path()) / page).string();
    if (!std::filesystem::exists(path) || !shell::OpenDocument(path))
      forms::MsgBox("The help page " + path + " is not there.", forms::vbOKOnly);
  }

  // ---- IBandDocument, IBandCommands ----
  bool Open() const override {
    auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
    return document && document->Document().StorageFile();
  }
  int16_t FileType() const override {
    auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
    return document ? int16_t(document->Document().FileType()) : 0;
  }
  bool TestRunning() const override;
  int16_t UndoCount() const override { return edit ? edit->Undo()->UndoCount() : 0; }
  int16_t RedoCount() const override { return edit ? edit->Undo()->RedoCount() : 0; }
  bool SpellCheckEnabled() const override { return spell->Enabled(); }
  void SelectDecision(const std::string& name) override {
    Need(ApplicationDecisions()).SetSelectedDecision(automation::Variant(name));
  }

  // ---- IDocumentFlowHost ----
  void SaveSelectorEditors() override { selectors.SaveAll(); }
  bool SaveDevData() override { return App().SaveDevData(); }
  bool CompileInProgress() override { return file.CompileInProgress; }
  void NewCompileProject(const std::string&) override { App().Model().Clear(); }

  // ---- ISpellHost ----
  CmDecisionManager* Decisions() override { return ApplicationDecisions(); }
  void SetStatus(const std::string& text) override { View().SetStatus(text); }
  void SetProgress(int16_t percent) override { View().SetProgress(percent); }
  void AddLog(const std::string& text) override { View().AddLog(text); }
  void setDocumentDirty() override { Doc().setDirty(true); }
  // As the project tree lists them: the internal selectors, then the external ones.
  std::vector<std::string> GetCLNames() override { return selectors.Names(); }
  bool IsExternal(const std::string& name) override { return selectors.ExternalCLExists(name); }
  ISpellGrid* OpenGrid(const std::string& name) override { return selectorViews.Open(name); }
  ISpellGrid* EditList(const std::string& name) override {
    selectors.commands.EditList(name);
    return selectorViews.Open(name);
  }
  void CloseList() override { selectors.commands.CloseList(); }

  // ---- IPrintHost ----
  void ShowPrintSettings(CcFilePrint& choices) override {
    ShowModalOver(std::make_shared<frmPrintSettings>(choices, *this), View().MainWindow());
  }
  bool CanvasLoaded() override {
    ProgramCanvas* c = CanvasOrNone();
    return c && c->EditorLoaded();
  }
  // The canvas's whole tree drawn once into a picture of the box at
  // kThumbnailDotsPerInch, then stretched over the box.
  static constexpr int32_t kThumbnailDotsPerInch = 150;
  void DrawThumbnail(float ratio, gdi::DeviceContext* dc, const gdi::Rect& box) override {
    ProgramCanvas* c = CanvasOrNone();
    if (!c || !dc) automation::Raise(automation::errObjectNotSet);
    const double scale = double(kThumbnailDotsPerInch) / std::max(1, dc->GetDeviceCaps(gdi::LOGPIXELSX));
    const int32_t width = std::max(1, int32_t(std::lround(box.Width() * scale)));
    const int32_t height = std::max(1, int32_t(std::lround(box.Height() * scale)));
    auto memory = dc->CreateCompatibleDC();
    memory->SelectBitmap(std::make_shared<gdi::Bitmap>(width, height));
    c->Board().DrawThumbnail(ratio, memory.get(), 0);
    dc->StretchBlt(box.left, box.top, box.Width(), box.Height(), memory.get(), 0, 0, width, height, gdi::SRCCOPY);
  }

  // ---- IPrintSettingsView: from the project explorer ----
  int16_t ActiveFormTag() override { return int16_t(View().ActiveFormTag()); }
  int16_t CriteriaListCount() override { return Explorer([](CvProject& p) { return p.CriteriaListCount(); }); }
  int16_t ExternalCLCount() override { return Explorer([](CvProject& p) { return p.ExternalCLCount(); }); }
  int16_t PicturesCount() override { return Explorer([](CvProject& p) { return p.PicturesCount(); }); }
  std::vector<std::string> CriteriaLists() override {
    return Explorer([](CvProject& p) { return p.Names(ProjectFolder::CriteriaLists); });
  }
  std::vector<std::string> ExternalCLs() override {
    return Explorer([](CvProject& p) { return p.Names(ProjectFolder::ExternalCL); });
  }
  std::vector<std::string> Pictures() override {
    return Explorer([](CvProject& p) { return p.Names(ProjectFolder::Pictures); });
  }
  bool HasSelectedNode() override { return Explorer([](CvProject& p) { return p.SelectedNode() != nullptr; }); }
  std::string SelectedNodeParentText() override {
    return Explorer([](CvProject& p) {
      auto node = p.SelectedNode();
      return node && node->Parent() ? node->Parent()->Text() : std::string();
    });
  }
  std::string ActiveNode() override { return Explorer([](CvProject& p) { return p.ActiveNode(); }); }
  // What f gives for the program's project explorer; an empty value without one.
  template <class F>
  auto Explorer(F&& f) -> decltype(f(std::declval<CvProject&>())) {
    ProgramProject* project = ProjectOrNone();
    if (!project) return {};
    return f(static_cast<CvProject&>(*project));
  }

};

// The test controller and what it reaches: the document and its working
// copy, the compile, the canvas, the command bars, the log and the
// selector-values pane. The settings live in the designer's settings; the
// controller takes them before each use and gives back what its dialog chose.
class TestParts : public ITestHost, public IDispatchTest, public ICanvasTest {
 public:
  explicit TestParts(DesignerParts& parts) : parts_(parts) {}
  RuntimeWatch watch;
  std::function<TestRuntimePtr()> runtimes;

  CcDecisionTest& Test() {
    if (!test_) test_ = std::make_shared<CcDecisionTest>(*this);
    return *test_;
  }
  bool Made() const { return test_ != nullptr; }

  // ---- IDispatchTest, ICanvasTest ----
  bool Running() const override { return test_ && test_->Running(); }
  void Run() override {
    Take();
    Test().Run();
    GiveBack();
  }
  void StopWizard() override { Test().StopWizard(); }
  void setStartFromFirst(bool v) override { Options().StartFromFirst = v; }
  void setStartFromSelected(bool v) override { Options().StartFromSelected = v; }
  void setStepThrough(bool v) override { Options().StepThrough = v; }
  void setAutoShowDecisionValues(bool v) override { Options().AutoShowDecisionValues = v; }
  void setAutoShowCLValues(bool v) override { Options().AutoShowCLValues = v; }
  void ShowDecisionValues() override { Test().ShowDecisionValues(); }
  void HideDecisionValues() override { Test().HideDecisionValues(); }
  void ShowCLValues() override { Test().ShowCLValues(); }
  void HideCLValues() override { Test().HideCLValues(); }

  // ---- ITestHost ----
  TestRuntimePtr CreateRuntime() override { return runtimes ? runtimes() : std::make_shared<ClientRuntime>(watch); }
  std::string DocumentPath() override { return Doc().Path(); }
  void FileSaveAs() override { parts_.file.FileSaveAs(); }
  bool CompileIntoThisFile() override { return parts_.compileParts.compile.CompileIntoThisFile(); }
  void SaveAndReleaseStorage() override {
    CmDocument& doc = Doc();
    if (auto storage = doc.StorageFile()) {
      doc.SaveFile();
      doc.setDirty(false);
      // A storage object with its changed flag set asks before it closes.
      storage->setDirty(false);
      storage->CFilesIO()->CloseLoadedFile();
      storage->CloseFile();
    }
    doc.setStorageFile(nullptr);
  }
  void OpenWorkingCopy(const std::string& testFile) override {
    CmDocument& doc = Doc();
    auto storage = doc.StorageFile();
    if (!storage) {
      storage = std::make_shared<ledgro::CLedgro>();
      doc.setStorageFile(storage);
    }
    // A storage object opens read-only until its first close: the working
    // copy is the one the designer saves into.
    storage->setDirty(false);
    storage->CloseFile();
    if (!storage->OpenFile(testFile)) automation::Raise(automation::errFileNotFound);
  }
  void DeHilightEntities() override {
    if (ProgramCanvas* c = parts_.CanvasOrNone(); c && c->EditorLoaded()) c->Board().DeHilightEntities();
  }
  void SelectDecision(int16_t number) override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->tree.SelectDecision(automation::Variant(number));
  }
  void RefreshCanvas() override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Refresh(false);
  }
  void ShowDecisionTree() override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Show();
  }
  void AddLog(const std::string& text) override { View().AddLog(text); }
  void ClearStatus() override {
    View().HideProgressBar();
    View().SetStatus("");
  }
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setEnabled(enabled);
  }
  void setToolChecked(const std::string& band, int32_t tool, bool checked) override {
    View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setChecked(checked);
  }
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
  void RecalcLayout() override { View().ActiveBar().RecalcLayout(); }
  forms::CommandBars* Bars() override { return &View().ActiveBar(); }
  forms::Form* MainWindow() override { return &View().MainWindow(); }
  void ShowCLPane() override {
    if (!clValues_) clValues_ = std::make_shared<frmCLValues>(View().ActiveBar());
    clValues_->Show();
  }
  void UnloadCLPane() override {
    if (clValues_ && clValues_->Loaded()) clValues_->Unload();
  }
  forms::ComboBox* CLCombo() override { return clValues_ ? clValues_->cboCL.get() : nullptr; }
  forms::ListBox* CLItems() override { return clValues_ ? clValues_->lstCLItems.get() : nullptr; }
  std::vector<std::string> SelectorNames() override {
    std::vector<std::string> names;
    ProgramProject* project = ProjectOrNone();
    if (!project || project->CriteriaListCount() == 0) return names;
    auto node = project->GetCriteriaListsNode();
    // The first child is the node's entry for adding a selector.
    for (auto child = node ? node->Child() : nullptr; child; child = child->Next())
      if (child != node->Child()) names.push_back(child->Text());
    return names;
  }

 private:
  TestModeOptions& Options() { return parts_.settings.TestMode(); }
  // The settings into the controller's fields, and back after a run.
  void Take() {
    CcDecisionTest& t = Test();
    const TestModeOptions& o = Options();
    t.mblnShowDecisionValues = o.AutoShowDecisionValues;
    t.mblnShowCLValues = o.AutoShowCLValues;
    t.mblnShowTestModeDlg = o.ShowTestModeDlg;
    t.mblnStepThrough = o.StepThrough;
    t.mblnFromFirst = o.StartFromFirst;
    t.mblnFromSelected = o.StartFromSelected;
    t.mstrFromDecision = o.StartDecision;
    t.mblnPromptUser = o.PromptUserForValue;
  }
  void GiveBack() {
    CcDecisionTest& t = Test();
    TestModeOptions& o = Options();
    o.StepThrough = t.mblnStepThrough;
    o.StartFromFirst = t.mblnFromFirst;
    o.StartFromSelected = t.mblnFromSelected;
    o.StartDecision = t.mstrFromDecision;
    o.PromptUserForValue = t.mblnPromptUser;
  }
  DesignerParts& parts_;
  std::shared_ptr<CcDecisionTest> test_;
  std::shared_ptr<frmCLValues> clValues_;
};

// The action wizard and the tutorial, each running its wizard file in a
// runtime of its own served by the test runs' watch, and their commands as
// the controller root and the main window's message hook reach them.
class WizardParts : public IDispatchWizards, public IActionBuilderHost, public IGettingStartedHost {
 public:
  explicit WizardParts(DesignerParts& parts) : parts_(parts) {}

  // A controller's command object: the controller root holds it, the
  // message hook asks it whether its wizard runs.
  template <class C>
  class Command : public ICommands, public IWizardCommand {
   public:
    explicit Command(std::shared_ptr<C> c) : c_(std::move(c)) {}
    bool Running() const override { return c_->Running(); }
    // The message hook's call: a runtime gone meanwhile is reported.
    void ShowWizard() override { Trap("frmQTD.GTMsgHook1_Message", [&] { c_->ShowWizard(); }); }

   private:
    std::shared_ptr<C> c_;
  };
  std::shared_ptr<CcActionBuilder> action = std::make_shared<CcActionBuilder>(*this);
  std::shared_ptr<CcGettingStarted> tutorial = std::make_shared<CcGettingStarted>(*this);

  // ---- IDispatchWizards ----
  void StartActionWizard() override { action->StartWizard(std::make_shared<MainWindowCaller>()); }
  // The Decision Properties dialog's button: the dialog is the caller, then
  // the wizard's window is shown.
  void StartActionWizard(IDecisionProperties&) {
    action->StartWizard(std::make_shared<DialogCaller>());
    if (action->Running()) action->ShowWizard();
  }
  // The control wizard's own parts start it.
  void StartControlWizard() override;
  void StartGettingStarted(const std::string& fileToOpen) override {
    tutorial->setFileToOpen(fileToOpen);
    tutorial->StartWizard();
  }

  // ---- both hosts ----
  WizardRuntimePtr CreateRuntime() override { return std::make_shared<ClientWizardRuntime>(parts_.testParts->watch); }
  std::string ProgramFolder() override { return designer::ProgramFolder(); }

  // ---- IGettingStartedHost ----
  bool ViewExists() override { return ViewOrNone() != nullptr; }
  void DisableTools() override { View().DisableTools(); }
  void EnableTools() override { View().EnableTools(); }
  void FileNew() override { parts_.file.FileNew(); }
  void FileOpen(const std::string& path) override { parts_.file.FileOpen(path); }

  // ---- IActionBuilderHost ----
  void setCanvasDisabled(bool disabled) override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->setDisabled(disabled);
  }
  void RefreshCanvas() override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Refresh(false);
  }
  void ReloadProperties() override {
    IPropertiesView& properties = View().Properties();
    properties.LoadProperties();
    properties.LoadOptionsAndActions();
  }
  void ClearGTMsgHook() override { View().MainWindow().ClearGTMsgHook(); }
  std::vector<std::string> SelectorNames() override { return parts_.dialogParts.SelectorNames(); }
  void AddSelector(const std::string& name) override {
    parts_.selectors.manager.NewList(name);
    parts_.selectors.AddCriteriaList(name, true);
    if (IDocument* doc = App().Document()) doc->setDirty(true);
  }
  std::string BuildExpression() override {
    auto builder = std::make_shared<frmExpressionBuilder>();
    builder->ShowModal(&View().MainWindow());
    const std::string expression = builder->Expression();
    if (builder->Loaded()) builder->Unload();
    return expression;
  }

 private:
  // The main window as the form that started a run.
  class MainWindowCaller : public IActionCaller {
   public:
    std::string Name() const override { return "frmQTD"; }
    bool Visible() override { return ViewOrNone() && View().MainWindow().Visible(); }
    void SetFocus() override { View().MainWindow().SetFocus(); }
  };
  // The Decision Properties dialog, looked up at each call: it may be
  // released while the run goes on.
  class DialogCaller : public IActionCaller {
   public:
    std::string Name() const override { return kDecisionPropertiesName; }
    bool Visible() override { return Form() && Form()->Visible(); }
    void SetFocus() override {
      if (Form()) Form()->SetFocus();
    }
    std::vector<std::string> GetOptions() override {
      std::vector<std::string> out;
      const std::string joined = Dialog().GetOptions();
      for (size_t from = 0; !joined.empty();) {
        const size_t bar = joined.find('|', from);
        out.push_back(joined.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      return out;
    }
    int16_t InputInterface() override { return Dialog().InputType(); }
    void AddOptions(const std::vector<std::string>& options) override {
      automation::Collection c;
      for (const std::string& o : options) c.Add(automation::Variant(o));
      Dialog().AddOptions(c);
    }
    void SaveActions(const std::string& actions) override { Dialog().SaveActions(actions); }

   private:
    static IDecisionProperties& Dialog() { return Need(DecisionPropertiesIfMade()); }
    static forms::Form* Form() { return dynamic_cast<forms::Form*>(DecisionPropertiesIfMade()); }
  };
  DesignerParts& parts_;
};

// The main window, document and tree commands as the canvas reaches them.
class CanvasParts : public ICanvasHost, public ICanvasShell {
 public:
  explicit CanvasParts(DesignerParts& parts) : parts_(parts) {}
  ProgramCanvas* CanvasOrNone() const { return parts_.CanvasOrNone(); }

  // ---- ICanvasHost (the main window may not exist yet while the view is made) ----
  forms::CommandBars* ActiveBar() override {
    CView* view = CurrentView();
    return view ? &view->ActiveBar() : nullptr;
  }
  forms::MDIForm* MDIParent() override {
    CView* view = CurrentView();
    return view ? &view->MainWindow() : nullptr;
  }
  // The view root's view, or the one being made before the root holds it.
  CView* CurrentView() const {
    CView* view = ViewOrNone();
    return view ? view : viewBeingMade;
  }
  CView* viewBeingMade = nullptr;
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
  void setMainWindowEnabled(bool enabled) override { View().MainWindow().setEnabled(enabled); }
  ICanvasProperties* Properties() override;
  void setActiveNode(const std::string&) override {}
  bool HasClipboardDecision() override {
    ProgramCanvas* c = CanvasOrNone();
    return c && c->tree.mobjClipboard;
  }
  ledgro::CFilesIO* DocumentFiles() override {
    CmDocument* document = DocOrNone();
    ledgro::CLedgro* storage = document ? document->StorageFile().get() : nullptr;
    return storage ? storage->CFilesIO().get() : nullptr;
  }
  void HideProgressBar() override { View().HideProgressBar(); }
  void SaveDevData() override { App().SaveDevData(); }

  // ---- ICanvasShell ----
  // At the canvas window's upper-left corner.
  void ShowPopupMenu(const std::string& band) override {
    ProgramCanvas* c = CanvasOrNone();
    forms::Form& main = View().MainWindow();
    float x = main.Left(), y = main.Top();
    if (c) x += c->EditorForm().Left(), y += c->EditorForm().Top();
    View().ActiveBar().Bands(band).PopupMenu(x, y);
  }
  void CallToolID(int32_t tool) override { View().CallToolID(int16_t(tool)); }
  forms::Form* MainForm() override { return &View().MainWindow(); }
  int32_t ToolTipCount() override { return canvasTip.Count(); }
  void AddToolTip(const std::string& text, const std::string& title) override {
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
  void RemoveToolTip() override {
    if (ProgramCanvas* c = CanvasOrNone()) canvasTip.RemoveTool(c->EditorForm().Plotboard1);
  }
  bool StartDecisionBuilderOnNew() override { return parts_.file.StartDecisionBuilderOnNew; }

 private:
  DesignerParts& parts_;
  clsTooltip canvasTip;
};

// The properties window as the model's property edit, the canvas, the undo
// replay and the search reach it, and what the property edit reaches of the
// canvas, the previews and the spell check.
class PropertyParts : public IPropertyEdit, public ICanvasProperties, public IEditProperties, public IFindProperties {
 public:
  explicit PropertyParts(DesignerParts& parts) : parts_(parts) {}

  // ---- IPropertyEdit ----
  bool BandVisible(const std::string& band) override { return View().ActiveBar().Bands(band).Visible(); }
  void UpdatePreview(bool page, PreviewPart) override {
    if (page)
      Need(parts_.panes.preview.lock().get()).Update();
    else
      Need(parts_.panes.ctlPreview.lock().get()).Update();
  }
  void Rename(const std::string& oldName, const std::string& newName, int16_t number) override {
    if (ProgramCanvas* canvas = parts_.CanvasOrNone())
      canvas->tree.Rename(oldName, newName, number);
    else
      Need(ApplicationDecisions()).Rename(oldName, newName, number);
  }
  std::string SpellCheck(const std::string& text, bool quitAfter) override {
    return parts_.Spelling().SpellCheck(text, quitAfter);
  }
  bool HasMinMax() override { return Window().HasMinMax(); }
  void setHasMinMax(bool value) override { Window().setHasMinMax(value); }
  void AddRow(int32_t number, const automation::Variant& value) override {
    Window().AddProperty(resources::LoadResString(number), number, automation::CStr(value), 0);
  }
  void RemoveRow(int32_t number) override { Window().RemoveProperty(resources::LoadResString(number)); }
  void Resize() override { Window().Resize(0, 0); }
  void ChangeListValue(int32_t number, const automation::Variant& value) override {
    Window().ChangeListValue(number, value);
  }
  IPts* EntityPts(const std::string& key) override {
    auto entity = Canvas().Entities().Item(automation::Variant(key));
    points_.Hold(entity->pts());
    return &points_;
  }
  void MoveEntity(const std::string& key, int32_t dx, int32_t dy) override {
    auto distance = std::make_shared<plotboard::CPt>();
    distance->setx(dx);
    distance->sety(dy);
    Canvas().Board().MoveEntity(Canvas().Entities().Item(automation::Variant(key)), distance);
  }
  void Refresh() override { Canvas().Board().Refresh(); }
  void ChangeEntitySize(const std::string& key, int16_t side) override {
    Canvas().ChangeEntitySize(Need(ApplicationDecisions()).Item(automation::Variant(int32_t(std::stol(key)))), side);
  }
  void RefreshThumbNail() override { Canvas().RefreshThumbNail(); }
  void setCanvasDirty(bool value) override { Canvas().setCanvasDirty(value); }

  // ---- ICanvasProperties ----
  void LoadProperties() override { Window().LoadProperties(); }
  void KeyDown(int16_t& keyCode, int16_t shift) override { Window().KeyDown(keyCode, shift); }
  void ChangeListValue(int32_t row, const std::string& text) override {
    Window().ChangeListValue(row, automation::Variant(text));
  }

  // ---- IEditProperties ----
  void AddHeading(const std::string& text) override { Window().AddHeading(text); }
  void ShowTab(int16_t tab) override { Window().ShowTab(tab); }
  void LoadOptionsAndActions() override { Window().LoadOptionsAndActions(); }
  void SelectProperty(const std::string& caption) override { Window().SelectProperty(caption); }
  void CancelEdit() override { Window().CancelEdit(); }

  // ---- IFindProperties ----
  bool Find(const std::string& text, bool wholeWord, bool matchCase, bool replaceAll, const std::string& replacement,
            bool restart) override {
    return Window().Find(text, wholeWord, matchCase, replaceAll, replacement, restart);
  }
  void Replace(const std::string& replacement) override { Window().Replace(replacement); }

 private:
  CvProperties& Window() { return Need(parts_.PropertiesOrNone()); }
  ProgramCanvas& Canvas() { return Need(parts_.CanvasOrNone()); }
  DesignerParts& parts_;
  EntityPoints points_;
};

ICanvasProperties* CanvasParts::Properties() {
  return parts_.PropertiesOrNone() ? parts_.propertyParts.get() : nullptr;
}

// The edit commands' spell checker (the property edit's automatic check).
class SpellForEdit : public ISpellCheck {
 public:
  explicit SpellForEdit(DesignerParts& parts) : parts_(parts) {}
  std::string SpellCheck(const std::string& text, bool quitAfter) override {
    return parts_.Spelling().SpellCheck(text, quitAfter);
  }

 private:
  DesignerParts& parts_;
};

// The Control Wizard and what it reaches: its runtime served on the program's
// event loop, the document's compile target, the start setting, the canvas,
// the project's pictures and the main window. Tool 1401 starts it.
class ControlWizardParts : public IDecisionBuilderCommands, public IDecisionBuilderHost, public IDispatchWizards {
 public:
  explicit ControlWizardParts(DesignerParts& parts) : parts_(parts) {}
  std::shared_ptr<CcDecisionBuilder> builder = std::make_shared<CcDecisionBuilder>(*this);
  WizardRuntimeFactory runtimes;

  // ---- IDecisionBuilderCommands ----
  IDecisionBuilder* Builder() override { return builder.get(); }

  // ---- IDispatchWizards: the other two wizards are not wired here ----
  void StartActionWizard() override { automation::Raise(automation::errObjectNotSet); }
  void StartControlWizard() override { builder->StartWizard(&View().MainWindow()); }
  void StartGettingStarted(const std::string&) override { automation::Raise(automation::errObjectNotSet); }

  // ---- IDecisionBuilderHost ----
  WizardRuntimePtr CreateRuntime() override;
  std::string ProgramFolder() override { return designer::ProgramFolder(); }
  int16_t FileType() override { return int16_t(Doc().FileType()); }
  void setFileType(int16_t value) override {
    Doc().setFileType(value);
    Doc().setFileTypeSet(true);
  }
  bool FileTypeSet() override { return Doc().FileTypeSet(); }
  bool StartDecisionBuilderOnNew() override { return parts_.file.StartDecisionBuilderOnNew; }
  void setStartDecisionBuilderOnNew(bool value) override { parts_.file.StartDecisionBuilderOnNew = value; }
  void setCanvasDisabled(bool disabled) override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->setDisabled(disabled);
  }
  void RefreshCanvas(bool relink) override {
    if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Refresh(relink);
  }
  int32_t EntitySize() override { return Canvas().EntitySize(); }
  int32_t CanvasControl() override { return Canvas().Control(); }
  void AddSquare(int32_t left, int32_t top, const std::shared_ptr<CmDecisionItem>& decision) override {
    int16_t id = decision->intID();
    auto entity = Canvas().AddEntity(left, top, uint8_t(1), id);
    if (!entity) automation::Raise(automation::errInvalidCall);
    entity->setTagVariant(automation::Variant(std::static_pointer_cast<automation::Dispatch>(decision)));
    entity->setLabel(decision->strID());
    Canvas().setCanvasDirty(true);
  }
  void setSquareLabel(int16_t number, const std::string& label) override {
    Need(Canvas().Entities().Item(automation::Variant(std::to_string(number))).get()).setLabel(label);
  }
  int32_t SquareTop(int16_t number) override {
    return Need(Canvas().Entities().Item(automation::Variant(std::to_string(number))).get()).BoundingRect().bottom;
  }
  std::vector<std::string> PictureNames() override {
    return parts_.Explorer([](CvProject& p) { return p.Names(ProjectFolder::Pictures); });
  }
  void ImportPicture() override { parts_.pictureParts.commands.add(); }
  std::string PictureBytes(const std::string& name) override {
    auto picture = parts_.pictureParts.commands.LoadPicture(name);
    if (!picture) automation::Raise(automation::errInvalidCall, "", "The design has no picture \"" + name + "\".");
    return picture->Picture().Data();
  }

 private:
  ProgramCanvas& Canvas() { return Need(parts_.CanvasOrNone()); }
  DesignerParts& parts_;
};

void WizardParts::StartControlWizard() { parts_.controlWizard->StartControlWizard(); }

bool DesignerParts::TestRunning() const { return testParts && testParts->Running(); }

WizardRuntimePtr ControlWizardParts::CreateRuntime() {
  if (runtimes) return runtimes();
  return std::make_shared<ClientWizardRuntime>(parts_.testParts->watch);
}

DesignerWiring::DesignerWiring() : parts_(std::make_unique<DesignerParts>()) {
  parts_->canvasParts = std::make_unique<CanvasParts>(*parts_);
  parts_->propertyParts = std::make_unique<PropertyParts>(*parts_);
  parts_->testParts = std::make_unique<TestParts>(*parts_);
  parts_->dialogParts.test = parts_->testParts.get();
  parts_->controlWizard = std::make_unique<ControlWizardParts>(*parts_);
  parts_->wizardParts = std::make_unique<WizardParts>(*parts_);
  WizardParts* wizards = parts_->wizardParts.get();
  parts_->propertiesDialog.actionWizard = [wizards](IDecisionProperties& caller) { wizards->StartActionWizard(caller); };
}

void DesignerWiring::setRuntimeWatch(RuntimeWatch watch) { parts_->testParts->watch = std::move(watch); }
void DesignerWiring::setControlWizardRuntimes(WizardRuntimeFactory runtimes) {
  parts_->controlWizard->runtimes = std::move(runtimes);
}
void DesignerWiring::setTestRuntimes(std::function<TestRuntimePtr()> runtimes) {
  parts_->testParts->runtimes = std::move(runtimes);
}
DesignerWiring::~DesignerWiring() = default;

std::vector<std::string> DesignerWiring::EmptySlots() const {
  CView* view = ViewOrNone();
  if (!view) return {"view"};
  std::vector<std::string> empty;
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
  const CcEdit* edit = parts_->edit.get();
  need("edit", edit);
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
  if (canvas) {
    need("canvas.tree", canvas->Tree());
    need("canvas.shell", parts_->canvasParts.get());
  }
  need("dialogs.propertiesDialog", parts_->dialogParts.PropertiesDialog());
  need("dialogs.decisionTest", parts_->dialogParts.DecisionTest());
  need("application.propertyEdit", gApp && gApp->PropertyEdit());
  need("editor.services", EditorServices());
  return empty;
}

StartUpServices DesignerWiring::Services() {
  DesignerParts* parts = parts_.get();
  StartUpServices s;
  ApplicationMakers& m = s.makers;
  m.Controller.File = [parts] {
    // The controller holds it; the parts own it.
    return std::shared_ptr<IControllerFile>(std::shared_ptr<IControllerFile>(), parts);
  };
  m.Controller.Edit = [parts] {
    return parts->edit = std::make_shared<CcEdit>(EditServices{}, [parts] { return std::make_shared<SpellForEdit>(*parts); });
  };
  m.Controller.ActionBuilder = [parts] {
    return std::make_shared<WizardParts::Command<CcActionBuilder>>(parts->wizardParts->action);
  };
  m.Controller.GettingStarted = [parts] {
    return std::make_shared<WizardParts::Command<CcGettingStarted>>(parts->wizardParts->tutorial);
  };
  m.Controller.DecisionBuilder = [parts] {
    return std::shared_ptr<IDecisionBuilderCommands>(std::shared_ptr<IDecisionBuilderCommands>(),
                                                     parts->controlWizard.get());
  };
  m.View = [parts] {
    ViewFactories f;
    f.decisionTree = [parts] {
      auto canvas = std::make_shared<ProgramCanvas>(*parts->canvasParts, &parts->dialogParts);
      canvas->setShell(parts->canvasParts.get());
      canvas->setDialogs(&parts->dialogParts);
      parts->canvas = canvas;
      return canvas;
    };
    f.project = [] { return std::make_shared<ProgramProject>(); };
    f.properties = [parts] {
      auto properties = std::make_shared<CvProperties>(parts->propertiesShell);
      parts->properties = properties;
      parts->panes.properties = properties;
      parts->settings.AdoptProperties([parts]() -> IAutoSpellCheck* { return parts->PropertiesOrNone(); });
      return properties;
    };
    f.loadFromRegistry = [parts] { parts->settings.Load(); };
    f.criteriaLists = [parts] {
      // The view root holds it; the parts own it.
      return std::shared_ptr<ICriteriaListManager>(std::shared_ptr<ICriteriaListManager>(), &parts->selectors);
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
    auto view = std::make_shared<CView>(f);
    // The explorer and the viewers are made before the view can name its bars.
    PassOver([&] {
      auto& project = dynamic_cast<ProgramProject&>(view->Project());
      project.Dock(view->ActiveBar());
      project.setHost(&parts->pictureParts);
    });
    PassOver([&] {
      dynamic_cast<ProgramPictures&>(view->Pictures()).manager.Attach(&view->MainWindow(), &view->ActiveBar());
    });
    // The canvas is made before the view root can name its main window.
    if (ProgramCanvas* canvas = parts->CanvasOrNone()) {
      view->MainWindow().AddChild(canvas->EditorForm());
      parts->canvasParts->viewBeingMade = view.get();
      std::weak_ptr<ProgramCanvas> weak = parts->canvas;
      parts->settings.Adopt([weak]() -> ICanvasSettings* { return weak.lock().get(); });
      parts->canvasParts->viewBeingMade = nullptr;
      // Its size at the first show (the frame does not report a child's size).
      canvas->EditorForm().setClientSize(10500, 7500);
    }
    // The window's size at a first start; stored settings replace it.
    view->MainWindow().Move(0, 0, 1024 * 15, 720 * 15);
    parts->tools = std::make_unique<BarsTools>(view->ActiveBar());
    if (parts->edit) {
      EditServices e;
      e.tools = parts->tools.get();
      e.pictures = &parts->pictureParts;
      e.selectors = &parts->selectors;
      e.properties = parts->propertyParts.get();
      e.canvas = &parts->canvasEditor;
      e.streams = &parts->documentStreams;
      CView* raw = view.get();
      e.activeFormTag = [raw] { return raw->ActiveFormTag(); };
      parts->edit->setServices(e);
      parts->findBands = std::make_unique<ViewFindBands>(*view);
      FindServices find;
      find.bars = &view->ActiveBar();
      find.bands = parts->findBands.get();
      find.properties = parts->propertyParts.get();
      find.canvas = &parts->canvasEditor;
      find.selectors = &parts->selectorViews;
      find.store = &parts->documentSelectors;
      parts->edit->setFindServices(find);
    }
    DispatchServices d;
    d.document = parts;
    d.file = parts;
    d.edit = parts;
    d.dialogs = parts;
    d.pictures = &parts->pictureParts;
    d.panes = &parts->panes;
    d.test = parts->testParts.get();
    d.selectors = &parts->selectors;
    d.wizards = parts->wizardParts.get();
    if (ProgramCanvas* canvas = parts->CanvasOrNone()) d.canvas = &canvas->tree;
    view->setDispatchServices(d);
    BandServices b;
    b.document = parts;
    b.commands = parts;
    b.canvas = &parts->canvasTools;
    b.selection = &parts->canvasTools;
    view->setBandServices(b);
    view->MainWindow().ExitProgram = [] { return designer::ExitProgram(); };
    SetEditorServices(&parts->dialogParts);
    // The option trees take their pictures from the main window's list.
    MTreeViewUtil::SetOptActImages([] {
      CView* current = ViewOrNone();
      return current ? current->MainWindow().imgOptAct : nullptr;
    });
    auto root = std::make_shared<ViewRoot>(view);
    if (parts->CanvasOrNone()) root->setCanvas(std::make_unique<DesignCanvas>(parts->canvas));
    return root;
  };
  m.UnloadSplash = [parts] {
    if (parts->splash && parts->splash->Loaded()) parts->splash->Unload();
    parts->splash.reset();
  };
  s.showSplash = [parts] {
    parts->splash = std::make_shared<frmSplash>();
    parts->splash->Show();
  };
  m.Document = [parts](CApplication& app) {
    std::shared_ptr<IDesignDocument> document = MakeDesignDocument(app);
    dynamic_cast<DesignDocument&>(*document).Document().setFlowHost(parts);
    app.setSelectorServices(&parts->selectors);
    app.setPropertyEdit(parts->propertyParts.get());
    app.Host().setCompileSettings(&parts->compileParts.compile.Web());
    return document;
  };
  s.instanceLock = [] { return std::make_unique<shell::InstanceLock>("pwqdesigner"); };
  s.runGettingStarted = [] { return RunGettingStarted(); };
  s.startTutorial = [parts](const std::string& file) {
    parts->wizardParts->StartGettingStarted(file);
    return parts->wizardParts->tutorial->Running();
  };
  s.stopRunning = [parts] {
    if (parts->testParts->Running()) parts->testParts->StopWizard();
    if (parts->controlWizard->builder->Running()) parts->controlWizard->builder->StopWizard();
    if (parts->wizardParts->action->Running()) parts->wizardParts->action->StopWizard();
  };
  s.fileClose = [parts] { return parts->file.FileClose(); };
  s.saveSettings = [parts] { parts->settings.Save(); };
  s.fileOpen = [parts](const std::string& path) { parts->file.FileOpen(path); };
  s.clearViews = [] {
    PassOver([] { View().CriteriaLists().Clear(); });
    PassOver([] { View().Pictures().Clear(); });
    // The one decision properties dialog goes before the windows are unloaded.
    PassOver([] { ReleaseDecisionProperties(); });
  };
  return s;
}

}  // namespace designer
