/*
 * Carries document, file, print and tool state calls to the objects that do the work. FileParts
 * stands on both sides of the file command object: menu and tool calls pass through it to
 * parts_.file, which in turn calls back into it as its host for the single steps on the document,
 * canvas, project and views. The document, view and project are looked up at each call and not
 * kept. Where a canvas or project may be missing, the call does nothing or gives an empty value.
 */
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

bool FileParts::DocumentDirty() { return Doc().Dirty(); }

void FileParts::setDocumentDirty(bool value) { Doc().setDirty(value); }

void FileParts::setFileType(int32_t value) { Doc().setFileType(value); }

void FileParts::setFileTypeSet(bool value) { Doc().setFileTypeSet(value); }

bool FileParts::OpenDocument(const std::string& path) { return Doc().OpenDocument(path); }

bool FileParts::OpenDocumentAgain(const std::string& path) { return Doc().OpenDocumentAgain(path); }

bool FileParts::CloseDocument() { return Doc().CloseDocument(); }

void FileParts::NewDocument() { App().Model().Document()->NewDocument(); }

void FileParts::ShowPropertiesForm() { Doc().ShowPropertiesForm(); }

bool FileParts::SaveFile() { return Doc().SaveFile(); }

bool FileParts::SaveFileAs() { return Doc().SaveFileAs(); }

// Without a canvas there is nothing to mark, and the call does nothing.
void FileParts::setCanvasDirty(bool value) {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->setCanvasDirty(value);
}

void FileParts::UnloadCanvas() {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->UnloadEditor();
}

void FileParts::NewProject() {
  if (ProgramProject* project = ProjectOrNone()) project->NewProj("");
}

void FileParts::ClearModel() { App().Model().Clear(); }

void FileParts::CloseSelectorEditors() {
  PassOver("a view already gone has no selector editor open", [] { View().CriteriaLists().Clear(); });
}

// The selection is dropped first, so that no decision stays selected once the decisions are
// cleared. Each step is wrapped in a Trap of its own under the same name.
void FileParts::ClearDocumentViews() {
  Trap("CcFile.FileClose", [] { Need(ApplicationDecisions()).setSelected(nullptr); });
  Trap("CcFile.FileClose", [] { Need(ApplicationDecisions()).Clear(); });
  Trap("CcFile.FileClose", [] {
    if (ProgramProject* project = ProjectOrNone()) project->Clear();
  });
  // No picture window stays open on a picture of the design closed.
  Trap("CcFile.FileClose", [] { View().Pictures().Clear(); });
}

// Needs the edit object, unlike UndoCount and RedoCount, which answer 0 while there is none.
void FileParts::ClearUndo() { Need(parts_.edit.get()).Undo()->Clear(); }

void FileParts::ResetCompile() { parts_.compileParts.Reset(); }

void FileParts::setProjectExplorerVisible(bool visible) {
  if (ProgramProject* project = ProjectOrNone()) visible ? project->Show() : project->Hide();
}

void FileParts::setMainCaption(const std::string& caption) { View().MainWindow().setCaption(caption); }

void FileParts::ShowDocumentCaption() { Doc().ShowCaption(); }

void FileParts::LoadDevData() { App().LoadDevData(); }

void FileParts::ClearLog() { View().ClearLog(); }

void FileParts::UpdateAllBands() { View().UpdateAllBands(); }

// The qualifier matters: the bare name would find this member, which would then call itself
// without end.
void FileParts::ExitProgram() { designer::ExitProgram(); }

void FileParts::ShowOpenFile(frmOpenFile& dialog) { dialog.Show(forms::vbModal, &View().MainWindow()); }

// This same object answers the open dialog, through CurrentPath, FileType and GetMRU below.
IOpenFileHost& FileParts::OpenFileHost() { return *this; }

// ---- IOpenFileHost ----

std::string FileParts::CurrentPath() { return Doc().CurrentPath(); }

int32_t FileParts::FileType() { return Doc().FileType(); }

std::array<std::string, 20> FileParts::GetMRU() { return parts_.file.GetMRU(); }

// ---- IControllerFile ----

bool ControllerFileParts::Silent() const { return parts_.file.SilentNew; }

void ControllerFileParts::setSilent(bool value) { parts_.file.SilentNew = value; }

