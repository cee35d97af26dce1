#pragma once
// Pixel helpers of the sprite composition.
#include <cstdint>

// Half-way mix of two 5-6-5 colours (the sprite edge pass).
inline uint16_t MixHalf(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(((a & 0xF7DE) >> 1) + ((b & 0xF7DE) >> 1));
}
