#pragma once
// A sound layer on the headless device and a clock the test moves by hand,
// with the capture read back for sample-for-sample checks.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace sound_test {

inline uint64_t g_now_ns = 0;
inline uint64_t Now() { return g_now_ns; }

inline std::vector<int16_t> ReadCapture(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return {};
  std::vector<int16_t> out(size_t(info.frames) * 2);
  sf_readf_short(f, out.data(), info.frames);
  sf_close(f);
  return out;
}

// Starts the layer at time 0 with a capture; Advance moves time in 5 ms
// ticks, running the update every 50 ms like the timer slot.
class SoundLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now_ns = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("rd_sound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(Now), kDeviceRate), 0);
    ASSERT_TRUE(SndStartCapture(CapturePath()));
  }
  void TearDown() override {
    SndStop();
    std::filesystem::remove_all(folder_);
  }
  std::string CapturePath() const { return (folder_ / "capture.wav").string(); }
  void Advance(int ms) {
    for (int t = 0; t < ms; t += 5) {
      g_now_ns += 5'000'000;
      if (g_now_ns % 50'000'000 == 0) SndUpdate();
    }
  }
  // Stops the layer and reads what it played.
  std::vector<int16_t> StopAndRead() {
    SndStop();
    return ReadCapture(CapturePath());
  }
  std::filesystem::path folder_;
};

}  // namespace sound_test
