/*
 * Builds one Application with its parts and drives the wizard through them. Create makes an
 * apartment, runs Main on it and then builds the model, view, controller and file copier;
 * StartWizard takes those parts through their start, and AbortWizard drops most of them again. The
 * trace object and the event manager live in the apartment and can be gone at any time after an
 * abort, so their uses here test for them first. Automation clients reach the same methods through
 * the table in Members.
 */
#include "runtime/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/App.h"
#include "forms/Forms.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/EventManagerC.h"
#include "runtime/IPageView.h"
#include "runtime/KillListManager.h"
#include "runtime/Model.h"
#include "runtime/StartUp.h"
#include "runtime/View.h"
#include "runtime/rvDebug.h"

namespace runvale {

using automation::Args;
using automation::Variant;

namespace {

// Empty until SetViewFactory is called, in which case Build makes the standard View. As a static
// inside a function it is ready even for a call made during static initialisation.
Application::ViewFactory& Factory() {
  static Application::ViewFactory factory;
  return factory;
}

const char* Held(bool held) { return held ? " still exists\r\n" : " is nothing\r\n"; }

}  // namespace

// The factory is shared by the whole program and is read in Build, so it affects only the
// applications created after this call.
void Application::SetViewFactory(ViewFactory factory) { Factory() = std::move(factory); }

std::shared_ptr<Application> Application::Create() {
  auto apartment = Apartment::NewForObject();
  Main(*apartment);
  auto app = std::make_shared<Application>(apartment, Private{});
  app->Build();
  return app;
}

void Application::Register() {
  automation::RegisterClass(kProgID, [] { return automation::ObjectPtr(Create()); });
}

Application::Application(std::shared_ptr<Apartment> apartment, Private) : apartment_(std::move(apartment)) {}

// Kept apart from the constructor because shared_from_this works only once a shared_ptr owns the
// object, and the parts made here need that pointer.
void Application::Build() {
  auto self = std::static_pointer_cast<Application>(shared_from_this());
  // A trace object or event manager that the apartment already has is kept; only a missing one is
  // made.
  if (!apartment_->Debug()) apartment_->setDebug(std::make_shared<rvDebug>());
  if (!apartment_->EventManager())
    apartment_->setEventManager(std::make_shared<EventManagerC>(apartment_->weak_from_this()));
  std::shared_ptr<IRuntimeServices> services = self;
  model_ = std::make_shared<runvale::Model>(services);
  if (Factory()) view_ = Factory()(*this);
  else view_ = std::make_shared<runvale::View>(self);
  controller_ = std::make_shared<runvale::Controller>(self);
  rulesText_.emplace();
  fileCopy_ = std::make_shared<CFileCopy>();
  // The copier belongs to this object, so handlers that captured a strong pointer would keep the
  // application alive for good. With the weak one, a signal that comes after its end does nothing.
  std::weak_ptr<Application> weak = self;
  fileCopy_->CopyFailed.connect([weak](const automation::Error& e) {
    if (auto app = weak.lock()) app->CopyFailed(e);
  });
  fileCopy_->CopyDone.connect([weak] {
    if (auto app = weak.lock()) app->CopyDone();
  });
  // Passing false makes the apartment refer to this object weakly, so that the two do not keep
  // each other alive.
  if (IsAutomationStart(*apartment_) == 1) apartment_->setApplicationObject(self, false);
}

// The event manager and trace object go first, so an event or trace that a part sends through this
// object while it is torn down is dropped quietly. The parts then go in a fixed order, the
// controller and view before the model.
Application::~Application() {
  apartment_->setDebug(nullptr);
  apartment_->setEventManager(nullptr);
  controller_.reset();
  view_.reset();
  model_.reset();
  rulesFile_.reset();
  rulesText_.reset();
  fileCopy_.reset();
  UnloadProcessMarker(*apartment_);
}

std::shared_ptr<Application> Application::ApplicationObject() const {
  try {
    return apartment_->ApplicationObject();
  } catch (...) {
    automation::PassOn("Runvale.Application::Get Application");
  }
}

int32_t Application::ThreadID() const { return int32_t(apartment_->ThreadID()); }

// Success is known only from started_, which the last step sets; each step that finds a reason to
// stop returns false and, where it knows the cause, leaves it in failed. The call therefore either
// returns with the wizard started or throws.
void Application::StartWizard() {
  // Keeps the object alive to the end of the call, even if a listener reached by one of the steps
  // releases the last outside reference.
  auto self = shared_from_this();
  if (aborted_) RaiseNotSet("StartWizard");
  constexpr const char* kSource = "Runvale.Application::StartWizard";
  // Why the wizard did not start, for the caller.
  automation::Error failed(0);
  // Taken before the steps run, because an abort during them clears the rules file, and the
  // message about an empty file still needs its name.
  const std::string path = RulesFile();
  // Until this start succeeds, the wizard is not started.
  started_ = false;
  RunSteps(*apartment_, kSource,
           {
               [&] {
                 automation::Error problem = RulesFileProblem(kSource);
                 if (problem.Number() == 0) return true;
                 failed = problem;
                 // Listeners get the text by reference and may change it, so they are given a
                 // copy, and failed keeps the original description.
                 std::string text = problem.Description();
                 EHRaiseEvent(rvEventID::Error, std::to_string(problem.Number()), text);
                 return false;
               },
               [&] {
                 // The controller can have been set to nothing through its property, which gives
                 // the ordinary error 91 here instead of a null dereference.
                 if (!controller_) automation::Raise91();
                 controller_->Init();
                 // An empty rules stream ended the wizard.
                 if (controller_) return true;
                 failed = automation::Error(Controller::kNotRunvaleFile, kSource, Controller::EmptyRulesText(path));
                 return false;
               },
               // A file that did not open leaves nothing to go on with, even
               // after Ignore.
               [&] {
                 if (!controller_ || !controller_->Ready()) return false;
                 if (view_) view_->Init();
                 return true;
               },
               [&] {
                 if (!model_) automation::Raise91();
                 // Test mode loads the model's kill list alone and leaves out the rest of Init.
                 if (testMode_) model_->KillList()->Load();
                 else model_->Init();
                 return true;
               },
               [&] {
                 started_ = true;
                 return true;
               },
           },
           &failed);
  if (started_) return;
  // No step left a cause, as when the controller was not ready, so the caller gets the general
  // text instead of an error numbered 0.
  if (failed.Number() == 0) failed = automation::Error(automation::errCantPerform, kSource, kNotStartedText);
  throw failed;
}

// Returns an error numbered 0 when nothing is known to be wrong. Otherwise the cases are told
// apart in order: a file that exists but may not be read, a folder given in place of a file, and
// at last a missing file, which an empty name also counts as.
automation::Error Application::RulesFileProblem(const std::string& source) {
  std::string file = RulesFile();
  if (RulesFileExists(*apartment_, file)) {
    // The permission bits alone do not say it: a privileged user reads anyway.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // Only whether the open succeeded matters, so the descriptor is closed at once. O_NONBLOCK
    // keeps the open from waiting for a writer when the name is a FIFO, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    if (fd >= 0) {
      ::close(fd);
      return automation::Error(0);
    }
    // errno still belongs to the failed open here; a call put in between could overwrite it.
    if (errno == EACCES || errno == EPERM)
      return automation::Error(automation::errPermissionDenied, source, UnreadableText(file));
    return automation::Error(0);  // the document's open says what else went wrong
  }
  struct stat st;
  if (!file.empty() && ::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return automation::Error(automation::errPathFileAccess, source, FolderText(file));
  return automation::Error(automation::errFileNotFound, source, MissingFileText(RulesFile()));
}

// The order matters: the view clears its canvas while it still exists, the forms unload next, and
// only then are the parts dropped. Calling it again finds the parts gone and does little more than
// repeat the clearing.
void Application::AbortWizard() {
  // Dropping the parts may release the last other reference to this object, which is still used
  // below.
  auto self = shared_from_this();
  auto app = apartment_->ApplicationObject();
  if (app && app->View()) app->View()->NewCanvas();
  apartment_->UnloadForms();
  apartment_->setDebug(nullptr);
  apartment_->setEventManager(nullptr);
  if (app) {
    app->setController(nullptr);
    app->setView(nullptr);
    app->setModel(nullptr);
    app->setRulesFile(lexicor::CStringPtr());
    app->aborted_ = true;
  }
  // Set here as well because the apartment may refer to no application, or to another one than
  // this.
  aborted_ = true;
  UnloadProcessMarker(*apartment_);
}

// Does not return: it raises error 91 before an abort, and after one an error that names the
// member and carries the abort text. Callers rely on this and use the missing part's pointer
// straight after the call without a branch.
void Application::RaiseNotSet(const std::string& member) const {
  if (!aborted_) automation::Raise91();
  throw automation::Error(automation::errObjectNotSet, "Runvale.Application::" + member, kAbortedText);
}

void Application::RegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent) {
  // The event manager is missing after AbortWizard, so a late registration raises an error instead
  // of being lost silently.
  if (!apartment_->EventManager()) RaiseNotSet("RegisterEvent");
  apartment_->EventManager()->RegisterEvent(objNewObject, vEvent);
}

