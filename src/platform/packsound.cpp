// UnPackSFX: one whole packed block into a sample buffer, checked first.
#include <algorithm>
#include <cstring>

#include "platform/packsound.h"
#include "platform/packsound_local.h"

using namespace packsound;

namespace {

bool IsAdpcm(uint32_t method) { return method == kPackAdpcmMono || method == kPackAdpcmStereo; }
bool IsGsm(uint32_t method) { return method == kPackGsm8 || method == kPackGsm16; }

// Where the packed data of `method` starts in the block.
uint32_t DataOffset(uint32_t method) {
  return method == kPackAdpcmStereo ? kPackedHeaderSize : kPackedDataOffset;
}

// Where the decoded samples of `method` start in the output.
uint32_t OutputOffset(uint32_t method) {
  return method == kPackAdpcmStereo ? 0 : kSampleHeaderSize;
}

// Runs the ADPCM decoder over the block's data; returns the output bytes made.
uint64_t DecodeAdpcm(const uint8_t* packed, const PackedSoundHeader& h, uint8_t* out) {
  AdpcmStream stream;
  AdpcmStreamStart(stream, packed);
  const uint8_t* data = packed + DataOffset(h.method);
  stream.input = stream.input_begin = data;
  stream.input_end = data + h.packed_length;
  stream.output = out + OutputOffset(h.method);
  stream.remaining = h.unpacked_length;
  if (h.method == kPackAdpcmMono) AdpcmDecodeMono(stream, 0);
  else AdpcmDecodeStereo(stream, 0);
  return uint64_t(h.unpacked_length) - stream.remaining;
}

}  // namespace

const char* PackedSoundStatusText(int status) {
  switch (status) {
    case kSoundOk: return "ok";
    case kSoundShortHeader: return "shorter than the 36-byte header";
    case kSoundDataPastEnd: return "packed length runs past the data";
    case kSoundOutputTooLarge: return "unpacked length is larger than the packed data can give";
    case kSoundOutputTooSmall: return "output buffer is too small";
    default: return "unknown status";
  }
}

int64_t PackedSoundOutputSize(const uint8_t* block, size_t size) {
  if (block == nullptr || size < kPackedDataOffset) return kSoundShortHeader;
  const PackedSoundHeader h = ReadPackedHeader(block);
  if (!IsAdpcm(h.method) && !IsGsm(h.method)) return kSampleHeaderSize;
  if (h.packed_length > size - DataOffset(h.method)) return kSoundDataPastEnd;
  uint64_t need = kSampleHeaderSize;
  if (IsAdpcm(h.method)) {
    if (h.unpacked_length > uint64_t(h.packed_length) * kAdpcmOutputPerPacked)
      return kSoundOutputTooLarge;
    need += h.unpacked_length;
  } else {
    const uint64_t width = h.method == kPackGsm16 ? 2 : 1;
    need += uint64_t(h.packed_length / kGsmBlockSize) * kGsmBlockSamples * width;
  }
  if (need > kMaxUnpackedSound || need > SIZE_MAX) return kSoundOutputTooLarge;
  return int64_t(need);
}

int UnPackSFX(const uint8_t* packed, size_t packed_size, uint8_t* out, size_t out_size) {
  const int64_t need = PackedSoundOutputSize(packed, packed_size);
  if (need < 0) return int(need);
  if (out == nullptr || out_size < uint64_t(need)) return kSoundOutputTooSmall;
  const PackedSoundHeader h = ReadPackedHeader(packed);
  std::memcpy(out, packed + kPackedHeaderSize, kSampleHeaderSize);
  const uint8_t* data = packed + DataOffset(h.method);
  uint8_t* samples = out + OutputOffset(h.method);
  uint64_t made = 0;
  switch (h.method) {
    case kPackAdpcmMono:
    case kPackAdpcmStereo: made = DecodeAdpcm(packed, h, out); break;
    case kPackGsm8: made = GsmDecode8(data, h.packed_length, samples); break;
    case kPackGsm16: made = GsmDecode16(data, h.packed_length, samples); break;
    default: return kSoundOk;  // an unknown method carries only the sample header
  }
  // What the data could not fill stays silent (the copied header excepted).
  const uint64_t filled = std::max<uint64_t>(kSampleHeaderSize, OutputOffset(h.method) + made);
  if (filled < uint64_t(need)) std::memset(out + filled, 0, size_t(uint64_t(need) - filled));
  return kSoundOk;
}
