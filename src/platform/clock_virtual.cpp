// The virtual clock: time in whole milliseconds that moves only inside
// WaitForTick. Handlers run on the caller's thread, in time order and, at the
// same instant, in slot order, with the tick (slot 5) last. Thread slots run
// like periodic ones. Single-threaded by design: call it from one thread.
#include <array>
#include <limits>

#include "platform/clock_local.h"
#include "platform/limits.h"

namespace {

struct VirtualSlot {
  SlotHandler handler = nullptr;  // null: the slot is free
  int period_ms = 0;
  uint64_t next_due_ms = 0;
  bool busy = false;              // a handler that waits cannot run itself again
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint32_t first_tick) : ticks_(first_tick) {}

  bool Start() override {
    running_ = true;
    return true;
  }

  void Stop() override {
    running_ = false;
    slots_ = {};
  }

  uint32_t Ticks() const override { return ticks_; }

  bool AddSlot(int slot, int period_ms, SlotHandler handler, SlotMode) override {
    if (!IsValidSlotRequest(slot, period_ms, handler)) return false;
    VirtualSlot& s = slots_[slot];
    if (!running_ || s.handler != nullptr) return false;
    s = VirtualSlot{handler, period_ms, now_ms_ + static_cast<uint64_t>(period_ms), false};
    return true;
  }

  bool RemoveSlot(int slot) override {
    if (slot < 0 || slot >= kTickSlot || slots_[slot].handler == nullptr) return false;
    slots_[slot].handler = nullptr;
    return true;
  }

  void SetPaused(bool paused) override { paused_ = paused; }

  // Advances to the next tick boundary, stopping at every instant where a
  // handler falls due on the way. A handler that waits itself moves time on;
  // this wait then ends as soon as the counter has moved.
  void WaitForTick(uint32_t seen) override {
    if (!running_ || ticks_ != seen) return;
    for (;;) {
      const uint64_t due = NextDue(next_tick_ms_);
      if (due > now_ms_) now_ms_ = due;
      RunDueSlots();
      if (now_ms_ >= next_tick_ms_) {
        next_tick_ms_ += kTickMs;
        if (!paused_) ++ticks_;
        return;
      }
      if (ticks_ != seen) return;
    }
  }

  uint64_t Now() const override { return now_ms_ * (kCounterFrequency / 1000); }

 private:
  uint64_t NextDue(uint64_t limit) const {
    uint64_t due = limit;
    for (const VirtualSlot& s : slots_) {
      if (s.handler != nullptr && s.next_due_ms < due) due = s.next_due_ms;
    }
    return due;
  }

  void RunDueSlots() {
    for (VirtualSlot& s : slots_) {
      if (s.handler == nullptr || s.next_due_ms > now_ms_) continue;
      do {
        s.next_due_ms += static_cast<uint64_t>(s.period_ms);
      } while (s.next_due_ms <= now_ms_);
      if (paused_ || s.busy) continue;
      s.busy = true;
      s.handler();
      s.busy = false;
    }
  }

  bool running_ = false;
  bool paused_ = false;
  uint32_t ticks_;
  uint64_t now_ms_ = 0;
  uint64_t next_tick_ms_ = kTickMs;
  std::array<VirtualSlot, kTickSlot> slots_{};
};

}  // namespace

std::unique_ptr<Clock> MakeVirtualClock(uint32_t first_tick) {
  return std::make_unique<VirtualClock>(first_tick);
}
