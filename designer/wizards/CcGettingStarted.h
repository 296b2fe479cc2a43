// The Getting Started tutorial: GettingStarted.rvq in a runtime of its own,
// the designer's tools off while it runs, and a document opened when it
// ends. Listens for Abort and Error (mask 68).
#pragma once

#include <string>

#include "wizards/GettingStartedHost.h"
#include "wizards/WizardRun.h"

namespace designer {

inline constexpr int32_t kGettingStartedMask = wevAbort | wevError;
inline constexpr const char* kGettingStartedFile = "GettingStarted.rvq";
// The title of the message of a wizard that cannot start.
inline constexpr const char* kWizardErrorTitle = "Error running wizard";

class CcGettingStarted : public WizardRun {
 public:
  // The host outlives the tutorial.
  explicit CcGettingStarted(IGettingStartedHost& host);
  ~CcGettingStarted() override;

  // Running, tools disabled, the tutorial's first page shown. A start that
  // fails (an Error event or an error of the runtime) shows "Error running
  // wizard" with the runtime's text, gives the tools back and leaves the
  // tutorial idle; it raises nothing.
  void StartWizard();
  // Aborts and releases the runtime, gives the tools back (while the view
  // exists), Running False, then acts on the file to open.
  void StopWizard();
  // View.Show and View.Hide; nothing without a runtime.
  void ShowWizard();
  void HideWizard();
  // Abort ends the tutorial as the runtime's user did; every event gets False.
  bool HandleEvent(int32_t vEventMask, const std::vector<std::string>& aryDecisions, const std::string& vparam,
                   std::string& rparam) override;
  bool Running() const { return running_; }
  // "" a new document, "0" nothing, else the path of a document to open.
  const std::string& FileToOpen() const { return fileToOpen_; }
  void setFileToOpen(std::string v) { fileToOpen_ = std::move(v); }

 protected:
  void RuntimeLost() override;

 private:
  // Acts on the file to open, which then reads "0".
  void OpenFileToOpen();
  // The end of the tutorial: tools back, Running False, the file acted on.
  void Ended();
  IGettingStartedHost& host_;
  bool running_ = false;
  bool toolsDisabled_ = false;
  std::string fileToOpen_;
  std::string error_;
};

}  // namespace designer
