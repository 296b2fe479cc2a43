/*
 * Runs the tutorial from start to end on top of WizardRun. StartWizard turns the tools off,
 * creates the runtime and asks for its first page; events come back through HandleEvent, where an
 * Error is kept in error_ for the failure message and an Abort ends the run. An Abort, StopWizard
 * and a lost process lead on to OpenFileToOpen; a failed start does not.
 */
#include "wizards/CcGettingStarted.h"

#include "forms/Forms.h"
#include "model/ErrorReporter.h"

namespace designer {

namespace {
constexpr const char* kSource = "CcGettingStarted";
}

CcGettingStarted::CcGettingStarted(IGettingStartedHost& host) : host_(host) {}

CcGettingStarted::~CcGettingStarted() {
  PassOver("a run ended already has nothing to abort", [&] { AbortRun(); });
}

void CcGettingStarted::StartWizard() {
  error_.clear();
  running_ = true;
  host_.DisableTools();
  toolsDisabled_ = true;
  std::string failure;
  try {
    IWizardRuntime& runtime = CreateRun([this] { return host_.CreateRuntime(); },
                                        WizardFile(host_.ProgramFolder(), kGettingStartedFile), kGettingStartedMask);
    runtime.StartWizard();
    // Both checks are needed because events can arrive inside StartWizard: an Error fills error_,
    // and an Abort releases the runtime, after which Runtime() is null.
    if (error_.empty() && Runtime()) Runtime()->NextPage(false);
  } catch (const automation::Error& e) {
    failure = e.Description();
  }
  if (error_.empty() && failure.empty() && Runtime()) return;
  // The start failed: nothing of it stays.
  PassOver("a start that failed is the error shown", [&] { AbortRun(); });
  ReleaseRun();
  running_ = false;
  if (toolsDisabled_) {
    toolsDisabled_ = false;
    host_.EnableTools();
  }
  const std::string text = !error_.empty() ? error_ : failure;
  forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, kWizardErrorTitle);
}

bool CcGettingStarted::HandleEvent(int32_t vEventMask, const std::vector<std::string>&, const std::string&,
                                   std::string& rparam) {
  if (vEventMask == wevError) {
    // Kept for a start that fails; the runtime handles the error itself.
    error_ = rparam;
  } else if (vEventMask == wevAbort && Runtime()) {
    Trap(kSource + std::string(".HandleEvent"), [&] { Runtime()->HideView(); });
    // Released before Ended, which may open a document: from here on the listener no longer takes
    // this runtime for the current run and answers its late events False.
    ReleaseRun();
    Ended();
  }
  return false;
}

void CcGettingStarted::StopWizard() {
  PassOver("a run ended already has nothing to abort", [&] { AbortRun(); });
  ReleaseRun();
  if (host_.ViewExists()) {
    toolsDisabled_ = false;
    host_.EnableTools();
  }
  running_ = false;
  OpenFileToOpen();
}

void CcGettingStarted::Ended() {
  if (toolsDisabled_) {
    toolsDisabled_ = false;
    host_.EnableTools();
  }
  running_ = false;
  OpenFileToOpen();
}

void CcGettingStarted::RuntimeLost() {
  forms::MsgBox("The Getting Started Wizard ended unexpectedly.", forms::vbOKOnly | forms::vbExclamation,
                kWizardErrorTitle);
  Ended();
}

void CcGettingStarted::ShowWizard() {
  if (Runtime()) CallRuntime([&] { Runtime()->ShowView(); });
}

void CcGettingStarted::HideWizard() {
  if (Runtime()) CallRuntime([&] { Runtime()->HideView(); });
}

void CcGettingStarted::OpenFileToOpen() {
  // Copied first, as the reset below overwrites the member.
  const std::string file = fileToOpen_;
  // Acted on once: a later stop opens nothing.
  fileToOpen_ = "0";
  if (file.empty()) host_.FileNew();
  else if (file != "0") host_.FileOpen(file);
}

}  // namespace designer
