// What the test controller reaches: the desktop runtime of one run, and the
// rest of the designer (document, compile, canvas, command bars, log, panes).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace forms {
class ComboBox;
class CommandBars;
class Form;
class ListBox;
}  // namespace forms

namespace designer {

// One runtime Application; its members raise automation errors as the
// runtime does. The controller holds one per run and drops it to end it.
class ITestRuntime {
 public:
  virtual ~ITestRuntime() = default;
  // Application.RegisterEvent: the listener's HandleEvent gets the events of the mask.
  virtual void RegisterEvent(const automation::ObjectPtr& listener, int32_t mask) = 0;
  // FileCopy.Copy (returns at once; FileCopyDone follows) and FileCopy.IsRunning.
  virtual void Copy(const std::string& source, const std::string& destination) = 0;
  virtual bool CopyRunning() = 0;
  virtual bool TestMode() = 0;
  virtual void setTestMode(bool value) = 0;
  virtual void setRulesFile(const std::string& path) = 0;
  virtual void StartWizard() = 0;
  virtual void AbortWizard() = 0;
  // Controller.GotoDecision and Controller.NextPage.
  virtual void GotoDecision(int16_t number) = 0;
  virtual void NextPage() = 0;
  // View.Show and View.Hide: the page window.
  virtual void ShowView() = 0;
  virtual void HideView() = 0;
  // View.CurrentDecisions: the page's decisions in page order.
  struct PageDecision {
    std::string strIdentifier;
    automation::Variant Data;
  };
  virtual std::vector<PageDecision> CurrentDecisions() = 0;
  // Model.KillList's GetList of the selector: its remaining items in their
  // order; raises when the runtime holds no such selector.
  virtual std::vector<std::string> SelectorItems(const std::string& name) = 0;
  // The runtime's Model for expression and list lookups, or nullptr.
  virtual automation::ObjectPtr Model() = 0;
  // What runs, from the event loop, once the runtime's process is gone.
  virtual void OnLost(std::function<void()> lost) { (void)lost; }
};

using TestRuntimePtr = std::shared_ptr<ITestRuntime>;

// The designer as the test controller sees it.
class ITestHost {
 public:
  virtual ~ITestHost() = default;
  // A new runtime Application; raises 429 when none can be started.
  virtual TestRuntimePtr CreateRuntime() = 0;

  // The open document's path; empty when it was never saved.
  virtual std::string DocumentPath() = 0;
  // The working copy the document is open on; empty for the one beside
  // DocumentPath (its extension "tmp").
  virtual std::string WorkingCopyPath() { return {}; }
  // The document cannot be saved back to its file (read-only, or open in
  // another designer): a run then uses its working copy as it is and never
  // copies it over the file.
  virtual bool DocumentReadOnly() { return false; }
  // The file commands' Save As (the user may cancel it).
  virtual void FileSaveAs() = 0;
  // CcCompile.CompileIntoThisFile of the file commands' compile object.
  virtual bool CompileIntoThisFile() = 0;
  // When the document holds a storage object: SaveFile (for a read-only
  // document only its working copy's commit), Dirty := False, then close its
  // loaded stream file and its file; then release it.
  virtual void SaveAndReleaseStorage() = 0;
  // Takes the working copy back: the held storage object (its changed flag
  // cleared and its file closed) or a new one opens the file.
  virtual void OpenWorkingCopy(const std::string& testFile) = 0;

  // The canvas: every highlight removed; a decision selected (its number);
  // redrawn; the canvas window shown and focused.
  virtual void DeHilightEntities() = 0;
  virtual void SelectDecision(int16_t number) = 0;
  virtual void RefreshCanvas() = 0;
  virtual void ShowDecisionTree() = 0;

  // Shell: the log pane, the status bar (progress hidden, ready text), the
  // tools of the command bars and the bands.
  virtual void AddLog(const std::string& text) = 0;
  virtual void ClearStatus() = 0;
  virtual void setToolEnabled(const std::string& band, int32_t tool, bool enabled) = 0;
  virtual void setToolChecked(const std::string& band, int32_t tool, bool checked) = 0;
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  virtual void RecalcLayout() = 0;
  // The main window's command bars (the pane docks there), or nullptr.
  virtual forms::CommandBars* Bars() = 0;
  // The main window, owner of the options dialog; nullptr when there is none.
  virtual forms::Form* MainWindow() = 0;

  // The selector-values pane (frmCLValues): shown (loaded), unloaded, and
  // its combo and item list (nullptr while unloaded).
  virtual void ShowCLPane() = 0;
  virtual void UnloadCLPane() = 0;
  virtual forms::ComboBox* CLCombo() = 0;
  virtual forms::ListBox* CLItems() = 0;
  // The project's Solution Set Selector names in tree order (the entry for
  // adding one left out); external selectors are not among them.
  virtual std::vector<std::string> SelectorNames() = 0;
};

}  // namespace designer
