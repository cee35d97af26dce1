// The channel layer on the headless device: timing on the clock, the
// no-sound path, refused channels, ownership of the data, pause and stereo
// switches, positions, and a golden capture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_formats.h"
#include "platform/sound_local.h"
#include "sound_test_util.h"

namespace {

using sound_test::SoundLayerTest;

std::vector<int16_t> Ramp(size_t count) {
  std::vector<int16_t> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = int16_t((i * 97) % 20000 - 10000);
  return s;
}

// Device frames a 22050 Hz source of `samples` lasts.
size_t DeviceFrames(const std::vector<int16_t>& samples) {
  return ConvertRate(samples.data(), uint32_t(samples.size()), 1, kSampleRate, kDeviceRate).size();
}

// Frames the headless device has rendered after `ticks` ticks.
size_t FramesAfter(size_t ticks) { return ticks * kDeviceRate * 5 / 1000; }

TEST(SoundNoDevice, EveryCallIsHarmless) {
  SndStop();
  EXPECT_EQ(SndInit(nullptr, kDeviceRate), 1);
  EXPECT_FALSE(SoundPresent());
  const std::vector<uint8_t> sample = MakeSampleRecord(Ramp(100), 0, 0);
  EXPECT_EQ(SndPlayEffect(1, sample, 64), 1);
  EXPECT_EQ(SndPlayBuffer(2, sample.data() + 12, 200, 0, 0, kEffectFlags, 22050, 127, 128), 1);
  EXPECT_EQ(SndPlayStream(5, "MUSIC\\X.PMS", 0, 0, kMusicFlags, kDeviceRate, 0), 1);
  EXPECT_EQ(SndIsPlaying(1), 0);
  EXPECT_EQ(SndGetPos(1), 0u);
  SndSetVolume(1, 50), SndSetPan(1, 3), SndSetFreq(1, 11025), SndSetPos(1, 8);
  SndTogglePause(1), SndPause(0), SndPause(1), SndUpdate(), SndFree(1);
  EXPECT_FALSE(SndStartCapture("/tmp/rd_never.wav"));
  SndStop();
}

TEST_F(SoundLayerTest, AnEffectStartsAtOnceAndEndsOnTheTickOfItsLastFrame) {
  const std::vector<int16_t> samples = Ramp(2205);  // 100 ms
  ASSERT_EQ(SndPlayEffect(1, MakeSampleRecord(samples, 0, 0), 64), 0);
  const size_t frames = DeviceFrames(samples);
  size_t ticks = 0;
  while (FramesAfter(ticks + 1) < frames) {
    Advance(5), ++ticks;
    ASSERT_EQ(SndIsPlaying(1), 1) << ticks;
  }
  Advance(5);
  EXPECT_EQ(SndIsPlaying(1), 0);
  Advance(50);
  EXPECT_EQ(SndChannelFlags(1), 0);  // the update freed it
}

TEST_F(SoundLayerTest, AnEffectIsCapturedSampleForSample) {
  const std::vector<int16_t> samples = Ramp(1000);
  Advance(20);
  ASSERT_EQ(SndPlayEffect(1, MakeSampleRecord(samples, 0, 0), 32), 0);  // channel 1: fully left
  Advance(100);
  const std::vector<int16_t> got = StopAndRead();
  const std::vector<int16_t> converted =
      ConvertRate(samples.data(), uint32_t(samples.size()), 1, kSampleRate, kDeviceRate);
  int32_t gl = 0, gr = 0;
  ChannelGains(64, 0, &gl, &gr);
  ASSERT_EQ(got.size(), 2 * FramesAfter(24));
  const size_t start = FramesAfter(4);
  for (size_t i = 0; i < got.size() / 2; ++i) {
    const int32_t s = i >= start && i - start < converted.size() ? converted[i - start] : 0;
    ASSERT_EQ(got[2 * i], int16_t((s * gl) >> 15)) << i;
    ASSERT_EQ(got[2 * i + 1], int16_t((s * gr) >> 15)) << i;
  }
}

TEST_F(SoundLayerTest, AChannelKeepsItsOwnCopyOfTheData) {
  auto record = std::make_unique<std::vector<uint8_t>>(MakeSampleRecord(Ramp(4000), 0, 0));
  ASSERT_EQ(SndPlayEffect(2, *record, 64), 0);
  record.reset();  // the scene's table is freed while the channel plays
  Advance(50);
  EXPECT_EQ(SndIsPlaying(2), 1);
  Advance(200);
  EXPECT_EQ(SndIsPlaying(2), 0);
}

TEST_F(SoundLayerTest, ChannelsOutsideTheirRangesAreRefused) {
  const std::vector<uint8_t> sample = MakeSampleRecord(Ramp(100), 0, 0);
  for (int ch : {-1, 0, 7, 65534}) {
    EXPECT_EQ(SndPlayEffect(ch, sample, 64), 1) << ch;
    EXPECT_EQ(SndIsPlaying(ch), 0);
    SndSetVolume(ch, 10), SndPauseChannel(ch, true), SndFree(ch);
  }
  EXPECT_EQ(SndPlayStream(3, "X.PMS", 0, 0, kMusicFlags, kDeviceRate, 0), 1);  // streams: 4..6
  const std::vector<uint8_t> bad = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};      // length past the end
  EXPECT_EQ(SndPlayEffect(1, bad, 64), 1);
}

