#pragma once
// Audio files for `rdkit sound`: reading any format libsndfile knows (WAV,
// FLAC, Ogg ...), converting channel count and rate, and writing files so
// that nothing is left half-written.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rdkit {

// Interleaved float frames in [-1, 1] (more where the source clips).
struct Audio {
  uint32_t rate = 0;
  uint32_t channels = 0;
  std::vector<float> samples;
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Reads an audio file; throws ToolError("PATH: reason").
Audio ReadAudio(const std::string& path);

// The same sound with `channels` channels (1 or 2: a mix-down averages, a
// mono source is copied to both sides) at `rate` samples per second.
Audio ConvertAudio(const Audio& in, uint32_t rate, uint32_t channels, const std::string& path);

// 16-bit samples, clipped to the 16-bit range; warns on standard error, naming
// `path`, when samples clip or the whole sound is silent.
std::vector<int16_t> ToPcm16(const Audio& audio, const std::string& path);

// The frame at `seconds` into a sound of `frames` frames at `rate`; throws
// when it is negative or past the end.
uint32_t FrameAt(double seconds, uint32_t rate, size_t frames, const std::string& path,
                 const char* what);

// Whole files.
// A WAV file of 16-bit signed samples (bits 16) or 8-bit unsigned bytes
// (bits 8), written the same way.
void WriteWav(const std::string& path, const uint8_t* data, size_t bytes, uint32_t channels,
              uint32_t rate, int bits);

}  // namespace rdkit
