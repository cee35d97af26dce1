#pragma once
// Pictures and a list fixture for the sprite tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "builders.h"
#include "draw_fixtures.h"
#include "graphics/sprite.h"

namespace sprite_test {

constexpr uint16_t kSentinel = 0xDEAD;  // marks pixels no composition touched

// A raw background whose every pixel differs from its neighbours.
inline std::vector<uint16_t> Pattern(int w, int h) {
  std::vector<uint16_t> img = RawPictureWords(w, h, 0);
  for (int i = 0; i < w * h; ++i) img[2 + i] = static_cast<uint16_t>(0x0841 + i * 37);
  return img;
}

// An 8-bit image w x h: colour numbers from a pattern, some transparent.
inline std::vector<uint8_t> Pattern8(int w, int h) {
  std::vector<uint8_t> img(Image8Bytes(w, h), 0);
  img[0] = static_cast<uint8_t>(w), img[1] = static_cast<uint8_t>(w >> 8);
  img[2] = static_cast<uint8_t>(h), img[3] = static_cast<uint8_t>(h >> 8);
  for (int k = 1; k < kPaletteColours; ++k) {
    uint16_t c = static_cast<uint16_t>(0xF800 - k * 0x101);
    img[kRawHeaderBytes + 2 * k] = static_cast<uint8_t>(c);
    img[kRawHeaderBytes + 2 * k + 1] = static_cast<uint8_t>(c >> 8);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img[kImage8HeaderBytes + y * w + x] = static_cast<uint8_t>(2 * ((x * 7 + y * 3) % 17 == 0 ? 0 : 1 + (x + 2 * y) % 120));
  return img;
}

// A locked, cleared surface and an empty list with a background.
class SpriteListTest : public testing::Test {
 protected:
  explicit SpriteListTest(int is555 = 0) : surface_(is555) {}
  void SetUp() override {
    ClearSprites();
    SetSpriteBackground(background.data());
    SetSpriteOutline(false);  // the edge pass has tests of its own
  }
  void TearDown() override { ClearSprites(); }
  // Marks the whole surface so that the next compositions show where they wrote.
  void Mark() { std::fill_n(Surface().pixels, kSurfaceWidth * kSurfaceHeight, kSentinel); }
  uint16_t At(int x, int y) const { return surface_.At(x, y); }
  bool Touched(int x, int y) const { return At(x, y) != kSentinel; }
  // Every pixel of [x1, x2) x [y1, y2) touched (or none).
  bool AllTouched(int x1, int y1, int x2, int y2, bool touched = true) const {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (Touched(x, y) != touched) return false;
    return true;
  }

  std::vector<uint16_t> background = Pattern(320, 200);
  draw_test::ScopedSurface surface_;
};

}  // namespace sprite_test
