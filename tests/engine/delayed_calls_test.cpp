// The manual clock tests use in place of QTimer: calls run in due order, only once the
// clock reaches them, and a sheet that is left drops every pending one.

#include "engine/delayed_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driftlog::engine {
namespace {

using Calls = std::vector<std::string>;

class DelayedCallsTest : public ::testing::Test {
 protected:
  std::function<void()> record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }

  ManualDelayedCalls clock;
  Calls ran;
};

TEST_F(DelayedCallsTest, RunsCallsInDueOrderWhenTheClockPassesThem) {
  clock.after(3, record("three"));
  clock.after(1, record("one"));
  clock.after(2, record("two"));
  clock.after(1, record("one again"));
  EXPECT_EQ(clock.pending(), 4u);

  clock.advance(0.5);
  EXPECT_TRUE(ran.empty());
  clock.advance(0.5);
  EXPECT_EQ(ran, (Calls{"one", "one again"}));
  clock.advance(0.99);
  EXPECT_EQ(ran.size(), 2u);
  clock.advance(10);
  EXPECT_EQ(ran, (Calls{"one", "one again", "two", "three"}));
  EXPECT_EQ(clock.pending(), 0u);
  clock.advance(10);
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(DelayedCallsTest, DelaysCountFromTheClockNow) {
  clock.advance(5);
  clock.after(1, record("late"));
  clock.advance(0.5);
  EXPECT_TRUE(ran.empty());
  clock.advance(0.5);
  EXPECT_EQ(ran, (Calls{"late"}));
  clock.after(-3, record("negative is now"));
  clock.after(0, record("zero"));
  EXPECT_EQ(ran.size(), 1u);
  clock.advance(0);
  EXPECT_EQ(ran, (Calls{"late", "negative is now", "zero"}));
}

TEST_F(DelayedCallsTest, CancelAllDropsPendingCalls) {
  clock.after(1, record("dropped"));
  clock.after(2, record("dropped too"));
  clock.cancelAll();
  EXPECT_EQ(clock.pending(), 0u);
  clock.advance(5);
  EXPECT_TRUE(ran.empty());
  clock.after(1, record("after cancel"));
  clock.advance(1);
  EXPECT_EQ(ran, (Calls{"after cancel"}));
}

TEST_F(DelayedCallsTest, ACallMaySchedule) {
  clock.after(1, [this] {
    ran.push_back("first");
    clock.after(1, record("second"));
    clock.after(5, record("much later"));
  });
  clock.after(3, record("third"));
  clock.advance(1.5);
  EXPECT_EQ(ran, (Calls{"first"}));
  // The new call is due at 2: it runs in this advance, before the older call due at 3.
  clock.advance(2);
  EXPECT_EQ(ran, (Calls{"first", "second", "third"}));
  clock.advance(2.5);
  EXPECT_EQ(ran, (Calls{"first", "second", "third", "much later"}));
}

TEST_F(DelayedCallsTest, ACallMayCancelTheRest) {
  clock.after(1, [this] {
    ran.push_back("leaves the sheet");
    clock.cancelAll();
  });
  clock.after(2, record("never"));
  clock.advance(5);
  EXPECT_EQ(ran, (Calls{"leaves the sheet"}));
  EXPECT_EQ(clock.pending(), 0u);
}

// Ten steps of 0.1 s must reach a call due at 1 s; summing doubles would fall just short.
TEST_F(DelayedCallsTest, SmallStepsReachTheDueTime) {
  clock.after(1, record("one second"));
  for (int i = 0; i < 10; ++i) clock.advance(0.1);
  EXPECT_EQ(ran, (Calls{"one second"}));
}

}  // namespace
}  // namespace driftlog::engine
