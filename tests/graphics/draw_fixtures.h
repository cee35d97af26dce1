#pragma once
// Small pictures and switches shared by the drawing tests.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "graphics/image.h"
#include "graphics/surface.h"
#include "platform/bytes.h"

namespace draw_test {

// A raw image (width, height, pixels) as words.
inline std::vector<uint16_t> Raw(int w, int h, std::initializer_list<uint16_t> pixels) {
  std::vector<uint16_t> img{static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
  img.insert(img.end(), pixels.begin(), pixels.end());
  img.resize(2 + static_cast<size_t>(w) * h, 0);
  return img;
}

// An 8-bit image whose palette holds `colours` from index 0 and whose pixels
// are colour numbers (stored as byte offsets).
inline std::vector<uint8_t> Image8(int w, int h, std::initializer_list<uint16_t> colours,
                                   std::initializer_list<int> colourNumbers) {
  std::vector<uint8_t> img(Image8Bytes(w, h), 0);
  StoreLe16(img.data(), static_cast<uint16_t>(w)), StoreLe16(img.data() + 2, static_cast<uint16_t>(h));
  int k = 0;
  for (uint16_t c : colours) StoreLe16(img.data() + kRawHeaderBytes + 2 * k++, c);
  size_t i = 0;
  for (int n : colourNumbers) img[kImage8HeaderBytes + i++] = static_cast<uint8_t>(2 * n);
  return img;
}

// Locks a cleared work surface in the given pixel format for one test, and
// puts everything back afterwards (the test switch for 5-5-5).
class ScopedSurface {
 public:
  explicit ScopedSurface(int is555 = 0) : saved555_(Surface().is555) {
    LockWorkSurface();
    std::fill(Surface().pixels, Surface().pixels + static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight, uint16_t{0});
    Surface().is555 = is555;
  }
  ~ScopedSurface() {
    Surface().is555 = saved555_;
    UnlockWorkSurface();
  }
  uint16_t At(int x, int y) const { return WorkSurfacePixels()[static_cast<size_t>(y) * kSurfaceWidth + x]; }

 private:
  int saved555_;
};

}  // namespace draw_test