void Application::UnRegisterEvent(const automation::ObjectPtr& objNewObject, int32_t vEvent) {
  if (!apartment_->EventManager()) RaiseNotSet("UnRegisterEvent");
  apartment_->EventManager()->UnRegisterEvent(objNewObject, vEvent);
}

std::string Application::Version() const { return std::to_string(kMajor) + "." + std::to_string(kMinor); }

// The rules file is held either as a string object or as plain text, and each setter clears the
// other form. The object is read anew at each call; with neither set the result is an empty
// string.
std::string Application::RulesFile() const {
  if (rulesFile_) return rulesFile_->Value();
  return rulesText_.value_or(std::string());
}

void Application::setRulesFile(std::string v) {
  // The quotes and blanks are single bytes in UTF-8 as in the single-byte
  // text, so they come off the text as it is.
  const std::string_view kept = lexicor::CString::QuotesStrippedView(v);
  // kept points into v's own characters, so a separate string is made before v is replaced. Equal
  // sizes mean that nothing was stripped, and v then moves on without a copy.
  if (kept.size() != v.size()) v = std::string(kept);
  rulesFile_.reset();
  rulesText_ = std::move(v);
}

// A null pointer clears both forms, which is how AbortWizard empties the rules file.
void Application::setRulesFile(lexicor::CStringPtr v) {
  rulesFile_ = std::move(v);
  rulesText_.reset();
}

