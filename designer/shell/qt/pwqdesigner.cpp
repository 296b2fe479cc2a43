// The designer program. A second start asks the running designer to come to
// the front and ends; the first runs until the designer's shut-down. SIGTERM,
// SIGHUP and SIGINT (a logout, a kill, Ctrl+C) end it as File > Exit does,
// asking nothing.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "forms/App.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "model/ShellServices.h"
#include "shell/CApplication.h"
#include "shell/DesignerWiring.h"
#include "shell/InstanceLock.h"
#include "shell/MStartUp.h"
#include "shell/qt/ProgramDialogs.h"
#include "testmode/qt/RuntimeWatch.h"

namespace {

// Restores the main window when it is minimised and brings it to the front.
void RaiseMainWindow() {
  if (!designer::gApp || !designer::gApp->MainWindow()) return;
  forms::Form& main = designer::gApp->MainWindow()->Window();
  if (main.WindowState() == forms::vbMinimized) main.setWindowState(forms::vbNormal);
  if (QWidget* w = forms_qt::WidgetOf(main)) {
    w->raise();
    w->activateWindow();
  }
}

// The signals that end the designer reach the event loop through a pipe:
// the handler only writes a byte to it.
int endPipe[2] = {-1, -1};

void OnEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(endPipe[1], &byte, 1);
  errno = saved;
}

bool CatchEndSignals() {
  if (::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &sa, nullptr);
  return true;
}

// Set once start-up is over; a signal during it ends the designer after it.
bool started = false;
bool ending = false;

// Ends the designer as File > Exit does, once start-up is over and no modal
// window is open: a modal window is closed first (as its close box would),
// since its own loop must end before the windows go; one that stays open
// for 5 s is left. During start-up a modal window it shows (a message, the
// New/Open dialog) is closed the same way, and the end waits for the start
// to be over.
void EndOnSignal(int tries = 0) {
  char bytes[16];
  while (::read(endPipe[0], bytes, sizeof bytes) > 0) {}
  if (ending) return;
  if (!started) {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QTimer::singleShot(50, [] { EndOnSignal(); });
    return;
  }
  if (!designer::gApp) return;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && tries < 100) {
    modal->close();
    QTimer::singleShot(50, [tries] { EndOnSignal(tries + 1); });
    return;
  }
  ending = true;
  if (!designer::ExitUnattended()) ending = false;  // another signal tries again
}

}  // namespace

int main(int argc, char** argv) {
  // From the start: a signal that comes before the loop runs waits in the pipe.
  const bool catching = CatchEndSignals();
  QApplication qapp(argc, argv);
  forms_qt::Install();
  designer::InstallProgramDialogs();
  forms::App& theApp = forms::TheApp();
  theApp.setTitle("Pathwise Designer");
  theApp.setEXEName("pwqdesigner");
  theApp.setVersion(1, 1, 0);

  int rc = 0;
  {
    designer::DesignerWiring wiring;
    wiring.setRuntimeWatch(designer::QtRuntimeWatch());
    const std::string line = designer::CommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Before Main: a window it opens modal (a message) ends with the rest.
    std::unique_ptr<QSocketNotifier> ends;
    if (catching) {
      ends = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
      QObject::connect(ends.get(), &QSocketNotifier::activated, [] { EndOnSignal(); });
    }
    if (designer::Main(wiring.Services(), line)) {
      started = true;
      std::unique_ptr<QSocketNotifier> requests;
      if (shell::InstanceLock* lock = designer::DesignerInstance(); lock && lock->Fd() >= 0) {
        lock->RaiseRequested.connect(RaiseMainWindow);
        requests = std::make_unique<QSocketNotifier>(lock->Fd(), QSocketNotifier::Read);
        QObject::connect(requests.get(), &QSocketNotifier::activated, [lock] { lock->ProcessRequests(); });
        // The shut-down releases the lock before the loop ends.
        lock->Closing.connect([&requests] { requests->setEnabled(false); });
      }
      // The designer has ended once its shut-down released the application object.
      QTimer ended;
      QObject::connect(&ended, &QTimer::timeout, [&] {
        if (!designer::gApp) qapp.quit();
      });
      ended.start(100);
      qapp.setQuitOnLastWindowClosed(false);
      qapp.exec();
      requests.reset();
      if (designer::gApp) designer::ExitProgram();
    }
  }
  designer::UninstallProgramDialogs();
  forms_qt::Uninstall();
  return rc;
}
