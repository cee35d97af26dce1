// GSM 06.10 full-rate decoding over libgsm, in the 65-byte two-frame packing
// (libgsm's WAV49 option: a 33-byte frame, then a 32-byte frame that takes
// the first frame's last nibble).
#include <gsm.h>

#include <algorithm>
#include <memory>

#include "platform/packsound.h"
#include "platform/packsound_local.h"

using namespace packsound;

namespace {

struct GsmDeleter {
  void operator()(gsm_state* g) const { gsm_destroy(g); }
};
using GsmHandle = std::unique_ptr<gsm_state, GsmDeleter>;

// A decoder state set to the two-frame packing, or null when libgsm cannot
// make one.
GsmHandle MakeDecoder() {
  GsmHandle g(gsm_create());
  int wav49 = 1;
  if (g && gsm_option(g.get(), GSM_OPT_WAV49, &wav49) < 0) g.reset();
  return g;
}

// Decodes one 65-byte block into 320 samples; a frame libgsm rejects gives
// silence.
void DecodeBlock(gsm_state* g, const uint8_t* block, int16_t* samples) {
  // libgsm takes a non-const frame pointer but only reads it.
  auto* first = const_cast<gsm_byte*>(block);
  if (gsm_decode(g, first, samples) < 0) std::fill_n(samples, kGsmFrameSamples, int16_t(0));
  if (gsm_decode(g, first + kGsmFirstFrameSize, samples + kGsmFrameSamples) < 0)
    std::fill_n(samples + kGsmFrameSamples, kGsmFrameSamples, int16_t(0));
}

template <typename Store>
uint32_t DecodeBlocks(const uint8_t* data, uint32_t length, uint8_t* out, uint32_t width,
                      Store store) {
  const uint32_t blocks = length / kGsmBlockSize;
  if (blocks == 0) return 0;
  GsmHandle g = MakeDecoder();
  if (!g) return 0;
  int16_t samples[kGsmBlockSamples];
  for (uint32_t b = 0; b < blocks; ++b) {
    DecodeBlock(g.get(), data + size_t(b) * kGsmBlockSize, samples);
    store(out + size_t(b) * kGsmBlockSamples * width, samples);
  }
  return blocks * kGsmBlockSamples * width;
}

}  // namespace

uint32_t GsmDecode8(const uint8_t* data, uint32_t length, uint8_t* out) {
  return DecodeBlocks(data, length, out, 1, [](uint8_t* dst, const int16_t* samples) {
    for (uint32_t i = 0; i < kGsmBlockSamples; ++i)
      dst[i] = uint8_t((uint16_t(samples[i]) >> 8) + 128);
  });
}

uint32_t GsmDecode16(const uint8_t* data, uint32_t length, uint8_t* out) {
  return DecodeBlocks(data, length, out, 2, [](uint8_t* dst, const int16_t* samples) {
    StoreSamples(dst, samples, kGsmBlockSamples);
  });
}
