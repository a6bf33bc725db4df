#include "tests/support/event_pump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace tovrin::test {

bool PumpEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const QDeadlineTimer deadline(limit);
  QTimer wakeAtDeadline;  // the wait for more events ends at the limit at the latest
  wakeAtDeadline.setSingleShot(true);
  wakeAtDeadline.start(limit);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace tovrin::test
