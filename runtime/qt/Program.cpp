#include "runtime/qt/Program.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "automation/remote/Connection.h"
#include "forms/Form.h"
#include "runtime/Apartment.h"
#include "runtime/Application.h"
#include "runtime/StartUp.h"

namespace runvale_qt {

namespace {

std::string watchedProgram;
QtMessageHandler previousHandler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return;
  }
  // The only fatal error while the application starts is a display that
  // cannot be reached (no platform plugin could start).
  std::fprintf(stderr, "%s", NoDisplayText(watchedProgram).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

bool AnyFormShown() {
  for (forms::Form* f : forms::Form::LoadedForms())
    if (f->Visible()) return true;
  return false;
}

// Set aside while it lives: the window system's closing of the program's
// windows.
class ClosesSetAside : public QObject {
 public:
  ClosesSetAside() { qApp->installEventFilter(this); }
  ~ClosesSetAside() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close || !e->spontaneous()) return false;
    e->ignore();
    return true;
  }
};

// Set aside while it lives: what a person does to the program's windows.
class InputSetAside : public QObject {
 public:
  InputSetAside() { qApp->installEventFilter(this); }
  ~InputSetAside() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease: return true;
      default: return false;
    }
  }
};

}  // namespace

void KeepPaintingWhileWaiting(automation::remote::Connection& connection, QSocketNotifier& served) {
  // The notifier of the wait under way, which a wait inside it rests too:
  // one notifier on the socket at a time.
  static QSocketNotifier* waiting = nullptr;
  connection.setWait([&connection, &served](int fd, const std::function<bool()>& answered) {
    if (answered()) return;
    QSocketNotifier* outer = waiting;
    const bool servedWas = served.isEnabled();
    served.setEnabled(false);
    if (outer) outer->setEnabled(false);
    {
      QSocketNotifier ready(fd, QSocketNotifier::Read);
      QEventLoop loop;
      QObject::connect(&ready, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
      // A call served inside the wait may have read the answer: looked at
      // each time the loop is about to sleep.
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                       [&] {
                         if (answered()) loop.quit();
                       });
      // A window of another program took the activation during the wait:
      // the caller's dialog for the wizard.
      bool activationLost = false;
      QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &loop, [&](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) activationLost = true;
      });
      waiting = &ready;
      // What the person does waits with the program for the answer and
      // goes on then, as it did when the program waited in the read.
      ClosesSetAside closes;
      loop.exec(QEventLoop::ExcludeUserInputEvents);
      waiting = outer;
      // Unless it was made while the caller's dialog had the activation: the
      // person worked in that dialog, and what reached this window meanwhile
      // is let go unhandled.
      if (activationLost) {
        InputSetAside aside;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
      }
    }
    // A connection that ended meanwhile has no socket to watch.
    if (!connection.IsOpen()) return;
    if (outer) outer->setEnabled(true);
    served.setEnabled(servedWas);
  });
}

std::string NoDisplayText(const std::string& program) {
  return program +
         " needs a display to show its windows, and none could be reached (DISPLAY is not set, or its "
         "display does not answer).\n"
         "Start it from a desktop session, or under a virtual display:\n"
         "  xvfb-run -a " +
         program + " <wizard file>\n";
}

void WatchForNoDisplay(const std::string& program) {
  watchedProgram = program;
  previousHandler = qInstallMessageHandler(OnQtMessage);
}

void EndDisplayWatch() {
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

int RunStandAlone(QApplication& qapp, const std::vector<std::string>& words) {
  auto launch = runvale::Apartment::NewLaunch();
  const bool started = runvale::Main(*launch, words);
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
  return started ? 0 : 1;
}

}  // namespace runvale_qt
