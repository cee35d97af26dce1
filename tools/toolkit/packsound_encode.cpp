// The standard IMA ADPCM encoder and libgsm's GSM 06.10 encoder, and the
// builders of whole packed blocks.
#include "toolkit/packsound_encode.h"

#include <gsm.h>

#include <algorithm>
#include <memory>

#include "platform/bytes.h"
#include "platform/ima_adpcm.h"
#include "platform/limits.h"

namespace {

// The nibble the standard encoder picks for `sample`, and the decoder's
// state after it.
uint32_t EncodeSample(AdpcmEncoder& c, int32_t sample) {
  // The encoder quantises the difference from the predictor in three binary steps. For example,
  // with step 16 and a difference of 27: 27 ≥ 16 sets bit 4 and leaves 11; 11 ≥ 8 sets bit 2 and
  // leaves 3; 3 < 4, so the nibble is 6.
  const int32_t step = kImaStepTable[c.index];
  int32_t diff = sample - c.predictor;
  uint32_t nibble = 0;
  // Bit 8 holds the sign, and the remaining bits code the magnitude.
  if (diff < 0) nibble = 8, diff = -diff;
  if (diff >= step) nibble |= 4, diff -= step;
  if (diff >= step >> 1) nibble |= 2, diff -= step >> 1;
  if (diff >= step >> 2) nibble |= 1;
  // The predictor moves by the amount the decoder will reconstruct, not to the true sample. This
  // keeps the encoder in step with the decoder, so quantisation error cannot pile up.
  c.predictor = ImaClampPredictor(c.predictor + ImaNibbleDiff(step, nibble));
  c.index = ImaNextIndex(c.index, nibble);
  return nibble;
}

struct GsmDeleter {
  void operator()(gsm_state* g) const { gsm_destroy(g); }
};

// The 12-byte sample header of a block: data length, loop start, loop length.
// Without a loop (or with one starting at the end) both loop fields are 0.
void WriteSampleHeader(uint8_t* p, uint32_t data_length, bool looped, uint32_t loop_byte) {
  // A loop that starts at or past the end counts as no loop.
  looped = looped && loop_byte < data_length;
  StoreLe32(p, data_length);
  StoreLe32(p + 4, looped ? loop_byte : 0);
  StoreLe32(p + 8, looped ? data_length - loop_byte : 0);
}

std::vector<uint8_t> Assemble(const PackedSoundHeader& h, const uint8_t* sample_header,
                              const std::vector<uint8_t>& data) {
  std::vector<uint8_t> block(kPackedHeaderSize);
  WritePackedHeader(h, block.data());
  // A null sample header leaves the packed data directly after the packed header.
  if (sample_header) block.insert(block.end(), sample_header, sample_header + kSampleHeaderSize);
  block.insert(block.end(), data.begin(), data.end());
  return block;
}

}  // namespace

void AdpcmEncode(AdpcmEncoder& channel, const int16_t* samples, size_t count, size_t stride,
                 std::vector<uint8_t>& out) {
  // The step index is clamped before it is used to index the step table.
  channel.index = std::clamp(channel.index, 0, int32_t(kAdpcmMaxStepIndex));
  // Samples are taken in pairs, and the earlier sample of each pair goes in the low nibble.
  for (size_t i = 0; i < count; i += 2) {
    const uint32_t lo = EncodeSample(channel, samples[i * stride]);
    const uint32_t hi = EncodeSample(channel, samples[(i + 1) * stride]);
    out.push_back(uint8_t(lo | hi << 4));
  }
}

std::vector<uint8_t> AdpcmEncodeMono(std::span<const int16_t> samples, AdpcmEncoder& state) {
  std::vector<int16_t> padded(samples.begin(), samples.end());
  // The sample count is rounded up to a multiple of 8 with zeros. For example, 13 samples become
  // 16.
  padded.resize((padded.size() + 7) / 8 * 8, 0);
  std::vector<uint8_t> out;
  out.reserve(padded.size() / 2);
  AdpcmEncode(state, padded.data(), padded.size(), 1, out);
  return out;
}

std::vector<uint8_t> AdpcmEncodeStereo(std::span<const int16_t> frames, AdpcmEncoder& left,
                                       AdpcmEncoder& right) {
  // A trailing odd sample, which would be half a frame, is dropped.
  std::vector<int16_t> padded(frames.begin(), frames.begin() + frames.size() / 2 * 2);
  // Sixteen values make 8 stereo frames. For example, 10 frames (20 values) are padded to 32
  // values.
  padded.resize((padded.size() + 15) / 16 * 16, 0);
  std::vector<uint8_t> out;
  out.reserve(padded.size() / 2);
  for (size_t f = 0; f < padded.size(); f += 16) {
    // With a stride of 2, the left channel reads the even positions and the right channel reads
    // from offset 1. Each group of 8 frames yields 4 left bytes followed by 4 right bytes.
    AdpcmEncode(left, padded.data() + f, 8, 2, out);
    AdpcmEncode(right, padded.data() + f + 1, 8, 2, out);
  }
  return out;
}

