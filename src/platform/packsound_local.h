#pragma once
// What the packed-sound files share: the IMA tables and sample stores.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/bytes.h"
#include "platform/limits.h"

namespace packsound {

// The standard IMA ADPCM step sizes.
inline constexpr std::array<int32_t, kAdpcmSteps> kStepTable = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Step index change per nibble.
inline constexpr std::array<int32_t, 16> kIndexTable = {-1, -1, -1, -1, 2, 4, 6, 8,
                                                        -1, -1, -1, -1, 2, 4, 6, 8};

// The signed difference a nibble adds to the predictor at step size `step`.
constexpr int32_t NibbleDiff(int32_t step, uint32_t nibble) {
  int32_t diff = step >> 3;
  if (nibble & 4) diff += step;
  if (nibble & 2) diff += step >> 1;
  if (nibble & 1) diff += step >> 2;
  return (nibble & 8) ? -diff : diff;
}

constexpr int32_t NextIndex(int32_t index, uint32_t nibble) {
  const int32_t next = index + kIndexTable[nibble & 15];
  return next < 0 ? 0 : (next > int32_t(kAdpcmMaxStepIndex) ? int32_t(kAdpcmMaxStepIndex) : next);
}

constexpr int32_t ClampSample(int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }

// Stores `count` samples as 16-bit little-endian.
inline void StoreSamples(uint8_t* out, const int16_t* samples, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, samples, count * 2);
  } else {
    for (size_t i = 0; i < count; ++i) StoreLe16(out + 2 * i, uint16_t(samples[i]));
  }
}

}  // namespace packsound
