// The fast transparent and scaled routines against plain pixel-by-pixel
// loops kept here, on random pictures, steps, corners and clips: every
// output pixel (and every hit result) must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "draw_fixtures.h"
#include "graphics/draw.h"
#include "graphics/image.h"
#include "graphics/limits.h"
#include "graphics/surface.h"
#include "random_runs.h"

namespace {

constexpr int kRounds = rd_test::RandomRunLength(400);
constexpr int kPitch = 90;  // destination buffers: kPitch x kRows
constexpr int kRows = 200;

class Random {
 public:
  explicit Random(unsigned seed) : gen_(seed) {}
  int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  // A pixel: often transparent, sometimes 0x0020 (which 5-5-5 turns into 0).
  uint16_t Pixel() {
    int k = In(0, 9);
    return k < 3 ? 0 : k == 3 ? 0x0020 : static_cast<uint16_t>(In(1, 0xFFFF));
  }
  std::vector<uint16_t> Pixels(size_t n) {
    std::vector<uint16_t> v(n);
    for (uint16_t& p : v) p = Pixel();
    return v;
  }
  // An 8-bit picture with transparent colours 0 and 5 and random bytes
  // (odd ones included).
  std::vector<uint8_t> Image8(int w, int h) {
    std::vector<uint8_t> img(Image8Bytes(w, h));
    img[0] = static_cast<uint8_t>(w), img[1] = static_cast<uint8_t>(w >> 8);
    img[2] = static_cast<uint8_t>(h), img[3] = static_cast<uint8_t>(h >> 8);
    for (int k = 1; k < kPaletteColours; ++k) {
      uint16_t c = k == 5 ? 0 : Pixel() | 1;
      img[kRawHeaderBytes + 2 * k] = static_cast<uint8_t>(c);
      img[kRawHeaderBytes + 2 * k + 1] = static_cast<uint8_t>(c >> 8);
    }
    for (size_t i = kImage8HeaderBytes; i < img.size(); ++i)
      img[i] = In(0, 3) == 0 ? 0 : static_cast<uint8_t>(In(0, 255));
    return img;
  }