void ControllerFileParts::FileNew() { parts_.file.FileNew(); }

// Reads the flag that CompileParts::setCompiling writes; FileParts::CompileInProgress gives the
// same one.
bool ControllerFileParts::Compiling() const { return parts_.file.CompileInProgress; }

void FileParts::FileNew() { parts_.file.FileNew(); }

// ---- IDispatchDocument ----

bool FileParts::Busy() const {
  // No open document counts as not busy, so this can be asked at any time.
  CmDocument* document = DocOrNone();
  return document && document->Busy();
}

bool FileParts::Opening() const { return parts_.file.Opening(); }

void FileParts::CancelOpen() { parts_.file.CancelOpen(); }

// ---- IDispatchFile ----

void FileParts::FileClose() { parts_.file.FileClose(); }

void FileParts::FileOpen(const std::string& path) { parts_.file.FileOpen(path); }

void FileParts::FileSave() { parts_.file.FileSave(); }

void FileParts::FileSaveAs() { parts_.file.FileSaveAs(); }

// The settings go into the print object before the run and are taken back after it, so choices
// changed while printing reach the settings. The order must stay: reading back first would lose
// them.
void FileParts::PrintFile() {
  parts_.settings.ToPrint(parts_.print);
  parts_.print.PrintFile();
  parts_.settings.FromPrint(parts_.print);
}

void FileParts::FilePrintPreview() { parts_.file.FilePrintPreview(); }

void FileParts::FilePageSetup() { parts_.file.FilePageSetup(); }

void FileParts::FileExit() { parts_.file.FileExit(); }

void FileParts::LoadPlotboard() { parts_.file.LoadPlotboard(); }

int16_t FileParts::UpdateControls(int16_t code) { return designer::UpdateControls(parts_.fileHost, code); }

void FileParts::UpdateSort() { designer::UpdateSort(parts_.fileHost); }

void FileParts::CompileToRVQ() { parts_.compileParts.compile.CompileToRVQ(); }

// The web host lives only for this call, as it is bound to the project found now. Without a
// project the compile runs with a null host.
void FileParts::CompileToPWQ() {
  std::unique_ptr<ProjectWebCompileHost> web;
  if (ProgramProject* project = ProjectOrNone())
    web = std::make_unique<ProjectWebCompileHost>(*project, parts_.pictureParts.commands);
  CcCompile& compile = parts_.compileParts.compile;
  compile.setWebHost(web.get());
  // The command reports its own failures and returns.
  compile.CompileToPWQ();
  // The compile object outlives this call and holds a plain pointer, so it must be cleared before
  // web is destroyed on return.
  compile.setWebHost(nullptr);
}

// ---- IBandDocument, IBandCommands ----

bool BandParts::Open() const { return OpenStorage() != nullptr; }

// Gives 0 without a document, where FileParts::FileType goes straight to Doc().
int16_t BandParts::FileType() const {
  CmDocument* document = DocOrNone();
  return document ? int16_t(document->FileType()) : 0;
}

// The test parts are made separately from this object; until they exist no test counts as running.
bool BandParts::TestRunning() const { return parts_.testParts && parts_.testParts->Running(); }

int16_t BandParts::UndoCount() const { return parts_.edit ? parts_.edit->Undo()->UndoCount() : 0; }

int16_t BandParts::RedoCount() const { return parts_.edit ? parts_.edit->Undo()->RedoCount() : 0; }

bool BandParts::SpellCheckEnabled() const { return parts_.spell->Enabled(); }

void BandParts::SelectDecision(const std::string& name) {
  Need(ApplicationDecisions()).SetSelectedDecision(automation::Variant(name));
}

// ---- IDocumentFlowHost ----

void FileParts::SaveSelectorEditors() { parts_.selectors.SaveAll(); }

bool FileParts::SaveDevData() { return App().SaveDevData(); }

bool FileParts::CompileInProgress() { return parts_.file.CompileInProgress; }

void FileParts::NewCompileProject(const std::string&) { App().Model().Clear(); }

// ---- IPrintHost ----

void PrintParts::SetStatus(const std::string& text) { View().SetStatus(text); }

CmDecisionManager* PrintParts::Decisions() { return ApplicationDecisions(); }

