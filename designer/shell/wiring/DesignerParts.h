// Every host and adapter of the program, each area's parts held once, and
// the document, file, edit, dialog, spell and print commands, one class an
// area: the document, file and print commands in DocumentWiring.cpp, the
// edit commands and the spell check in EditWiring.cpp, the dialogs in
// DialogWiring.cpp.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/CcFile.h"
#include "document/CcFilePrint.h"
#include "document/CcSpellCheck.h"
#include "document/frmOpenFile.h"
#include "document/frmPrintSettings.h"
#include "shell/CanvasEditor.h"
#include "shell/CcEdit.h"
#include "shell/DesignStreams.h"
#include "shell/DesignerSettings.h"
#include "shell/DispatchServices.h"
#include "shell/FindAdapters.h"
#include "shell/SelectorViews.h"
#include "shell/frmSplash.h"
#include "shell/wiring/CanvasWiring.h"
#include "shell/wiring/CompileWiring.h"
#include "shell/wiring/DecisionDialogWiring.h"
#include "shell/wiring/EditWiring.h"
#include "shell/wiring/FileWiring.h"
#include "shell/wiring/PaneWiring.h"
#include "shell/wiring/PictureWiring.h"
#include "shell/wiring/PropertiesWiring.h"
#include "shell/wiring/SelectorWiring.h"
#include "shell/wiring/TestWiring.h"
#include "shell/wiring/WizardWiring.h"

namespace designer::wiring {

// Each reaches the application object through gApp when called, so none
// outlives what it asks for.
class DesignerParts;

// The open document and the file commands as the file commands' host, the
// open dialog, the controller root, the tools and the document's flow reach
// them.
class FileParts : public IFileCommandHost,
                  public IOpenFileHost,
                  public IDispatchDocument,
                  public IDispatchFile,
                  public IDocumentFlowHost {
 public:
  explicit FileParts(DesignerParts& parts) : parts_(parts) {}

  // ---- IFileCommandHost ----
  bool DocumentDirty() override;
  void setDocumentDirty(bool value) override;
  void setFileType(int32_t value) override;
  void setFileTypeSet(bool value) override;
  bool OpenDocument(const std::string& path) override;
  bool OpenDocumentAgain(const std::string& path) override;
  bool CloseDocument() override;
  void NewDocument() override;
  void ShowPropertiesForm() override;
  bool SaveFile() override;
  bool SaveFileAs() override;
  void setCanvasDirty(bool value) override;
  void UnloadCanvas() override;
  void NewProject() override;
  void ClearModel() override;
  // Every selector editor closes, each saved when changed.
  void CloseSelectorEditors() override;
  void ClearDocumentViews() override;
  void ClearUndo() override;
  void ResetCompile() override;
  void setProjectExplorerVisible(bool visible) override;
  void setMainCaption(const std::string& caption) override;
  void ShowDocumentCaption() override;
  void LoadDevData() override;
  void ClearLog() override;
  void UpdateAllBands() override;
  void ExitProgram() override;
  void ShowOpenFile(frmOpenFile& dialog) override;
  IOpenFileHost& OpenFileHost() override;

  // ---- IOpenFileHost ----
  std::string CurrentPath() override;
  int32_t FileType() override;
  std::array<std::string, 20> GetMRU() override;

  // ---- IDispatchDocument ----
  bool Busy() const override;
  bool Opening() const override;
  void CancelOpen() override;

  // ---- IDispatchFile ----
  void FileNew() override;
  void FileClose() override;
  void FileOpen(const std::string& path) override;
  void FileSave() override;
  void FileSaveAs() override;
  void PrintFile() override;
  void FilePrintPreview() override;
  void FilePageSetup() override;
  void FileExit() override;
  void LoadPlotboard() override;
  int16_t UpdateControls(int16_t code) override;
  void UpdateSort() override;
  void CompileToRVQ() override;
  // With the project tree and the picture commands of the view of this run.
  void CompileToPWQ() override;

  // ---- IDocumentFlowHost ----
  void SaveSelectorEditors() override;
  bool SaveDevData() override;
  bool CompileInProgress() override;
  void NewCompileProject(const std::string&) override;

 private:
  DesignerParts& parts_;
};

// The File menu's commands as the controller root holds them.
class ControllerFileParts : public IControllerFile {
 public:
  explicit ControllerFileParts(DesignerParts& parts) : parts_(parts) {}
  bool Silent() const override;
  void setSilent(bool value) override;
  void FileNew() override;
  bool Compiling() const override;

 private:
  DesignerParts& parts_;
};

// What printing and its settings dialog reach: the storage, the canvas's
// thumbnail and the project explorer's lists.
class PrintParts : public IPrintHost, public IPrintSettingsView {
 public:
  explicit PrintParts(DesignerParts& parts) : parts_(parts) {}

  // ---- IPrintHost ----
  // As the spell check's and the file commands' own.
  void SetStatus(const std::string& text) override;
  CmDecisionManager* Decisions() override;
  void LoadPlotboard() override;
  ledgro::CLedgro* StorageFile() override;
  void ShowPrintSettings(CcFilePrint& choices) override;
  bool CanvasLoaded() override;
  // The canvas's whole tree drawn once into a picture of the box at
  // kThumbnailDotsPerInch, then stretched over the box.
  static constexpr int32_t kThumbnailDotsPerInch = 150;
  void DrawThumbnail(float ratio, gdi::DeviceContext* dc, const gdi::Rect& box) override;

