#pragma once
// The engine's one source of time: a counter of 5 ms ticks, handlers run in
// numbered slots at their periods, and a way for waiting code to block until
// the next tick. The timer service (platform/timer.h) is the only caller;
// nothing above it knows which implementation runs.
//
// Real: a timer thread counts ticks against absolute deadlines of a monotonic
// clock and runs the periodic slots; thread slots get threads of their own;
// waiters sleep on a condition variable.
// Virtual: no thread. Time moves only inside WaitForTick, which advances it to
// the next tick, running every handler that falls due on the calling thread
// in time order and, at the same instant, in slot order. Same calls, same
// handler calls, whatever the machine's load.
#include <cstdint>
#include <memory>

using SlotHandler = void (*)();

enum class SlotMode {
  Periodic,  // run by the timer's own thread (the virtual clock: in-line)
  Thread,    // a thread of its own that sleeps for the rest of each period
};

class Clock {
 public:
  virtual ~Clock() = default;

  // Starts counting from the current tick value; false when it cannot start
  // (then nothing runs). Stop ends every slot and the tick; idempotent.
  virtual bool Start() = 0;
  virtual void Stop() = 0;

  // The 32-bit tick counter; it wraps.
  virtual uint32_t Ticks() const = 0;

  // Installs `handler` in slot 0..kTickSlot-1 to run every `period_ms`,
  // first one period from now. False for a bad slot or period, a slot in use,
  // or a clock that is not running.
  virtual bool AddSlot(int slot, int period_ms, SlotHandler handler, SlotMode mode) = 0;
  // Frees the slot; once it returns, the handler is not running and will not
  // run again (unless called from that very handler). False when not in use.
  virtual bool RemoveSlot(int slot) = 0;

  // While paused the tick stops and no handler runs.
  virtual void SetPaused(bool paused) = 0;

  // Returns after the tick counter has moved past `seen`, or after one tick
  // period when paused, so the caller can look at its idle work again.
  virtual void WaitForTick(uint32_t seen) = 0;

  // Monotonic time in units of kCounterFrequency (nanoseconds); the virtual
  // clock gives its own time.
  virtual uint64_t Now() const = 0;
};

// The clock that follows the machine's monotonic time.
std::unique_ptr<Clock> MakeRealClock();
// A deterministic clock; its counter starts at `first_tick`.
std::unique_ptr<Clock> MakeVirtualClock(uint32_t first_tick = 0);
