#pragma once
// What the packed-sound files share: the limits, the IMA arithmetic (public in
// platform/ima_adpcm.h, since the toolkit's encoder shares it) and the sample
// stores.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/bytes.h"
#include "platform/ima_adpcm.h"
#include "platform/limits.h"

namespace packsound {

// Stores `count` samples as 16-bit little-endian.
inline void StoreSamples(uint8_t* out, const int16_t* samples, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, samples, count * 2);
  } else {
    for (size_t i = 0; i < count; ++i) StoreLe16(out + 2 * i, uint16_t(samples[i]));
  }
}

}  // namespace packsound
