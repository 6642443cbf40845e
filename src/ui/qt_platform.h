#pragma once
// The platform services as Qt gives them: delayed calls on QTimer (cancelled together
// when a sheet is left), keep-awake, and quitting the event loop.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "engine/app_control.h"
#include "engine/delayed_calls.h"
#include "ui/keep_awake.h"

namespace driftlog::ui {

class QtPlatform : public engine::DelayedCalls, public engine::AppControl {
 public:
  // `afterEachCall` runs after every delayed call, so the view follows what it changed.
  explicit QtPlatform(std::function<void()> afterEachCall = {});
  ~QtPlatform() override;

  void after(double seconds, std::function<void()> call) override;
  void cancelAll() override;

  void capFrameRate(int) override {}
  void keepScreenAwake() override { keepAwake_.inhibit(); }
  void quit() override;

  void setAfterEachCall(std::function<void()> afterEachCall) {
    afterEachCall_ = std::move(afterEachCall);
  }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::function<void()> afterEachCall_;
  std::vector<QPointer<QTimer>> timers_;
  KeepAwake keepAwake_;
  bool quitRequested_ = false;
};

}  // namespace driftlog::ui
