#pragma once
// The IMA ADPCM arithmetic the packed-sound decoder (packsound_adpcm.cpp) and
// the toolkit's encoder share: step sizes, step index changes and the
// difference a nibble adds to the predicted sample.
#include <array>
#include <cstdint>

#include "platform/limits.h"

// The standard IMA ADPCM step sizes.
inline constexpr std::array<int32_t, kAdpcmSteps> kImaStepTable = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Step index change per nibble.
inline constexpr std::array<int32_t, 16> kImaIndexTable = {-1, -1, -1, -1, 2, 4, 6, 8,
                                                           -1, -1, -1, -1, 2, 4, 6, 8};

// The signed difference a nibble adds to the predictor at step size `step`.
constexpr int32_t ImaNibbleDiff(int32_t step, uint32_t nibble) {
  int32_t diff = step >> 3;
  if (nibble & 4) diff += step;
  if (nibble & 2) diff += step >> 1;
  if (nibble & 1) diff += step >> 2;
  return (nibble & 8) ? -diff : diff;
}

// The step index after `nibble`, kept within the step table.
constexpr int32_t ImaNextIndex(int32_t index, uint32_t nibble) {
  const int32_t next = index + kImaIndexTable[nibble & 15];
  return next < 0 ? 0 : (next > int32_t(kAdpcmMaxStepIndex) ? int32_t(kAdpcmMaxStepIndex) : next);
}

// A predicted sample kept within 16 bits.
constexpr int32_t ImaClampPredictor(int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }
