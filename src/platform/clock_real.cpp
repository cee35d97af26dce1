// The real clock: a timer thread keeps the tick against absolute deadlines of
// the monotonic clock and runs the periodic slots; each thread slot has a
// thread of its own. Waiters sleep on a condition variable that the timer
// thread signals at every tick deadline.
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/clock_local.h"
#include "platform/crash.h"
#include "platform/limits.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
constexpr std::chrono::milliseconds kTick{kTickMs};

// What a slot's runner shares with the clock. Held by shared_ptr so that a
// thread slot that removes itself can finish its last call safely.
struct SlotControl {
  std::atomic<bool> busy{false};          // set while the handler runs: no re-entry
  std::shared_ptr<std::atomic<bool>> paused;
  std::mutex mutex;                       // guards `stop` for a thread slot
  std::condition_variable wake;
  bool stop = false;
};

// One slot of the table; guarded by RealClock::mutex_.
struct RealSlot {
  SlotHandler handler = nullptr;          // null: the slot is free
  int period_ms = 0;
  SlotMode mode = SlotMode::Periodic;
  TimePoint next_due;                     // periodic slots only
  std::shared_ptr<SlotControl> control;
  std::thread thread;                     // thread slots only
};

// Body of a thread slot: call, then sleep for the rest of the period
// measured from the start of the call; while paused, look again every tick.
void RunThreadSlot(std::shared_ptr<SlotControl> control, SlotHandler handler, int period_ms) {
  PrepareThreadForCrashes();
  const std::chrono::milliseconds period{period_ms};
  TimePoint next = SteadyClock::now() + period;
  std::unique_lock lock(control->mutex);
  while (!control->wake.wait_until(lock, next, [&] { return control->stop; })) {
    const TimePoint start = SteadyClock::now();
    if (control->paused->load()) {
      next = start + kTick;
      continue;
    }
    lock.unlock();
    control->busy.store(true);
    if (!CrashUnderWay()) handler();  // a crash is being reported: the game's state is not to be touched
    control->busy.store(false);
    lock.lock();
    next = start + period;
  }
}

void StopThreadSlot(RealSlot& slot) {
  {
    std::lock_guard lock(slot.control->mutex);
    slot.control->stop = true;
  }
  slot.control->wake.notify_all();
  if (slot.thread.get_id() == std::this_thread::get_id()) {
    slot.thread.detach();  // removed from its own handler: it ends after this call
  } else if (slot.thread.joinable()) {
    slot.thread.join();
  }
}

class RealClock final : public Clock {
 public:
  RealClock() : paused_(std::make_shared<std::atomic<bool>>(false)) {}
  ~RealClock() override { Stop(); }

  bool Start() override {
    std::lock_guard lock(mutex_);
    if (running_) return true;
    stopping_ = false;
    next_tick_ = SteadyClock::now() + kTick;
    try {
      timer_thread_ = std::thread([this] { RunTimerThread(); });
    } catch (const std::system_error&) {
      return false;
    }
    running_ = true;
    return true;
  }

  void Stop() override {
    {
      std::lock_guard lock(mutex_);
      if (!running_) return;
      stopping_ = true;
      running_ = false;
    }
    timer_changed_.notify_all();
    beat_.notify_all();
    if (timer_thread_.get_id() == std::this_thread::get_id()) {
      timer_thread_.detach();
    } else {
      timer_thread_.join();
    }
    for (int slot = 0; slot < kTickSlot; ++slot) RemoveSlot(slot);
  }

  uint32_t Ticks() const override { return ticks_.load(); }

  bool AddSlot(int slot, int period_ms, SlotHandler handler, SlotMode mode) override {
    if (!IsValidSlotRequest(slot, period_ms, handler)) return false;
    std::lock_guard lock(mutex_);
    RealSlot& s = slots_[slot];
    if (!running_ || s.handler != nullptr) return false;
    s.control = std::make_shared<SlotControl>();
    s.control->paused = paused_;
    if (mode == SlotMode::Thread) {
      try {
        s.thread = std::thread(RunThreadSlot, s.control, handler, period_ms);
      } catch (const std::system_error&) {
        s.control.reset();
        return false;
      }
    }
    s.handler = handler;
    s.period_ms = period_ms;
    s.mode = mode;
    // A periodic slot runs on the tick grid, so a slot whose period is a
    // multiple of the tick wakes the timer thread together with the tick.
    s.next_due = next_tick_ + std::chrono::milliseconds(period_ms) - kTick;
    timer_changed_.notify_all();
    return true;
  }

