#include "engine/delayed_calls.h"

#include <algorithm>
#include <cmath>

namespace driftlog::engine {

long long ManualDelayedCalls::micros(double seconds) {
  return std::llround(std::max(seconds, 0.0) * 1e6);
}

void ManualDelayedCalls::after(double seconds, std::function<void()> call) {
  pending_.push_back({now_ + micros(seconds), std::move(call)});
}

void ManualDelayedCalls::advance(double seconds) {
  const long long until = now_ + micros(seconds);
  while (true) {
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending& a, const Pending& b) { return a.due < b.due; });
    if (next == pending_.end() || next->due > until) break;
    now_ = next->due;
    std::function<void()> call = std::move(next->call);
    pending_.erase(next);
    call();
  }
  now_ = until;
}

}  // namespace driftlog::engine