std::string Application::HelpFile() const {
  if (!controller_) RaiseNotSet("HelpFile");
  return controller_->Help()->HelpFile();
}

void Application::setHelpFile(const std::string& v) {
  if (!controller_) RaiseNotSet("HelpFile");
  controller_->Help()->setHelpFile(v);
}

// One CRLF-ended line per item. The first holds the thread number, a TAB and the start mode, for
// example "1", TAB, "StandAlone"; the second holds the number of loaded forms, and the rest tell
// which parts are still held.
std::string Application::ReferencesText() {
  std::string text = std::to_string(ThreadID()) + "\t" +
                     (forms::TheApp().StartMode() == forms::vbSModeAutomation ? "Automation" : "StandAlone") + "\r\n";
  text += "forms.count=" + std::to_string(apartment_->LoadedForms().size()) + "\r\n";
  text += std::string("controller") + Held(controller_ != nullptr);
  text += std::string("filecopy") + Held(fileCopy_ != nullptr);
  text += std::string("model") + Held(model_ != nullptr);
  text += std::string("view") + Held(view_ != nullptr);
  text += std::string("debugobj") + Held(apartment_->Debug() != nullptr);
  text += std::string("eventmanager") + Held(apartment_->EventManager() != nullptr);
  text += std::string("rulesfile") + Held(HasRulesFile());
  return text;
}

void Application::CheckReferences() { forms::MsgBox(ReferencesText(), forms::vbOKOnly); }

// Runs as a handler of the copier's signal, so an automation error raised while listeners are told
// is handled here and does not travel back into the copier.
void Application::CopyFailed(const automation::Error& e) {
  try {
    std::string text = e.Description();
    EHRaiseEvent(rvEventID::Error, std::to_string(e.Number()), text);
  } catch (automation::Error& failed) {
    runvale::HandleError(*apartment_, failed.AppendSource("Runvale.Application::CopyFailed"));
  }
}

