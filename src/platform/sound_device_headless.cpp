// The headless sound device: the mixer is pulled tick by tick on the clock's
// time, by whichever thread calls CatchUp.
#include <array>
#include <mutex>

#include "platform/limits.h"
#include "platform/sound_device.h"
#include "platform/timer.h"

namespace {

constexpr uint64_t kTickNs = uint64_t(kTickMs) * (kCounterFrequency / 1000);

class HeadlessSoundDevice final : public SoundDevice {
 public:
  explicit HeadlessSoundDevice(SoundTimeSource now) : now_(now ? now : ReadSysCounter) {}

  bool Open(int rate, SoundRender render, void* user) override {
    std::lock_guard<std::mutex> hold(mutex_);
    if (rate <= 0 || rate > 192000 || render == nullptr) {
      error_ = "no rate or no mixer";
      return false;
    }
    rate_ = rate, render_ = render, user_ = user;
    first_tick_ = now_() / kTickNs;
    ticks_done_ = 0;
    return true;
  }

  void Close() override {
    std::lock_guard<std::mutex> hold(mutex_);
    render_ = nullptr;
  }

  void CatchUp() override {
    std::lock_guard<std::mutex> hold(mutex_);
    if (render_ == nullptr) return;
    const uint64_t now_tick = now_() / kTickNs;
    while (first_tick_ + ticks_done_ < now_tick) {
      // Frames of tick k: F(k + 1) - F(k), F(k) = k × rate × 5 / 1000.
      const int frames = int(FramesBefore(ticks_done_ + 1) - FramesBefore(ticks_done_));
      render_(block_.data(), frames, user_);
      ++ticks_done_;
    }
  }

  int BufferFrames() const override { return int(FramesBefore(1)) + 1; }
  const std::string& Error() const override { return error_; }
  bool RendersInLine() const override { return true; }

 private:
  uint64_t FramesBefore(uint64_t ticks) const {
    return ticks * uint64_t(rate_) * kTickMs / 1000;
  }

  SoundTimeSource now_;
  std::mutex mutex_;
  int rate_ = kDeviceRate;
  SoundRender render_ = nullptr;
  void* user_ = nullptr;
  uint64_t first_tick_ = 0;  // the clock's tick at Open
  uint64_t ticks_done_ = 0;  // ticks rendered since Open
  // One tick of frames; rates up to 192 kHz.
  std::array<int16_t, 2 * (192000 * kTickMs / 1000 + 1)> block_{};
  std::string error_;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeHeadlessSoundDevice(SoundTimeSource now) {
  return std::make_unique<HeadlessSoundDevice>(now);
}
