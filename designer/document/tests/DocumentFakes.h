// Recording stand-ins for what the document object reaches, an application
// object that keeps the error log, and a scratch folder with design files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentServices.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "model/Services.h"
#include "scripting/FileSystem.h"

namespace designer::test {

class FakeDocumentHost : public IDocumentHost {
 public:
  forms::Form main;
  WebCompileSettings settings;
  bool hasMain = true, hasSettings = true, canvasLoaded = false;
  // SetProgress raises, to show that the progress steps go on.
  bool progressFails = false;
  std::vector<std::string> calls;

  forms::Form* MainWindow() override { return hasMain ? &main : nullptr; }
  void RenameProject(const std::string& name) override { calls.push_back("RenameProject " + name); }
  bool CanvasLoaded() override { return canvasLoaded; }
  void setCanvasName(const std::string& name) override { calls.push_back("setCanvasName " + name); }
  void SetProgress(int16_t percent) override {
    calls.push_back("SetProgress " + std::to_string(percent));
    if (progressFails) automation::Raise(5);
  }
  // The test's application object shows it.
  void SetStatus(const std::string& text) override {
    if (IView* view = ApplicationView()) view->SetStatus(text);
  }
  void RecalcBars() override { calls.push_back("RecalcBars"); }
  WebCompileSettings* CompileSettings() override { return hasSettings ? &settings : nullptr; }
};

// Only the error log: the document reaches nothing else through it.
class DocumentLogApp : public IApplication {
 public:
  lexicor::CString log;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return nullptr; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return nullptr; }
};

// How often text occurs in s.
inline int Occurrences(const std::string& s, const std::string& text) {
  int n = 0;
  for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + text.size())) ++n;
  return n;
}

// A scratch folder (also the error log's state folder), the application
// object and answered, recorded message boxes.
class DocumentFixture {
 public:
  DocumentFixture() {
    char pattern[] = "/tmp/pw-document-XXXXXX";
    dir = mkdtemp(pattern);
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r);
      return int16_t(forms::vbOK);
    });
    SetApplication(&app);
  }
  ~DocumentFixture() {
    SetApplication(nullptr);
    forms::SetMessageBoxHook({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  // A design file with the title; made before any document exists, since
  // the storage objects of a thread share the open document.
  std::string MakeDesign(const std::string& name, const std::string& title) const {
    const std::string path = File(name);
    auto storage = std::make_shared<ledgro::CLedgro>();
    EXPECT_TRUE(storage->NewFile());
    storage->setDocTitle(title);
    storage->SaveToPath(path);
    storage->setDirty(false);
    storage->CloseFile();
    return path;
  }
  std::string Log() const { return app.log.Value(); }

  std::filesystem::path dir;
  DocumentLogApp app;
  std::vector<forms::MessageBoxRequest> messages;
};

}  // namespace designer::test
