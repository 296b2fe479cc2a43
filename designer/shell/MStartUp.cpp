/*
 * Starts the designer and ends it again. Main keeps the services it was given and the instance
 * lock in function-local statics, which the shut-down later uses without arguments. Start-up and
 * shut-down are chains of steps, nearly all in a Trap of their own, so that one failing step is
 * reported and the next still runs. ExitUnattended wraps ExitProgram with hooks that answer each
 * question, so both ways out share the same closing order.
 */
#include "shell/MStartUp.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/Forms.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "resources/StringTable.h"
#include "shell/CApplication.h"
#include "shell/InstanceLock.h"
#include "strings/CString.h"

namespace designer {

std::shared_ptr<CApplication> gApp;

namespace {

constexpr const char* kMainSource = "MStartUp.Main";
constexpr const char* kExitSource = "MStartUp.ExitProgram";
constexpr int32_t kNotClosedChangesKept = 12544;

// What Main was given, for the shut-down.
StartUpServices& Services() {
  static StartUpServices services;
  return services;
}

std::unique_ptr<shell::InstanceLock>& Instance() {
  static std::unique_ptr<shell::InstanceLock> lock;
  return lock;
}

void SecondInstance() {
  forms::MsgBox(
      "You can only have one instance of Pathwise Designer running at a time! The second instance will be closed.",
      forms::vbCritical | forms::vbOKOnly, "Second Instance of Pathwise Designer");
}

// Compares addresses only, so a pointer to a form that is already gone can be passed without being
// followed.
bool IsLoaded(forms::Form* form) {
  const auto& loaded = forms::Form::LoadedForms();
  return std::find(loaded.begin(), loaded.end(), form) != loaded.end();
}

// Every window still loaded, the main window last; one that an earlier
// unload took with it is skipped.
void UnloadWindows() {
  // A copy, because unloading changes the list of loaded forms while the loop below runs.
  std::vector<forms::Form*> windows = forms::Form::LoadedForms();
  // Moves the windows that are not the main window to the front and keeps their order, which
  // leaves the main window last.
  std::stable_partition(windows.begin(), windows.end(),
                        [](forms::Form* f) { return dynamic_cast<IMainWindow*>(f) == nullptr; });
  for (forms::Form* f : windows)
    Trap(kExitSource, [&] {
      if (IsLoaded(f)) f->Unload();
    });
}

}  // namespace

// A path that was split at single blanks comes back whole: "my" and "plan.dat" give "my plan.dat".
// Empty arguments at the start add no blank.
std::string CommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& a : arguments) {
    if (!line.empty()) line += ' ';
    line += a;
  }
  return line;
}

// The pointer is borrowed: it dangles once ExitProgram has released the lock, so fetch it again
// instead of keeping it.
shell::InstanceLock* DesignerInstance() { return Instance().get(); }

bool Main(const StartUpServices& services, const std::string& commandLine) {
  // Stored before any step runs, because ExitProgram and ExitUnattended read the services from
  // here.
  Services() = services;
  // Stays true when no lock function is given or taking the lock raises, so a broken lock does not
  // keep the designer from starting.
  bool first = true;
  Trap(kMainSource, [&] {
    if (!services.instanceLock) return;
    Instance() = services.instanceLock();
    first = Instance()->IsFirst();
  });
  if (!first) {
    // The running instance was asked to come forward; this one ends.
    Instance().reset();
    Trap(kMainSource, [&] { SecondInstance(); });
    return false;
  }
  Trap(kMainSource, [&] { LoadKeywords(); });
  Trap(kMainSource, [&] {
    gApp = std::make_shared<CApplication>(services.makers);
    SetApplication(gApp.get());
  });
  Trap(kMainSource, [&] {
    if (services.showSplash) services.showSplash();
  });
  Trap(kMainSource, [&] { gApp->Init(); });
  Trap(kMainSource, [&] { gApp->ViewRoot()->Show(); });
  // Before anything is kept: the author learns at once what will be lost.
  Trap(kMainSource, [&] {
    if (services.checkPlaces) services.checkPlaces();
  });
  Trap(kMainSource, [&] {
    if (services.tellKeptChanges) services.tellKeptChanges();
  });
  lexicor::CString line(commandLine);
  bool tutorial = false;
  Trap(kMainSource, [&] { tutorial = services.runGettingStarted && services.runGettingStarted(); });
  if (tutorial) {
    // Stays empty without a command line, which tells the tutorial to end in a new design.
    std::string file;
    // When startTutorial answers false, tutorial is turned off and the block below acts on the
    // command line as usual.
    if (line.Length() > 0) file = line.GetStripQuotes()->Value();
    // A tutorial that cannot start leaves the command line to start-up.
    Trap(kMainSource, [&] { tutorial = services.startTutorial && services.startTutorial(file); });
  }
  if (!tutorial) {
    if (line.Length() < 1) {
      Trap(kMainSource, [&] { gApp->Controller().File()->FileNew(); });
    } else {
      const std::string path = line.GetStripQuotes()->Value();
      Trap(kMainSource, [&] {
        if (services.fileOpen) services.fileOpen(path);
      });
    }
  }
  return true;
}

