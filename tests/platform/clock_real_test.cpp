// The real clock with handlers that keep their threads busy. These tests are
// named Threads* (as are the real-clock cases of timer_test.cpp) so that the
// ThreadSanitizer run can pick them:
//   ctest --preset tsan -R Threads
// They assert order and liveness only, with bounds far beyond any timing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/timer.h"

namespace {

using namespace std::chrono_literals;

// Shared with the handlers: every value is atomic.
std::atomic<int> periodic_calls{0};
std::atomic<int> thread_calls{0};
std::atomic<bool> periodic_inside{false};
std::atomic<bool> thread_inside{false};
std::atomic<bool> reentered{false};
std::atomic<uint32_t> last_tick_seen{0};

// Spins for longer than its own period, so a timer that re-entered it would
// be caught.
void Spin(std::atomic<bool>& inside, std::atomic<int>& calls) {
  if (inside.exchange(true)) reentered = true;
  calls.fetch_add(1);
  last_tick_seen = TimerTicks();
  const auto until = std::chrono::steady_clock::now() + 3ms;
  while (std::chrono::steady_clock::now() < until) {
  }
  inside = false;
}
void BusyPeriodic() { Spin(periodic_inside, periodic_calls); }
void BusyThread() { Spin(thread_inside, thread_calls); }

class ThreadsRealClock : public testing::Test {
 protected:
  void SetUp() override {
    periodic_calls = thread_calls = 0;
    reentered = false;
    SelectClock(ClockKind::Real);
    ASSERT_EQ(InitTimers(nullptr), 0);
  }
  void TearDown() override { DoneTimers(); }

  // Sleeps in frame waits until `done` holds; fails after a generous bound.
  template <class Done>
  void FramesUntil(Done done) {
    for (int frame = 0; frame < 4000 && !done(); ++frame) {
      FrameMark();
      FrameWait(5);
    }
    EXPECT_TRUE(done());
  }
};

TEST_F(ThreadsRealClock, BusyHandlersRunWithoutReentry) {
  ASSERT_EQ(AddTimer(0, 1, BusyPeriodic, kTimerPeriodic), 0);
  ASSERT_EQ(AddTimer(1, 2, BusyThread, 0), 0);
  const uint32_t start = TimerTicks();
  FramesUntil([] { return periodic_calls >= 20 && thread_calls >= 20; });
  EXPECT_GT(TimerTicks() - start, 0u);
  EXPECT_FALSE(reentered);
}

TEST_F(ThreadsRealClock, RemovedSlotsAreIdleWhenRemoveReturns) {
  ASSERT_EQ(AddTimer(2, 1, BusyPeriodic, kTimerPeriodic), 0);
  ASSERT_EQ(AddTimer(3, 1, BusyThread, 0), 0);
  FramesUntil([] { return periodic_calls >= 3 && thread_calls >= 3; });
  EXPECT_EQ(RemoveTimer(2), 0);
  EXPECT_EQ(RemoveTimer(3), 0);
  EXPECT_FALSE(periodic_inside);
  EXPECT_FALSE(thread_inside);
  const int periodic = periodic_calls, thread = thread_calls;
  TimerDelay(50);
  EXPECT_EQ(periodic_calls, periodic);
  EXPECT_EQ(thread_calls, thread);
}

TEST_F(ThreadsRealClock, PauseStopsTheTickAndTheHandlersUntilResumed) {
  ASSERT_EQ(AddTimer(0, 1, BusyPeriodic, kTimerPeriodic), 0);
  ASSERT_EQ(AddTimer(1, 1, BusyThread, 0), 0);
  FramesUntil([] { return periodic_calls >= 3 && thread_calls >= 3; });
  PauseTimers(0);
  std::this_thread::sleep_for(50ms);  // a call under way may finish
  const uint32_t ticks = TimerTicks();
  const int periodic = periodic_calls, thread = thread_calls;
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(TimerTicks(), ticks);
  EXPECT_EQ(periodic_calls, periodic);
  EXPECT_EQ(thread_calls, thread);
  PauseTimers(2);
  FramesUntil([&] { return periodic_calls > periodic && thread_calls > thread; });
  EXPECT_GT(TimerTicks(), ticks);
}

TEST_F(ThreadsRealClock, HandlersSeeTheCounterTheMainThreadSees) {
  ASSERT_EQ(AddTimer(4, 5, BusyPeriodic, kTimerPeriodic), 0);
  FramesUntil([] { return periodic_calls >= 5; });
  EXPECT_LE(last_tick_seen.load(), TimerTicks());
}

}  // namespace
