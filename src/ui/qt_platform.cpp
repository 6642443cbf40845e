#include "ui/qt_platform.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace driftlog::ui {

QtPlatform::QtPlatform(std::function<void()> afterEachCall)
    : afterEachCall_(std::move(afterEachCall)) {}

QtPlatform::~QtPlatform() { cancelAll(); }

void QtPlatform::after(double seconds, std::function<void()> call) {
  auto* timer = new QTimer();
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [this, timer, call = std::move(call)] {
    timer->deleteLater();
    call();
    if (afterEachCall_) afterEachCall_();
  });
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const QPointer<QTimer>& t) { return t.isNull(); }),
                timers_.end());
  timers_.push_back(timer);
  timer->start(static_cast<int>(std::lround(std::max(seconds, 0.0) * 1000)));
}

void QtPlatform::cancelAll() {
  for (const QPointer<QTimer>& timer : timers_) {
    if (!timer.isNull()) {
      timer->stop();
      timer->deleteLater();
    }
  }
  timers_.clear();
}

void QtPlatform::quit() {
  quitRequested_ = true;
  QCoreApplication::quit();
}

}  // namespace driftlog::ui
