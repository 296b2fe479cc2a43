#include "testmode/qt/RuntimeWatch.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace designer {

RuntimeWatch QtRuntimeWatch() {
  return [](int fd, std::function<bool()> serve, std::function<void()> lost) -> std::shared_ptr<void> {
    // Deleted from the event loop: a listener call may end the run, and the
    // watch with it, while the notifier's own signal runs.
    std::shared_ptr<QSocketNotifier> notifier(new QSocketNotifier(fd, QSocketNotifier::Read), [](QSocketNotifier* n) {
      n->setEnabled(false);
      n->deleteLater();
    });
    std::weak_ptr<QSocketNotifier> weak = notifier;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [weak, serve = std::move(serve), lost = std::move(lost)] {
                       auto n = weak.lock();
                       if (!n || serve()) return;
                       n->setEnabled(false);
                       // Later: lost may let go of the runtime, and this notifier with it.
                       QTimer::singleShot(0, n.get(), [lost] { lost(); });
                     });
    return notifier;
  };
}

}  // namespace designer
