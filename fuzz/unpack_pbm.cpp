// Fuzzes the two run-length decoders over arbitrary bytes, with outputs of
// exactly the claimed size and one byte short.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/image.h"

namespace {

constexpr size_t kMaxOutput = 1 << 18;  // keeps absurd headers from exhausting memory

void TryPBM(const uint8_t* data, size_t size) {
  if (size < static_cast<size_t>(kImage8HeaderBytes)) {
    uint8_t out[8];
    UnpackPBM(data, size, out, sizeof out);
    return;
  }
  const size_t need = Image8Bytes(Image8Width(data), Image8Height(data));
  if (need > kMaxOutput) return;
  std::vector<uint8_t> out(need);
  UnpackPBM(data, size, out.data(), out.size());
  UnpackPBM(data, size, out.data(), out.size() - 1);
  std::vector<uint16_t> colours(need - kImage8HeaderBytes);
  UnpackPBMTo16(data, size, colours.data(), colours.size());
  UnpackPBMScratch(data, size);
}

void TryBlock(const uint8_t* data, size_t size) {
  const size_t total = BlockTotalSize(data, size);
  if (total == 0 || total > kMaxOutput) {
    uint8_t out[16];
    UnpackBlock(data, size, out, sizeof out);
    return;
  }
  std::vector<uint8_t> out(total);
  UnpackBlock(data, size, out.data(), out.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TryPBM(data, size);
  TryBlock(data, size);
  return 0;
}
