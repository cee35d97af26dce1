// The sound layer with the device's thread, the update's thread and the
// game's thread at once (run under ThreadSanitizer by the tsan build).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_formats.h"

namespace {

// A device whose own thread pulls blocks as fast as it can, like an audio
// callback that never waits.
class ThreadedTestDevice final : public SoundDevice {
 public:
  bool Open(int, SoundRender render, void* user) override {
    running_ = true;
    thread_ = std::thread([this, render, user] {
      std::vector<int16_t> block(2 * 256);
      while (running_) {
        render(block.data(), 256, user);
        pulls_.fetch_add(1);
        std::this_thread::yield();
      }
    });
    return true;
  }
  void Close() override {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  void CatchUp() override {}
  int BufferFrames() const override { return 256; }
  const std::string& Error() const override { return error_; }
  bool RendersInLine() const override { return false; }
  static inline std::atomic<int> pulls_{0};

 private:
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::string error_;
};

TEST(ThreadsSound, TheMixerTheUpdateAndTheGameShareTheChannels) {
  ASSERT_EQ(SndInit(std::make_unique<ThreadedTestDevice>(), kDeviceRate), 0);
  std::atomic<bool> stop{false};
  std::thread update([&] {
    while (!stop) {
      SndUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::vector<int16_t> samples(3000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 11);
  const std::vector<uint8_t> once = MakeSampleRecord(samples, 0, 0);
  const std::vector<uint8_t> looped = MakeSampleRecord(samples, 500, 1000);
  for (int round = 0; round < 300; ++round) {
    const int ch = 1 + round % 4;
    SndPlayEffect(ch, round % 3 ? once : looped, round % 64);
    SndSetPan(ch, round % 256);
    SndSetVolume(1 + (round + 1) % 4, round % 128);
    if (round % 7 == 0) SndFree(1 + (round + 2) % 4);
    if (round % 11 == 0) SndReverseStereo(round % 2 == 0);
    if (round % 13 == 0) SndPause(0), SndPause(1);
    if (round % 17 == 0) SndSetFreq(ch, 11025 + round);
    SndIsPlaying(ch);
    SndGetPos(ch);
  }
  stop = true;
  update.join();
  SndStop();
  EXPECT_GT(ThreadedTestDevice::pulls_.load(), 0);
}

}  // namespace
