// Dice: uniform integers in [low, high); queued results come first, and a queued result
// the roll could not give is reported.

#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace driftlog::engine {
namespace {

// Checks how RandomSource mixes queued values with generated ones: uniform hands out queued values
// in order, then falls back to the seeded generator, while takeError holds the report of a queued
// value that missed the asked range. The tests build their own source with a fixed seed, so no
// state passes between them.
TEST(RandomSource, QueuedResultsComeFirstAndInOrder) {
  RandomSource random(7u);
  random.queue({3, 1});
  random.queue({6});
  EXPECT_EQ(random.queued(), 3u);
  EXPECT_EQ(random.uniform(1, 7), 3);
  EXPECT_EQ(random.uniform(1, 7), 1);
  EXPECT_EQ(random.queued(), 1u);
  EXPECT_EQ(random.uniform(1, 7), 6);
  EXPECT_EQ(random.queued(), 0u);
  EXPECT_FALSE(random.takeError().has_value());
  const int free = random.uniform(1, 7);
  EXPECT_GE(free, 1);
  EXPECT_LT(free, 7);
}

TEST(RandomSource, QueuedResultOutsideTheRangeIsReportedOnce) {
  RandomSource random(7u);
  // 1 and 20 fit [1, 21). 7 and 0 are later asked for with [1, 7), where 7 is the excluded bound
  // and 0 lies below the range; both are still returned.
  random.queue({1, 20, 7, 0});
  EXPECT_EQ(random.uniform(1, 21), 1);
  EXPECT_EQ(random.uniform(1, 21), 20);
  EXPECT_FALSE(random.takeError().has_value());

  EXPECT_EQ(random.uniform(1, 7), 7);
  EXPECT_EQ(random.uniform(1, 7), 0);
  std::optional<std::string> error = random.takeError();
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("7"), std::string::npos) << *error;
  EXPECT_NE(error->find("[1, 7)"), std::string::npos) << *error;
  // The report names the first misfit, 7, and not the later 0; taking it clears it.
  EXPECT_EQ(error->find(" 0 "), std::string::npos) << *error;
  EXPECT_FALSE(random.takeError().has_value());
}

TEST(RandomSource, UnqueuedResultsCoverTheRangeAndStayInIt) {
  RandomSource random(1234u);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int roll = random.uniform(1, 7);
    ASSERT_GE(roll, 1);
    ASSERT_LT(roll, 7);
    seen.insert(roll);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
  for (int i = 0; i < 200; ++i) {
    const int roll = random.uniform(-3, -1);
    ASSERT_TRUE(roll == -3 || roll == -2) << roll;
  }
  EXPECT_EQ(random.uniform(4, 5), 4);
  // An empty or reversed range gives its low bound, without an error.
  EXPECT_EQ(random.uniform(5, 5), 5);
  EXPECT_EQ(random.uniform(5, 2), 5);
  EXPECT_FALSE(random.takeError().has_value());
}

}  // namespace
}  // namespace driftlog::engine
