/*
 * Carries calls between the test controller and the running designer in both directions. Commands
 * from outside land in the settings or go on to the controller, while the controller's own
 * requests reach the document, canvas, command bars and log, which are looked up afresh at each
 * call. A run copies the settings into the controller, lets it work, then copies back what may
 * have changed. The document's storage is released before the runtime reads the file and opened
 * again afterwards, so SaveAndReleaseStorage and OpenWorkingCopy belong together.
 */
#include "shell/wiring/TestWiring.h"

#include "shell/wiring/CanvasWiring.h"
#include "shell/wiring/DesignerParts.h"
#include "shell/wiring/ProjectWiring.h"
#include "model/ToolSteps.h"

namespace designer::wiring {

// Made on first use and kept from then on. It must be held by a shared_ptr, because the controller
// calls shared_from_this when it registers for the runtime's events.
CcDecisionTest& TestParts::Test() {
  if (!test_) test_ = std::make_shared<CcDecisionTest>(*this);
  return *test_;
}

bool TestParts::Made() const { return test_ != nullptr; }

// Asks without going through Test(), so a mere question, such as the one from CanvasTestParts,
// does not create the controller and its panes.
bool TestParts::Running() const { return test_ && test_->Running(); }

// Take must come first, as the controller reads only its own fields. GiveBack follows even a
// cancelled run, so choices made in the dialog are kept.
void TestParts::Run() {
  Take();
  Test().Run();
  GiveBack();
}

void TestParts::StopWizard() { Test().StopWizard(); }

// Writes the setting only. The controller sees it at the next Take, so a change made during a run
// does not reach that run.
void TestParts::setStartFromFirst(bool v) { Options().StartFromFirst = v; }

void TestParts::setStartFromSelected(bool v) { Options().StartFromSelected = v; }

void TestParts::setStepThrough(bool v) { Options().StepThrough = v; }

void TestParts::setAutoShowDecisionValues(bool v) { Options().AutoShowDecisionValues = v; }

void TestParts::setAutoShowCLValues(bool v) { Options().AutoShowCLValues = v; }

void TestParts::ShowDecisionValues() { Test().ShowDecisionValues(); }

void TestParts::HideDecisionValues() { Test().HideDecisionValues(); }

void TestParts::ShowCLValues() { Test().ShowCLValues(); }

void TestParts::HideCLValues() { Test().HideCLValues(); }

// A factory set in runtimes wins; with none set, a ClientRuntime on the shared watch is made.
TestRuntimePtr TestParts::CreateRuntime() { return runtimes ? runtimes() : std::make_shared<ClientRuntime>(watch); }

std::string TestParts::DocumentPath() { return Doc().Path(); }

void TestParts::FileSaveAs() { parts_.file.FileSaveAs(); }

bool TestParts::CompileIntoThisFile() { return parts_.compileParts.compile.CompileIntoThisFile(); }

std::string TestParts::WorkingCopyPath() { return Doc().WorkingCopy(); }

bool TestParts::DocumentReadOnly() { return !Doc().WhyNotSavable().empty(); }

void TestParts::SaveAndReleaseStorage() {
  CmDocument& doc = Doc();
  // The local pointer is used for the whole release; with no storage open, only the document's
  // reference is cleared below.
  if (auto storage = doc.StorageFile()) {
    // The run reads the working copy itself: committed, never copied over a
    // design that cannot be saved back.
    if (DocumentReadOnly()) storage->SaveFile();
    else doc.SaveFile();
    // Cleared after the save, since the document's contents are now on disk.
    doc.setDirty(false);
    // A storage object with its changed flag set asks before it closes.
    storage->setDirty(false);
    storage->CFilesIO()->CloseLoadedFile();
    storage->CloseFile();
  }
  // From here until OpenWorkingCopy the document has no storage, and OpenStorage returns null.
  doc.setStorageFile(nullptr);
}

// Reuses the document's storage object or gives it a new one. A file that does not open raises
// errFileNotFound, the one error number the controller's StopWizard passes over.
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
  // The board is touched only once the editor is loaded; without a canvas the call does nothing.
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
  // Tools are looked up by their number as text, so tool 1401 is asked for as "1401".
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

// The pane is made at the first showing and kept after unloading, so later showings reuse the same
// object.
void TestParts::ShowCLPane() {
  if (!clValues_) clValues_ = std::make_shared<frmCLValues>(View().ActiveBar());
  clValues_->Show();
}

void TestParts::UnloadCLPane() {
  if (clValues_ && clValues_->Loaded()) clValues_->Unload();
}

// Null until ShowCLPane has run once, so callers have to test the result.
forms::ComboBox* TestParts::CLCombo() { return clValues_ ? clValues_->cboCL.get() : nullptr; }

forms::ListBox* TestParts::CLItems() { return clValues_ ? clValues_->lstCLItems.get() : nullptr; }

std::vector<std::string> TestParts::SelectorNames() {
  std::vector<std::string> names;
  ProgramProject* project = ProjectOrNone();
  // A missing project and one without selectors both give an empty list.
  if (!project || project->CriteriaListCount() == 0) return names;
  auto node = project->GetCriteriaListsNode();
  // The first child is the node's entry for adding a selector.
  for (auto child = node ? node->Child() : nullptr; child; child = child->Next())
    if (child != node->Child()) names.push_back(child->Text());
  return names;
}

TestModeOptions& TestParts::Options() { return parts_.settings.TestMode(); }

// Copies every option the controller uses. A new option needs a line here, and one in GiveBack too
// if a run may change it.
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

// Leaves out the two auto-show options and ShowTestModeDlg, so whatever a run does to those fields
// never reaches the settings.
void TestParts::GiveBack() {
  CcDecisionTest& t = Test();
  TestModeOptions& o = Options();
  o.StepThrough = t.mblnStepThrough;
  o.StartFromFirst = t.mblnFromFirst;
  o.StartFromSelected = t.mblnFromSelected;
  o.StartDecision = t.mstrFromDecision;
  o.PromptUserForValue = t.mblnPromptUser;
}

}  // namespace designer::wiring
