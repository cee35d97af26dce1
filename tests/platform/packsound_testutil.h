#pragma once
// Helpers of the packed-sound tests: synthetic material, independent decoding
// through the sox program, and error measures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/bytes.h"

namespace packsound_test {

// Voiced syllables with a wandering pitch, three formants and breathy noise,
// separated by short pauses: the kind of material effects and speech are.
inline std::vector<int16_t> SpeechLike(size_t count, double rate, uint32_t seed = 1) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  const double formants[3] = {600, 1700, 2600}, widths[3] = {120, 180, 260};
  std::vector<int16_t> out(count);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double f0 = 140 + 40 * std::sin(2 * M_PI * 1.3 * t) + 15 * std::sin(2 * M_PI * 5.1 * t);
    phase += f0 / rate;
    const double syllable = std::sin(M_PI * std::fmod(t * 4.0, 1.0));  // 4 per second
    const double envelope = std::fmod(t, 1.1) < 0.9 ? syllable * syllable : 0.0;
    double v = 0;
    for (int h = 1; h * f0 < rate / 2 && h < 40; ++h) {
      double gain = 0;
      for (int f = 0; f < 3; ++f) {
        const double d = (h * f0 - formants[f]) / widths[f];
        gain += std::exp(-0.5 * d * d) / (f + 1);
      }
      v += (gain + 0.02) / h * std::sin(2 * M_PI * h * phase);
    }
    v = envelope * (0.5 * v + 0.01 * noise(rng));
    out[i] = int16_t(std::lround(std::clamp(v * 20000.0, -32768.0, 32767.0)));
  }
  return out;
}

// Full-scale white noise: drives the predictor into its clamps.
inline std::vector<int16_t> LoudNoise(size_t count, uint32_t seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(-32768, 32767);
  std::vector<int16_t> out(count);
  for (auto& s : out) s = int16_t(d(rng));
  return out;
}

// Interleaves two channels.
inline std::vector<int16_t> Interleave(std::span<const int16_t> l, std::span<const int16_t> r) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < l.size(); ++i) out.push_back(l[i]), out.push_back(r[i]);
  return out;
}

// Signal-to-noise ratio of `decoded` against `original`, in dB.
inline double SnrDb(std::span<const int16_t> original, std::span<const int16_t> decoded) {
  double signal = 0, error = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    const double d = double(original[i]) - decoded[i];
    signal += double(original[i]) * original[i];
    error += d * d;
  }
  return error == 0 ? 200.0 : 10 * std::log10(signal / error);
}

inline std::vector<int16_t> ToSamples(const uint8_t* bytes, size_t count) {
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = int16_t(LoadLe16(bytes + 2 * i));
  return out;
}

// ---- WAV containers that sox decodes on its own ----


inline std::vector<uint8_t> Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t block_align,
                                uint16_t samples_per_block, uint32_t frames,
                                const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  PutLe32(b, 20);
  PutLe16(b, tag), PutLe16(b, channels), PutLe32(b, rate);
  PutLe32(b, uint32_t(uint64_t(rate) * block_align / samples_per_block));
  PutLe16(b, block_align), PutLe16(b, tag == 0x11 ? 4 : 0), PutLe16(b, 2), PutLe16(b, samples_per_block);
  b.insert(b.end(), {'f', 'a', 'c', 't'}), PutLe32(b, 4), PutLe32(b, frames);
  b.insert(b.end(), {'d', 'a', 't', 'a'}), PutLe32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() & 1) b.push_back(0);
  const uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
  return b;
}

// One IMA ADPCM block of a WAV file: a header word per channel (its first
// sample and step index), then our packed words, which already have the
// WAV block's layout (8 nibbles of one channel per word, channels in turn).
// sox gives the header sample first, then one sample per nibble.
inline std::vector<uint8_t> ImaWav(uint16_t channels, uint32_t rate, const int16_t* predictors,
                                   uint8_t index, const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> block;
  for (int c = 0; c < channels; ++c) PutLe16(block, uint16_t(predictors[c])), block.push_back(index), block.push_back(0);
  block.insert(block.end(), packed.begin(), packed.end());
  const uint16_t per_block = uint16_t(packed.size() * 2 / channels + 1);
  return Wav(0x11, channels, rate, uint16_t(block.size()), per_block, per_block, block);
}

// GSM 06.10 in WAV 49 blocks of 65 bytes and 320 samples.
inline std::vector<uint8_t> GsmWav(uint32_t rate, const std::vector<uint8_t>& packed) {
  return Wav(0x31, 1, rate, 65, 320, uint32_t(packed.size() / 65 * 320), packed);
}

// Decodes a WAV file with the sox program to signed 16-bit samples. Empty
// when sox fails.
inline std::vector<int16_t> SoxDecode(const std::vector<uint8_t>& wav) {
  namespace fs = std::filesystem;
  static int serial = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("packsound_sox_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  fs::create_directories(dir);
  const fs::path in = dir / "in.wav", out = dir / "out.raw";
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  const std::string cmd = "sox -V1 -D '" + in.string() + "' -t raw -e signed-integer -b 16 -L '" +
                          out.string() + "' 2>&1";
  std::vector<int16_t> samples;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream f(out, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    samples = ToSamples(bytes.data(), bytes.size() / 2);
  }
  fs::remove_all(dir);
  return samples;
}

}  // namespace packsound_test
