// Darkening and blending by their rules, fading, tinting.
#include <gtest/gtest.h>

#include <vector>

#include "draw_fixtures.h"
#include "graphics/draw.h"

using draw_test::Image8;
using draw_test::Raw;

namespace {

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

TEST(Darkening, TellingRows) {
  struct Row { int level; uint16_t in, out; } rows[] = {
      {8, Rgb(31, 63, 31), Rgb(23, 47, 23)},
      {16, Rgb(31, 63, 31), Rgb(15, 31, 15)},
      {24, Rgb(31, 63, 31), Rgb(8, 16, 8)},
      {31, Rgb(31, 63, 31), Rgb(1, 2, 1)},
      {32, 0xFFFF, 0x0001},
      {0, 0x0000, 0x0001},
      {0, Rgb(7, 9, 11), Rgb(7, 9, 11)},
      {17, Rgb(0, 63, 0), Rgb(0, 30, 1)},  // 63 x 15 / 32 = 29.53 -> 30 by the rule
      {40, 0xFFFF, 0x0001},                // levels beyond 32 count as 32
  };
  for (const Row& r : rows) EXPECT_EQ(DarkColour(r.in, r.level), r.out) << "level " << r.level;
}

TEST(Darkening, RectAndPixelWriteDarkenedSourcePixels) {
  const std::vector<uint16_t> src{0xFFFF, 0x0000, Rgb(31, 0, 0), 0xFFFF};
  std::vector<uint16_t> dst(4, 0x1234);
  DarkRect(0, 0, 2, 2, 16, 2, src.data(), 0, 0, 2, dst.data());
  EXPECT_EQ(dst, (std::vector<uint16_t>{Rgb(15, 31, 15), 0x0001, Rgb(15, 0, 1), Rgb(15, 31, 15)}));
  std::vector<uint16_t> one(4, 0);
  DarkPixel(1, 1, 32, 2, src.data(), 0, 1, 2, one.data());
  EXPECT_EQ(one, (std::vector<uint16_t>{0, 0, 0x0001, 0}));
}

TEST(Blend, StepIsRoundedToNearestWithTiesToEven) {
  struct Row { uint16_t c, t; int alpha; uint16_t out; } rows[] = {
      {Rgb(0, 0, 0), Rgb(31, 63, 31), 0, Rgb(0, 0, 0)},      // alpha 0 leaves the pixel
      {Rgb(0, 0, 0), Rgb(31, 63, 31), 16, Rgb(16, 32, 16)},  // 15.5 -> 16, 31.5 -> 32
      {Rgb(0, 0, 0), Rgb(31, 63, 31), 31, Rgb(30, 61, 30)},  // 30.03 -> 30, 61.03 -> 61
      {Rgb(0, 0, 0), Rgb(1, 1, 1), 16, Rgb(0, 0, 0)},        // 0.5 -> 0 (even)
      {Rgb(0, 0, 0), Rgb(3, 3, 3), 16, Rgb(2, 2, 2)},        // 1.5 -> 2 (even)
      {Rgb(10, 20, 10), Rgb(0, 0, 0), 16, Rgb(5, 10, 5)},    // negative differences
      {Rgb(1, 1, 1), Rgb(0, 0, 0), 16, Rgb(1, 1, 1)},        // -0.5 -> 0
      {Rgb(3, 3, 3), Rgb(0, 0, 0), 16, Rgb(1, 1, 1)},        // -1.5 -> -2
  };
  for (const Row& r : rows)
    EXPECT_EQ(BlendColour(r.c, r.t, r.alpha), r.out) << std::hex << r.c << " to " << r.t << " a " << std::dec << r.alpha;
}

TEST(Blend, ImagesSkipTransparentPixelsAndTintUsesTheMaskBlue) {
  auto dst = Raw(2, 1, {0, 0});
  const auto img16 = Raw(2, 1, {Rgb(31, 63, 31), 0});
  BlendImage16(16, img16.data(), dst.data());
  EXPECT_EQ(dst[2], Rgb(16, 32, 16));
  EXPECT_EQ(dst[3], 0);
  dst = Raw(2, 1, {0, 0});
  const auto img8 = Image8(2, 1, {0, Rgb(31, 63, 31)}, {0, 1});
  BlendImage8(16, img8.data(), dst.data());
  EXPECT_EQ(dst[2], 0);
  EXPECT_EQ(dst[3], Rgb(16, 32, 16));
  dst = Raw(2, 1, {0, 0});
  const auto mask = Image8(2, 1, {Rgb(5, 5, 0), Rgb(0, 0, 16)}, {0, 1});  // alpha 0 and 16
  TintMask(Rgb(31, 63, 31), mask.data(), dst.data());
  EXPECT_EQ(dst[2], 0);
  EXPECT_EQ(dst[3], Rgb(16, 32, 16));
}

TEST(Fade, MovesOneStepPerChannelWithoutPassingTheTarget) {
  auto image = Raw(3, 1, {Rgb(0, 0, 0), Rgb(10, 10, 10), Rgb(5, 6, 7)});
  const auto target = Raw(3, 1, {Rgb(31, 63, 31), Rgb(9, 9, 9), Rgb(5, 6, 7)});
  FadeStep(image.data(), target.data());
  EXPECT_EQ(image[2], Rgb(1, 2, 1));
  EXPECT_EQ(image[3], Rgb(9, 9, 9));  // green moves one unit only: never past the target
  EXPECT_EQ(image[4], Rgb(5, 6, 7));
  for (int k = 0; k < 40; ++k) FadeStep(image.data(), target.data());
  EXPECT_EQ(image, target);
}

}  // namespace
