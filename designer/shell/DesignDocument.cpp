/*
 * Connects the document object to the designer in both directions. DesignDocument gives the
 * application the document's streams and starts new documents, while DocumentHost passes the
 * document's requests on to the application's main window, view and view root. These are looked up
 * on each call, so a replaced view is picked up.
 */
#include "shell/DesignDocument.h"

#include "automation/Error.h"
#include "document/FileServices.h"
#include "forms/Form.h"
#include "ledgro/CLedgro.h"
#include "model/ShellServices.h"
#include "project/ProjectServices.h"
#include "shell/CApplication.h"

namespace designer {

IDesignStreams* DesignDocument::Streams() {
  const std::shared_ptr<ledgro::CLedgro>& storage = document_->StorageFile();
  ledgro::CFilesIO* files = storage ? storage->CFilesIO().get() : nullptr;
  if (!files) return nullptr;
  // The wrapper is kept until the storage has another file object; then it is rebuilt, which ends
  // the life of any pointer returned earlier.
  if (files != streamsOf_) {
    streams_ = std::make_unique<DesignStreams>(*files);
    streamsOf_ = files;
  }
  return streams_.get();
}

void DesignDocument::NewDocument() {
  // A closed document has no storage object: the name goes into a new one.
  if (!document_->StorageFile()) document_->setStorageFile(std::make_shared<ledgro::CLedgro>());
  document_->setName(kUntitledName);
  document_->setFileName("");
  document_->setPath("");
  document_->setFileTypeSet(false);
  document_->setFileType(kFileTypeBoth);
  if (!document_->StorageFile()) document_->setStorageFile(std::make_shared<ledgro::CLedgro>());
  // A failure is raised after the name, path and type have been reset; they are not restored.
  if (!document_->StorageFile()->NewFile()) automation::Raise(automation::errCantPerform);
}

forms::Form* DocumentHost::MainWindow() {
  IMainWindow* main = app_.MainWindow();
  return main ? &main->Window() : nullptr;
}

void DocumentHost::RenameProject(const std::string& name) {
  IViewRoot* root = app_.ViewRoot().get();
  // Without a view root, or with a project that is no IProject, nothing is renamed.
  if (auto* project = root ? dynamic_cast<IProject*>(root->Project().get()) : nullptr) project->RenameFile(name);
}

bool DocumentHost::CanvasLoaded() {
  IView* view = app_.View();
  ICanvasView* canvas = view ? view->DecisionTree() : nullptr;
  // The view's canvas decides when there is one, even if it says not loaded; the view root's
  // canvas is asked only otherwise.
  if (canvas) return canvas->mblnLoaded;
  IDesignCanvas* design = app_.ViewRoot() ? app_.ViewRoot()->Canvas() : nullptr;
  return design && design->Loaded();
}

void DocumentHost::SetProgress(int16_t percent) {
  if (!app_.ViewRoot()) automation::Raise(automation::errObjectNotSet);
  app_.ViewRoot()->SetProgress(percent);
}

void DocumentHost::SetStatus(const std::string& text) {
  // Unlike progress and bars, a status text without a view is dropped silently.
  if (IView* view = ApplicationView()) view->SetStatus(text);
}

void DocumentHost::RecalcBars() {
  if (!app_.ViewRoot()) automation::Raise(automation::errObjectNotSet);
  app_.ViewRoot()->RecalcBars();
}

std::shared_ptr<IDesignDocument> MakeDesignDocument(CApplication& app) {
  return std::make_shared<DesignDocument>(std::make_shared<CmDocument>(&app.Host()));
}

}  // namespace designer
