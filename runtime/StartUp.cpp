/*
 * Brings a stand-alone wizard up from its command line and takes an apartment down again. Main
 * runs as a list of steps that share its local variables, and a step returns false when the start
 * is to go no further. Whether the apartment serves a caller's object or was launched by itself is
 * decided through a marker form whose caption carries the process id. That decision needs at least
 * one loaded form, so Main loads a form before it asks, and ShutdownRuntime asks before it unloads
 * them.
 */
#include "runtime/StartUp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "automation/Error.h"
#include "forms/App.h"
#include "forms/Forms.h"
#include "ledgro/GCommonDialog.h"
#include "runtime/Apartment.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/EventManagerC.h"
#include "runtime/IPageView.h"
#include "runtime/Runtime.h"
#include "runtime/rvDebug.h"

namespace runvale {

namespace {

const char kMarkerCaption[] = "ApartmentDemoProcessWindow";

// Process 412 gets the caption "ApartmentDemoProcessWindow412", so the marker of one process is
// not taken for another's.
std::string MarkerCaption(uint32_t processId) { return kMarkerCaption + std::to_string(processId); }

}  // namespace

// Words that start with '-' become switches in capitals; the others are joined by single blanks,
// which puts together a path that was split at its blanks. The words "-d", "my", "rules.rvq" give
// the switch "-D" and the path "my rules.rvq". Both outputs are overwritten, so without such words
// the path comes back empty.
void GetCommandLine(const std::vector<std::string>& commandLine, std::vector<std::string>& switches,
                    std::string& path) {
  switches.clear();
  std::string rest;
  for (const std::string& word : commandLine) {
    const std::string_view w = TrimBlanks(word);
    if (w.empty()) continue;
    if (w.front() == '-') {
      switches.push_back(UpperAscii(w));
    } else {
      if (!rest.empty()) rest += ' ';
      rest += w;
    }
  }
  path = std::string(TrimBlanks(rest));
}

std::string BrowseForRulesFile() {
  ledgro::FileDialogArgs a;
  a.FileName = "";
  a.FileTitle = "";
  a.FileMustExist = true;
  a.MultiSelect = false;
  a.ReadOnly = false;
  a.HideReadOnly = true;
  a.Filter = "Runvale File (*.rvq)|*.rvq|All Files (*.*)|*.*";
  a.FilterIndex = 1;
  std::error_code ec;
  // The overload with an error code does not throw: if the current directory cannot be read,
  // InitDir is empty.
  a.InitDir = std::filesystem::current_path(ec).string();
  a.DlgTitle = "Open Runvale Project File";
  a.DefaultExt = ".rvq";
  a.Owner = -1;
  a.Flags = 0;
  // A dialog that returns false gives an empty path, which Main takes as nothing asked for.
  if (!ledgro::GCommonDialog::Instance()->VBGetOpenFileName(a)) return "";
  return a.FileName;
}

// The path is changed in place, so the caller gets it back without its enclosing quotes. A blank
// path is refused first, which also makes front() valid below.
bool RulesFileExists(Apartment& apartment, std::string& path) {
  if (TrimBlanks(path).empty()) {
    if (auto app = apartment.ApplicationObject()) app->setRulesFile("<unspecified>");
    return false;
  }
  if (path.front() == '"') path = path.size() >= 2 ? path.substr(1, path.size() - 2) : std::string();
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts, while a directory does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives 1 for an apartment that serves an object and 0 for a stand-alone start. Outside automation
// mode it is more than a query: IsFirstThread may load the marker form, and it throws when the
// apartment has no forms.
int16_t IsAutomationStart(Apartment& apartment) {
  if (forms::TheApp().StartMode() == forms::vbSModeAutomation) return 1;
  return IsFirstThread(apartment) ? 0 : 1;
}

// Once a marker is loaded, only the thread recorded in MarkerThreadID gets true, so repeated calls
// on that thread agree. FirstWindow and ProcessID are set even when the answer is false.
bool IsFirstThread(Apartment& apartment) {
  const auto forms = apartment.LoadedForms();
  if (forms.empty()) throw automation::Error(kErrThreadStart, "", "Internal error starting thread");
  apartment.FirstWindow = forms.front()->hWnd();
  apartment.ProcessID = uint32_t(::getpid());
  const std::string caption = MarkerCaption(apartment.ProcessID);
  for (forms::Form* f : forms::Form::LoadedForms())
    if (f->Caption() == caption) return apartment.MarkerThreadID == apartment.ThreadID();
  // No marker yet: only the program's own start marks the process, so a
  // process that merely creates objects has no first apartment.
  if (!apartment.IsLaunch()) return false;
  apartment.MarkerThreadID = apartment.ThreadID();
  apartment.frmProcess = std::make_shared<forms::Form>();
  apartment.frmProcess->setName("frmProcess");
  apartment.frmProcess->setCaption(caption);
  apartment.LoadForm(apartment.frmProcess);
  return true;
}

// MarkerThreadID keeps its value; it is compared only while a form with the marker caption is
// loaded.
void UnloadProcessMarker(Apartment& apartment) {
  apartment.FirstWindow = 0;
  apartment.ProcessID = 0;
  if (apartment.frmProcess) {
    apartment.frmProcess->Unload();
    apartment.frmProcess.reset();
  }
}

// The form check comes first because IsAutomationStart would throw with no forms loaded. The local
// app pointer keeps the Application alive while its parts are detached. Its own reference in the
// apartment is released only after a stand-alone start; otherwise the object stays, without
// controller, view or model.
void ShutdownRuntime(Apartment& apartment) {
  // Whether a caller holds the object is known before the forms go.
  const bool standAlone = !apartment.LoadedForms().empty() && IsAutomationStart(apartment) == 0;
  apartment.setEventManager(nullptr);
  auto app = apartment.ApplicationObject();
  if (app && app->View()) app->View()->NewCanvas();
  apartment.UnloadForms();
  apartment.setDebug(nullptr);
  if (app) {
    app->setController(nullptr);
    app->setView(nullptr);
    app->setModel(nullptr);
    app->setRulesFile(lexicor::CStringPtr());
    if (standAlone) apartment.ReleaseApplicationObject();
  }
  UnloadProcessMarker(apartment);
}

// Returns true when a page was shown or nothing was to be started, which includes a cancelled file
// dialog. A rules file problem or a wizard that did not start gives false.
bool Main(Apartment& apartment, const std::vector<std::string>& commandLine) {
  std::vector<std::string> switches;
  std::string path;
  std::shared_ptr<Application> app;
  // Nothing to start: an apartment that serves an object, or no file chosen.
  bool nothingAsked = false;
  bool shown = false;
  RunSteps(apartment, "Runvale.Startup::Main",
           {
               [&] {
                 auto dummy = std::make_shared<forms::Form>();
                 dummy->setName("frmDummy");
                 apartment.LoadForm(std::move(dummy));
                 return true;
               },
               [&] {
                 apartment.setDebug(std::make_shared<rvDebug>());
                 apartment.setEventManager(std::make_shared<EventManagerC>(apartment.weak_from_this()));
                 return true;
               },
               [&] {
                 // This call relies on frmDummy from the first step being loaded.
                 nothingAsked = IsAutomationStart(apartment) != 0;
                 return !nothingAsked;
               },
               [&] {
                 if (!apartment.ApplicationObject())
                   apartment.setApplicationObject(automation::ObjectAs<Application>(automation::Variant(
                                                      automation::CreateObject(Application::kProgID))),
                                                  true);
                 app = apartment.ApplicationObject();
                 return true;
               },
               [&] {
                 GetCommandLine(commandLine, switches, path);
                 return true;
               },
               [&] {
                 if (path.empty()) path = BrowseForRulesFile();
                 if (!path.empty()) return true;
                 nothingAsked = true;
                 ShutdownRuntime(apartment);
                 return false;
               },
               [&] {
                 // Only the character after the dash counts, already in capitals, so "-d" and
                 // "-debug" both turn debugging on; a lone "-" is passed over.
                 for (const std::string& s : switches)
                   if (s.size() >= 2 && s[1] == 'D' && apartment.Debug()) apartment.Debug()->setEnabled(true);
                 return true;
               },
               [&] {
                 if (!app) automation::Raise91();
                 app->setRulesFile(path);
                 const automation::Error problem = app->RulesFileProblem("Runvale.Startup::Main");
                 if (problem.Number() != 0) {
                   // No listener hears a stand-alone start: the user is told.
                   forms::MsgBox(problem.Description(), forms::vbCritical, "Runvale Error");
                   ShutdownRuntime(apartment);
                   return false;
                 }
                 // The step still returns true after a failed start, so that the next one finds
                 // Started() false and shuts the runtime down.
                 try {
                   app->StartWizard();
                 } catch (const automation::Error&) {
                   // The start has told the user why it failed, in its
                   // error dialog or message; no second message.
                 }
                 return true;
               },
               [&] {
                 if (!app) automation::Raise91();
                 // A wizard that did not start has told the user why; it
                 // shows no window.
                 if (!app->Controller() || !app->Started()) {
                   ShutdownRuntime(apartment);
                   return false;
                 }
                 app->Controller()->NextPage();
                 // Read after NextPage, since a shutdown during that call detaches the controller
                 // and no page then counts as shown.
                 shown = app->Controller() != nullptr;
                 return true;
               },
           });
  return nothingAsked || shown;
}

}  // namespace runvale