void Application::CopyDone() {
  try {
    std::string text;
    EHRaiseEvent(rvEventID::FileCopyDone, "", text);
  } catch (automation::Error& e) {
    runvale::HandleError(*apartment_, e.AppendSource("Runvale.Application::CopyDone"));
  }
}

bool Application::EHRaiseEvent(int32_t event, const std::string& data, std::string& text) {
  // The local pointer keeps the manager alive while it calls listeners, since one of them may
  // abort the wizard and so clear the apartment's own reference.
  auto manager = apartment_->EventManager();
  // Without a manager the answer is false and text stays as the caller passed it.
  if (!manager) return false;
  bool result = false;
  manager->EHRaiseEvent(event, data, text, result);
  return result;
}

// A status text without a view is dropped quietly, unlike the forwarders that go through TheView,
// because a message is no reason to fail.
void Application::Status(const std::string& strNewStatus) {
  if (view_) view_->Status(strNewStatus);
}

void Application::Trace(const std::string& msg) {
  if (apartment_->Debug()) apartment_->Debug()->Trace(msg);
}

uint8_t Application::IndentLevel() const { return apartment_->Debug() ? apartment_->Debug()->IndentLevel() : 0; }

void Application::setIndentLevel(uint8_t level) {
  if (apartment_->Debug()) apartment_->Debug()->setIndentLevel(level);
}

// Gives nullptr when there is no controller, so callers must test the result; BeginLine below
// raises an error in the same state.
IWizardDocument* Application::Document() { return controller_ ? controller_->WizardStreams() : nullptr; }

int32_t Application::BeginLine() { return TheController().BeginLine(); }

std::vector<int16_t> Application::GroupList() { return view_ ? view_->GroupList() : std::vector<int16_t>{}; }

void Application::ChangeControlValue(int16_t intIdentifier, const Variant& value) {
  TheController().ChangeControlValue(intIdentifier, value);
}

// The one place where a missing view becomes an error. The forwarders below call through it and
// TheController so that they need no test of their own.
IPageView& Application::TheView() const {
  if (!view_) RaiseNotSet("View");
  return *view_;
}

runvale::Controller& Application::TheController() const {
  if (!controller_) RaiseNotSet("Controller");
  return *controller_;
}

automation::ObjectPtr Application::PageHost() { return TheView().PageHost(); }
void Application::setHelpContextID(const Variant& help) { TheView().setHelpContextID(help); }
void Application::setPictureName(const std::string& name) { TheController().setPictureName(name); }
void Application::setHeadingText(const std::string& text) { TheController().setHeadingText(text); }
void Application::DoneState() { TheView().DoneState(); }
void Application::InfoState() { TheView().InfoState(); }
void Application::AddHeadingText(const std::string& text) { TheView().AddHeadingText(text); }
void Application::AddHeadingList(std::shared_ptr<automation::Collection> items) {
  TheView().AddHeadingList(std::move(items));
}
void Application::EarlyFinish(bool blnOn) { TheView().EarlyFinish(blnOn); }
bool Application::EarlyFinishOn() const { return TheView().EarlyFinishOn(); }
void Application::setNavDefault(int16_t index, bool isDefault) { TheView().setNavDefault(index, isDefault); }
int32_t Application::HandleError(const automation::Error& error, bool blnNoRetry) {
  // The namespace must be written out: inside the class the bare name finds this member and hides
  // the free function.
  return runvale::HandleError(*apartment_, error, blnNoRetry);
}

namespace {

// A missing part is returned as a Variant holding a null object, so a client can test it for
// Nothing instead of meeting an empty value.
template <class T>
Variant ObjectOrNothing(const std::shared_ptr<T>& p) {
  return p ? Variant(automation::ObjectPtr(p)) : Variant(automation::ObjectPtr());
}

// Lets a client assign Nothing: a null object becomes nullptr without going through ObjectAs,
// which handles the other values.
template <class T>
std::shared_ptr<T> ObjectOrNull(const Variant& v) {
  if (v.IsObject() && !v.Object()) return nullptr;
  return automation::ObjectAs<T>(v);
}

}  // namespace

