// The test runtime as a runvale3 process: the client's Application with its
// listener calls served from the program's event loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testmode/TestModeServices.h"

namespace runvale::client {
class Application;
}

namespace designer {

// Serves the runtime's calls as they come: serve answers what has come and
// returns false once the connection is closed; lost then runs once, later,
// from the event loop. The watch ends when the returned holder goes.
using RuntimeWatch =
    std::function<std::shared_ptr<void>(int fd, std::function<bool()> serve, std::function<void()> lost)>;

class ClientRuntime : public ITestRuntime {
 public:
  // Starts a runvale3 process (program, else the client's default); raises
  // 429 when it cannot be started.
  ClientRuntime(const RuntimeWatch& watch, const std::string& program = {});
  ~ClientRuntime() override;

  void RegisterEvent(const automation::ObjectPtr& listener, int32_t mask) override;
  void Copy(const std::string& source, const std::string& destination) override;
  bool CopyRunning() override;
  bool TestMode() override;
  void setTestMode(bool value) override;
  void setRulesFile(const std::string& path) override;
  void StartWizard() override;
  void AbortWizard() override;
  void GotoDecision(int16_t number) override;
  void NextPage() override;
  void ShowView() override;
  void HideView() override;
  std::vector<PageDecision> CurrentDecisions() override;
  std::vector<std::string> SelectorItems(const std::string& name) override;
  automation::ObjectPtr Model() override;
  void OnLost(std::function<void()> lost) override { lost_ = std::move(lost); }

  // The served process and its Application.
  int ProcessID() const;
  const std::shared_ptr<runvale::client::Application>& App() const { return app_; }

 private:
  std::shared_ptr<runvale::client::Application> app_;
  std::shared_ptr<void> watch_;
  std::function<void()> lost_;
};

}  // namespace designer
