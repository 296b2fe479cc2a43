// Recording stand-ins for what the settings module reaches of the designer,
// real command bars and a real main-window model, and a fixture that gives
// every test its own settings folder and error log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "document/CRegistry.h"
#include "document/MRegistry.h"
#include "document/RegistryServices.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "model/Services.h"
#include "registry/Store.h"
#include "strings/CString.h"

namespace designer::test {

struct Recorder {
  std::vector<std::string> calls;
  void note(std::string s) { calls.push_back(std::move(s)); }
};

class FakeCanvas : public CanvasSettingsValues {
 public:
  explicit FakeCanvas(Recorder& r) : r_(r) {}
  bool loaded = false;

  bool EditorLoaded() const override { return loaded; }
  void UnloadEditor() override {
    r_.note("UnloadEditor");
    loaded = false;
  }
  void Init() override { r_.note("Canvas.Init"); }

 private:
  Recorder& r_;
};

class FakeSpellSwitch : public ICompileSettings {
 public:
  bool on = false;
  bool AutoSpellCheck() const override { return on; }
  void setAutoSpellCheck(bool v) override { on = v; }
};

class FakeFile : public IFileCommands {
 public:
  explicit FakeFile(Recorder& r) : r_(r) {}
  std::array<std::string, 20> mru;
  std::array<std::string, 20> GetMRU() override { return mru; }
  void LoadMRUFromReg() override { r_.note("LoadMRUFromReg"); }
  void LoadMRU() override { r_.note("LoadMRU"); }

 private:
  Recorder& r_;
};

// The designer's pieces, each as it is when the designer starts.
struct Pieces {
  explicit Pieces(Recorder& r) : canvas(r), file(r) {}
  FakeCanvas canvas;
  TestModeOptions test;
  FakeSpellSwitch properties, criteriaLists, compile;
  FakeFile file;
  PrintChoices print;
};

// The bands and tools the settings module names, on real command bars; the
// view root's band members show and hide bands and record the call.
class FakeHost : public ISettingsHost {
 public:
  FakeHost() {
    frmQTD.setCaption("Pathwise Designer");
    bars = frmQTD.Add<forms::CommandBars>("abQTD");
    auto& main = bars->AddBand("mnuMain", forms::cbMenuBar);
    main.AddTool(100).setSubBand("mnuFile");
    main.Tools().Item("100").setCaption("&File");
    auto& file = bars->AddBand("mnuFile", forms::cbMenu);
    file.AddTool(9001, "miUpdateSep", forms::cbSeparator).setVisible(false);
    file.AddTool(9002, "miFileUpdate").setVisible(false);
    for (const char* name : {"barDecisionTree", "mnuDecisionTree"}) {
      auto& band = bars->AddBand(name, std::string(name).starts_with("mnu") ? forms::cbMenu : forms::cbToolbar);
      for (int32_t id = 1001; id <= 1011; ++id) band.AddTool(id).setCaption(std::to_string(id));
      band.Tools().Item("1001").setChecked(true);
    }
    bars->Bands("barDecisionTree").AddTool(1060, {}, forms::cbComboBox);
    for (const char* name : {"barCriteriaList", "barStandard"}) bars->AddBand(name, forms::cbToolbar);
    int32_t id = 9100;
    for (const auto& [band, tool] :
         std::vector<std::pair<std::string, std::string>>{{"barThumbNail", "frmThumbNail"},
                                                          {"barProperties", "frmProperties"},
                                                          {"barProject", "frmProject"},
                                                          {"barFind", "frmFind"},
                                                          {"barDecisionValues", "frmDecisionValues"},
                                                          {"barCLValues", "frmCLValues"},
                                                          {"barLog", "frmLog"},
                                                          {"barPreview", "frmPreview"},
                                                          {"barCtlPreview", "frmCtlPreview"},
                                                          {"sb", "ccrpProgress1"}}) {
      const bool status = band == "sb";
      auto& b = bars->AddBand(band, status ? forms::cbStatusBar : forms::cbPane);
      b.setCaption(status ? "" : band.substr(3));
      b.setDockingArea(status ? forms::cbDockBottom : forms::cbDockLeft);
      std::shared_ptr<forms::Control> pane;
      if (status) {
        pane = frmQTD.Add<forms::Label>("lblProgress");
      } else {
        auto form = std::make_shared<forms::Form>();
        form->setCaption(tool);
        pane = form;
      }
      b.AddTool(id++, tool, forms::cbCustom).setCustom(pane);
      panes[tool] = {band, pane};
    }
    frmQTD.Move(1200, 900, 9000, 6000);
  }
  ~FakeHost() override { UnloadAll(); }
  // The pane windows go before the main window that docks them.
  void UnloadAll() {
    for (auto& [tool, pane] : panes)
      if (auto* form = dynamic_cast<forms::Form*>(pane.second.get())) form->Unload();
    frmQTD.Unload();
  }

