// The mixer, the volume and pan tables, the stereo modes, the headless
// device's pull and the capture file.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_capture.h"
#include "platform/sound_device.h"
#include "platform/sound_mixer.h"

namespace {

std::shared_ptr<const MixData> Mono(std::vector<int16_t> samples) {
  auto d = std::make_shared<MixData>();
  d->samples = std::move(samples);
  return d;
}

std::vector<int16_t> Render(Mixer& m, int frames) {
  std::vector<int16_t> out(2 * size_t(frames));
  m.Render(out.data(), frames);
  return out;
}

std::vector<int16_t> Lefts(const std::vector<int16_t>& frames) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < frames.size(); i += 2) out.push_back(frames[i]);
  return out;
}

TEST(SoundTables, VolumeFollowsTheDecibelFormula) {
  EXPECT_EQ(VolumeMillibels(127), 0);
  EXPECT_EQ(VolumeMillibels(1), -3366);
  EXPECT_EQ(VolumeMillibels(0), kSilentMillibels);
  EXPECT_EQ(VolumeMillibels(-5), kSilentMillibels);
  EXPECT_EQ(VolumeMillibels(128), 0);  // more than 127 counts as 127
  for (int v = 1; v <= 127; ++v)
    EXPECT_EQ(VolumeMillibels(v), int(1600.0 * std::log10(v / 127.0))) << v;
}

TEST(SoundTables, PanFollowsTheDecibelFormula) {
  EXPECT_EQ(PanMillibels(0), PanMillibels(1));  // 0 counts as 1
  EXPECT_EQ(PanMillibels(1), -3366);
  EXPECT_EQ(PanMillibels(255), 3366);
  for (int p : {127, 128, 129}) EXPECT_EQ(PanMillibels(p), 0) << p;
  for (int p = 1; p < 128; ++p) EXPECT_EQ(PanMillibels(p), int(1600.0 * std::log10(p / 127.0))) << p;
  for (int p = 129; p < 256; ++p)
    EXPECT_EQ(PanMillibels(p), int(-1600.0 * std::log10((256 - p) / 127.0))) << p;
}

