#pragma once
// The timer service: a 5 ms tick counted by the chosen clock, five numbered
// slots of handlers (0..4, handed out with AddTimer), delays and frame waits.
// The tick is the clock's own and takes no slot. Handlers run on the clock's
// threads (real clock) or inside the waits (virtual clock); whatever they
// share with the main thread must be atomic or guarded.
#include <cstdint>
#include <memory>

#include "platform/clock.h"

// Called while a delay waits; a non-zero result ends the wait.
using IdleCallback = int (*)();

// AddTimer's mode: 1 runs the handler from the timer, anything else on a
// thread of its own.
inline constexpr int kTimerPeriodic = 1;

enum class ClockKind { Real, Virtual };

// Chooses the clock for the next InitTimers; only while the service is off.
// Without a call the real clock runs.
void SelectClock(ClockKind kind);
// The same with a clock made by the caller (tests).
void SelectClock(std::unique_ptr<Clock> clock);

// Starts the service with `idle` (may be null): 0 success, 1 failure (the
// service stays off and every wait returns at once).
int InitTimers(IdleCallback idle);
// Stops the tick and every slot; the service is off afterwards.
void DoneTimers();
// Installs `handler` in `slot` (0..4) every `period` ms: 0 success, 1 failure
// (service off, slot out of range or in use, period below 1 ms, no handler).
int AddTimer(int slot, int period, void (*handler)(), int mode);
// 0 removed, 1 not in use or out of range (DoneTimers stops the tick).
int RemoveTimer(int slot);
// 0 pauses the tick and every handler; 1 or 2 resumes.
void PauseTimers(int mode);

// Waits until the tick counter exceeds its value at the call by more than
// ms / 5, calling the idle callback before each sleep.
void TimerDelay(int ms);
// Waits until the tick counter moves on by one, calling the idle callback
// first (the virtual clock: moves time on one tick). Returns at once with
// the service off.
void WaitNextTick();
// Marks the frame start; FrameWait waits until more than ms / 5 ticks have
// passed since the mark.
void FrameMark();
void FrameWait(int ms);
// A second, independent mark.
void SetTimeMark();
void WaitSinceMark(int ms);

// The tick counter (wraps at 32 bits).
uint32_t TimerTicks();
// True between a successful InitTimers and DoneTimers.
bool TimersRunning();

// 64-bit time stamps of the clock in use, kCounterFrequency per second.
uint64_t ReadCpuCounter();
uint64_t ReadSysCounter();
