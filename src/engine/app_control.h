#pragma once
// What the system may ask of the application around it: keep the screen awake, and quit.
// The ui implements it; tests record the calls.

namespace driftlog::engine {

class AppControl {
 public:
  virtual ~AppControl() = default;
  // Caps drawing at `framesPerSecond`; a view that draws only on change meets any cap.
  virtual void capFrameRate(int framesPerSecond) = 0;
  virtual void keepScreenAwake() = 0;
  virtual void quit() = 0;
};

}  // namespace driftlog::engine
