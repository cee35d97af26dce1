#pragma once
// Packed-sound encoders: the standard IMA ADPCM encoder (whose output the
// decoders of packsound.h reproduce sample for sample) and GSM 06.10 through
// libgsm, plus the builders of whole packed blocks. Used by rdkit, the tests
// and the benchmarks; the game itself only decodes.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/packsound.h"

// One channel of the ADPCM encoder; it tracks the decoder's state exactly.
struct AdpcmEncoder {
  int32_t predictor = 0;
  int32_t index = 0;  // 0..88
};

// Appends the nibbles of `count` samples (taken `stride` apart) to `out`, two
// per byte, lowest nibble first. `count` must be a multiple of 8.
void AdpcmEncode(AdpcmEncoder& channel, const int16_t* samples, size_t count, size_t stride,
                 std::vector<uint8_t>& out);

// IMA ADPCM of mono samples, padded with silence to whole words of 8.
std::vector<uint8_t> AdpcmEncodeMono(std::span<const int16_t> samples, AdpcmEncoder& state);
// IMA ADPCM of interleaved stereo frames, padded to whole word pairs of 8
// frames: one word of the first channel, then one of the second.
std::vector<uint8_t> AdpcmEncodeStereo(std::span<const int16_t> frames, AdpcmEncoder& left,
                                       AdpcmEncoder& right);

// GSM 06.10 in 65-byte two-frame blocks, padded with silence to whole blocks
// of 320 samples. Empty when libgsm cannot make an encoder.
std::vector<uint8_t> GsmEncode(std::span<const int16_t> samples);

// A whole packed block of `method` from 16-bit samples (interleaved frames
// for stereo). The sample header holds the data length in output bytes of the
// input's own length, and the loop from `loop_frame` to the end (none when
// absent). ADPCM rounds the loop start down to a whole word (8 frames), as
// the decoder needs. Stereo has no separate sample header: its packed data
// starts right after the 24-byte header, and that block is also the form of
// a music file. Empty when the encoder fails or the sound is too long.
std::vector<uint8_t> PackSound(PackMethod method, std::span<const int16_t> samples,
                               std::optional<uint32_t> loop_frame);