TEST_F(SoundLayerTest, PausesAreSetStyle) {
  ASSERT_EQ(SndPlayEffect(1, MakeSampleRecord(Ramp(22050), 0, 0), 64), 0);
  SndPause(0);
  SndPause(0);
  const uint32_t at = SndGetPos(1);
  Advance(100);
  EXPECT_EQ(SndGetPos(1), at);
  SndPause(1);
  Advance(100);
  EXPECT_GT(SndGetPos(1), at);
  SndPauseChannel(1, true);
  SndPauseChannel(1, true);
  const uint32_t held = SndGetPos(1);
  SndPause(1);  // a channel paused on its own stays paused
  Advance(100);
  EXPECT_EQ(SndGetPos(1), held);
  SndPauseChannel(1, false);
  Advance(5);
  EXPECT_GT(SndGetPos(1), held);
  SndTogglePause(1);
  EXPECT_NE(SndChannelFlags(1) & kSndPaused, 0);
  SndTogglePause(1);
  EXPECT_EQ(SndChannelFlags(1) & kSndPaused, 0);
}

TEST_F(SoundLayerTest, StereoSwitchesAreSetStyle) {
  SndReverseStereo(true);
  SndReverseStereo(true);
  EXPECT_EQ(SndStereoMode(), kStereoReverse);
  SndSetSurround(true);
  EXPECT_EQ(SndStereoMode(), kStereoReverse | kStereoSurround);
  SndReverseStereo(false);
  SndSetSurround(false);
  EXPECT_EQ(SndStereoMode(), kStereoPlain);
}

TEST_F(SoundLayerTest, PositionsCountInSourceBytes) {
  ASSERT_EQ(SndPlayEffect(3, MakeSampleRecord(Ramp(22050), 0, 0), 64), 0);
  Advance(50);
  EXPECT_EQ(SndGetPos(3), 2u * uint32_t(FramesAfter(10) / 2));
  SndSetPos(3, 20000);
  EXPECT_EQ(SndGetPos(3), 20000u);
  SndSetFreq(3, 11025);  // half speed: the same place, then half as fast
  EXPECT_EQ(SndGetPos(3), 20000u);
  Advance(100);
  EXPECT_NEAR(double(SndGetPos(3)), 20000 + 2 * 1102, 4);
}

TEST_F(SoundLayerTest, ALoopingEffectPlaysUntilFreed) {
  ASSERT_EQ(SndPlayEffect(4, MakeSampleRecord(Ramp(500), 100, 200), 64), 0);
  Advance(2000);
  EXPECT_EQ(SndIsPlaying(4), 1);
  SndFree(4);
  EXPECT_EQ(SndIsPlaying(4), 0);
  EXPECT_EQ(SndChannelFlags(4), 0);
}

TEST(SoundCaptures, AreIdenticalRunAfterRun) {
  std::vector<int16_t> runs[2];
  for (auto& run : runs) {
    sound_test::g_now_ns = 0;
    const std::string path = (std::filesystem::temp_directory_path() / "rd_sound_twice.wav").string();
    ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(sound_test::Now), kDeviceRate), 0);
    ASSERT_TRUE(SndStartCapture(path));
    SndPlayEffect(1, MakeSampleRecord(Ramp(3000), 1000, 500), 40);
    SndPlayEffect(2, MakeSampleRecord(Ramp(7000), 0, 0), 64);
    for (int t = 0; t < 60; ++t) sound_test::g_now_ns += 5'000'000, SndSetPan(1, 2 * t);
    SndStop();
    run = sound_test::ReadCapture(path);
    std::filesystem::remove(path);
  }
  EXPECT_EQ(runs[0].size(), 2 * FramesAfter(60));
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
