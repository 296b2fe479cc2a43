#include "wizards/WizardRun.h"

#include <filesystem>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/App.h"
#include "forms/ForeignOwner.h"

namespace designer {

std::string ProgramFolder() { return forms::TheApp().Path(); }

std::string WizardFile(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

namespace {

// The listener a runtime holds: it hands the runtime's calls to the
// controller only while that runtime is the one of the controller's run, so
// a run that was let go of ends no later one.
class RunListener : public automation::Dispatch {
 public:
  RunListener(std::weak_ptr<automation::Dispatch> run, const IWizardRuntime* runtime)
      : run_(std::move(run)), runtime_(runtime) {}
  const automation::MemberTable& Members() const override;

 private:
  std::weak_ptr<automation::Dispatch> run_;
  const IWizardRuntime* runtime_;
};

const automation::MemberTable& RunListener::Members() const {
  using automation::Args;
  using automation::Variant;
  static const automation::MemberTable t =
      automation::MemberBuilder<RunListener>()
          .method("HandleEvent", 1,
                  [](RunListener& self, Args& a) {
                    auto run = std::static_pointer_cast<WizardRun>(self.run_.lock());
                    if (!run || !run->IsRunOf(self.runtime_)) return Variant(false);
                    std::vector<std::string> tags;
                    if (a.size() > 1 && a.at(1).IsArray()) {
                      const automation::SafeArray& array = a.at(1).Array();
                      for (size_t i = 0; i < array.Size(); ++i) tags.push_back(automation::CStr(array.Data()[i]));
                    }
                    std::string reply = a.size() > 3 ? automation::CStr(a.at(3)) : std::string();
                    // The runtime waits on the answer with its page in front: a
                    // dialog opened for the request opens over that page.
                    forms::ForeignOwner page([run, raw = self.runtime_] {
                      return run->IsRunOf(raw) ? run->PageWindow() : int64_t(0);
                    });
                    const bool result =
                        run->HandleEvent(automation::CLng(a.at(0)), tags,
                                         a.size() > 2 ? automation::CStr(a.at(2)) : std::string(), reply);
                    if (a.size() > 3) a[3] = Variant(reply);
                    return Variant(result);
                  })
          .build();
  return t;
}

}  // namespace

IWizardRuntime& WizardRun::CreateRun(const WizardRuntimeFactory& factory, const std::string& rulesFile, int32_t mask) {
  if (runtime_) {
    try {
      AbortRun();
    } catch (const automation::Error&) {
      // The old run is gone either way.
    }
  }
  if (!factory) automation::Raise(automation::errCantCreate);
  WizardRuntimePtr runtime = factory();
  if (!runtime) automation::Raise(automation::errCantCreate);
  runtime->setRulesFile(rulesFile);
  // Held before the registration: the runtime may call back at once.
  runtime_ = runtime;
  std::weak_ptr<automation::Dispatch> self = weak_from_this();
  IWizardRuntime* raw = runtime.get();
  runtime->OnLost([self, raw] {
    auto run = std::static_pointer_cast<WizardRun>(self.lock());
    if (!run || !run->IsRunOf(raw)) return;
    run->runtime_.reset();
    run->RuntimeLost();
  });
  try {
    runtime->RegisterEvent(std::make_shared<RunListener>(self, raw), mask);
  } catch (...) {
    runtime_.reset();
    throw;
  }
  return *runtime;
}

void WizardRun::AbortRun() {
  if (!runtime_) return;
  WizardRuntimePtr runtime = std::move(runtime_);
  runtime->AbortWizard();
}

void WizardRun::ReleaseRun() { runtime_.reset(); }

int64_t WizardRun::PageWindow() const { return runtime_ ? int64_t(runtime_->hWnd()) : 0; }

void WizardRun::Gone() {
  WizardRuntimePtr runtime = std::move(runtime_);
  std::weak_ptr<automation::Dispatch> self = weak_from_this();
  runtime->Later([self] {
    auto run = std::static_pointer_cast<WizardRun>(self.lock());
    // A run started meanwhile is not the one that was lost.
    if (run && !run->runtime_) run->RuntimeLost();
  });
}

}  // namespace designer