 private:
  std::mt19937 gen_;
};

// ---- Reference loops: one pixel at a time, as the routines are defined ----

struct RefRect {
  int sx, sy, dx, dy, w, h;
};

RefRect RefClip(int sx, int sy, int w, int h, int srcCols, int srcRows, int dx, int dy, int dstCols,
                int dstRows) {
  RefRect r{sx < 0 ? 0 : sx, sy < 0 ? 0 : sy, dx < 0 ? 0 : dx, dy < 0 ? 0 : dy, 0, 0};
  if (w <= 0 || h <= 0) return r;
  r.w = std::min({w, srcCols - r.sx, dstCols - r.dx});
  r.h = std::min({h, srcRows - r.sy, dstRows - r.dy});
  if (r.w <= 0 || r.h <= 0) r.w = r.h = 0;
  return r;
}

uint16_t RefCopyT(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
                  int dstPitch, uint16_t* dst, uint16_t (*out)(uint16_t), int dstCols, int dstRows) {
  const RefRect c = RefClip(sx, sy, w, h, srcPitch, INT_MAX, dx, dy, dstCols, dstRows);
  uint16_t hit = 0;
  for (int j = 0; j < c.h; ++j)
    for (int i = 0; i < c.w; ++i) {
      uint16_t s = src[(c.sy + j) * srcPitch + c.sx + i];
      uint16_t& d = dst[(c.dy + j) * dstPitch + c.dx + i];
      if (s == 0) continue;
      hit |= d;
      d = out(s);
    }
  return hit;
}

uint16_t Same(uint16_t c) { return c; }
uint16_t Screen555(uint16_t c) { return To555(c); }

enum class ScaledMode { kOpaque, kTransparent, kHit, kShadow };

// The scaled walk stepped per pixel: 16.16 positions, mirrored on a negative
// whole part, destination and source clipping pixel by pixel.
uint16_t RefScaled(ScaledMode mode, int w, int h, uint16_t frac, int16_t whole, int startX, int startY,
                   const uint8_t* img8, int dstPitch, int dstRows, int dx, int dy, uint16_t* dst,
                   int level = 0) {
  const int srcW = Image8Width(img8), srcH = Image8Height(img8);
  const uint64_t step = (static_cast<uint64_t>(whole < 0 ? -whole : whole) << 16) | frac;
  const uint8_t* pixels = Image8Pixels(img8);
  uint16_t hit = 0;
  for (int j = 0; j < h; ++j) {
    const int y = dy + j;
    const uint64_t row = ((std::max(startY, 0) + static_cast<uint64_t>(j)) * step) >> 16;
    if (y < 0 || y >= dstRows || row >= static_cast<uint64_t>(srcH)) continue;
    for (int i = 0; i < w; ++i) {
      const int x = dx + i;
      const uint64_t col = ((std::max(startX, 0) + static_cast<uint64_t>(i)) * step) >> 16;
      if (x < 0 || x >= dstPitch || col >= static_cast<uint64_t>(srcW)) continue;
      const int c = whole < 0 ? srcW - 1 - static_cast<int>(col) : static_cast<int>(col);
      const uint8_t b = pixels[row * srcW + c];
      uint16_t& d = dst[y * dstPitch + x];
      if (mode == ScaledMode::kShadow) {
        if (b != 0) DarkPixel(x, y, level, dstPitch, dst, x, y, dstPitch, dst);
        continue;
      }
      const uint16_t colour = LoadLe16(img8 + kRawHeaderBytes + (b & ~1));
      if (mode != ScaledMode::kOpaque && colour == 0) continue;
      hit |= d;
      d = colour;
    }
  }
  return hit;
}

// ---- Cases ----

struct RectCase {
  int sx, sy, w, h, srcPitch, dx, dy;
};

RectCase RandomRect(Random& r) {
  return {r.In(-3, 40), r.In(-3, 40), r.In(-2, 80), r.In(-2, 60), r.In(1, 80), r.In(-5, 85), r.In(-5, 120)};
}

TEST(RandomDraws, TransparentMemoryCopiesMatchThePixelLoop) {
  Random r(1);
  for (int round = 0; round < kRounds; ++round) {
    const RectCase k = RandomRect(r);
    const std::vector<uint16_t> src = r.Pixels(static_cast<size_t>(k.srcPitch) * kRows);
    const std::vector<uint16_t> start = r.Pixels(kPitch * kRows);
    std::vector<uint16_t> expected = start, actual = start, hitActual = start;
    const uint16_t hit = RefCopyT(k.sx, k.sy, k.w, k.h, k.srcPitch, src.data(), k.dx, k.dy, kPitch,
                                  expected.data(), Same, kPitch, INT_MAX);
    CopyRectT(k.sx, k.sy, k.w, k.h, k.srcPitch, src.data(), k.dx, k.dy, kPitch, actual.data());
    ASSERT_EQ(actual, expected) << "round " << round;
    ASSERT_EQ(CopyRectTHit(k.sx, k.sy, k.w, k.h, k.srcPitch, src.data(), k.dx, k.dy, kPitch,
                           hitActual.data()), hit) << "round " << round;
    ASSERT_EQ(hitActual, expected) << "round " << round;
  }
}

// A copy inside one buffer still runs pixel after pixel: a row shifted right
// by one repeats its first opaque pixel.
TEST(RandomDraws, OverlappingTransparentCopyRunsPixelByPixel) {
  std::vector<uint16_t> row{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  CopyRectT(0, 0, 19, 1, 20, row.data(), 1, 0, 20, row.data());
  EXPECT_EQ(row, std::vector<uint16_t>(20, 5));
}

TEST(RandomDraws, TransparentScreenCopiesMatchThePixelLoopInBothFormats) {
  Random r(2);
  for (int is555 : {0, 1}) {
    draw_test::ScopedSurface surface(is555);
    for (int round = 0; round < kRounds / 4; ++round) {
      RectCase k = RandomRect(r);
      k.dx = r.In(-5, kSurfaceWidth + 5), k.dy = r.In(-5, kSurfaceHeight + 5);
      k.w = r.In(-2, 200);
      const std::vector<uint16_t> src = r.Pixels(static_cast<size_t>(k.srcPitch) * kRows);
      const size_t n = static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight;
      for (size_t i = 0; i < n; ++i) Surface().pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
      std::vector<uint16_t> expected(Surface().pixels, Surface().pixels + n);
      RefCopyT(k.sx, k.sy, k.w, k.h, k.srcPitch, src.data(), k.dx, k.dy, kSurfaceWidth, expected.data(),
               is555 ? Screen555 : Same, kSurfaceWidth, kSurfaceHeight);
      SysPutRectT(k.dx, k.dy, k.w, k.h, k.srcPitch, k.sx, k.sy, src.data());
      ASSERT_EQ(std::vector<uint16_t>(Surface().pixels, Surface().pixels + n), expected) << "555 " << is555 << " round " << round;
    }
  }
}

struct ScaledCase {
  int w, h;
  uint16_t frac;
  int16_t whole;
  int startX, startY, dx, dy;
};

ScaledCase RandomScaled(Random& r) {
  return {r.In(-2, 100), r.In(-2, 80), static_cast<uint16_t>(r.In(0, 0xFFFF)),
          static_cast<int16_t>(r.In(-3, 3)), r.In(-3, 40), r.In(-3, 40), r.In(-40, 90), r.In(-40, 90)};
}

TEST(RandomDraws, ScaledDrawsMatchThePerPixelWalk) {
  Random r(3);
  for (int round = 0; round < kRounds; ++round) {
    const ScaledCase k = RandomScaled(r);
    const std::vector<uint8_t> img = r.Image8(r.In(1, 70), r.In(1, 70));
    const std::vector<uint16_t> start = r.Pixels(kPitch * kRows);
    const int level = r.In(0, 32);
    for (ScaledMode mode : {ScaledMode::kOpaque, ScaledMode::kTransparent, ScaledMode::kHit, ScaledMode::kShadow}) {
      std::vector<uint16_t> expected = start, actual = start;
      const uint16_t hit = RefScaled(mode, k.w, k.h, k.frac, k.whole, k.startX, k.startY, img.data(),
                                     kPitch, kRows, k.dx, k.dy, expected.data(), level);
      uint16_t got = 0;
      auto args = [&](auto fn) {
        return fn(k.w, k.h, k.frac, k.whole, k.startX, k.startY, img.data(), kPitch, k.dx, k.dy, actual.data());
      };
      switch (mode) {
        case ScaledMode::kOpaque: args(PutScaled8); break;
        case ScaledMode::kTransparent: args(PutScaled8T); break;
        case ScaledMode::kHit: got = args(PutScaled8THit); break;
        case ScaledMode::kShadow:
          ShadowScaled(k.w, k.h, k.frac, k.whole, k.startX, k.startY, img.data(), level, kPitch, k.dx, k.dy,
                       actual.data());
          break;
      }
      ASSERT_EQ(actual, expected) << "mode " << static_cast<int>(mode) << " round " << round;
      if (mode == ScaledMode::kHit) {
        ASSERT_EQ(got, hit) << "round " << round;
      }
    }
  }
}

TEST(RandomDraws, ScaledScreenDrawsMatchThePerPixelWalkInBothFormats) {
  Random r(4);
  for (int is555 : {0, 1}) {
    draw_test::ScopedSurface surface(is555);
    const size_t n = static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight;
    for (int round = 0; round < kRounds / 4; ++round) {
      ScaledCase k = RandomScaled(r);
      k.dx = r.In(-40, kSurfaceWidth), k.dy = r.In(-40, kSurfaceHeight);
      const std::vector<uint8_t> img = r.Image8(r.In(1, 70), r.In(1, 70));
      std::vector<uint16_t> expected(n, 0);
      RefScaled(ScaledMode::kTransparent, k.w, k.h, k.frac, k.whole, k.startX, k.startY, img.data(),
                kSurfaceWidth, kSurfaceHeight, k.dx, k.dy, expected.data());
      if (is555)
        for (uint16_t& p : expected) p = To555(p);
      std::fill_n(Surface().pixels, n, 0);
      SysPutScaled8T(k.w, k.h, k.frac, k.whole, k.startX, k.startY, img.data(), k.dx, k.dy);
      ASSERT_EQ(std::vector<uint16_t>(Surface().pixels, Surface().pixels + n), expected) << "555 " << is555 << " round " << round;
    }
  }
}

}  // namespace