// The changes are kept before ExitProgram runs, since a Yes/No/Cancel question about saving is
// then answered No and the close goes on without writing the design.
bool ExitUnattended() {
  const StartUpServices& services = Services();
  if (gApp && services.keepChanges) {
    std::string kept;
    // If this raises, kept stays empty and the log names no file.
    Trap(kExitSource, [&] { kept = services.keepChanges(); });
    if (!kept.empty()) WriteLog("The designer was ended with changes not saved; they are kept in " + kept + "\r\n");
  }
  // What still asks is answered as nobody can: with what changes nothing.
  const forms::MessageBoxHook askedBefore = forms::CurrentMessageBoxHook();
  const forms::InputBoxHook enteredBefore = forms::CurrentInputBoxHook();
  forms::SetMessageBoxHook([](const forms::MessageBoxRequest& r) {
    int16_t answer = forms::vbOK;
    // The low three bits hold the button set and the icon lies above them: vbYesNo with
    // vbExclamation is 4 + 48 = 52, and 52 & 7 is 4, so the answer is No. A plain OK box takes the
    // default and keeps vbOK.
    switch (r.buttons & 7) {
      case forms::vbOKCancel: answer = forms::vbCancel; break;
      case forms::vbAbortRetryIgnore: answer = forms::vbIgnore; break;
      case forms::vbYesNoCancel:
      case forms::vbYesNo: answer = forms::vbNo; break;
      case forms::vbRetryCancel: answer = forms::vbCancel; break;
      default: break;
    }
    WriteLog("Not asked while the designer ended: " + r.prompt + "\r\n");
    return answer;
  });
  forms::SetInputBoxHook([](const forms::InputBoxRequest& r) {
    WriteLog("Not asked while the designer ended: " + r.prompt + "\r\n");
    return forms::InputBoxAnswer{};
  });
  // Puts the earlier hooks back however the function is left, after ExitProgram has produced its
  // answer. It refers to the two copies above, which are declared first and so outlive it.
  struct Restore {
    const forms::MessageBoxHook& asked;
    const forms::InputBoxHook& entered;
    ~Restore() {
      forms::SetMessageBoxHook(asked);
      forms::SetInputBoxHook(entered);
    }
  } restore{askedBefore, enteredBefore};
  return ExitProgram();
}

// The exits with false come before the views, settings and application object are touched, so the
// designer can go on running after them; past that point the shut-down runs to its end.
bool ExitProgram() {
  const StartUpServices& services = Services();
  if (gApp) {
    Trap(kExitSource, [&] { SaveLog({}); });
    Trap(kExitSource, [&] {
      if (services.stopRunning) services.stopRunning();
    });
    bool closed = true;
    // Three outcomes are told apart: Trap gives false when the close raised, closed is false when
    // it was cancelled, and otherwise the shut-down goes on. Without a fileClose the document
    // counts as closed. A close that raised with nothing unsaved does not stop the exit either.
    if (!Trap(kExitSource, [&] { closed = !services.fileClose || services.fileClose(); })) {
      // A close that failed with changes not saved must not lose them.
      if (services.documentChanged && services.documentChanged()) {
        forms::MsgBox(resources::LoadResString(kNotClosedChangesKept), forms::vbExclamation | forms::vbOKOnly);
        return false;
      }
    } else if (!closed) {
      return false;
    }
    Trap(kExitSource, [&] { gApp->ViewRoot()->SetProgress(-1); });
    Trap(kExitSource, [&] { gApp->ViewRoot()->SetStatus({}); });
    Trap(kExitSource, [&] {
      if (services.clearViews) services.clearViews();
    });
    Trap(kExitSource, [&] {
      if (CmDecisionManager* d = gApp->Decisions()) d->setSelected(nullptr);
    });
    Trap(kExitSource, [&] {
      if (services.saveSettings) services.saveSettings();
    });
  }
  // Moving empties gApp first, and the raw pointer given to SetApplication is cleared next, so
  // code that runs during the destruction finds no half-destroyed application object.
  std::shared_ptr<CApplication> ending = std::move(gApp);
  SetApplication(nullptr);
  // Its destructor releases the controller, view and model roots.
  Trap(kExitSource, [&] { ending.reset(); });
  // Reached without an application object too, so windows left by a failed start-up are still
  // unloaded.
  UnloadWindows();
  // Released last, so the lock is held until the windows have been dealt with.
  Instance().reset();
  return true;
}

}  // namespace designer