std::vector<uint8_t> GsmEncode(std::span<const int16_t> samples) {
  std::unique_ptr<gsm_state, GsmDeleter> g(gsm_create());
  // The WAV49 option gives libgsm's 65-byte two-frame layout.
  int wav49 = 1;
  if (!g || gsm_option(g.get(), GSM_OPT_WAV49, &wav49) < 0) return {};
  const size_t blocks = (samples.size() + kGsmBlockSamples - 1) / kGsmBlockSamples;
  std::vector<uint8_t> out(blocks * kGsmBlockSize);
  for (size_t b = 0; b < blocks; ++b) {
    // The frame is zero-initialised, so the last block is padded with silence.
    gsm_signal frame[kGsmBlockSamples] = {};
    const size_t first = b * kGsmBlockSamples;
    std::copy_n(samples.begin() + first, std::min<size_t>(kGsmBlockSamples, samples.size() - first),
                frame);
    // The encoder writes 32 bytes and keeps a nibble, then 33 starting with it.
    gsm_encode(g.get(), frame, out.data() + b * kGsmBlockSize);
    gsm_encode(g.get(), frame + kGsmFrameSamples, out.data() + b * kGsmBlockSize + 32);
  }
  return out;
}

std::vector<uint8_t> PackSound(PackMethod method, std::span<const int16_t> samples,
                               std::optional<uint32_t> loop_frame) {
  const size_t channels = method == kPackAdpcmStereo ? 2 : 1;
  const size_t frames = samples.size() / channels;
  // If the input is larger than an eighth of kMaxUnpackedSound, counted in bytes at two per
  // sample, the result is empty.
  if (samples.size() * 2 > kMaxUnpackedSound / 8) return {};
  const bool looped = loop_frame.has_value() && *loop_frame < frames;
  const uint32_t loop = looped ? *loop_frame : 0;
  PackedSoundHeader h;
  h.method = method;
  uint8_t sample_header[kSampleHeaderSize];
  std::vector<uint8_t> data;
  if (method == kPackAdpcmMono || method == kPackAdpcmStereo) {
    // Each predictor starts at its channel's first sample, and both step indexes start at 0. These
    // starting values are written into the header for the decoder.
    AdpcmEncoder left{frames ? samples[0] : 0, 0};
    AdpcmEncoder right{frames && channels == 2 ? samples[1] : 0, 0};
    h.predictor0 = int16_t(left.predictor), h.predictor1 = int16_t(right.predictor);
    data = channels == 1 ? AdpcmEncodeMono(samples, left) : AdpcmEncodeStereo(samples, left, right);
    const uint32_t word = 4 * uint32_t(channels);  // packed bytes per 8 frames
    // The loop start is rounded down to a whole word. For example, stereo loop frame 21 gives 21 /
    // 8 × 8 = 16 bytes, which is frame 16.
    h.loop_start = loop / 8 * word;
    h.unpacked_length = uint32_t(data.size()) * kAdpcmOutputPerPacked;
    // The data length is the input's own byte length, not the padded one. The loop byte is derived
    // from the rounded loop start.
    WriteSampleHeader(sample_header, uint32_t(samples.size() * 2), looped,
                      h.loop_start * kAdpcmOutputPerPacked);
  } else if (method == kPackGsm8 || method == kPackGsm16) {
    data = GsmEncode(samples);
    // Empty data from non-empty input means libgsm failed. Empty input, by contrast, gives a valid
    // empty block.
    if (data.empty() && !samples.empty()) return {};
    const uint32_t width = method == kPackGsm16 ? 2 : 1;
    // The unpacked length counts the padded samples. For example, 500 samples make 2 blocks, which
    // is 640 samples, or 1280 bytes for the 16-bit form.
    h.unpacked_length = uint32_t(data.size() / kGsmBlockSize * kGsmBlockSamples * width);
    WriteSampleHeader(sample_header, uint32_t(samples.size() * width), looped, loop * width);
  } else {
    return {};
  }
  h.packed_length = uint32_t(data.size());
  // Only stereo omits the sample header.
  return Assemble(h, method == kPackAdpcmStereo ? nullptr : sample_header, data);
}
