/*
 * Forwards the controller's test calls to a client Application created at construction, looking up
 * its view, controller, model or file copier anew on each call. Listener calls travel the other
 * way: the watch serves the Application's descriptor from the event loop and reports a closed
 * connection through the lost callback. Dropping the runtime ends the watch first, then releases
 * its hold on the Application.
 */
#include "testmode/ClientRuntime.h"

#include "automation/Conversions.h"
#include "runtime/client/Client.h"

namespace designer {

ClientRuntime::ClientRuntime(const RuntimeWatch& watch, const std::string& program)
    : app_(runvale::client::Application::Create(program)) {
  // Without a watch nothing here serves the descriptor and the lost callback never runs.
  if (!watch) return;
  // The watch may outlive a call that drops this runtime; it holds the
  // Application weakly.
  std::weak_ptr<runvale::client::Application> app = app_;
  watch_ = watch(
      app_->Fd(),
      [app] {
        // The lock keeps the Application alive until ServeAvailable returns, even if a served call
        // drops this runtime. Once it is gone the answer is false, as for a closed connection.
        auto a = app.lock();
        return a && a->ServeAvailable();
      },
      [this] {
        // Read when the loss happens, so OnLost may be set after construction.
        if (lost_) lost_();
      });
}

// Members go in reverse order, lost_ before watch_, so the watch is ended here while its
// callback's target still exists.
ClientRuntime::~ClientRuntime() {
  // No lost call for a runtime the controller let go of.
  watch_.reset();
}

int ClientRuntime::ProcessID() const { return int(app_->ProcessID()); }

void ClientRuntime::RegisterEvent(const automation::ObjectPtr& listener, int32_t mask) {
  app_->RegisterEvent(listener, mask);
}
void ClientRuntime::Copy(const std::string& source, const std::string& destination) {
  app_->FileCopy()->Copy(source, destination);
}
bool ClientRuntime::CopyRunning() { return app_->FileCopy()->IsRunning(); }
bool ClientRuntime::TestMode() { return app_->TestMode(); }
void ClientRuntime::setTestMode(bool value) { app_->setTestMode(value); }
void ClientRuntime::setRulesFile(const std::string& path) { app_->setRulesFile(path); }
void ClientRuntime::StartWizard() { app_->StartWizard(); }
void ClientRuntime::AbortWizard() { app_->AbortWizard(); }
void ClientRuntime::GotoDecision(int16_t number) { app_->Controller()->GotoDecision(number); }
void ClientRuntime::NextPage() { app_->Controller()->NextPage(); }
void ClientRuntime::ShowView() { app_->View()->Show(); }
void ClientRuntime::HideView() { app_->View()->Hide(); }

std::vector<ITestRuntime::PageDecision> ClientRuntime::CurrentDecisions() {
  std::vector<PageDecision> out;
  auto page = app_->View()->CurrentDecisions();
  if (!page) return out;
  const int32_t n = page->Count();
  // Items count from 1: three decisions are asked for as 1, 2 and 3, keeping page order.
  for (int32_t i = 1; i <= n; ++i) {
    auto item = page->Item(automation::Variant(i));
    out.push_back({item->strIdentifier(), item->Data()});
  }
  return out;
}

std::vector<std::string> ClientRuntime::SelectorItems(const std::string& name) {
  return app_->Model()->KillList()->GetList(name);
}

automation::ObjectPtr ClientRuntime::Model() { return app_->Model()->Object(); }

}  // namespace designer
