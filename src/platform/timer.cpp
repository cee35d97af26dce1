#include "platform/timer.h"

#include <atomic>

#include "platform/limits.h"
#include "platform/modal_pause.h"
#include "platform/shutdown.h"

namespace {

// Per-process state of the service. Written only by the main thread, and the
// clock only while the service is off; handlers may read `running` and the
// counter.
struct TimerService {
  std::unique_ptr<Clock> clock;  // chosen before InitTimers, kept until replaced
  IdleCallback idle = nullptr;
  std::atomic<bool> running{false};
  uint32_t frame_mark = 0;       // FrameMark
  uint32_t time_mark = 0;        // SetTimeMark
};

// Per-process: started by InitTimers, stopped by DoneTimers.
TimerService service;

Clock& CurrentClock() {
  if (!service.clock) service.clock = MakeRealClock();
  return *service.clock;
}

// The common wait: until the counter has moved more than ms / 5 ticks past
// `from`. Waits under one tick, or with the service off, return at once.
void WaitTicksAfter(uint32_t from, int ms) {
  if (ms < kTickMs || !service.running) return;
  const uint32_t ticks = static_cast<uint32_t>(ms / kTickMs);
  Clock& clock = *service.clock;
  for (;;) {
    const uint32_t now = clock.Ticks();
    if (now - from > ticks) return;
    if (service.idle != nullptr && service.idle() != 0) return;
    clock.WaitForTick(now);
  }
}

}  // namespace

void SelectClock(ClockKind kind) {
  SelectClock(kind == ClockKind::Virtual ? MakeVirtualClock() : MakeRealClock());
}

void SelectClock(std::unique_ptr<Clock> clock) {
  if (service.running) return;
  service.clock = std::move(clock);
}

int InitTimers(IdleCallback idle) {
  service.idle = idle;
  if (service.running) return 0;
  if (!CurrentClock().Start()) {
    service.clock->Stop();
    return 1;
  }
  service.clock->SetPaused(false);
  service.running = true;
  service.frame_mark = service.time_mark = service.clock->Ticks();
  SetStopRoutine(StopStep::Timers, DoneTimers);
  SetModalPauseRoutines(ModalPauseStep::Timers, [] { PauseTimers(0); }, [] { PauseTimers(1); });
  return 0;
}

void DoneTimers() {
  if (!service.running) return;
  service.running = false;
  service.clock->Stop();
}

int AddTimer(int slot, int period, void (*handler)(), int mode) {
  if (!service.running) return 1;
  const SlotMode slot_mode = mode == kTimerPeriodic ? SlotMode::Periodic : SlotMode::Thread;
  return service.clock->AddSlot(slot, period, handler, slot_mode) ? 0 : 1;
}

int RemoveTimer(int slot) {
  if (!service.running) return 1;
  return service.clock->RemoveSlot(slot) ? 0 : 1;
}

void PauseTimers(int mode) {
  if (mode == 0) {
    CurrentClock().SetPaused(true);
  } else if (mode == 1 || mode == 2) {
    CurrentClock().SetPaused(false);
  }
}

void TimerDelay(int ms) {
  if (service.running) WaitTicksAfter(service.clock->Ticks(), ms);
}

void WaitNextTick() {
  if (!service.running) return;
  if (service.idle != nullptr && service.idle() != 0) return;
  service.clock->WaitForTick(service.clock->Ticks());
}

void FrameMark() { service.frame_mark = TimerTicks(); }

void FrameWait(int ms) { WaitTicksAfter(service.frame_mark, ms); }

void SetTimeMark() { service.time_mark = TimerTicks(); }

void WaitSinceMark(int ms) { WaitTicksAfter(service.time_mark, ms); }

uint32_t TimerTicks() { return service.clock ? service.clock->Ticks() : 0; }

bool TimersRunning() { return service.running; }

uint64_t ReadCpuCounter() { return CurrentClock().Now(); }

uint64_t ReadSysCounter() { return CurrentClock().Now(); }
