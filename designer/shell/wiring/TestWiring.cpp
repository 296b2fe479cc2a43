#include "shell/wiring/TestWiring.h"


#include "shell/wiring/CanvasWiring.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/wiring/ProjectWiring.h"
#include "shell/wiring/ToolSteps.h"

namespace designer::wiring {

CcDecisionTest& TestParts::Test() {
  if (!test_) test_ = std::make_shared<CcDecisionTest>(*this);
  return *test_;
}

bool TestParts::Made() const { return test_ != nullptr; }

bool TestParts::Running() const { return test_ && test_->Running(); }

void TestParts::Run() {
  Take();
  Test().Run();
  GiveBack();
}

void TestParts::StopWizard() { Test().StopWizard(); }

void TestParts::setStartFromFirst(bool v) { Options().StartFromFirst = v; }

void TestParts::setStartFromSelected(bool v) { Options().StartFromSelected = v; }

void TestParts::setStepThrough(bool v) { Options().StepThrough = v; }

void TestParts::setAutoShowDecisionValues(bool v) { Options().AutoShowDecisionValues = v; }

void TestParts::setAutoShowCLValues(bool v) { Options().AutoShowCLValues = v; }

void TestParts::ShowDecisionValues() { Test().ShowDecisionValues(); }

void TestParts::HideDecisionValues() { Test().HideDecisionValues(); }

void TestParts::ShowCLValues() { Test().ShowCLValues(); }

void TestParts::HideCLValues() { Test().HideCLValues(); }

TestRuntimePtr TestParts::CreateRuntime() { return runtimes ? runtimes() : std::make_shared<ClientRuntime>(watch); }

std::string TestParts::DocumentPath() { return Doc().Path(); }

void TestParts::FileSaveAs() { parts_.file.FileSaveAs(); }

bool TestParts::CompileIntoThisFile() { return parts_.compileParts.compile.CompileIntoThisFile(); }

std::string TestParts::WorkingCopyPath() { return Doc().WorkingCopy(); }

bool TestParts::DocumentReadOnly() { return !Doc().WhyNotSavable().empty(); }

void TestParts::SaveAndReleaseStorage() {
  CmDocument& doc = Doc();
  if (auto storage = doc.StorageFile()) {
    // The run reads the working copy itself: committed, never copied over a
    // design that cannot be saved back.
    if (DocumentReadOnly()) storage->SaveFile();
    else doc.SaveFile();
    doc.setDirty(false);
    // A storage object with its changed flag set asks before it closes.
    storage->setDirty(false);
    storage->CFilesIO()->CloseLoadedFile();
    storage->CloseFile();
  }
  doc.setStorageFile(nullptr);
}

void TestParts::OpenWorkingCopy(const std::string& testFile) {
  CmDocument& doc = Doc();
  auto storage = doc.StorageFile();
  if (!storage) {
    storage = std::make_shared<ledgro::CLedgro>();
    doc.setStorageFile(storage);
  }
  // A storage object opens read-only until its first close: the working
  // copy is the one the designer saves into.
  storage->setDirty(false);
  storage->CloseFile();
  if (!storage->OpenFile(testFile)) automation::Raise(automation::errFileNotFound);
}

void TestParts::DeHilightEntities() {
  if (ProgramCanvas* c = parts_.CanvasOrNone(); c && c->EditorLoaded()) c->Board().DeHilightEntities();
}

void TestParts::SelectDecision(int16_t number) {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->tree.SelectDecision(automation::Variant(number));
}

void TestParts::RefreshCanvas() {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Refresh(false);
}

void TestParts::ShowDecisionTree() {
  if (ProgramCanvas* c = parts_.CanvasOrNone()) c->Show();
}

void TestParts::AddLog(const std::string& text) { View().AddLog(text); }

void TestParts::ClearStatus() {
  View().HideProgressBar();
  View().SetStatus("");
}

void TestParts::setToolEnabled(const std::string& band, int32_t tool, bool enabled) {
  View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setEnabled(enabled);
}

void TestParts::setToolChecked(const std::string& band, int32_t tool, bool checked) {
  View().ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setChecked(checked);
}

void TestParts::ShowToolBar(const std::string& band) { View().ShowToolBar(band); }

void TestParts::HideToolBar(const std::string& band) { View().HideToolBar(band); }

void TestParts::RecalcLayout() { View().ActiveBar().RecalcLayout(); }

forms::CommandBars* TestParts::Bars() { return &View().ActiveBar(); }

forms::Form* TestParts::MainWindow() { return &View().MainWindow(); }

void TestParts::ShowCLPane() {
  if (!clValues_) clValues_ = std::make_shared<frmCLValues>(View().ActiveBar());
  clValues_->Show();
}

void TestParts::UnloadCLPane() {
  if (clValues_ && clValues_->Loaded()) clValues_->Unload();
}

forms::ComboBox* TestParts::CLCombo() { return clValues_ ? clValues_->cboCL.get() : nullptr; }

forms::ListBox* TestParts::CLItems() { return clValues_ ? clValues_->lstCLItems.get() : nullptr; }

std::vector<std::string> TestParts::SelectorNames() {
  std::vector<std::string> names;
  ProgramProject* project = ProjectOrNone();
  if (!project || project->CriteriaListCount() == 0) return names;
  auto node = project->GetCriteriaListsNode();
  // The first child is the node's entry for adding a selector.
  for (auto child = node ? node->Child() : nullptr; child; child = child->Next())
    if (child != node->Child()) names.push_back(child->Text());
  return names;
}

TestModeOptions& TestParts::Options() { return parts_.settings.TestMode(); }

void TestParts::Take() {
  CcDecisionTest& t = Test();
  const TestModeOptions& o = Options();
  t.mblnShowDecisionValues = o.AutoShowDecisionValues;
  t.mblnShowCLValues = o.AutoShowCLValues;
  t.mblnShowTestModeDlg = o.ShowTestModeDlg;
  t.mblnStepThrough = o.StepThrough;
  t.mblnFromFirst = o.StartFromFirst;
  t.mblnFromSelected = o.StartFromSelected;
  t.mstrFromDecision = o.StartDecision;
  t.mblnPromptUser = o.PromptUserForValue;
}

void TestParts::GiveBack() {
  CcDecisionTest& t = Test();
  TestModeOptions& o = Options();
  o.StepThrough = t.mblnStepThrough;
  o.StartFromFirst = t.mblnFromFirst;
  o.StartFromSelected = t.mblnFromSelected;
  o.StartDecision = t.mstrFromDecision;
  o.PromptUserForValue = t.mblnPromptUser;
}

// ---- the test run's tools ----

void RegisterTestTools(ToolHandlers& handlers, CView& view, IDispatchTest* test, IDispatchCanvas* canvas,
                       IDispatchFile* file) {
  namespace tools = resources::tools;
  // The option stored in any case; the pane switched only while a test runs,
  // the tool disabled while none does.
  for (int32_t n : {tools::kControlValuesWindow, tools::kSelectorValuesWindow}) {
    const bool decisions = n == tools::kControlValuesWindow;
    handlers.Register(n, Toggle(view, [test, decisions](forms::Tool& tool, bool checked) {
                        ToolStep([&] {
                          IDispatchTest& t = Wired(test);
                          decisions ? t.setAutoShowDecisionValues(checked) : t.setAutoShowCLValues(checked);
                        });
                        bool running = false;
                        ToolStep([&] { running = Wired(test).Running(); });
                        if (!running) return ToolStep([&] { tool.setEnabled(false); });
                        ToolStep([&] { tool.setEnabled(true); });
                        ToolStep([&] {
                          IDispatchTest& t = Wired(test);
                          if (decisions) checked ? t.ShowDecisionValues() : t.HideDecisionValues();
                          else checked ? t.ShowCLValues() : t.HideCLValues();
                        });
                      }));
  }
  handlers.Register(tools::kRunFromHere, [test](forms::Tool&) {
    ToolStep([&] { Wired(test).setStartFromFirst(false); });
    ToolStep([&] { Wired(test).setStartFromSelected(true); });
    ToolStep([&] { Wired(test).setStepThrough(true); });
    ToolStep([&] { Wired(test).Run(); });
  });
  const auto runAndStop = [&view](bool stop, bool run) {
    ToolStep([&] { view.BandTool("mnuProject", tools::kStopTest).setEnabled(stop); });
    ToolStep([&] { view.BandTool("mnuProject", tools::kRunTest).setEnabled(run); });
  };
  handlers.Register(tools::kStopTest, [test, runAndStop](forms::Tool&) {
    ToolStep([&] { Wired(test).StopWizard(); });
    runAndStop(false, true);
  });
  handlers.Register(tools::kRunTest, [test, canvas, file, runAndStop](forms::Tool&) {
    runAndStop(true, false);
    bool running = false;
    ToolStep([&] { running = Wired(test).Running(); });
    if (running) return;
    OpenCanvas(canvas, file);
    ToolStep([&] { Wired(test).Run(); });
  });
}

}  // namespace designer::wiring
