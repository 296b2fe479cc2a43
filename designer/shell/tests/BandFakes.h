// A recording stand-in for everything the view root's band handlers and
// tool state rules read, and a fixture with a view over the design bands.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "forms/Picture.h"
#include "strings/CString.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "shell/CView.h"
#include "shell/frmQTD.h"
#include "shell/ToolStateServices.h"

namespace designer::bandtest {

struct Recorder {
  std::vector<std::string> calls;
  void note(std::string s) { calls.push_back(std::move(s)); }
};

// The view as the decision manager reaches it: only its flag is read.
class FakeModelView : public IView {
 public:
  void SetStatus(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void AddLog(const std::string&) override {}
  float TextWidth(const std::string&) override { return 0; }
  void SetFormatTools(bool, bool, bool) override {}
  void setToolEnabled(const std::string&, int32_t, bool) override {}
  void HideToolBar(const std::string&) override {}
  ICanvasView* DecisionTree() override { return nullptr; }
  IPropertiesView* Properties() override { return nullptr; }
  IPagePreview* Preview() override { return nullptr; }
  IPreview* CtlPreview() override { return nullptr; }
  IDecisionSelector* DecisionSelector() override { return nullptr; }
};

// The application object as far as the error reporter, the wizard check and
// the decision manager reach it: the error log, the control wizard, the view.
class FakeApp : public IApplication, public IDecisionBuilder {
 public:
  FakeModelView view;
  lexicor::CString log;
  bool running = false;  // the control wizard
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* decisions = nullptr;
  CmDecisionManager* Decisions() override { return decisions; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return &view; }
  IDecisionBuilder* DecisionBuilder() override { return this; }
  bool Running() const override { return running; }
  void ShowWizard() override {}
};

struct FakeBands : IBandDocument, IBandSelection, IBandCanvas, IBandPanes, IBandCommands {
  Recorder rec;
  bool open = false;
  int16_t fileType = 0;
  bool selected = false;
  std::string size = "Medium";
  int32_t controlTool = 1130;
  bool settingSelector = false, changing = false;
  bool loaded = false, disabled = false;
  int32_t entitySize = 1154, control = 1130;
  bool popup = false;
  int32_t criteriaLists = 0, pictures = 0;
  bool projectVisible = false, propertiesVisible = false, ctlPreviewVisible = false;
  std::shared_ptr<forms::Form> preview = std::make_shared<forms::Form>();
  bool running = false;
  int16_t undo = 0, redo = 0;
  bool spell = false;
  const bool* toolChanging = nullptr;       // the view root's flag, read while selecting
  const bool* modelToolChanging = nullptr;  // the flag the decision manager reads

  int32_t openError = 0;  // raised by Open when set
  bool Open() const override {
    if (openError) automation::Raise(openError, "CmDocument");
    return open;
  }
  int16_t FileType() const override { return fileType; }
  bool HasSelected() const override { return selected; }
  std::string SelectedSize() const override { return size; }
  int32_t SelectedControlTool() const override { return controlTool; }
  bool SettingSelector() const override { return settingSelector; }
  bool Changing() const override { return changing; }
  bool Loaded() const override { return loaded; }
  bool Disabled() const override { return disabled; }
  int32_t EntitySize() const override { return entitySize; }
  int32_t Control() const override { return control; }
  bool PopupMenu() const override { return popup; }
  void setPopupMenu(bool v) override { popup = v; }
  void FocusEditor() override { rec.note("FocusEditor"); }
  int32_t CriteriaListCount() const override { return criteriaLists; }
  int32_t PicturesCount() const override { return pictures; }
  bool ProjectVisible() const override { return projectVisible; }
  bool PropertiesVisible() const override { return propertiesVisible; }
  bool CtlPreviewVisible() const override { return ctlPreviewVisible; }
  std::shared_ptr<forms::Control> PreviewWindow() override { return preview; }
  void HidePreview() override { rec.note("HidePreview"); }
  bool TestRunning() const override { return running; }
  int16_t UndoCount() const override { return undo; }
  int16_t RedoCount() const override { return redo; }
  bool SpellCheckEnabled() const override { return spell; }
  int32_t selectError = 0;  // raised by SelectDecision when set
  void SelectDecision(const std::string& name) override {
    if (selectError) automation::Raise(selectError, "CcDecisionTree");
    rec.note("SelectDecision " + name + (toolChanging && *toolChanging ? " changing" : "") +
             (modelToolChanging && *modelToolChanging ? " seen" : ""));
  }
  BandServices Services() { return {this, this, this, this, this}; }
};

// Decodes any bytes to a 16 x 16 picture whose pixels are a checksum of
// them, so that equal pixels mean the same bitmap.
inline void InstallChecksumDecoder() {
  forms::SetPictureDecoder([](const std::string& bytes) {
    uint32_t sum = 2166136261u;
    for (unsigned char c : bytes) sum = (sum ^ c) * 16777619u;
    return std::make_shared<forms::Picture>(16, 16, std::vector<uint32_t>(256, sum));
  });
}

// A view over the design bands with every piece it reads faked, the
// application object installed and the error log file in a folder of its own.
class BandsTest : public ::testing::Test {
 protected:
  BandsTest() {
    state = std::filesystem::temp_directory_path() / ("pw_bands_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    SetApplication(&app);
    InstallChecksumDecoder();
    ViewFactories factories;
    factories.mainWindow = [] {
      auto window = std::make_shared<frmQTD>();
      window->Move(0, 0, 8000, 6000);
      return window;
    };
    view = std::make_unique<CView>(factories);
    main = &view->MainWindow();
    view->setBandServices(fake.Services());
    fake.toolChanging = &view->mblnToolChanging;
    fake.modelToolChanging = &app.view.mblnToolChanging;
  }
  ~BandsTest() override {
    view.reset();
    forms::SetPictureDecoder(nullptr);
    SetApplication(nullptr);
    std::filesystem::remove_all(state);
  }
  forms::CommandBars& Bars() const { return view->ActiveBar(); }
  forms::Band& Band(const char* name) const { return Bars().Bands(name); }
  forms::Tool& Tool(const char* band, const std::string& key) const { return Band(band).Tools().Item(key); }
  std::string Reports() const { return app.log.Value(); }

  std::filesystem::path state;
  FakeApp app;
  FakeBands fake;
  frmQTD* main = nullptr;
  std::unique_ptr<CView> view;
};

}  // namespace designer::bandtest