const automation::MemberTable& Application::Members() const {
  using T = Application;
  using automation::Arg;
  // Built once and shared by all instances, which is why the lambdas take the object as s and
  // capture nothing. The get, let and set entries of one property carry the same id. Clients bound
  // early call by these ids, so changing one breaks them even when the name stays.
  static const automation::MemberTable t =
      automation::MemberBuilder<T>()
          .get("Application", automation::DISPID_VALUE,
               [](T& s, Args&) { return ObjectOrNothing(s.ApplicationObject()); })
          .get("ThreadID", 0x68030001, [](T& s, Args&) { return Variant(s.ThreadID()); })
          .method("StartWizard", 0x60030002,
                  [](T& s, Args&) {
                    s.StartWizard();
                    return Variant();
                  })
          .method("AbortWizard", 0x60030003,
                  [](T& s, Args&) {
                    s.AbortWizard();
                    return Variant();
                  })
          .method("RegisterEvent", 0x60030004,
                  [](T& s, Args& a) {
                    s.RegisterEvent(automation::ObjectAs<automation::Dispatch>(Arg(a, 0)), automation::CLng(Arg(a, 1)));
                    return Variant();
                  })
          .method("UnRegisterEvent", 0x60030005,
                  [](T& s, Args& a) {
                    s.UnRegisterEvent(automation::ObjectAs<automation::Dispatch>(Arg(a, 0)),
                                      automation::CLng(Arg(a, 1)));
                    return Variant();
                  })
          .get("Model", 0x68030006, [](T& s, Args&) { return ObjectOrNothing(s.Model()); })
          .set("Model", 0x68030006,
               [](T& s, Args& a) {
                 // Assigning Nothing drops the model, and later reads of the property give
                 // Nothing.
                 s.setModel(ObjectOrNull<runvale::Model>(Arg(a, 0)));
                 return Variant();
               })
          .get("View", 0x68030007, [](T& s, Args&) { return ObjectOrNothing(s.View()); })
          .set("View", 0x68030007,
               [](T& s, Args& a) {
                 s.setView(ObjectOrNull<IPageView>(Arg(a, 0)));
                 return Variant();
               })
          .get("Controller", 0x68030008, [](T& s, Args&) { return ObjectOrNothing(s.Controller()); })
          .set("Controller", 0x68030008,
               [](T& s, Args& a) {
                 s.setController(ObjectOrNull<runvale::Controller>(Arg(a, 0)));
                 return Variant();
               })
          .get("Version", 0x68030009, [](T& s, Args&) { return Variant(s.Version()); })
          .get("RulesFile", 0x6803000A, [](T& s, Args&) { return Variant(s.RulesFile()); })
          .let("RulesFile", 0x6803000A,
               [](T& s, Args& a) {
                 // A string argument is moved out to save a copy, so the argument list no longer
                 // holds its text afterwards. Other values are converted to text first.
                 if (Arg(a, 0).IsString()) s.setRulesFile(std::move(a[0].String()));
                 else s.setRulesFile(automation::CStr(a[0]));
                 return Variant();
               })
          .set("RulesFile", 0x6803000A,
               [](T& s, Args& a) {
                 // Assigning an object keeps the string object itself, so a later change to its
                 // value shows in RulesFile(), whereas a plain value is stored as text with its
                 // quotes stripped.
                 s.setRulesFile(ObjectOrNull<lexicor::CString>(Arg(a, 0)));
                 return Variant();
               })
          .get("HelpFile", 0x6803000B, [](T& s, Args&) { return Variant(s.HelpFile()); })
          .let("HelpFile", 0x6803000B,
               [](T& s, Args& a) {
                 s.setHelpFile(automation::CStr(Arg(a, 0)));
                 return Variant();
               })
          .get("TestMode", 0x6803000C, [](T& s, Args&) { return Variant(s.TestMode()); })
          .let("TestMode", 0x6803000C,
               [](T& s, Args& a) {
                 s.setTestMode(automation::CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("FileCopy", 0x6803000D, [](T& s, Args&) { return ObjectOrNothing(s.FileCopy()); })
          .method("CheckReferences", 0x6003000E,
                  [](T& s, Args&) {
                    s.CheckReferences();
                    return Variant();
                  })
          .build();
  return t;
}

}  // namespace runvale
