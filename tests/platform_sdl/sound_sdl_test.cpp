// The SDL sound device on SDL's dummy audio driver: effects play and end on
// a real audio thread, and the capture holds what the mixer made.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sound.h"
#include "platform/sound_formats.h"

namespace {

TEST(SoundSdlDevice, PlaysAnEffectToItsEndOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string path = (std::filesystem::temp_directory_path() / "rd_sound_sdl.wav").string();
  ASSERT_EQ(SndInit(MakeSdlSoundDevice(), kDeviceRate), 0);
  ASSERT_TRUE(SndStartCapture(path));
  std::vector<int16_t> samples(2205, 5000);  // 100 ms
  ASSERT_EQ(SndPlayEffect(1, MakeSampleRecord(samples, 0, 0), 64), 0);
  EXPECT_EQ(SndIsPlaying(1), 1);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (SndIsPlaying(1) && std::chrono::steady_clock::now() < give_up) {
    SndUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(SndIsPlaying(1), 0);
  SndStop();
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  std::vector<int16_t> got(size_t(info.frames) * 2);
  sf_readf_short(f, got.data(), info.frames);
  sf_close(f);
  std::filesystem::remove(path);
  size_t loud = 0;
  for (size_t i = 0; i < got.size(); i += 2) loud += got[i] == 5000;
  EXPECT_GE(loud, 4400u);  // the whole effect, at 0 dB on the left
}

}  // namespace
