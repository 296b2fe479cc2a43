// The designer program. A second start asks the running designer to come to
// the front and ends; the first runs until the designer's shut-down.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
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

}  // namespace

int main(int argc, char** argv) {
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
    if (designer::Main(wiring.Services(), line)) {
      std::unique_ptr<QSocketNotifier> requests;
      if (shell::InstanceLock* lock = designer::DesignerInstance(); lock && lock->Fd() >= 0) {
        lock->RaiseRequested.connect(RaiseMainWindow);
        requests = std::make_unique<QSocketNotifier>(lock->Fd(), QSocketNotifier::Read);
        QObject::connect(requests.get(), &QSocketNotifier::activated, [lock] { lock->ProcessRequests(); });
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