TEST(SoundTables, GainsAttenuateTheSideAwayFromThePan) {
  int32_t l = 0, r = 0;
  ChannelGains(127, 128, &l, &r);
  EXPECT_EQ(l, kGainOne);
  EXPECT_EQ(r, kGainOne);
  ChannelGains(127, 255, &l, &r);  // fully right: the left is 33.66 dB down
  EXPECT_EQ(r, kGainOne);
  EXPECT_EQ(l, MillibelsToGain(-3366));
  ChannelGains(0, 128, &l, &r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(MillibelsToGain(-600), std::lround(kGainOne * std::pow(10.0, -0.3)));
}

TEST(SoundStereoModes, EachModeMovesTheFrameAsItShould) {
  struct Case {
    int mode;
    int16_t l, r, want_l, want_r;
  } cases[] = {
      {0, 100, -5, 100, -5},          {1, 100, -5, -100, -5},
      {2, 100, -5, -5, 100},          {3, 100, -5, -5, -100},
      {1, -32768, 7, 32767, 7},       {3, 1, -32768, -32768, -1},
      {3, -32768, 2, 2, 32767},
  };
  for (const Case& c : cases) {
    int16_t l = c.l, r = c.r;
    ApplyStereoMode(c.mode, l, r);
    EXPECT_EQ(l, c.want_l) << c.mode;
    EXPECT_EQ(r, c.want_r) << c.mode;
  }
}

TEST(SoundMixer, AShortSoundEndsWithTheRenderOfItsLastFrame) {
  Mixer m;
  MixStart s;
  s.data = Mono({1000, 2000, 3000});
  ASSERT_TRUE(m.Start(1, s));
  EXPECT_EQ(Render(m, 2), (std::vector<int16_t>{1000, 1000, 2000, 2000}));
  EXPECT_TRUE(m.IsPlaying(1));
  EXPECT_EQ(Render(m, 2), (std::vector<int16_t>{3000, 3000, 0, 0}));
  EXPECT_FALSE(m.IsPlaying(1));
  EXPECT_TRUE(m.HasEnded(1));
  m.Stop(1);
  EXPECT_FALSE(m.HasEnded(1));
}

TEST(SoundMixer, ALoopPlaysTheWholeSoundThenRepeatsItsRegion) {
  Mixer m;
  MixStart s;
  s.data = Mono({1, 2, 3, 4, 5});
  s.loop_start = 1;
  s.loop_length = 2;
  ASSERT_TRUE(m.Start(3, s));
  EXPECT_EQ(Lefts(Render(m, 11)), (std::vector<int16_t>{1, 2, 3, 4, 5, 2, 3, 2, 3, 2, 3}));
  EXPECT_TRUE(m.IsPlaying(3));
}

TEST(SoundMixer, SumsSaturateAndGainsScale) {
  Mixer m;
  MixStart s;
  s.data = Mono({30000, -30000, 1000});
  ASSERT_TRUE(m.Start(1, s));
  s.gain_left = kGainOne / 2;  // right stays at 1.0
  ASSERT_TRUE(m.Start(2, s));
  EXPECT_EQ(Render(m, 3), (std::vector<int16_t>{32767, 32767, -32768, -32768, 1500, 2000}));
}

TEST(SoundMixer, StereoSourcesFollowTheStereoMode) {
  Mixer m;
  auto d = std::make_shared<MixData>();
  d->channels = 2;
  d->samples = {100, -5, -32768, 9};
  MixStart s;
  s.data = d;
  ASSERT_TRUE(m.Start(5, s));
  m.SetStereoMode(kStereoSurround);
  EXPECT_EQ(Render(m, 2), (std::vector<int16_t>{-100, -5, 32767, 9}));
}

TEST(SoundMixer, ChannelsOutsideOneToSixAreRefused) {
  Mixer m;
  MixStart s;
  s.data = Mono({5});
  for (int ch : {-1, 0, 7, 99}) {
    EXPECT_FALSE(m.Start(ch, s)) << ch;
    m.SetPaused(ch, true);
    m.Stop(ch);
    EXPECT_FALSE(m.IsPlaying(ch));
  }
}

TEST(SoundMixer, HeldAndPausedChannelsStandStill) {
  Mixer m;
  MixStart s;
  s.data = Mono({1, 2, 3});
  ASSERT_TRUE(m.Start(1, s));
  m.SetPaused(1, true);
  EXPECT_EQ(Lefts(Render(m, 2)), (std::vector<int16_t>{0, 0}));
  m.SetPaused(1, false);
  m.SetHeld(true);
  EXPECT_EQ(Lefts(Render(m, 2)), (std::vector<int16_t>{0, 0}));
  m.SetHeld(false);
  EXPECT_EQ(Lefts(Render(m, 3)), (std::vector<int16_t>{1, 2, 3}));
}

// ---- The headless device ----
uint64_t g_now_ns = 0;
uint64_t FakeNow() { return g_now_ns; }
std::vector<int> g_pulls;
void CountPull(int16_t*, int frames, void*) { g_pulls.push_back(frames); }

TEST(SoundHeadlessDevice, PullsExactFramesPerTickWithTheRemainderCarried) {
  g_now_ns = 7'000'000;  // mid-tick
  g_pulls.clear();
  auto device = MakeHeadlessSoundDevice(FakeNow);
  ASSERT_TRUE(device->Open(kDeviceRate, CountPull, nullptr));
  device->CatchUp();
  EXPECT_TRUE(g_pulls.empty());
  g_now_ns += 10'000'000;  // two ticks
  device->CatchUp();
  EXPECT_EQ(g_pulls, (std::vector<int>{220, 221}));
  g_now_ns += 3600ull * 1'000'000'000;  // an hour, in one go
  device->CatchUp();
  uint64_t total = 0;
  for (int n : g_pulls) total += uint64_t(n);
  const uint64_t ticks = g_pulls.size();
  EXPECT_EQ(total, ticks * kDeviceRate * 5 / 1000);
  EXPECT_EQ(total, uint64_t(kDeviceRate) * 3600 + 441);
  device->Close();
  g_now_ns += 10'000'000;
  const size_t pulls = g_pulls.size();
  device->CatchUp();
  EXPECT_EQ(g_pulls.size(), pulls);
}

// ---- The capture ----
std::vector<int16_t> ReadWav(const std::string& path, SF_INFO* info) {
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, info);
  if (f == nullptr) return {};
  std::vector<int16_t> out(size_t(info->frames) * size_t(info->channels));
  sf_readf_short(f, out.data(), info->frames);
  sf_close(f);
  return out;
}

TEST(SoundCaptureFile, HoldsExactlyWhatWasAppendedUnderItsName) {
  const std::string path = (std::filesystem::temp_directory_path() / "rd_capture_test.wav").string();
  std::vector<int16_t> frames;
  for (int i = 0; i < 3 * kCaptureBufferFrames; ++i) frames.push_back(int16_t(i * 7)), frames.push_back(int16_t(-i));
  SoundCapture capture;
  ASSERT_TRUE(capture.Open(path, kDeviceRate, true));
  capture.Append(frames.data(), 5);
  capture.Append(frames.data() + 10, 3 * kCaptureBufferFrames - 5);  // past the buffer: written in line
  EXPECT_FALSE(std::filesystem::exists(path));  // only the temporary name until the close
  ASSERT_TRUE(capture.Close());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  SF_INFO info{};
  EXPECT_EQ(ReadWav(path, &info), frames);
  EXPECT_EQ(info.samplerate, kDeviceRate);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  std::filesystem::remove(path);
}

TEST(SoundCaptureFile, AFolderThatCannotBeWrittenIsReported) {
  SoundCapture capture;
  EXPECT_FALSE(capture.Open("/nonexistent-folder/x.wav", kDeviceRate, true));
  EXPECT_NE(capture.Error().find("/nonexistent-folder/x.wav.tmp"), std::string::npos);
}

}  // namespace
