// A modal box (the I/O error box) stops the game's time while it is up.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/modal_pause.h"
#include "platform/timer.h"

namespace {

TEST(ThreadsModalPause, BoxStopsTheTickUntilItCloses) {
  SelectClock(ClockKind::Real);
  ASSERT_EQ(InitTimers(nullptr), 0);
  PauseForModal();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a tick under way may still land
  const uint32_t paused_at = TimerTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(TimerTicks(), paused_at);
  ResumeAfterModal();
  TimerDelay(10);
  EXPECT_GT(TimerTicks(), paused_at);
  DoneTimers();
}

}  // namespace
