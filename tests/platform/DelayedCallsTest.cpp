/*
 * Drives a queue of timed callbacks by hand: Schedule adds a call with a delay, Advance moves the
 * clock and runs what is due, and Pending and SecondsToNext report what still waits. No real time
 * passes, so the results repeat exactly. The callbacks append to a string or raise a counter,
 * which shows the order and number of runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/DelayedCalls.h"

namespace vantorel {
namespace {

TEST(DelayedCalls, RunsEachCallOnceWhenItsTimeHasCome) {
  DelayedCalls calls;
  std::string log;
  calls.Schedule(1.0f, [&] { log += "a"; });
  calls.Schedule(0.5f, [&] { log += "b"; });
  calls.Advance(0.25f);
  EXPECT_EQ(log, "");
  calls.Advance(0.25f);  // 0.5 s: b exactly due
  EXPECT_EQ(log, "b");
  // The clock stands at 0.9 s, so the call due at 1.0 s still waits.
  calls.Advance(0.4f);
  EXPECT_EQ(log, "b");
  calls.Advance(0.1f);
  EXPECT_EQ(log, "ba");
  EXPECT_EQ(calls.Pending(), 0u);
  calls.Advance(10.0f);
  EXPECT_EQ(log, "ba");
}

// A page that sleeps between frames wakes for the earliest call, whatever order they were scheduled in.
TEST(DelayedCalls, TellsTheTimeToTheEarliestCall) {
  DelayedCalls calls;
  // With nothing waiting, the time to the next call is infinite.
  EXPECT_TRUE(std::isinf(calls.SecondsToNext()));
  calls.Schedule(3.0f, [] {});
  calls.Schedule(1.5f, [] {});
  EXPECT_DOUBLE_EQ(calls.SecondsToNext(), 1.5);
  calls.Advance(1.0f);
  EXPECT_DOUBLE_EQ(calls.SecondsToNext(), 0.5);
  calls.Advance(0.5f);
  // The call at 1.5 s has run, which leaves 3.0 - 1.5 = 1.5 s to the other.
  EXPECT_DOUBLE_EQ(calls.SecondsToNext(), 1.5);
  calls.Advance(5.0f);
  EXPECT_TRUE(std::isinf(calls.SecondsToNext()));
}

TEST(DelayedCalls, CallsDueInOneFrameRunInTheOrderScheduled) {
  DelayedCalls calls;
  std::string log;
  calls.Schedule(3.0f, [&] { log += "1"; });
  calls.Schedule(1.0f, [&] { log += "2"; });
  calls.Schedule(2.0f, [&] { log += "3"; });
  calls.Schedule(9.0f, [&] { log += "4"; });
  // The due times 3, 1 and 2 have all passed, yet the order of scheduling decides, and the call at
  // 9 s stays.
  calls.Advance(5.0f);
  EXPECT_EQ(log, "123");
  EXPECT_EQ(calls.Pending(), 1u);
}

TEST(DelayedCalls, ACallScheduledFromACallWaitsForTheNextFrame) {
  DelayedCalls calls;
  std::string log;
  calls.Schedule(0.0f, [&] {
    log += "outer";
    // Run in the same frame, a call that schedules itself again without delay would keep Advance
    // from returning.
    calls.Schedule(0.0f, [&] { log += "+inner"; });
  });
  calls.Advance(0.0f);
  EXPECT_EQ(log, "outer");
  EXPECT_EQ(calls.Pending(), 1u);
  calls.Advance(0.0f);
  EXPECT_EQ(log, "outer+inner");
}

TEST(DelayedCalls, DelaysCountFromTheTimeOfScheduling) {
  DelayedCalls calls;
  int runs = 0;
  calls.Advance(100.0f);
  // Due at 102 s on the clock: 101.5 is too early, 102 is enough.
  calls.Schedule(2.0f, [&] { ++runs; });
  calls.Advance(1.5f);
  EXPECT_EQ(runs, 0);
  calls.Advance(0.5f);
  EXPECT_EQ(runs, 1);
}

TEST(DelayedCalls, OddDelaysAndFramesDoNotStall) {
  DelayedCalls calls;
  int runs = 0;
  calls.Schedule(-5.0f, [&] { ++runs; });          // already due
  calls.Schedule(std::nanf(""), [&] { ++runs; });  // taken as no delay
  calls.Schedule(1.0f, {});                        // nothing to call: ignored
  EXPECT_EQ(calls.Pending(), 2u);
  calls.Advance(-3.0f);  // time never runs backwards
  EXPECT_EQ(runs, 2);
  calls.Schedule(1.0f, [&] { ++runs; });
  // Counts as no time. Added to the clock, NaN would make each later comparison false and the last
  // call would not run.
  calls.Advance(std::nanf(""));
  calls.Advance(1.0f);
  EXPECT_EQ(runs, 3);
}

TEST(DelayedCalls, AThrowingCallKeepsTheOthersForLater) {
  DelayedCalls calls;
  std::string log;
  calls.Schedule(0.0f, [&] { log += "a"; });
  calls.Schedule(0.0f, [&] { throw std::runtime_error("boom"); });
  calls.Schedule(0.0f, [&] { log += "c"; });
  // The exception reaches the caller of Advance. The call that threw is gone, as is the one that
  // ran, so only the third is left and runs next time.
  EXPECT_THROW(calls.Advance(0.0f), std::runtime_error);
  EXPECT_EQ(log, "a");
  EXPECT_EQ(calls.Pending(), 1u);
  calls.Advance(0.0f);
  EXPECT_EQ(log, "ac");
}

}  // namespace
}  // namespace vantorel
