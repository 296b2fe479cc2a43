// The desktop runtime program. Started from a command line it runs the
// wizard file named there (or chosen in the Open dialog); started by a
// caller's client library it serves one Application over the connection it
// inherited, and ends when that connection drops.
#include <malloc.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/remote/Process.h"
#include "forms/App.h"
#include "forms/qt/QtWindowSystem.h"
#include "runtime/Apartment.h"
#include "runtime/Application.h"
#include "runtime/StartUp.h"
#include "runtime/qt/Program.h"
#include "runtime/rvDebug.h"

namespace {

int Serve(QApplication& qapp, const std::shared_ptr<automation::remote::Connection>& connection) {
  auto launch = runvale::Apartment::NewLaunch();
  runvale::Main(*launch);
  auto app = runvale::Application::Create();
  QSocketNotifier notifier(connection->Fd(), QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] { connection->ServeAvailable(); });
  runvale_qt::KeepPaintingWhileWaiting(*connection, notifier);
  // The connection can drop anywhere: while a message is read here, or while
  // one of our calls to the caller waits for its answer. quit() ends only a
  // running exec(), so a drop before it is remembered.
  bool dropped = false;
  connection->setOnClose([&] {
    dropped = true;
    notifier.setEnabled(false);
    qapp.quit();
  });
  connection->Offer(app);
  app.reset();  // the caller holds it now
  if (connection->ServeAvailable() && !dropped) {
    qapp.setQuitOnLastWindowClosed(false);
    qapp.exec();
  }
  connection->setOnClose(nullptr);
  connection->setWait(nullptr);
  connection->Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto connection = automation::remote::InheritedConnection("Runvale3");
  // A caller's large values (a long text, an array, a picture) come and go
  // call after call: their memory stays with the process for the next one
  // instead of going back to the system and being faulted in again.
  if (connection) {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
  }
  runvale_qt::WatchForNoDisplay(std::filesystem::path(argc > 0 ? argv[0] : "runvale3").filename().string());
  QApplication qapp(argc, argv);
  runvale_qt::EndDisplayWatch();
  forms_qt::Install();
  forms::App& theApp = forms::TheApp();
  theApp.setTitle("Runvale");
  theApp.setEXEName("runvale3");
  theApp.setVersion(runvale::Application::kMajor, runvale::Application::kMinor, 0);
  if (connection) theApp.setStartMode(forms::vbSModeAutomation);
  runvale::Application::Register();
  runvale::rvDebug::SetSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

  int rc = connection ? Serve(qapp, connection)
                      : runvale_qt::RunStandAlone(qapp, std::vector<std::string>(argv + 1, argv + argc));
  forms_qt::Uninstall();
  return rc;
}
