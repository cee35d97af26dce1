// The timer service's waits and slot bookkeeping, on both clocks. Real-clock
// checks assert only what the counter must show, never how long anything took.
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/limits.h"

// Names the clock in test listings.
void PrintTo(ClockKind kind, std::ostream* out) {
  *out << (kind == ClockKind::Virtual ? "virtual clock" : "real clock");
}

namespace {

// The counter values the idle callback saw; it runs once before each sleep.
std::vector<uint32_t> idle_seen;
int idle_result = 0;

int RecordIdle() {
  idle_seen.push_back(TimerTicks());
  return idle_result;
}

void Nothing() {}

class TimerWaits : public testing::TestWithParam<ClockKind> {
 protected:
  void SetUp() override {
    idle_seen.clear();
    idle_result = 0;
    SelectClock(GetParam());
    ASSERT_EQ(InitTimers(RecordIdle), 0);
  }
  void TearDown() override { DoneTimers(); }

  bool Virtual() const { return GetParam() == ClockKind::Virtual; }

  // Checks that a wait for more than `ticks` ticks past `from` ended as soon
  // as it could: every idle call saw too few ticks, the end saw enough (and,
  // on the virtual clock, exactly one more).
  void ExpectEndedAfter(uint32_t from, uint32_t ticks) {
    const uint32_t end = TimerTicks();
    for (uint32_t seen : idle_seen) EXPECT_LE(seen - from, ticks);
    EXPECT_GT(end - from, ticks);
    if (Virtual()) {
      EXPECT_EQ(end - from, ticks + 1);
    }
  }
};

TEST_P(TimerWaits, DelaysEndOnTheTickTheirLengthNames) {
  struct Case {
    int ms;
    uint32_t ticks;  // the wait ends once more than this many ticks passed
  } const cases[] = {{10, 2}, {5, 1}, {14, 2}, {15, 3}, {100, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    idle_seen.clear();
    const uint32_t from = TimerTicks();
    TimerDelay(c.ms);
    ExpectEndedAfter(from, c.ticks);
  }
}

TEST_P(TimerWaits, ShortWaitsReturnAtOnceWithoutIdling) {
  FrameMark();
  SetTimeMark();
  for (int ms : {-5, 0, 1, 4}) {
    TimerDelay(ms);
    FrameWait(ms);
    WaitSinceMark(ms);
  }
  EXPECT_TRUE(idle_seen.empty());
}

TEST_P(TimerWaits, FrameWaitCountsFromTheMarkNotFromTheCall) {
  FrameMark();
  const uint32_t mark = TimerTicks();
  TimerDelay(5);  // two ticks pass: FrameWait(5) is then already satisfied
  idle_seen.clear();
  FrameWait(5);
  EXPECT_TRUE(idle_seen.empty());

  FrameMark();
  const uint32_t second = TimerTicks();
  FrameWait(5);
  ExpectEndedAfter(second, 1);
  EXPECT_NE(mark, second);
}

TEST_P(TimerWaits, TheTwoMarksAreIndependent) {
  SetTimeMark();
  const uint32_t time_mark = TimerTicks();
  TimerDelay(5);
  FrameMark();
  idle_seen.clear();
  WaitSinceMark(20);
  ExpectEndedAfter(time_mark, 4);
}

TEST_P(TimerWaits, ANonZeroIdleResultEndsTheWait) {
  idle_result = 1;
  TimerDelay(10'000);
  EXPECT_EQ(idle_seen.size(), 1u);
}

TEST_P(TimerWaits, SlotRequestsAreChecked) {
  struct Case {
    int slot, period;
    void (*handler)();
    int mode, result;
  } const cases[] = {
      {0, 50, Nothing, kTimerPeriodic, 0}, {0, 50, Nothing, kTimerPeriodic, 1},  // in use
      {4, 14, Nothing, 0, 0},              {kTickSlot, 5, Nothing, kTimerPeriodic, 1},
      {-1, 5, Nothing, kTimerPeriodic, 1}, {6, 5, Nothing, kTimerPeriodic, 1},
      {1, 0, Nothing, kTimerPeriodic, 1},  {1, 5, nullptr, kTimerPeriodic, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " period " << c.period);
    EXPECT_EQ(AddTimer(c.slot, c.period, c.handler, c.mode), c.result);
  }
  EXPECT_EQ(RemoveTimer(0), 0);
  EXPECT_EQ(RemoveTimer(0), 1);
  EXPECT_EQ(RemoveTimer(4), 0);
  EXPECT_EQ(RemoveTimer(1), 1);
  EXPECT_EQ(RemoveTimer(kTickSlot), 1);
  EXPECT_EQ(RemoveTimer(-1), 1);
}

TEST_P(TimerWaits, AfterDoneTimersEverythingReturnsAtOnce) {
  DoneTimers();
  EXPECT_FALSE(TimersRunning());
  FrameMark();
  TimerDelay(100);
  FrameWait(100);
  EXPECT_TRUE(idle_seen.empty());
  EXPECT_EQ(AddTimer(0, 5, Nothing, kTimerPeriodic), 1);
  EXPECT_EQ(RemoveTimer(0), 1);
  // And the service starts again.
  ASSERT_EQ(InitTimers(RecordIdle), 0);
  const uint32_t from = TimerTicks();
  TimerDelay(10);
  ExpectEndedAfter(from, 2);
}

INSTANTIATE_TEST_SUITE_P(BothClocks, TimerWaits,
                         testing::Values(ClockKind::Virtual, ClockKind::Real),
                         [](const testing::TestParamInfo<ClockKind>& info) {
                           return info.param == ClockKind::Virtual ? "Virtual" : "RealThreads";
                         });

// A clock that cannot start, as when the system refuses a thread.
class FailingClock final : public Clock {
 public:
  bool Start() override { return false; }
  void Stop() override {}
  uint32_t Ticks() const override { return 0; }
  bool AddSlot(int, int, SlotHandler, SlotMode) override { return true; }
  bool RemoveSlot(int) override { return true; }
  void SetPaused(bool) override {}
  void WaitForTick(uint32_t) override { ADD_FAILURE() << "waited on a clock that never started"; }
  uint64_t Now() const override { return 0; }
};

TEST(TimerStart, AFailedStartLeavesTheServiceOff) {
  idle_seen.clear();
  SelectClock(std::make_unique<FailingClock>());
  EXPECT_EQ(InitTimers(RecordIdle), 1);
  EXPECT_FALSE(TimersRunning());
  FrameMark();
  TimerDelay(50);
  FrameWait(50);
  WaitSinceMark(50);
  EXPECT_TRUE(idle_seen.empty());
  EXPECT_EQ(AddTimer(0, 5, Nothing, kTimerPeriodic), 1);
  EXPECT_EQ(RemoveTimer(0), 1);
  SelectClock(ClockKind::Virtual);
}

TEST(TimerStart, CountersFollowTheVirtualClock) {
  SelectClock(ClockKind::Virtual);
  ASSERT_EQ(InitTimers(nullptr), 0);
  const uint64_t before = ReadSysCounter();
  TimerDelay(10);  // three ticks: 15 ms
  EXPECT_EQ(ReadSysCounter() - before, 15 * kCounterFrequency / 1000);
  EXPECT_EQ(ReadCpuCounter(), ReadSysCounter());
  DoneTimers();
}

}  // namespace
