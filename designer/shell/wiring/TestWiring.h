// The test controller as the program wires it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasDialogs.h"
#include "document/RegistryServices.h"
#include "shell/DispatchServices.h"
#include "model/ToolHandlers.h"
#include "shell/frmLog.h"
#include "testmode/CcDecisionTest.h"
#include "testmode/ClientRuntime.h"
#include "shell/wiring/WiringAccess.h"

namespace designer::wiring {

class DesignerParts;

// The test controller and what it reaches: the document and its working
// copy, the compile, the canvas, the command bars, the log and the
// selector-values pane. The settings live in the designer's settings; the
// controller takes them before each use and gives back what its dialog chose.
class TestParts : public ITestHost, public IDispatchTest {
 public:
  explicit TestParts(DesignerParts& parts) : parts_(parts) {}
  RuntimeWatch watch;
  std::function<TestRuntimePtr()> runtimes;

  CcDecisionTest& Test();
  bool Made() const;

  // ---- IDispatchTest ----
  bool Running() const override;
  void Run() override;
  void StopWizard() override;
  void setStartFromFirst(bool v) override;
  void setStartFromSelected(bool v) override;
  void setStepThrough(bool v) override;
  void setAutoShowDecisionValues(bool v) override;
  void setAutoShowCLValues(bool v) override;
  void ShowDecisionValues() override;
  void HideDecisionValues() override;
  void ShowCLValues() override;
  void HideCLValues() override;

  // ---- ITestHost ----
  TestRuntimePtr CreateRuntime() override;
  std::string DocumentPath() override;
  void FileSaveAs() override;
  bool CompileIntoThisFile() override;
  void SaveAndReleaseStorage() override;
  std::string WorkingCopyPath() override;
  bool DocumentReadOnly() override;
  void OpenWorkingCopy(const std::string& testFile) override;
  void DeHilightEntities() override;
  void SelectDecision(int16_t number) override;
  void RefreshCanvas() override;
  void ShowDecisionTree() override;
  void AddLog(const std::string& text) override;
  void ClearStatus() override;
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override;
  void setToolChecked(const std::string& band, int32_t tool, bool checked) override;
  void ShowToolBar(const std::string& band) override;
  void HideToolBar(const std::string& band) override;
  void RecalcLayout() override;
  forms::CommandBars* Bars() override;
  forms::Form* MainWindow() override;
  void ShowCLPane() override;
  void UnloadCLPane() override;
  forms::ComboBox* CLCombo() override;
  forms::ListBox* CLItems() override;
  std::vector<std::string> SelectorNames() override;

 private:
  TestModeOptions& Options();
  // The settings into the controller's fields, and back after a run.
  void Take();
  void GiveBack();
  DesignerParts& parts_;
  std::shared_ptr<CcDecisionTest> test_;
  std::shared_ptr<frmCLValues> clValues_;
};

// The test run as a rename on the canvas asks whether one is under way.
class CanvasTestParts : public ICanvasTest {
 public:
  explicit CanvasTestParts(const TestParts& test) : test_(test) {}
  bool Running() const override { return test_.Running(); }

 private:
  const TestParts& test_;
};

}  // namespace designer::wiring