  Recorder rec;
  std::optional<Pieces> pieces{std::in_place, rec};
  forms::Form frmQTD;
  std::shared_ptr<forms::CommandBars> bars;
  // By tool: its band and the pane it hosts.
  std::map<std::string, std::pair<std::string, std::shared_ptr<forms::Control>>> panes;
  std::vector<forms::BandLayout> catalogue;
  std::string currentPath = "/home/ann/designs";

  forms::Form* MainWindow() override { return &frmQTD; }
  forms::CommandBars* ActiveBar() override { return bars.get(); }
  void SetStatus(const std::string& text) override { rec.note("SetStatus " + text); }
  void HideLog() override {
    rec.note("HideLog");
    bars->Bands("barLog").setVisible(false);
  }
  void ShowToolBar(const std::string& band) override {
    rec.note("ShowToolBar " + band);
    bars->Bands(band).setVisible(true);
  }
  void HideToolBar(const std::string& band) override {
    rec.note("HideToolBar " + band);
    bars->Bands(band).setVisible(false);
  }
  void LoadResources() override { rec.note("LoadResources"); }
  std::shared_ptr<forms::Control> HostedPane(const std::string& tool) override {
    auto it = panes.find(tool);
    if (it == panes.end()) return nullptr;
    // Whether the tool still hosts its pane when it is asked for it again.
    bool hosting = bars->Bands(it->second.first).Tools().Item(tool).Custom() != nullptr;
    rec.note("HostedPane " + tool + (hosting ? " attached" : " detached"));
    return it->second.second;
  }
  std::vector<forms::BandLayout> DefaultLayout() override { return catalogue; }
  void ClearSelected() override { rec.note("ClearSelected"); }
  std::string CurrentPath() override { return currentPath; }

  ICanvasSettings* DecisionTree() override { return &pieces->canvas; }
  TestModeOptions* DecisionTest() override { return &pieces->test; }
  IAutoSpellCheck* Properties() override { return &pieces->properties; }
  IAutoSpellCheck* CriteriaLists() override { return &pieces->criteriaLists; }
  ICompileSettings* Compile() override { return &pieces->compile; }
  IFileCommands* File() override { return &pieces->file; }
  PrintChoices* FilePrint() override { return &pieces->print; }

  // A new run of the designer: every piece back to its start value.
  void Restart() {
    pieces.emplace(rec);
    frmQTD.setWindowState(forms::vbNormal);
    frmQTD.Move(1200, 900, 9000, 6000);
  }

  bool Shown(const std::string& band) const { return bars->Bands(band).Visible(); }
  bool Called(const std::string& call) const {
    return std::find(rec.calls.begin(), rec.calls.end(), call) != rec.calls.end();
  }
};

// Collects what the central error reporter writes.
class LogApp : public IApplication {
 public:
  lexicor::CString log;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return nullptr; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return nullptr; }
};

// Every test has its own $XDG_CONFIG_HOME (the settings store and the layout
// file) and $XDG_STATE_HOME (the error log file). Base is the test class: the
// tests on real windows use the Qt fixture.
template <class Base>
class SettingsFixture : public Base {
 protected:
  SettingsFixture() {
    dir = std::filesystem::temp_directory_path() / ("pw_settings_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "state");
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    SetApplication(&app);
  }
  ~SettingsFixture() override {
    SetApplication(nullptr);
    std::filesystem::remove_all(dir);
  }

  // The stored text of a value below the designer's root key, or "<absent>".
  static std::string Stored(const std::string& sub, const std::string& name) {
    CRegistry reg;
    reg.setSection(std::string(kRegistryRoot) + sub);
    reg.setKey(name);
    automation::Variant v = reg.Value();
    return v.IsEmpty() ? "<absent>" : v.String();
  }
  static void Store(const std::string& sub, const std::string& name, const std::string& text) {
    CRegistry reg;
    reg.setSection(std::string(kRegistryRoot) + sub);
    reg.setKey(name);
    reg.setValue(text);
  }
  // The report lines of the error log.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    std::string text = app.log.Value();
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(text.substr(at, end - at));
    return out;
  }

  std::filesystem::path dir;
  LogApp app;
  FakeHost host;
};

using SettingsTest = SettingsFixture<::testing::Test>;

}  // namespace designer::test
