// Our decoders against sox's own IMA ADPCM and GSM decoders on the same coded
// data, sample for sample.
#include <gtest/gtest.h>

#include <vector>

#include "platform/packsound.h"
#include "toolkit/packsound_encode.h"
#include "packsound_testutil.h"

using namespace packsound_test;

namespace {

struct Stream {
  uint16_t channels;
  int16_t predictors[2];
  uint8_t index;
  std::vector<uint8_t> packed;
};

// Our decoder over the whole stream; `loop_start` and `remaining` as the
// stream context takes them.
std::vector<int16_t> Decode(const Stream& s, uint32_t remaining, uint32_t loop_start = 0,
                            int loop = 0) {
  AdpcmStream st;
  st.header.method = s.channels == 1 ? kPackAdpcmMono : kPackAdpcmStereo;
  st.header.packed_length = uint32_t(s.packed.size());
  st.header.loop_start = loop_start;
  st.header.predictor0 = s.predictors[0], st.header.predictor1 = s.predictors[1];
  st.header.step_index = s.index;
  std::vector<uint8_t> out(remaining);
  st.input = st.input_begin = s.packed.data();
  st.input_end = s.packed.data() + s.packed.size();
  st.output = out.data();
  st.remaining = remaining;
  if (s.channels == 1) AdpcmDecodeMono(st, loop);
  else AdpcmDecodeStereo(st, loop);
  EXPECT_EQ(st.remaining, 0u);
  return ToSamples(out.data(), remaining / 2);
}

// sox's decoding of the same stream, without the block's leading header
// sample(s).
std::vector<int16_t> Sox(const Stream& s) {
  std::vector<int16_t> all = SoxDecode(ImaWav(s.channels, 22050, s.predictors, s.index, s.packed));
  EXPECT_EQ(all.size(), s.packed.size() * 2 + s.channels) << "sox could not decode the stream";
  if (all.size() < s.channels) return {};
  return std::vector<int16_t>(all.begin() + s.channels, all.end());
}

Stream Encode(uint16_t channels, const std::vector<int16_t>& samples, uint8_t index) {
  Stream s{channels, {samples[0], channels == 2 ? samples[1] : int16_t(0)}, index, {}};
  AdpcmEncoder l{s.predictors[0], index}, r{s.predictors[1], index};
  s.packed = channels == 1 ? AdpcmEncodeMono(samples, l) : AdpcmEncodeStereo(samples, l, r);
  return s;
}

struct Material {
  const char* name;
  uint16_t channels;
  std::vector<int16_t> samples;
  uint8_t index;
};

std::vector<Material> Materials() {
  const auto speech = SpeechLike(8000, 22050), other = SpeechLike(8000, 22050, 9);
  const auto noise = LoudNoise(4000);
  return {
      {"mono speech", 1, speech, 0},
      {"mono noise into the clamps", 1, noise, 88},
      {"stereo speech", 2, Interleave(speech, other), 10},
      {"stereo noise", 2, noise, 40},
  };
}

TEST(PackSoundSox, AdpcmMatchesSoxSampleForSample) {
  for (const Material& m : Materials()) {
    SCOPED_TRACE(m.name);
    const Stream s = Encode(m.channels, m.samples, m.index);
    const std::vector<int16_t> ours = Decode(s, uint32_t(s.packed.size() * 4));
    ASSERT_EQ(ours, Sox(s));
  }
}

TEST(PackSoundSox, AllZeroNibblesMatchSox) {
  // The predictor climbs by step/8 while the index falls to 0, then stays.
  for (uint8_t index : {0, 20, 88}) {
    const Stream s{1, {-1234, 0}, index, std::vector<uint8_t>(64, 0)};
    const std::vector<int16_t> ours = Decode(s, 256);
    ASSERT_EQ(ours, Sox(s)) << "index " << int(index);
    if (index == 0) {
      EXPECT_EQ(ours.back(), -1234);
    }
  }
}

TEST(PackSoundSox, LoopingStreamRepeatsTheLoopWithItsSavedState) {
  // Whatever the data, the loop section decodes from the state it had the
  // first time through, so sox's single pass gives every repetition.
  for (uint16_t channels : {1, 2}) {
    SCOPED_TRACE(channels == 1 ? "mono" : "stereo");
    const Stream s = Encode(channels, SpeechLike(4096, 22050, 3), 0);
    const uint32_t loop_start = uint32_t(s.packed.size() / 3 / 8 * 8);
    const std::vector<int16_t> pass = Sox(s);
    std::vector<int16_t> expected = pass;
    const size_t loop_sample = size_t(loop_start) * 2;
    for (int r = 0; r < 2; ++r) expected.insert(expected.end(), pass.begin() + loop_sample, pass.end());
    expected.insert(expected.end(), pass.begin() + loop_sample, pass.begin() + loop_sample + 64);
    const uint32_t remaining = uint32_t(expected.size() * 2);
    EXPECT_EQ(Decode(s, remaining, loop_start, 1), expected);
  }
}

TEST(PackSoundSox, GsmMatchesSoxSampleForSample) {
  const auto speech = SpeechLike(320 * 40 + 100, 22050);
  const std::vector<uint8_t> packed = GsmEncode(speech);
  ASSERT_EQ(packed.size(), 41u * 65);
  const std::vector<int16_t> sox = SoxDecode(GsmWav(22050, packed));
  ASSERT_EQ(sox.size(), 41u * 320) << "sox could not decode the GSM stream";

  std::vector<uint8_t> out16(sox.size() * 2), out8(sox.size());
  EXPECT_EQ(GsmDecode16(packed.data(), uint32_t(packed.size()), out16.data()), out16.size());
  EXPECT_EQ(GsmDecode8(packed.data(), uint32_t(packed.size()), out8.data()), out8.size());
  EXPECT_EQ(ToSamples(out16.data(), sox.size()), sox);
  for (size_t i = 0; i < sox.size(); ++i)
    ASSERT_EQ(out8[i], uint8_t((uint16_t(sox[i]) >> 8) + 128)) << "sample " << i;
}

}  // namespace
