// The automation object "Runvale3.Application": a running wizard with its
// model, page view and page flow, the path of its compiled file, its
// listeners and a deferred file copier. Each object lives in an apartment
// of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/Dispatch.h"
#include "runtime/Apartment.h"
#include "runtime/CFileCopy.h"
#include "runtime/IRuntimeServices.h"
#include "strings/CString.h"

namespace runvale {

class Controller;
class IPageView;
class Model;

class Application : public automation::Dispatch, public IRuntimeServices {
  struct Private {};

 public:
  static constexpr const char* kProgID = "Runvale3.Application";
  static constexpr int16_t kMajor = 0;
  static constexpr int16_t kMinor = 4;
  // Error 91 of a call after AbortWizard: an aborted object never runs a
  // wizard again.
  static constexpr const char* kAbortedText = "The wizard was aborted; create a new Application to run a wizard again.";

  // What a listener hears (event Error, "53") when the wizard file is missing.
  static std::string MissingFileText(const std::string& path) { return "Could not find rules file: \"" + path + "\""; }
  // What a listener hears (event Error, "75") when the wizard file is a folder.
  static std::string FolderText(const std::string& path) {
    return "The rules file \"" + path + "\" is a folder, not a file.";
  }
  // What a listener hears (event Error, "70") when the wizard file cannot be read.
  static std::string UnreadableText(const std::string& path) {
    return "Permission denied: the rules file \"" + path + "\" cannot be read.";
  }
  // What a start that failed without an error of its own raises.
  static constexpr const char* kNotStartedText = "The wizard could not be started.";

  // Makes an object in a new apartment of its own, as a caller's creation
  // does.
  static std::shared_ptr<Application> Create();
  // Makes "Runvale3.Application" creatable by programmatic identifier.
  static void Register();
  // Makes the page view of every new object; the page window's view by
  // default.
  using ViewFactory = std::function<std::shared_ptr<IPageView>(Application&)>;
  static void SetViewFactory(ViewFactory factory);

  Application(std::shared_ptr<Apartment> apartment, Private);
  ~Application() override;

  // The application object of the apartment: this object for one a caller made.
  std::shared_ptr<Application> ApplicationObject() const;
  int32_t ThreadID() const;
  // Starts the wizard of RulesFile. A start that fails raises its error to
  // the caller once the listeners (and, for an error of a step, the error
  // dialog) have had it: 53 for a missing file, 75 for a folder, 70 for a
  // file this user may not read, 0x80040201 for a file that is no wizard or
  // has no decisions, or the error the answer to the dialog ended the start
  // on. Started() is False then, also after an earlier start that
  // succeeded. A failed step is retried kMaxRetries times at most, and in
  // a runtime a calling program started no dialog waits before the caller
  // has shown the page window (SomeoneMaySee).
  void StartWizard();
  // Why RulesFile cannot be started, as the error StartWizard raises under
  // source (53, 75 or 70 with the texts above); number 0 when the file is
  // there to be read. An empty RulesFile becomes "<unspecified>".
  automation::Error RulesFileProblem(const std::string& source);
  // Ends the wizard for good: afterwards RegisterEvent, UnRegisterEvent,
  // StartWizard and every call that needs the model, the view or the
  // controller raise 91 with kAbortedText.
  void AbortWizard();
  void RegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent);
  void UnRegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent);
  const std::shared_ptr<runvale::Model>& Model() const { return model_; }
  void setModel(std::shared_ptr<runvale::Model> v) { model_ = std::move(v); }
  const std::shared_ptr<IPageView>& View() const { return view_; }
  void setView(std::shared_ptr<IPageView> v) { view_ = std::move(v); }
  const std::shared_ptr<runvale::Controller>& Controller() const { return controller_; }
  void setController(std::shared_ptr<runvale::Controller> v) { controller_ = std::move(v); }
  std::string Version() const;
  // Let keeps the text whole as given (a path outside the single-byte
  // character set too), without one pair of enclosing quotes and the blanks
  // and control characters around them; Set replaces the string object,
  // which is then read as it stands.
  std::string RulesFile() const;
  void setRulesFile(std::string v);
  void setRulesFile(lexicor::CStringPtr v);
  bool HasRulesFile() const { return rulesFile_ != nullptr || rulesText_.has_value(); }
  std::string HelpFile() const;
  void setHelpFile(const std::string& v);
  bool TestMode() const override { return testMode_; }
  void setTestMode(bool v) { testMode_ = v; }
  const std::shared_ptr<CFileCopy>& FileCopy() const { return fileCopy_; }
  void CheckReferences();
  // The report CheckReferences shows.
  std::string ReferencesText();
  bool Started() const { return started_; }

  Apartment& apartment() const { return *apartment_; }

  // What the rules engine uses of the application.
  bool EHRaiseEvent(int32_t event, const std::string& data, std::string& text) override;
  void Status(const std::string& strNewStatus) override;
  void Trace(const std::string& msg) override;
  uint8_t IndentLevel() const override;
  void setIndentLevel(uint8_t level) override;
  std::shared_ptr<runvale::Model> RunningModel() override { return model_; }
  IWizardDocument* Document() override;
  int32_t BeginLine() override;
  std::vector<int16_t> GroupList() override;
  void ChangeControlValue(int16_t intIdentifier, const automation::Variant& value) override;
  automation::ObjectPtr PageHost() override;
  void setHelpContextID(const automation::Variant& help) override;
  void setPictureName(const std::string& name) override;
  void setHeadingText(const std::string& text) override;
  void DoneState() override;
  void InfoState() override;
  void AddHeadingText(const std::string& text) override;
  void AddHeadingList(std::shared_ptr<automation::Collection> items) override;
  void EarlyFinish(bool blnOn) override;
  bool EarlyFinishOn() const override;
  void setNavDefault(int16_t index, bool isDefault) override;
  int32_t HandleError(const automation::Error& error, bool blnNoRetry) override;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Application"; }

 private:
  void Build();
  void CopyFailed(const automation::Error& e);
  void CopyDone();
  // The page view and the controller, or error 91.
  IPageView& TheView() const;
  runvale::Controller& TheController() const;
  // Error 91 for a missing part; after AbortWizard it says so.
  [[noreturn]] void RaiseNotSet(const std::string& member) const;

  std::shared_ptr<Apartment> apartment_;
  std::shared_ptr<runvale::Model> model_;
  std::shared_ptr<IPageView> view_;
  std::shared_ptr<runvale::Controller> controller_;
  // The rules file's path: the string object a Set handed in, else the
  // text of the last Let; neither once the wizard is aborted.
  lexicor::CStringPtr rulesFile_;
  std::optional<std::string> rulesText_;
  std::shared_ptr<CFileCopy> fileCopy_;
  bool testMode_ = false;
  bool started_ = false;
  bool aborted_ = false;
};

}  // namespace runvale