void PrintParts::LoadPlotboard() { parts_.file.LoadPlotboard(); }

// The document keeps ownership: the pointer is borrowed, and null when the document has no
// storage.
ledgro::CLedgro* PrintParts::StorageFile() { return Doc().StorageFile().get(); }

// The dialog writes to the caller's choices and reads the project's lists through this object, so
// both must outlive it.
void PrintParts::ShowPrintSettings(CcFilePrint& choices) {
  ShowModalOver(std::make_shared<frmPrintSettings>(choices, *this), View().MainWindow());
}

// Asks for more than a canvas: its editor must be loaded too.
bool PrintParts::CanvasLoaded() {
  ProgramCanvas* c = parts_.CanvasOrNone();
  return c && c->EditorLoaded();
}

// Draws at a fixed resolution whatever the device, then stretches to the box. On a 600 dpi printer
// the scale is 150 / 600 = 0.25, so a box of 2400 by 3000 is drawn as 600 by 750 pixels and
// stretched four times each way.
void PrintParts::DrawThumbnail(float ratio, gdi::DeviceContext* dc, const gdi::Rect& box) {
  ProgramCanvas* c = parts_.CanvasOrNone();
  if (!c || !dc) automation::Raise(automation::errObjectNotSet);
  // The lower bound of 1 avoids a division by zero if the device reports no resolution. The
  // horizontal figure scales both sides, which keeps the box's proportions.
  const double scale = double(kThumbnailDotsPerInch) / std::max(1, dc->GetDeviceCaps(gdi::LOGPIXELSX));
  // At least one pixel each way: at 0.25 a box 1 wide would round to 0, which leaves no bitmap to
  // draw on.
  const int32_t width = std::max(1, int32_t(std::lround(box.Width() * scale)));
  const int32_t height = std::max(1, int32_t(std::lround(box.Height() * scale)));
  auto memory = dc->CreateCompatibleDC();
  // The bitmap has to be selected before the board draws, since a memory device context draws into
  // the bitmap it holds.
  memory->SelectBitmap(std::make_shared<gdi::Bitmap>(width, height));
  c->Board().DrawThumbnail(ratio, memory.get(), 0);
  dc->StretchBlt(box.left, box.top, box.Width(), box.Height(), memory.get(), 0, 0, width, height, gdi::SRCCOPY);
}

// ---- IPrintSettingsView: from the project explorer ----

int16_t PrintParts::ActiveFormTag() { return int16_t(View().ActiveFormTag()); }

// Without a project, Explorer gives the empty value of the return type: 0 for the counts here, an
// empty list, False or an empty text for the methods below.
int16_t PrintParts::CriteriaListCount() {
  return parts_.Explorer([](CvProject& p) { return p.CriteriaListCount(); });
}

int16_t PrintParts::ExternalCLCount() {
  return parts_.Explorer([](CvProject& p) { return p.ExternalCLCount(); });
}

int16_t PrintParts::PicturesCount() {
  return parts_.Explorer([](CvProject& p) { return p.PicturesCount(); });
}

std::vector<std::string> PrintParts::CriteriaLists() {
  return parts_.Explorer([](CvProject& p) { return p.Names(ProjectFolder::CriteriaLists); });
}

std::vector<std::string> PrintParts::ExternalCLs() {
  return parts_.Explorer([](CvProject& p) { return p.Names(ProjectFolder::ExternalCL); });
}

std::vector<std::string> PrintParts::Pictures() {
  return parts_.Explorer([](CvProject& p) { return p.Names(ProjectFolder::Pictures); });
}

bool PrintParts::HasSelectedNode() {
  return parts_.Explorer([](CvProject& p) { return p.SelectedNode() != nullptr; });
}

std::string PrintParts::SelectedNodeParentText() {
  return parts_.Explorer([](CvProject& p) {
    auto node = p.SelectedNode();
    // A node at the top of the tree has no parent and gives an empty text, the same as no
    // selection; HasSelectedNode tells the two apart.
    return node && node->Parent() ? node->Parent()->Text() : std::string();
  });
}

std::string PrintParts::ActiveNode() {
  return parts_.Explorer([](CvProject& p) { return p.ActiveNode(); });
}

}  // namespace designer::wiring
