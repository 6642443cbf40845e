#pragma once
// Uniform random integers in [low, high). Tests and scripts queue exact results; a queued
// result outside the range the roll asks for is recorded as an error for them to report.

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace driftlog::engine {

class RandomSource {
 public:
  RandomSource();
  explicit RandomSource(unsigned seed) : engine_(seed) {}

  // A result in [low, high); `low` when the range is empty.
  int uniform(int low, int high);

  void queue(const std::vector<int>& results);
  std::size_t queued() const { return queued_.size(); }
  // The first queued result that fell outside its roll's range, once.
  std::optional<std::string> takeError();

 private:
  std::mt19937 engine_;
  std::deque<int> queued_;
  std::optional<std::string> error_;
};

}  // namespace driftlog::engine
