// Recording stand-ins for the view root's child views, the wizards and the
// application object, and a fixture that makes a view root over them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/CommandBars.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "persist/CKeepsack.h"
#include "shell/BandCatalogue.h"
#include "shell/CView.h"
#include "shell/ViewServices.h"
#include "shell/frmQTD.h"

namespace designer::viewtest {

struct Recorder {
  std::vector<std::string> calls;
  void note(std::string s) { calls.push_back(std::move(s)); }
};

// Notes its name when it is made, cleared and released.
class Recorded {
 public:
  Recorded(Recorder& r, std::string name) : r_(r), name_(std::move(name)) { r_.note("new " + name_); }
  ~Recorded() { r_.note("release " + name_); }
  void note(const std::string& what) { r_.note(what + " " + name_); }

 private:
  Recorder& r_;
  std::string name_;
};

class FakeDecisionTree : public IDecisionTreeView, public Recorded {
 public:
  explicit FakeDecisionTree(Recorder& r) : Recorded(r, "DecisionTree") {}
  IPlotboard* PlotboardControl() override { return nullptr; }
  void SelectEntity(int16_t) override {}
  void ClearLinks(const automation::Variant&) override {}
  void DrawLink(const automation::Variant&, const automation::Variant&) override {}
};

class FakeCriteriaLists : public ICriteriaListManager, public Recorded {
 public:
  explicit FakeCriteriaLists(Recorder& r) : Recorded(r, "CriteriaLists") {}
  void Clear() override { note("Clear"); }
};

class FakePictures : public IPicturesManager, public Recorded {
 public:
  explicit FakePictures(Recorder& r) : Recorded(r, "Pictures") {}
  void Clear() override { note("Clear"); }
};

class FakePreview : public IPagePreview, public Recorded {
 public:
  FakePreview(Recorder& r, std::string name) : Recorded(r, std::move(name)) {}
  bool Visible() const override { return false; }
  void Update() override {}
  void setLoading(bool) override {}
};

// The project explorer, persisted with its "Name".
class FakeProject : public automation::Dispatch,
                    public keepsack::IClassPersistable,
                    public IProjectView,
                    public Recorded {
 public:
  explicit FakeProject(Recorder& r) : Recorded(r, "Project") {}
  std::string name;
  int32_t selectors = 0, pictures = 0;
  void Clear() override { note("Clear"); }
  int32_t CriteriaListCount() const override { return selectors; }
  int32_t PicturesCount() const override { return pictures; }
  void WriteProperties(keepsack::CKeepsack& bag) override { bag.WriteProperty("Name", automation::Variant(name)); }
  void ReadProperties(keepsack::CKeepsack& bag) override { name = automation::CStr(bag.ReadProperty("Name")); }
  int32_t UCID() const override { return 11; }
};

class FakeProperties : public automation::Dispatch,
                       public keepsack::IClassPersistable,
                       public IPropertiesView,
                       public Recorded {
 public:
  explicit FakeProperties(Recorder& r) : Recorded(r, "Properties") {}
  std::string shown;
  bool Visible() const override { return false; }
  void SaveCurrProperty() override {}
  void SaveHeading() override {}
  void SaveOptsAndActs() override {}
  void Clear() override { note("Clear"); }
  void SetCaption(const std::string&) override {}
  void LoadProperties() override {}
  void LoadOptionsAndActions() override {}
  std::string GetHeadingPlainText() override { return {}; }
  void WriteProperties(keepsack::CKeepsack& bag) override { bag.WriteProperty("Shown", automation::Variant(shown)); }
  void ReadProperties(keepsack::CKeepsack& bag) override { shown = automation::CStr(bag.ReadProperty("Shown")); }
  int32_t UCID() const override { return 12; }
};

class FakeWizard : public IDecisionBuilder {
 public:
  FakeWizard(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
  bool running = false;
  bool Running() const override { return running; }
  void ShowWizard() override { r_.note("ShowWizard " + name_); }

 private:
  Recorder& r_;
  std::string name_;
};

// The application object as far as the main window and the view root ask it.
class FakeApp : public IApplication {
 public:
  explicit FakeApp(Recorder& r) : control(r, "Control"), action(r, "Action"), tutorial(r, "Tutorial") {}
  lexicor::CString errors;
  FakeWizard control, action, tutorial;
  IMainWindow* mainWindow = nullptr;
  lexicor::CString& mcstErrLog() override { return errors; }
  CmDecisionManager* Decisions() override { return nullptr; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return nullptr; }
  IDecisionBuilder* DecisionBuilder() override { return &control; }
  IMainWindow* MainWindow() override { return mainWindow; }
  IWizardCommand* ActionBuilder() override { return &action; }
  IWizardCommand* GettingStarted() override { return &tutorial; }
};

// A view root over recording child views, on an 8000-twip-wide main window,
// with its own error-log folder; the application object is installed only
// by the tests that need one (Install).
class ViewHarness {
 public:
  ViewHarness() {
    state = std::filesystem::temp_directory_path() / ("pw_shell_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(state);
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  }
  ~ViewHarness() {
    view.reset();
    SetApplication(nullptr);
    std::filesystem::remove_all(state);
  }

  // The factories of recording fakes; the main window has the bands given
  // (the designer's catalogue by default), and layout adds to them.
  ViewFactories Factories(std::function<void(forms::CommandBars&)> layout = {},
                          std::vector<BandSpec> bands = DesignBands()) {
    ViewFactories f;
    f.mainWindow = [this, layout, bands] {
      auto window = std::make_shared<frmQTD>(bands);
      window->Move(0, 0, 8000, 6000);
      if (layout) layout(*window->abQTD);
      window->UnloadEvent.connect([this](int16_t&) { rec.note("Unload frmQTD"); });
      return window;
    };
    f.decisionTree = [this] { return tree = std::make_shared<FakeDecisionTree>(rec); };
    f.criteriaLists = [this] { return std::make_shared<FakeCriteriaLists>(rec); };
    f.project = [this] { return project = std::make_shared<FakeProject>(rec); };
    f.properties = [this] { return properties = std::make_shared<FakeProperties>(rec); };
    f.pictures = [this] { return std::make_shared<FakePictures>(rec); };
    f.preview = [this] { return std::make_shared<FakePreview>(rec, "Preview"); };
    f.ctlPreview = [this] { return std::make_shared<FakePreview>(rec, "CtlPreview"); };
    f.loadFromRegistry = [this] { rec.note("LoadFromRegistry"); };
    return f;
  }
  void Make(ViewFactories f) {
    view = std::make_shared<CView>(std::move(f));
    rec.calls.clear();
  }
  void Install() {
    app.mainWindow = view ? &view->MainWindow() : nullptr;
    SetApplication(&app);
  }
  std::string Errors() { return app.errors.Value(); }

  std::filesystem::path state;
  Recorder rec;
  FakeApp app{rec};
  std::shared_ptr<FakeDecisionTree> tree;
  std::shared_ptr<FakeProject> project;
  std::shared_ptr<FakeProperties> properties;
  std::shared_ptr<CView> view;
};

class ViewRootTest : public ::testing::Test, public ViewHarness {};

}  // namespace designer::viewtest
