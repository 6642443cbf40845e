#pragma once
// Calls to run later on the one ui thread, and the way to drop every pending one when a
// sheet is left. The ui drives them with QTimer; tests use ManualDelayedCalls and move
// the clock themselves.

#include <functional>
#include <vector>

namespace driftlog::engine {

class DelayedCalls {
 public:
  virtual ~DelayedCalls() = default;
  virtual void after(double seconds, std::function<void()> call) = 0;
  virtual void cancelAll() = 0;
};

class ManualDelayedCalls : public DelayedCalls {
 public:
  void after(double seconds, std::function<void()> call) override;
  void cancelAll() override { pending_.clear(); }

  // Moves the clock on and runs, in time order, every call that falls due.
  void advance(double seconds);
  std::size_t pending() const { return pending_.size(); }

 private:
  // Whole microseconds, so many small steps add up to exactly their sum.
  struct Pending {
    long long due;
    std::function<void()> call;
  };
  static long long micros(double seconds);
  long long now_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace driftlog::engine
