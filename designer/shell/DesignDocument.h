// The document object CmDocument as the application object holds it, and
// what the document reaches of the designer through the application object.
#pragma once

#include <memory>
#include <string>

#include "document/CmDocument.h"
#include "document/DocumentServices.h"
#include "shell/AppServices.h"
#include "shell/DesignStreams.h"

namespace designer {

class CApplication;

class DesignDocument : public IDesignDocument {
 public:
  explicit DesignDocument(std::shared_ptr<CmDocument> document) : document_(std::move(document)) {}

  CmDocument& Document() const { return *document_; }

  automation::ObjectPtr Object() override { return document_; }
  // The streams of the storage object's file; nullptr without a storage object.
  IDesignStreams* Streams() override;
  // Names the document "DecisionTree1" with no file name or path, no compile
  // target chosen (0), and starts a new untitled file in its storage object,
  // making one when it has none.
  void NewDocument() override;
  void setDirty(bool value) override { document_->setDirty(value); }

 private:
  std::shared_ptr<CmDocument> document_;
  std::unique_ptr<DesignStreams> streams_;
  const ledgro::CFilesIO* streamsOf_ = nullptr;
};

// The main window, the canvas's loaded flag, the project explorer and the
// progress bar come from the application object's view root. The canvas
// view has no name to take yet, so setCanvasName changes nothing. The web
// compile settings are the compile object's once it is given; before that
// they are kept here, so that a design keeps them through a save.
class DocumentHost : public IDocumentHost {
 public:
  explicit DocumentHost(CApplication& app) : app_(app) {}
  forms::Form* MainWindow() override;
  // The project explorer's root takes the name (CvProject.RenameFile).
  void RenameProject(const std::string& name) override;
  bool CanvasLoaded() override;
  void setCanvasName(const std::string&) override {}
  void SetProgress(int16_t percent) override;
  void SetStatus(const std::string& text) override;
  void RecalcBars() override;
  WebCompileSettings* CompileSettings() override { return compile_ ? compile_ : &settings_; }
  // The compile object's settings, which must outlive this host's use of them.
  void setCompileSettings(WebCompileSettings* settings) { compile_ = settings; }

 private:
  CApplication& app_;
  WebCompileSettings settings_;
  WebCompileSettings* compile_ = nullptr;
};

// A new document object whose host is the application object's.
std::shared_ptr<IDesignDocument> MakeDesignDocument(CApplication& app);

}  // namespace designer
