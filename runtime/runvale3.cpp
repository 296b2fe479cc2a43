// The desktop runtime program. Started from a command line it runs the
// wizard file named there (or chosen in the Open dialog); started by a
// caller's client library it serves one Application over the connection it
// inherited, and ends when that connection drops.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "automation/remote/Process.h"
#include "forms/App.h"
#include "forms/qt/QtWindowSystem.h"
#include "runtime/Apartment.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/StartUp.h"
#include "runtime/rvDebug.h"

namespace {

bool AnyFormShown() {
  for (forms::Form* f : forms::Form::LoadedForms())
    if (f->Visible()) return true;
  return false;
}

int Serve(QApplication& qapp, const std::shared_ptr<automation::remote::Connection>& connection) {
  auto launch = runvale::Apartment::NewLaunch();
  runvale::Main(*launch);
  auto app = runvale::Application::Create();
  QSocketNotifier notifier(connection->Fd(), QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    if (!connection->ServeAvailable()) {
      notifier.setEnabled(false);
      qapp.quit();
    }
  });
  connection->Offer(app);
  app.reset();  // the caller holds it now
  if (!connection->ServeAvailable()) return 0;
  qapp.setQuitOnLastWindowClosed(false);
  qapp.exec();
  connection->Close();
  return 0;
}

int RunStandAlone(QApplication& qapp, const std::vector<std::string>& words) {
  auto launch = runvale::Apartment::NewLaunch();
  runvale::Main(*launch, words);
  auto wizardRuns = [&] {
    auto app = launch->ApplicationObject();
    return app && app->Controller() && AnyFormShown();
  };
  // A wizard that did not start, or that ended, ends the program.
  if (wizardRuns()) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!wizardRuns()) qapp.quit();
    });
    watch.start(200);
    qapp.exec();
  }
  if (launch->ApplicationObject()) runvale::ShutdownRuntime(*launch);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto connection = automation::remote::InheritedConnection("Runvale3");
  QApplication qapp(argc, argv);
  forms_qt::Install();
  forms::App& theApp = forms::TheApp();
  theApp.setTitle("Runvale");
  theApp.setEXEName("runvale3");
  theApp.setVersion(runvale::Application::kMajor, runvale::Application::kMinor, 0);
  if (connection) theApp.setStartMode(forms::vbSModeAutomation);
  runvale::Application::Register();
  runvale::rvDebug::SetSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

  int rc = connection ? Serve(qapp, connection) : RunStandAlone(qapp, std::vector<std::string>(argv + 1, argv + argc));
  forms_qt::Uninstall();
  return rc;
}