  // ---- IPrintSettingsView: from the project explorer ----
  int16_t ActiveFormTag() override;
  int16_t CriteriaListCount() override;
  int16_t ExternalCLCount() override;
  int16_t PicturesCount() override;
  std::vector<std::string> CriteriaLists() override;
  std::vector<std::string> ExternalCLs() override;
  std::vector<std::string> Pictures() override;
  bool HasSelectedNode() override;
  std::string SelectedNodeParentText() override;
  std::string ActiveNode() override;

 private:
  DesignerParts& parts_;
};

// What the spell check reaches: the decisions, the main window's status and
// log, and the selectors the project lists.
class SpellParts : public ISpellHost {
 public:
  explicit SpellParts(DesignerParts& parts) : parts_(parts) {}

  // ---- ISpellHost ----
  CmDecisionManager* Decisions() override;
  void SetStatus(const std::string& text) override;
  void SetProgress(int16_t percent) override;
  void AddLog(const std::string& text) override;
  void setDocumentDirty() override;
  // As the project tree lists them: the internal selectors, then the external ones.
  std::vector<std::string> GetCLNames() override;
  bool IsExternal(const std::string& name) override;
  ISpellGrid* OpenGrid(const std::string& name) override;
  ISpellGrid* EditList(const std::string& name) override;
  void CloseList() override;

 private:
  DesignerParts& parts_;
};

// The Edit menu's commands as the tools reach them.
class EditParts : public IDispatchEdit {
 public:
  explicit EditParts(DesignerParts& parts) : parts_(parts) {}

  CcEdit& Edit();
  // ---- IDispatchEdit ----
  void UndoCommand() override;
  void RedoCommand() override;
  void Clear() override;
  void SelectAll() override;
  void DeSelectAll() override;
  void Find() override;
  void FindNext() override;
  void Replace() override;
  bool SpellCheckDecision(CmDecisionItem& decision) override;

 private:
  DesignerParts& parts_;
};

// The dialogs the tools show modally over the main window, and the help pages.
class ModalDialogs : public IDispatchDialogs {
 public:
  explicit ModalDialogs(DesignerParts& parts) : parts_(parts) {}

  // ---- IDispatchDialogs ----
  void ShowPreferences() override;
  void ShowSpellCheck() override;
  void ShowOptions() override;
  void ShowTestModeOptions() override;
  void ShowPwqCompile() override;
  void ShowFileType() override;
  void ShowRVQCompile() override;
  // A page of the designer's data folder, whatever the current folder.
  void OpenHelp(const std::string& page) override;

 private:
  DesignerParts& parts_;
};

// The document and the commands as the tool state rules read them.
class BandParts : public IBandDocument, public IBandCommands {
 public:
  explicit BandParts(DesignerParts& parts) : parts_(parts) {}

  // ---- IBandDocument, IBandCommands ----
  bool Open() const override;
  int16_t FileType() const override;
  bool TestRunning() const override;
  int16_t UndoCount() const override;
  int16_t RedoCount() const override;
  bool SpellCheckEnabled() const override;
  void SelectDecision(const std::string& name) override;

 private:
  DesignerParts& parts_;
};

// Each area's parts, held once.
class DesignerParts {
 public:
  // Each area's commands, one object an area.
  FileParts fileParts{*this};
  ControllerFileParts controllerFile{*this};
  PrintParts printParts{*this};
  SpellParts spellParts{*this};
  EditParts editParts{*this};
  ModalDialogs dialogs{*this};
  BandParts bands{*this};

  // The canvas the view root holds; empty before it is made and after.
  std::weak_ptr<ProgramCanvas> canvas;
  ProgramCanvas* CanvasOrNone() const;
  std::unique_ptr<CanvasParts> canvasParts;
  // The properties window the view root holds, and what reaches it.
  PropertiesShell propertiesShell;
  std::weak_ptr<CvProperties> properties;
  CvProperties* PropertiesOrNone() const;
  std::unique_ptr<PropertyParts> propertyParts;
  DialogParts dialogParts;
  EditorParts editorParts;
  std::unique_ptr<TestParts> testParts;
  std::unique_ptr<CanvasTestParts> canvasTest;
  std::unique_ptr<WizardParts> wizardParts;

  // The file commands and their host.
  FileHost fileHost{*this};
  CcFile file{fileHost};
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
  ProjectExplorerHost projectHost{pictureParts};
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

  // The web settings dialog's and the file type dialog's hosts.
  WebSettingsStore webSettings{settings, compileParts.compile};
  FileTypeHost fileTypes;

  DesignerParts();

  CcSpellCheck& Spelling();
  // What f gives for the program's project explorer; an empty value without one.
  template <class F>
  auto Explorer(F&& f) -> decltype(f(std::declval<CvProject&>())) {
    ProgramProject* project = ProjectOrNone();
    if (!project) return {};
    return f(static_cast<CvProject&>(*project));
  }
  CcFilePrint print{printParts};

  PreviewShell previewShell;
  ProgramPanes panes;
  // The open document's pictures, as the page preview shows them.
  DocumentPictureStore pictures{OpenStorage};
};

}  // namespace designer::wiring
