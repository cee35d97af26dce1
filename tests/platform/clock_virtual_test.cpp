// The virtual clock: handlers run inside the waits at their periods, in a
// fixed order, and the same calls give the same log every time.
#include <gtest/gtest.h>

#include <string>

#include "platform/limits.h"
#include "platform/timer.h"

namespace {

// "<slot>@<ms>" for every handler call, in call order.
std::string call_log;
int resume_after_idles = 0;

void Log(int slot) {
  call_log += std::to_string(slot) + "@" + std::to_string(ReadSysCounter() / 1'000'000) + " ";
}
void Slot0() { Log(0); }
void Slot1() { Log(1); }
void Slot2() { Log(2); }
void RemovesItself() {
  Log(4);
  RemoveTimer(4);
}
// A handler that waits: time moves on inside it, and it is not run again
// while it waits.
void WaitsInside() {
  Log(3);
  TimerDelay(10);
}

// Resumes the paused timers after a number of idle calls.
int ResumeLater() {
  if (--resume_after_idles == 0) PauseTimers(1);
  return 0;
}

class VirtualClockTest : public testing::Test {
 protected:
  void SetUp() override {
    call_log.clear();
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
  }
  void TearDown() override { DoneTimers(); }
};

// A frame loop with a game-clock-like and a scroll-like handler.
std::string PlayFrames(int frames) {
  call_log.clear();
  SelectClock(ClockKind::Virtual);
  EXPECT_EQ(InitTimers(nullptr), 0);
  EXPECT_EQ(AddTimer(1, 5, Slot1, kTimerPeriodic), 0);
  EXPECT_EQ(AddTimer(2, 14, Slot2, 0), 0);
  for (int frame = 0; frame < frames; ++frame) {
    FrameMark();
    if (frame % 7 == 3) TimerDelay(12);
    FrameWait(5);
  }
  DoneTimers();
  return call_log;
}

TEST(VirtualClockRuns, TwoRunsGiveTheSameHandlerLog) {
  const std::string first = PlayFrames(200);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(PlayFrames(200), first);
}

TEST_F(VirtualClockTest, HandlersRunAtTheirPeriodsInSlotOrder) {
  ASSERT_EQ(AddTimer(2, 7, Slot2, kTimerPeriodic), 0);
  ASSERT_EQ(AddTimer(0, 14, Slot0, kTimerPeriodic), 0);
  ASSERT_EQ(AddTimer(1, 10, Slot1, 0), 0);  // a thread slot runs in-line too
  TimerDelay(25);  // six ticks: up to 30 ms
  EXPECT_EQ(call_log, "2@7 1@10 0@14 2@14 1@20 2@21 0@28 2@28 1@30 ");
  EXPECT_EQ(TimerTicks(), 6u);
}

TEST_F(VirtualClockTest, PausedTimersStopTheCountAndTheHandlers) {
  ASSERT_EQ(AddTimer(1, 5, Slot1, kTimerPeriodic), 0);
  InitTimers(ResumeLater);  // already running: only the idle callback changes
  resume_after_idles = 3;
  PauseTimers(0);
  TimerDelay(5);
  // Two idle calls fell in the pause (10 ms without ticks or handlers); the
  // third resumed, then two ticks passed.
  EXPECT_EQ(call_log, "1@15 1@20 ");
  EXPECT_EQ(TimerTicks(), 2u);
}

TEST_F(VirtualClockTest, AHandlerThatWaitsIsNotReentered) {
  ASSERT_EQ(AddTimer(3, 5, WaitsInside, kTimerPeriodic), 0);
  ASSERT_EQ(AddTimer(0, 5, Slot0, kTimerPeriodic), 0);
  TimerDelay(5);
  // At 5 ms slot 0 runs, then slot 3 waits three ticks (to 15 ms): slot 0
  // keeps running meanwhile, slot 3's own calls fall while it is busy, and
  // the outer wait is then already over.
  EXPECT_EQ(call_log, "0@5 3@5 0@10 0@15 ");
  EXPECT_EQ(TimerTicks(), 3u);
}

TEST_F(VirtualClockTest, AHandlerCanRemoveItsOwnSlot) {
  ASSERT_EQ(AddTimer(4, 5, RemovesItself, kTimerPeriodic), 0);
  TimerDelay(50);
  EXPECT_EQ(call_log, "4@5 ");
  EXPECT_EQ(RemoveTimer(4), 1);
}

TEST(VirtualClockWrap, WaitsSpanTheCounterWrap) {
  SelectClock(MakeVirtualClock(0xFFFF'FFFEu));
  ASSERT_EQ(InitTimers(nullptr), 0);
  TimerDelay(10);
  EXPECT_EQ(TimerTicks(), 1u);  // three ticks past 0xFFFFFFFE
  FrameMark();
  FrameWait(5);
  EXPECT_EQ(TimerTicks(), 3u);
  DoneTimers();
}

}  // namespace
