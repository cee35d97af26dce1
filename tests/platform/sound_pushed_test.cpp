// The pushed ring: a channel looping over a ring its caller keeps writing
// into; what is written ahead of the play position is what plays, wrapped at
// the ring's end, and a ring at another rate than the device's is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sound_test_util.h"

namespace {

using sound_test::SoundLayerTest;

class PushedRing : public SoundLayerTest {};

// `frames` stereo frames whose left sample is `from` + i and right 0.
std::vector<uint8_t> Ramp(int from, int frames) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) s.push_back(int16_t(from + i)), s.push_back(0);
  std::vector<uint8_t> bytes(s.size() * 2);
  std::memcpy(bytes.data(), s.data(), bytes.size());
  return bytes;
}

TEST_F(PushedRing, WhatIsPushedPlaysAndWrapsAtTheRingsEnd) {
  constexpr uint32_t kRingFrames = 4410;  // 0.1 s
  ASSERT_EQ(SndStartPushed(6, kRingFrames * 4, kDeviceRate, 127), 0);
  EXPECT_EQ(SndChannelVolume(6), 127);
  // The last 100 frames of the ring and, wrapping, the first 100.
  const std::vector<uint8_t> ramp = Ramp(1000, 200);
  ASSERT_EQ(SndPushRing(6, (kRingFrames - 100) * 4, ramp.data(), uint32_t(ramp.size())), 0);
  Advance(100);  // 0.1 s: the whole ring once
  EXPECT_EQ(SndGetPos(6), 0u);  // round once, back at its start
  const std::vector<int16_t> played = StopAndRead();
  ASSERT_GE(played.size(), size_t(kRingFrames) * 2);
  EXPECT_EQ(played[0], 1100);  // the wrapped part at the ring's start
  EXPECT_EQ(played[2 * 99], 1199);
  EXPECT_EQ(played[2 * 100], 0);  // silence until the pushed end
  EXPECT_EQ(played[2 * (kRingFrames - 100)], 1000);
  EXPECT_EQ(played[2 * (kRingFrames - 1)], 1099);
}

TEST_F(PushedRing, RefusedWhereItCannotPlay) {
  EXPECT_EQ(SndStartPushed(6, 4000, 22050, 127), 1);    // not the device's rate
  EXPECT_EQ(SndStartPushed(2, 4000, kDeviceRate, 127), 1);  // not a stream channel
  EXPECT_EQ(SndStartPushed(6, 3, kDeviceRate, 127), 1);     // not one frame
  const std::vector<uint8_t> ramp = Ramp(0, 4);
  EXPECT_EQ(SndPushRing(5, 0, ramp.data(), uint32_t(ramp.size())), 1);  // no ring there
}

}  // namespace
