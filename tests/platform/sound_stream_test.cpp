// Music streams: a looping ADPCM track against one continuous decode, a
// plain PCM file that ends and drains, and files that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/packsound.h"
#include "toolkit/packsound_encode.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "sound_test_util.h"

namespace {

using sound_test::SoundLayerTest;

std::vector<int16_t> StereoTone(size_t frames) {
  std::vector<int16_t> s(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    s[2 * i] = int16_t(9000 * std::sin(i * 0.031) + 3000 * std::sin(i * 0.17));
    s[2 * i + 1] = int16_t(7000 * std::sin(i * 0.047 + 1));
  }
  return s;
}

class SoundStreamTest : public SoundLayerTest {
 protected:
  void SetUp() override {
    SoundLayerTest::SetUp();
    std::filesystem::create_directories(folder_ / "MUSIC");
    SetDataRoots({folder_.string()});
  }
  void TearDown() override {
    SoundLayerTest::TearDown();
    SetDataRoots({});
  }
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_ / "MUSIC" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

TEST_F(SoundStreamTest, ALoopingTrackMatchesOneContinuousDecode) {
  // 0.7 s with its loop from 0.18 s: it loops a dozen times and the ring
  // (4 s) is refilled chunk by chunk, its wrap falling inside a chunk.
  const std::vector<uint8_t> track = PackSound(kPackAdpcmStereo, StereoTone(30720), 8000);
  ASSERT_FALSE(track.empty());
  Write("TRACK.PMS", track);
  ASSERT_EQ(SndPlayStream(5, "MUSIC\\TRACK.PMS", 0, 0, kMusicFlags, kDeviceRate, 127), 0);
  SndSetPan(5, 127);
  Advance(9000);
  EXPECT_EQ(SndIsPlaying(5), 1);
  const std::vector<int16_t> got = StopAndRead();

  std::vector<int16_t> want(got.size());
  AdpcmStream d;
  AdpcmStreamStart(d, track.data());
  d.input = d.input_begin = track.data() + kPackedHeaderSize;
  d.input_end = track.data() + track.size();
  d.output = reinterpret_cast<uint8_t*>(want.data());
  d.remaining = uint32_t(want.size() * 2);
  AdpcmDecodeStereo(d, 1);
  ASSERT_EQ(d.remaining, 0u);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << "sample " << i;
}

TEST_F(SoundStreamTest, APlainFileEndsWhenItsLastFrameIsHeard) {
  const size_t frames = 5 * kDeviceRate + 1234;  // longer than the ring
  std::vector<int16_t> pcm = StereoTone(frames);
  Write("PLAIN.RAW", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(pcm.data()),
                                          reinterpret_cast<uint8_t*>(pcm.data() + pcm.size())));
  ASSERT_EQ(SndPlayStream(6, "MUSIC\\PLAIN.RAW", 0, 0, kSndStereo, kDeviceRate, 127), 0);
  SndSetPan(6, 128);
  const size_t end_tick = (frames * 1000 / 5 + kDeviceRate - 1) / kDeviceRate;  // first tick past the end
  Advance(int(end_tick - 1) * 5);
  EXPECT_EQ(SndIsPlaying(6), 1);
  EXPECT_NE(SndChannelFlags(6) & kSndFileEnded, 0);
  Advance(5);
  EXPECT_EQ(SndIsPlaying(6), 0);
  Advance(100);
  const std::vector<int16_t> got = StopAndRead();
  std::fill_n(pcm.begin(), 35, int16_t(0));  // the 70-byte file header is silent
  ASSERT_GE(got.size(), pcm.size());
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], i < pcm.size() ? pcm[i] : 0) << "sample " << i;
}

TEST_F(SoundStreamTest, FilesThatCannotPlayLeaveTheChannelFree) {
  std::vector<uint8_t> track = PackSound(kPackAdpcmStereo, StereoTone(800), 0);
  track[0] = '2';  // not stereo ADPCM
  Write("MONO.PMS", track);
  Write("SHORT.PMS", {'3', 0, 0});
  for (const char* name : {"MUSIC\\NONE.PMS", "MUSIC\\MONO.PMS", "MUSIC\\SHORT.PMS", "..\\X.PMS"}) {
    EXPECT_EQ(SndPlayStream(5, name, 0, 0, kMusicFlags, kDeviceRate, 127), 1) << name;
    EXPECT_EQ(SndChannelFlags(5), 0) << name;
  }
  EXPECT_EQ(SndPlayStream(5, "MUSIC\\MONO.PMS", 0, 0, kMusicFlags, 22050, 127), 1);
}

}  // namespace
