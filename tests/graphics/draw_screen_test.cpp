// Screen routines in both pixel formats, and their clipping.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw_fixtures.h"
#include "graphics/draw.h"
#include "graphics/limits.h"

using draw_test::Image8;
using draw_test::Raw;
using draw_test::ScopedSurface;

namespace {

class ScreenFormat : public ::testing::TestWithParam<int> {};

// The colour the screen holds for a 5-6-5 colour in the format under test.
uint16_t Stored(uint16_t c, int is555) { return is555 ? To555(c) : c; }

TEST_P(ScreenFormat, PutPixelDrawsOnlyInsideTheScreen) {
  ScopedSurface surface(GetParam());
  struct Case { int x, y; bool drawn; } cases[] = {
      {639, 479, true}, {0, 0, true}, {640, 0, false}, {0, 480, false}, {-1, 5, false}, {5, -1, false}};
  for (const Case& c : cases) {
    SysPutPixel(c.x, c.y, 0xFFFF);
    if (c.x >= 0 && c.y >= 0 && c.x < kSurfaceWidth && c.y < kSurfaceHeight) {
      EXPECT_EQ(surface.At(c.x, c.y), c.drawn ? Stored(0xFFFF, GetParam()) : 0) << c.x << "," << c.y;
    }
  }
}

TEST_P(ScreenFormat, PutImageOfWidthThreeAndCutAtTheRightEdge) {
  ScopedSurface surface(GetParam());
  const auto img = Raw(3, 2, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0001, 0x0800});
  SysPutImage(10, 20, img.data());
  const uint16_t expected[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0001, 0x0800};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(surface.At(10 + i % 3, 20 + i / 3), Stored(expected[i], GetParam()));
  EXPECT_EQ(surface.At(13, 20), 0);
  SysPutImage(kSurfaceWidth - 2, kSurfaceHeight - 1, img.data());  // two columns and one row fit
  EXPECT_EQ(surface.At(kSurfaceWidth - 1, kSurfaceHeight - 1), Stored(0x07E0, GetParam()));
  SysPutImage(-1, 0, img.data());  // a negative corner draws nothing
  EXPECT_EQ(surface.At(0, 0), 0);
}

TEST_P(ScreenFormat, PutImage8GoesThroughThePalette) {
  ScopedSurface surface(GetParam());
  const auto img = Image8(2, 1, {0x0000, 0xFFFF}, {1, 0});
  SysPutImage8(4, 4, img.data());
  EXPECT_EQ(surface.At(4, 4), Stored(0xFFFF, GetParam()));
  EXPECT_EQ(surface.At(5, 4), 0);  // opaque copy: colour 0 is written as it is
}

TEST_P(ScreenFormat, PutRectAndGetRectRoundTrip) {
  ScopedSurface surface(GetParam());
  const auto img = Raw(4, 2, {0xF81F, 0, 0x07E0, 0xFFE0, 0x1234, 0x8421, 0, 0xFFFF});
  SysPutRect(100, 50, 4, 2, 4, 0, 0, img.data() + 2);
  std::vector<uint16_t> back(8, 0xAAAA);
  SysGetRect(100, 50, 4, 2, 4, 0, 0, back.data());
  for (int i = 0; i < 8; ++i) {
    // 5-5-5 loses the lowest green bit on the way.
    const uint16_t c = img[2 + i];
    EXPECT_EQ(back[i], GetParam() ? static_cast<uint16_t>(c & ~0x0020) : c) << i;
  }
}

TEST_P(ScreenFormat, PutRectTSkipsTransparentPixels) {
  ScopedSurface surface(GetParam());
  SysPutPixel(1, 0, 0x1111);
  const uint16_t row[] = {0x2222, 0x0000, 0x3333};
  SysPutRectT(0, 0, 3, 1, 3, 0, 0, row);
  EXPECT_EQ(surface.At(0, 0), Stored(0x2222, GetParam()));
  EXPECT_EQ(surface.At(1, 0), Stored(0x1111, GetParam()));
  EXPECT_EQ(surface.At(2, 0), Stored(0x3333, GetParam()));
}

TEST_P(ScreenFormat, RectanglesCountNegativeCornersAsZeroAndStayOnTheSurface) {
  ScopedSurface surface(GetParam());
  std::vector<uint16_t> src(64 * 4, 0x7777);
  SysPutRect(-5, -5, 4, 4, 64, 0, 0, src.data());
  EXPECT_EQ(surface.At(0, 0), Stored(0x7777, GetParam()));
  EXPECT_EQ(surface.At(4, 0), 0);
  SysPutRect(kSurfaceWidth - 10, kSurfaceHeight - 2, 64, 4, 64, 0, 0, src.data());
  EXPECT_EQ(surface.At(kSurfaceWidth - 1, kSurfaceHeight - 1), Stored(0x7777, GetParam()));
  SysPutRect(0, 10, 0, 4, 64, 0, 0, src.data());  // width 0 draws nothing
  EXPECT_EQ(surface.At(0, 10), 0);
}

TEST_P(ScreenFormat, Rgb24RowsKeepTheTopBitsOfEachChannel) {
  ScopedSurface surface(GetParam());
  const uint8_t bgr[] = {0xFF, 0xFF, 0xFF, 0x08, 0x04, 0x80};  // white; blue 8, green 4, red 128
  SysPutRGB24(0, 0, 2, bgr);
  EXPECT_EQ(surface.At(0, 0), GetParam() ? 0x7FFF : 0xFFFF);
  EXPECT_EQ(surface.At(1, 0), GetParam() ? 0x4001 : 0x8021);
}

TEST_P(ScreenFormat, ScaledTransparentDrawToTheScreen) {
  ScopedSurface surface(GetParam());
  const auto img = Image8(2, 1, {0x0000, 0x07E0}, {1, 0});
  SysPutPixel(20, 0, 0x0001);
  SysPutScaled8T(2, 1, 0, -1, 0, 0, img.data(), 20, 0);  // mirrored, full size
  EXPECT_EQ(surface.At(20, 0), Stored(0x0001, GetParam()));
  EXPECT_EQ(surface.At(21, 0), Stored(0x07E0, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Both, ScreenFormat, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Is555" : "Is565"; });

TEST(Screen, Writes555ConversionsOfTheTellingColours) {
  ScopedSurface surface(1);
  SysPutPixel(0, 0, 0xFFFF);
  SysPutPixel(1, 0, 0x07E0);
  EXPECT_EQ(surface.At(0, 0), 0x7FFF);
  EXPECT_EQ(surface.At(1, 0), 0x03E0);
}

TEST(Screen, NothingIsDrawnWhileTheSurfaceIsNotLocked) {
  { ScopedSurface surface; }
  const auto img = Raw(2, 2, {1, 2, 3, 4});
  SysPutPixel(0, 0, 0xFFFF);
  SysPutImage(0, 0, img.data());
  SysPutRect(0, 0, 2, 2, 2, 0, 0, img.data() + 2);
  const uint16_t* pixels = WorkSurfacePixels();
  EXPECT_TRUE(std::all_of(pixels, pixels + 8, [](uint16_t p) { return p == 0; }));
}

}  // namespace
