#include <algorithm>
#include <cmath>

#include "shell/wiring/DesignerParts.h"
#include "compile/WebCompileServices.h"
#include "document/MUpdateUtil.h"
#include "document/frmOpenFile.h"
#include "gdi/Bitmap.h"
#include "shell/ModalDialog.h"
#include "shell/Shell.h"

namespace designer::wiring {

// ---- IFileCommandHost ----

bool DesignerParts::DocumentDirty() { return Doc().Dirty(); }

void DesignerParts::setDocumentDirty(bool value) { Doc().setDirty(value); }

void DesignerParts::setFileType(int32_t value) { Doc().setFileType(value); }

void DesignerParts::setFileTypeSet(bool value) { Doc().setFileTypeSet(value); }

bool DesignerParts::OpenDocument(const std::string& path) { return Doc().OpenDocument(path); }

bool DesignerParts::OpenDocumentAgain(const std::string& path) { return Doc().OpenDocumentAgain(path); }

bool DesignerParts::CloseDocument() { return Doc().CloseDocument(); }

void DesignerParts::NewDocument() { App().Model().Document()->NewDocument(); }

void DesignerParts::ShowPropertiesForm() { Doc().ShowPropertiesForm(); }

bool DesignerParts::SaveFile() { return Doc().SaveFile(); }

bool DesignerParts::SaveFileAs() { return Doc().SaveFileAs(); }

void DesignerParts::setCanvasDirty(bool value) {
  if (ProgramCanvas* c = CanvasOrNone()) c->setCanvasDirty(value);
}

void DesignerParts::UnloadCanvas() {
  if (ProgramCanvas* c = CanvasOrNone()) c->UnloadEditor();
}

void DesignerParts::NewProject() {
  if (ProgramProject* project = ProjectOrNone()) project->NewProj("");
}

void DesignerParts::ClearModel() { App().Model().Clear(); }

void DesignerParts::CloseSelectorEditors() {
  PassOver([] { View().CriteriaLists().Clear(); });
}

void DesignerParts::ClearDocumentViews() {
  Trap("CcFile.FileClose", [] { Need(ApplicationDecisions()).setSelected(nullptr); });
  Trap("CcFile.FileClose", [] { Need(ApplicationDecisions()).Clear(); });
  Trap("CcFile.FileClose", [] {
    if (ProgramProject* project = ProjectOrNone()) project->Clear();
  });
  // No picture window stays open on a picture of the design closed.
  Trap("CcFile.FileClose", [] { View().Pictures().Clear(); });
}

void DesignerParts::ClearUndo() { Need(edit.get()).Undo()->Clear(); }

void DesignerParts::ResetCompile() { compileParts.Reset(); }

void DesignerParts::setProjectExplorerVisible(bool visible) {
  if (ProgramProject* project = ProjectOrNone()) visible ? project->Show() : project->Hide();
}

void DesignerParts::setMainCaption(const std::string& caption) { View().MainWindow().setCaption(caption); }

void DesignerParts::ShowDocumentCaption() { Doc().ShowCaption(); }

void DesignerParts::LoadDevData() { App().LoadDevData(); }

void DesignerParts::ClearLog() { View().ClearLog(); }

void DesignerParts::UpdateAllBands() { View().UpdateAllBands(); }

void DesignerParts::ExitProgram() { designer::ExitProgram(); }

void DesignerParts::ShowOpenFile(frmOpenFile& dialog) { dialog.Show(forms::vbModal, &View().MainWindow()); }

IOpenFileHost& DesignerParts::OpenFileHost() { return *this; }

// ---- IOpenFileHost ----

std::string DesignerParts::CurrentPath() { return Doc().CurrentPath(); }

int32_t DesignerParts::FileType() { return Doc().FileType(); }

std::array<std::string, 20> DesignerParts::GetMRU() { return file.GetMRU(); }

// ---- IControllerFile ----

bool DesignerParts::Silent() const { return file.SilentNew; }

void DesignerParts::setSilent(bool value) { file.SilentNew = value; }

void DesignerParts::FileNew() { file.FileNew(); }

bool DesignerParts::Compiling() const { return file.CompileInProgress; }

// ---- IDispatchDocument ----

bool DesignerParts::Busy() const {
  auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
  return document && document->Document().Busy();
}

bool DesignerParts::Opening() const { return file.Opening(); }

void DesignerParts::CancelOpen() { file.CancelOpen(); }

// ---- IDispatchFile ----

void DesignerParts::FileClose() { file.FileClose(); }

void DesignerParts::FileOpen(const std::string& path) { file.FileOpen(path); }

void DesignerParts::FileSave() { file.FileSave(); }

void DesignerParts::FileSaveAs() { file.FileSaveAs(); }

void DesignerParts::PrintFile() {
  settings.ToPrint(print);
  print.PrintFile();
  settings.FromPrint(print);
}

void DesignerParts::FilePrintPreview() { file.FilePrintPreview(); }

void DesignerParts::FilePageSetup() { file.FilePageSetup(); }

void DesignerParts::FileExit() { file.FileExit(); }

void DesignerParts::LoadPlotboard() { file.LoadPlotboard(); }

int16_t DesignerParts::UpdateControls(int16_t code) { return designer::UpdateControls(fileHost, code); }

void DesignerParts::UpdateSort() { designer::UpdateSort(fileHost); }

void DesignerParts::CompileToRVQ() { compileParts.compile.CompileToRVQ(); }

void DesignerParts::CompileToPWQ() {
  std::unique_ptr<ProjectWebCompileHost> web;
  if (ProgramProject* project = ProjectOrNone())
    web = std::make_unique<ProjectWebCompileHost>(*project, pictureParts.commands);
  CcCompile& compile = compileParts.compile;
  compile.setWebHost(web.get());
  // The command reports its own failures and returns.
  compile.CompileToPWQ();
  compile.setWebHost(nullptr);
}

// ---- IBandDocument, IBandCommands ----

bool DesignerParts::Open() const {
  auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
  return document && document->Document().StorageFile();
}

int16_t DesignerParts::FileType() const {
  auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
  return document ? int16_t(document->Document().FileType()) : 0;
}

bool DesignerParts::TestRunning() const { return testParts && testParts->Running(); }

int16_t DesignerParts::UndoCount() const { return edit ? edit->Undo()->UndoCount() : 0; }

int16_t DesignerParts::RedoCount() const { return edit ? edit->Undo()->RedoCount() : 0; }

bool DesignerParts::SpellCheckEnabled() const { return spell->Enabled(); }

void DesignerParts::SelectDecision(const std::string& name) {
  Need(ApplicationDecisions()).SetSelectedDecision(automation::Variant(name));
}

// ---- IDocumentFlowHost ----

void DesignerParts::SaveSelectorEditors() { selectors.SaveAll(); }

bool DesignerParts::SaveDevData() { return App().SaveDevData(); }

bool DesignerParts::CompileInProgress() { return file.CompileInProgress; }

void DesignerParts::NewCompileProject(const std::string&) { App().Model().Clear(); }

// ---- IPrintHost ----

ledgro::CLedgro* DesignerParts::StorageFile() { return Doc().StorageFile().get(); }

void DesignerParts::ShowPrintSettings(CcFilePrint& choices) {
  ShowModalOver(std::make_shared<frmPrintSettings>(choices, *this), View().MainWindow());
}

bool DesignerParts::CanvasLoaded() {
  ProgramCanvas* c = CanvasOrNone();
  return c && c->EditorLoaded();
}

void DesignerParts::DrawThumbnail(float ratio, gdi::DeviceContext* dc, const gdi::Rect& box) {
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

int16_t DesignerParts::ActiveFormTag() { return int16_t(View().ActiveFormTag()); }

int16_t DesignerParts::CriteriaListCount() {
  return Explorer([](CvProject& p) { return p.CriteriaListCount(); });
}

int16_t DesignerParts::ExternalCLCount() {
  return Explorer([](CvProject& p) { return p.ExternalCLCount(); });
}

int16_t DesignerParts::PicturesCount() {
  return Explorer([](CvProject& p) { return p.PicturesCount(); });
}

std::vector<std::string> DesignerParts::CriteriaLists() {
  return Explorer([](CvProject& p) { return p.Names(ProjectFolder::CriteriaLists); });
}

std::vector<std::string> DesignerParts::ExternalCLs() {
  return Explorer([](CvProject& p) { return p.Names(ProjectFolder::ExternalCL); });
}

std::vector<std::string> DesignerParts::Pictures() {
  return Explorer([](CvProject& p) { return p.Names(ProjectFolder::Pictures); });
}

bool DesignerParts::HasSelectedNode() {
  return Explorer([](CvProject& p) { return p.SelectedNode() != nullptr; });
}

std::string DesignerParts::SelectedNodeParentText() {
  return Explorer([](CvProject& p) {
    auto node = p.SelectedNode();
    return node && node->Parent() ? node->Parent()->Text() : std::string();
  });
}

std::string DesignerParts::ActiveNode() {
  return Explorer([](CvProject& p) { return p.ActiveNode(); });
}

}  // namespace designer::wiring
