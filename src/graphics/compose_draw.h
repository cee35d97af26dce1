#pragma once
// The pixel routines that text and the sprite list compose with.
#include <cstdint>

// The colour c darkened by level 0 to 32 (clamped), by the darkening table.
uint16_t ShadeColor(uint16_t c, int level);

// Half-way mix of two 5-6-5 colours (the sprite edge pass).
inline uint16_t MixHalf(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(((a & 0xF7DE) >> 1) + ((b & 0xF7DE) >> 1));
}
