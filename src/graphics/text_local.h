#pragma once
// Shared by the text files only: access to the loaded fonts.
#include <cstdint>

struct Glyph {
  const uint8_t* pixels = nullptr;  // width x height bytes, checked at load time
  int width = 0;
  int height = 0;
};

// The glyph of byte c in font 0 (large) or any other number (small); an empty
// glyph when the font is not loaded.
Glyph FontGlyph(int font, uint8_t c);
