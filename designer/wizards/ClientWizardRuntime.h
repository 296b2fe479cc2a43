// A wizard's runtime as a runvale3 process, served on the program's event
// loop by the same watch as a test run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "testmode/ClientRuntime.h"
#include "wizards/WizardServices.h"

namespace designer {

// Where a window stands on the screen, in twips.
struct ScreenPlace {
  float left = 0, top = 0, width = 0, height = 0;
};

class ClientWizardRuntime : public IWizardRuntime {
 public:
  // Starts a runvale3 process (program, else the client's default); raises
  // 429 when it cannot be started.
  explicit ClientWizardRuntime(const RuntimeWatch& watch, const std::string& program = {});

  void setRulesFile(const std::string& path) override;
  void RegisterEvent(const automation::ObjectPtr& listener, int32_t mask) override;
  void StartWizard() override;
  void AbortWizard() override;
  int32_t ThreadID() override;
  bool NextPage(bool blnButtonClicked) override;
  void ReloadPage() override;
  void ShowView() override;
  void HideView() override;
  int32_t hWnd() override;
  void LoadPicture(const std::string& bytes, const std::string& name) override;
  int16_t CurrentDecision() override;
  std::string DecisionName(int32_t position) override;
  automation::Variant Value(const automation::Variant& key) override;
  void setValue(const automation::Variant& key, const automation::Variant& value) override;
  void SetDecision(const std::string& name, const automation::Variant& value, bool blnPreset) override;
  std::vector<PageAnswer> CurrentDecisions() override;
  void OnLost(std::function<void()> lost) override { runtime_.OnLost(std::move(lost)); }
  // On the watch: a pipe that is at its end at once. Without a watch f runs now.
  void Later(std::function<void()> f) override;

  // The window the page window opens over: as the wizard first starts, the
  // page window is centred over the place owner gives (kept on the screen);
  // with no owner, or no place given then, it opens where the runtime places it.
  void setOwnerPlace(std::function<std::optional<ScreenPlace>()> owner) { owner_ = std::move(owner); }

  int ProcessID() const { return runtime_.ProcessID(); }
  // The served Application, for a caller that drives its pages.
  const std::shared_ptr<runvale::client::Application>& App() const { return runtime_.App(); }

 private:
  RuntimeWatch watch_;
  ClientRuntime runtime_;
  std::function<std::optional<ScreenPlace>()> owner_;
  bool placed_ = false;
  void placeOverOwner();
};

// A factory of ClientWizardRuntime on the watch.
WizardRuntimeFactory ClientWizardRuntimes(RuntimeWatch watch);

}  // namespace designer