  bool RemoveSlot(int slot) override {
    if (slot < 0 || slot >= kTickSlot) return false;
    RealSlot removed;
    {
      std::lock_guard lock(mutex_);
      RealSlot& s = slots_[slot];
      if (s.handler == nullptr) return false;
      removed.mode = s.mode;
      removed.control = std::move(s.control);
      removed.thread = std::move(s.thread);
      s.handler = nullptr;
    }
    if (removed.mode == SlotMode::Thread) {
      StopThreadSlot(removed);
    } else if (std::this_thread::get_id() != timer_thread_id_.load()) {
      // The timer thread marks a slot busy under the lock before calling it,
      // so after the slot is freed only a call already under way can finish.
      while (removed.control->busy.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  void SetPaused(bool paused) override { paused_->store(paused); }

  void WaitForTick(uint32_t seen) override {
    std::unique_lock lock(mutex_);
    if (!running_ || ticks_.load() != seen) return;
    const uint64_t beats = beats_;
    beat_.wait(lock, [&] { return beats_ != beats || !running_; });
  }

  uint64_t Now() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
        .count();
  }

 private:
  void RunTimerThread() {
    PrepareThreadForCrashes();
    timer_thread_id_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      timer_changed_.wait_until(lock, NextWake());
      if (stopping_) break;
      const TimePoint now = SteadyClock::now();
      CountTicks(now);
      for (int slot = 0; slot < kTickSlot; ++slot) RunIfDue(slots_[slot], now, lock);
    }
    timer_thread_id_.store(std::thread::id());
  }

  TimePoint NextWake() const {
    TimePoint wake = next_tick_;
    for (const RealSlot& s : slots_) {
      if (s.handler != nullptr && s.mode == SlotMode::Periodic && s.next_due < wake) wake = s.next_due;
    }
    return wake;
  }

  // Every deadline passed is one tick (unless paused) and one beat for the
  // waiters; a late thread catches up, so the count does not drift.
  void CountTicks(TimePoint now) {
    bool beat = false;
    while (next_tick_ <= now) {
      next_tick_ += kTick;
      if (!paused_->load()) ticks_.fetch_add(1);
      ++beats_;
      beat = true;
    }
    if (beat) beat_.notify_all();
  }

  void RunIfDue(RealSlot& s, TimePoint now, std::unique_lock<std::mutex>& lock) {
    if (s.handler == nullptr || s.mode != SlotMode::Periodic || s.next_due > now) return;
    const std::chrono::milliseconds period{s.period_ms};
    do {
      s.next_due += period;  // calls missed while late are skipped, not bunched
    } while (s.next_due <= now);
    if (paused_->load() || s.control->busy.exchange(true)) return;
    const SlotHandler handler = s.handler;
    std::shared_ptr<SlotControl> control = s.control;
    lock.unlock();
    if (!CrashUnderWay()) handler();  // a crash is being reported: the game's state is not to be touched
    control->busy.store(false);
    lock.lock();
  }

  std::shared_ptr<std::atomic<bool>> paused_;
  std::atomic<uint32_t> ticks_{0};
  std::atomic<std::thread::id> timer_thread_id_{};

  mutable std::mutex mutex_;                 // guards everything below
  std::condition_variable timer_changed_;    // wakes the timer thread: a slot or stop
  std::condition_variable beat_;             // wakes waiters at every tick deadline
  bool running_ = false;
  bool stopping_ = false;
  uint64_t beats_ = 0;
  TimePoint next_tick_;
  std::array<RealSlot, kTickSlot> slots_;
  std::thread timer_thread_;
};

}  // namespace

std::unique_ptr<Clock> MakeRealClock() { return std::make_unique<RealClock>(); }
