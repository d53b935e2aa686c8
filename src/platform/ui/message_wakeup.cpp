#include "platform/ui/message_wakeup.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/message_carrier.h"

namespace platform {
namespace {
bool drainScheduled = false;
}

void InstallQtMessageWakeup() {
  SetPostWakeup([] {
    // One queued drain is enough for any number of posts before it runs.
    if (drainScheduled || !QCoreApplication::instance()) return;
    drainScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
          drainScheduled = false;
          ProcessMessages();
        },
        Qt::QueuedConnection);
  });
}

void RemoveQtMessageWakeup() {
  SetPostWakeup({});
  drainScheduled = false;
}

}  // namespace platform
