// Volume and pan in hundredths of a decibel, their gains, and the rate
// conversion of sources.
#include <samplerate.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sound_local.h"

namespace {

// The millibels of every volume 0..127 and every pan 0..255, truncated
// toward zero like an integer conversion of the formula.
const std::array<int, kMaxChannelVolume + 1>& VolumeTable() {
  // Built once, on the first call, as a function-local static. Volume 64 gives 1600 ×
  // log10(64/127) ≈ -476.2, truncated to -476; volume 127 gives 0.
  static const auto table = [] {
    std::array<int, kMaxChannelVolume + 1> t{};
    t[0] = kSilentMillibels;
    for (int v = 1; v <= kMaxChannelVolume; ++v) t[v] = int(1600.0 * std::log10(v / 127.0));
    return t;
  }();
  return table;
}

const std::array<int, 256>& PanTable() {
  static const auto table = [] {
    std::array<int, 256> t{};
    for (int p = 0; p < 256; ++p) {
      // Pan 0 is read as 1. Pans left of centre give negative values and pans right of centre
      // positive ones: pan 64 gives -476 and pan 192 gives +476. Centre stays 0 from the zero
      // initialisation.
      const int q = std::max(p, 1);
      if (q < kCentrePan) t[p] = int(1600.0 * std::log10(q / 127.0));
      else if (q > kCentrePan) t[p] = int(-1600.0 * std::log10((256 - q) / 127.0));
    }
    return t;
  }();
  return table;
}

}  // namespace

int VolumeMillibels(int volume) {
  // Out-of-range volumes are clamped, so -5 reads entry 0 and 200 reads entry 127.
  return VolumeTable()[size_t(std::clamp(volume, 0, kMaxChannelVolume))];
}

int PanMillibels(int pan) { return PanTable()[size_t(std::clamp(pan, 0, 255))]; }

int32_t MillibelsToGain(int millibels) {
  if (millibels <= kSilentMillibels) return 0;
  if (millibels >= 0) return kGainOne;
  // The amplitude is 10^(mb/2000): -476 gives about 0.578 × kGainOne.
  return int32_t(std::lround(kGainOne * std::pow(10.0, millibels / 2000.0)));
}

void ChannelGains(int volume, int pan, int32_t* left, int32_t* right) {
  // Volume 127 with pan 192 gives v = 0 and p = 476, so the left gain is about 0.578 × kGainOne
  // and the right gain is kGainOne.
  const int v = VolumeMillibels(volume), p = PanMillibels(pan);
  // A pan toward the right (positive) attenuates the left side, and back.
  *left = MillibelsToGain(std::max(kSilentMillibels, v - std::max(p, 0)));
  *right = MillibelsToGain(std::max(kSilentMillibels, v + std::min(p, 0)));
}

uint32_t ScaleFrames(uint64_t frames, int from_rate, int to_rate) {
  if (from_rate <= 0) return 0;
  // The product is formed in 64 bits before the division: 22050 frames from 22050 to 44100 Hz give
  // 44100.
  return uint32_t(std::min<uint64_t>(frames * uint64_t(to_rate) / uint64_t(from_rate), UINT32_MAX));
}

std::vector<int16_t> ConvertRate(const int16_t* samples, uint32_t frames, int channels,
                                 int from_rate, int to_rate) {
  const size_t count = size_t(frames) * size_t(channels);
  if (from_rate == to_rate || frames == 0) return std::vector<int16_t>(samples, samples + count);
  std::vector<float> in(count);
  src_short_to_float_array(samples, in.data(), int(count));
  const double ratio = double(to_rate) / double(from_rate);
  // One frame beyond the rounded-up ratio leaves room in the output buffer: 1000 frames from 22050
  // to 44100 Hz reserve 2001.
  const size_t out_frames = size_t(std::ceil(frames * ratio)) + 1;
  std::vector<float> out(out_frames * size_t(channels));
  SRC_DATA data{};
  data.data_in = in.data();
  data.data_out = out.data();
  data.input_frames = long(frames);
  data.output_frames = long(out_frames);
  data.src_ratio = ratio;
  // A conversion error returns an empty vector; on success the result holds only the frames the
  // converter actually produced.
  if (src_simple(&data, SRC_LINEAR, channels) != 0) return {};
  std::vector<int16_t> result(size_t(data.output_frames_gen) * size_t(channels));
  src_float_to_short_array(out.data(), result.data(), int(result.size()));
  return result;
}
