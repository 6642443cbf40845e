#include "engine/random_source.h"

namespace driftlog::engine {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

int RandomSource::uniform(int low, int high) {
  if (!queued_.empty()) {
    const int result = queued_.front();
    queued_.pop_front();
    if ((result < low || result >= high) && !error_) {
      error_ = "queued result " + std::to_string(result) + " is outside the roll's range [" +
               std::to_string(low) + ", " + std::to_string(high) + ")";
    }
    return result;
  }
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high - 1)(engine_);
}

void RandomSource::queue(const std::vector<int>& results) {
  queued_.insert(queued_.end(), results.begin(), results.end());
}

std::optional<std::string> RandomSource::takeError() {
  std::optional<std::string> error = std::move(error_);
  error_.reset();
  return error;
}

}  // namespace driftlog::engine
