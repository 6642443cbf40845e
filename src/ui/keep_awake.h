#pragma once
// Keeps the desktop's screen saver away while the app runs, through the freedesktop
// ScreenSaver inhibit call on the session bus. Where there is no session bus or no screen
// saver service it quietly does nothing: there is nothing to keep awake.

#include <QtGlobal>

namespace driftlog::ui {

class KeepAwake {
 public:
  KeepAwake() = default;
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;
  ~KeepAwake();

  void inhibit();

 private:
  bool active_ = false;
  quint32 cookie_ = 0;
};

}  // namespace driftlog::ui
