// The frame loop's wait (FrameMark / FrameWait(5)) on both clocks.
//
//   bench_frame_timing [SECONDS]     (default 10)
//
// Real clock, for SECONDS: the process's CPU time as a share of one core,
// beside a busy-waiting loop and a loop that sleeps 5 ms per pass measured
// in the same run (that loop's oversleep shows the machine's own scheduling
// delay); the tick count against elapsed time / 5 ms; how late each
// wait returned after the instant of the tick it waited for (percentiles).
// Virtual clock: 100,000 frames of the same loop with two slot handlers.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/limits.h"
#include "platform/timer.h"

namespace {

constexpr double kNsPerMs = 1e6;
constexpr uint64_t kTickNs = kTickMs * (kCounterFrequency / 1000);

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU share of one core used by `loop` over `seconds`.
template <class Loop>
double CpuShare(double seconds, Loop loop) {
  const double cpu = CpuSeconds(), wall = WallSeconds();
  loop(wall + seconds);
  return 100.0 * (CpuSeconds() - cpu) / (WallSeconds() - wall);
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p / 100.0 * values.size()));
  return values[index];
}

void RealClockFigures(double seconds) {
  SelectClock(ClockKind::Real);
  const uint64_t start = ReadSysCounter();  // at or before the first deadline - 5 ms
  if (InitTimers(nullptr) != 0) {
    std::puts("real clock: the timers did not start");
    return;
  }
  std::vector<double> late_ms;
  const double ours = CpuShare(seconds, [&](double until) {
    while (WallSeconds() < until) {
      const uint32_t before = TimerTicks();
      FrameMark();
      const bool exact = TimerTicks() == before;  // the mark is known exactly
      FrameWait(5);
      const uint64_t due = start + (static_cast<uint64_t>(before) + 2) * kTickNs;
      if (exact) late_ms.push_back(static_cast<double>(ReadSysCounter() - due) / kNsPerMs);
    }
  });
  const uint32_t ticks = TimerTicks();
  const double expected = static_cast<double>(ReadSysCounter() - start) / static_cast<double>(kTickNs);

  const double reference_seconds = std::min(1.0, seconds / 5);
  const double busy = CpuShare(reference_seconds, [](double until) {
    while (WallSeconds() < until) {
      FrameMark();
      const uint32_t mark = TimerTicks();
      while (TimerTicks() - mark <= 1 && WallSeconds() < until) {
      }
    }
  });
  DoneTimers();
  std::vector<double> oversleep_ms;  // the machine's own scheduling delay
  const double sleeping = CpuShare(reference_seconds, [&](double until) {
    while (WallSeconds() < until) {
      const double before = WallSeconds();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      oversleep_ms.push_back((WallSeconds() - before) * 1e3 - 5.0);
    }
  });

  std::printf("real clock, %.1f s of FrameMark/FrameWait(5), %zu frames\n", seconds, late_ms.size());
  std::printf("  CPU: %.2f%% of one core (goal <= 2%%); busy wait %.1f%%, 5 ms sleep loop %.2f%%;"
              " ratio to the busy wait %.4f\n",
              ours, busy, sleeping, ours / busy);
  std::printf("  ticks: %u against %.1f expected from elapsed time: %+.3f%% (goal within 0.5%%)\n",
              ticks, expected, 100.0 * (ticks - expected) / expected);
  const double p50 = Percentile(late_ms, 50), p99 = Percentile(late_ms, 99);
  std::printf("  wait lateness: median %.3f ms, 99th percentile %.3f ms (goal < 2 ms), max %.3f ms\n",
              p50, p99, late_ms.empty() ? 0.0 : late_ms.back());
  const double sleep_p99 = Percentile(oversleep_ms, 99);
  std::printf("  oversleep of a plain 5 ms sleep on this machine now: median %.3f ms, 99th percentile"
              " %.3f ms; lateness ratio (p99) %.2f\n",
              Percentile(oversleep_ms, 50), sleep_p99, p99 / sleep_p99);
}

std::atomic<int> handler_calls{0};
void GameClockHandler() { handler_calls.fetch_add(1, std::memory_order_relaxed); }
void ScrollHandler() { handler_calls.fetch_add(1, std::memory_order_relaxed); }

void VirtualClockFigures() {
  constexpr int kFrames = 100'000;
  SelectClock(ClockKind::Virtual);
  InitTimers(nullptr);
  AddTimer(1, 5, GameClockHandler, kTimerPeriodic);
  AddTimer(2, 14, ScrollHandler, kTimerPeriodic);
  const double wall = WallSeconds();
  for (int frame = 0; frame < kFrames; ++frame) {
    FrameMark();
    FrameWait(5);
  }
  const double taken = WallSeconds() - wall;
  const uint32_t ticks = TimerTicks();
  DoneTimers();
  // The same number of handler calls made directly, as the floor.
  const int calls = handler_calls.load();
  const double direct_wall = WallSeconds();
  for (int i = 0; i < calls; ++i) GameClockHandler();
  const double direct = WallSeconds() - direct_wall;
  std::printf("virtual clock, %d frames with two slot handlers\n", kFrames);
  std::printf("  %.1f ms (goal < 1000 ms), %u ticks, %d handler calls (%.2f ms when called"
              " directly); ratio to the goal %.4f\n",
              taken * 1e3, ticks, calls, direct * 1e3, taken / 1.0);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
    return 2;
  }
  RealClockFigures(seconds);
  VirtualClockFigures();
  return 0;
}
