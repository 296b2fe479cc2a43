#include "wizards/WizardRun.h"

#include <filesystem>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/App.h"

namespace designer {

std::string ProgramFolder() { return forms::TheApp().Path(); }

std::string WizardFile(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

IWizardRuntime& WizardRun::CreateRun(const WizardRuntimeFactory& factory, const std::string& rulesFile,
                                     int32_t mask) {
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
    auto run = std::dynamic_pointer_cast<WizardRun>(self.lock());
    if (!run || run->runtime_.get() != raw) return;
    run->runtime_.reset();
    run->RuntimeLost();
  });
  try {
    runtime->RegisterEvent(shared_from_this(), mask);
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

const automation::MemberTable& WizardRun::Members() const {
  using automation::Args;
  using automation::Variant;
  static const automation::MemberTable t =
      automation::MemberBuilder<WizardRun>()
          .method("HandleEvent", 1,
                  [](WizardRun& self, Args& a) {
                    std::vector<std::string> tags;
                    if (a.size() > 1 && a.at(1).IsArray()) {
                      const automation::SafeArray& array = a.at(1).Array();
                      for (size_t i = 0; i < array.Size(); ++i) tags.push_back(automation::CStr(array.Data()[i]));
                    }
                    std::string reply = a.size() > 3 ? automation::CStr(a.at(3)) : std::string();
                    const bool result = self.HandleEvent(automation::CLng(a.at(0)), tags,
                                                         a.size() > 2 ? automation::CStr(a.at(2)) : std::string(), reply);
                    if (a.size() > 3) a[3] = Variant(reply);
                    return Variant(result);
                  })
          .build();
  return t;
}

}  // namespace designer
