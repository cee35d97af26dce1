// Audio reading, conversion and safe writing for `rdkit sound`, over
// libsndfile and libsamplerate.
#include "sound_audio.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "command.h"
#include "file_io.h"

namespace rdkit {

namespace {

constexpr sf_count_t kReadPieceFrames = 4096;  // frames decoded per read of an input

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw ToolError(path + ": " + what);
}

Audio Remix(const Audio& in, uint32_t channels) {
  Audio out{in.rate, channels, {}};
  const size_t frames = in.Frames();
  out.samples.resize(frames * channels);
  for (size_t f = 0; f < frames; ++f) {
    const float* src = &in.samples[f * in.channels];
    if (channels == 1) {
      float sum = 0;
      for (uint32_t c = 0; c < in.channels; ++c) sum += src[c];
      out.samples[f] = sum / float(in.channels);
    } else {  // stereo: a mono source on both sides, else the first two channels
      out.samples[2 * f] = src[0];
      out.samples[2 * f + 1] = in.channels > 1 ? src[1] : src[0];
    }
  }
  return out;
}

}  // namespace

Audio ReadAudio(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) Fail(path, std::string("cannot read audio: ") + sf_strerror(nullptr));
  Audio audio;
  audio.rate = uint32_t(info.samplerate);
  audio.channels = uint32_t(info.channels);
  if (info.frames < 0 || info.channels <= 0 || info.samplerate <= 0) {
    sf_close(file);
    Fail(path, "audio file has no usable format");
  }
  // The header's frame count only says what the file claims (a few bytes can
  // claim terabytes), so the samples are read in pieces until the data ends.
  std::vector<float> piece(size_t(kReadPieceFrames) * audio.channels);
  for (;;) {
    const sf_count_t got = sf_readf_float(file, piece.data(), kReadPieceFrames);
    if (got <= 0) break;
    audio.samples.insert(audio.samples.end(), piece.begin(), piece.begin() + got * info.channels);
  }
  sf_close(file);
  return audio;
}

Audio ConvertAudio(const Audio& in, uint32_t rate, uint32_t channels, const std::string& path) {
  Audio mixed = in.channels == channels ? in : Remix(in, channels);
  if (mixed.rate == rate || mixed.samples.empty()) {
    mixed.rate = rate;
    return mixed;
  }
  // The output is sized from the ratio, so a rate the converter refuses is
  // refused before anything is allocated (a header's rate of 1 Hz would
  // otherwise ask for 22050 output frames per input frame).
  const double ratio = double(rate) / mixed.rate;
  if (!src_is_valid_ratio(ratio))
    Fail(path, "a sample rate of " + std::to_string(mixed.rate) + " Hz cannot be converted to " +
                   std::to_string(rate) + " Hz");
  Audio out{rate, channels, {}};
  out.samples.resize((size_t(std::ceil(mixed.Frames() * ratio)) + 16) * channels);
  SRC_DATA data{};
  data.data_in = mixed.samples.data();
  data.input_frames = long(mixed.Frames());
  data.data_out = out.samples.data();
  data.output_frames = long(out.samples.size() / channels);
  data.src_ratio = ratio;
  if (int e = src_simple(&data, SRC_SINC_BEST_QUALITY, int(channels)); e != 0)
    Fail(path, std::string("cannot convert the sample rate: ") + src_strerror(e));
  out.samples.resize(size_t(data.output_frames_gen) * channels);
  return out;
}

std::vector<int16_t> ToPcm16(const Audio& audio, const std::string& path) {
  std::vector<int16_t> out(audio.samples.size());
  size_t clipped = 0;
  float peak = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float v = audio.samples[i] * 32768.0f;
    peak = std::max(peak, std::fabs(audio.samples[i]));
    if (v > 32767.0f || v < -32768.0f) ++clipped;
    out[i] = int16_t(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
  }
  if (clipped)
    std::fprintf(stderr, "rdkit: warning: %s: %zu samples clip at full scale\n", path.c_str(), clipped);
  if (peak < 0.001f)  // below -60 dBFS
    std::fprintf(stderr, "rdkit: warning: %s: the sound is silent\n", path.c_str());
  return out;
}

uint32_t FrameAt(double seconds, uint32_t rate, size_t frames, const std::string& path,
                 const char* what) {
  const double frame = std::round(seconds * rate);
  if (!(seconds >= 0) || frame >= double(frames)) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %.3f s lies outside the sound (%.3f s long)", what, seconds,
                  double(frames) / rate);
    Fail(path, text);
  }
  return uint32_t(frame);
}

void WriteWav(const std::string& path, const uint8_t* data, size_t bytes, uint32_t channels,
              uint32_t rate, int bits) {
  TempOutput temp(path);
  if (!temp.made()) throw ToolError(temp.error());
  SF_INFO info{};
  info.samplerate = int(rate);
  info.channels = int(channels);
  info.format = SF_FORMAT_WAV | (bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  SNDFILE* file = sf_open_fd(temp.fd(), SFM_WRITE, &info, SF_FALSE);
  if (!file) Fail(path, std::string("cannot write WAV: ") + sf_strerror(nullptr));
  // Raw writes keep the samples exactly as decoded (libsndfile's WAV is
  // little-endian, unsigned for 8-bit: the bytes we hold).
  const sf_count_t written = sf_write_raw(file, data, sf_count_t(bytes));
  const int closed = sf_close(file);
  if (written != sf_count_t(bytes) || closed != 0) Fail(path, "cannot write WAV data");
  if (!temp.Commit()) throw ToolError(temp.error());
}

}  // namespace rdkit
