// Fuzzes UnPackSFX over arbitrary blocks, with the output buffer sized by
// PackedSoundOutputSize exactly as a caller would, and the looping stream
// decoder over the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/packsound.h"

namespace {

// The stream decoder with the loop on, over the bytes after the header, for
// at most 8 KiB of output.
void FuzzStream(const uint8_t* data, size_t size) {
  if (size < 24) return;
  AdpcmStream s;
  AdpcmStreamStart(s, data);
  std::vector<uint8_t> out(s.header.unpacked_length % 8192);
  s.input = s.input_begin = data + 24;
  s.input_end = data + size;
  s.output = out.data();
  s.remaining = uint32_t(out.size());
  if (s.header.method & 1) AdpcmDecodeStereo(s, 1);
  else AdpcmDecodeMono(s, 1);
  if (s.remaining > out.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int64_t need = PackedSoundOutputSize(data, size);
  if (need < 0) {
    uint8_t out[64];
    if (UnPackSFX(data, size, out, sizeof out) != need) std::abort();
  } else {
    std::vector<uint8_t> out(static_cast<size_t>(need));
    if (UnPackSFX(data, size, out.data(), out.size()) != kSoundOk) std::abort();
  }
  FuzzStream(data, size);
  return 0;
}
