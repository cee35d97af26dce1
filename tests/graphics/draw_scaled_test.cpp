// Scaled drawing: stepping, mirroring, transparency, hit tests, shadows and
// the area-averaged shrink.
#include <gtest/gtest.h>

#include <vector>

#include "draw_fixtures.h"
#include "graphics/draw.h"

using draw_test::Image8;
using draw_test::Raw;

namespace {

constexpr uint16_t kA = 0xF800, kB = 0x07E0, kC = 0x001F, kD = 0xFFFF;

// A 4 x 2 picture: row 0 colours 1 2 3 4, row 1 colours 4 3 2 1; colour 0 transparent.
std::vector<uint8_t> Picture() { return Image8(4, 2, {0, kA, kB, kC, kD}, {1, 2, 3, 4, 4, 3, 2, 1}); }

TEST(Scaled, StepTwoHalvesThePicture) {
  const auto img = Picture();
  std::vector<uint16_t> dst(8, 0x5555);
  PutScaled8(2, 1, 0, 2, 0, 0, img.data(), 4, 0, 0, dst.data());
  EXPECT_EQ(dst[0], kA);
  EXPECT_EQ(dst[1], kC);
  EXPECT_EQ(dst[2], 0x5555);  // only the 2 x 1 area is written
  EXPECT_EQ(dst[4], 0x5555);
}

TEST(Scaled, StepMinusOneMirrorsAtFullSize) {
  const auto img = Picture();
  std::vector<uint16_t> dst(8, 0);
  PutScaled8(4, 2, 0, -1, 0, 0, img.data(), 4, 0, 0, dst.data());
  const std::vector<uint16_t> expected{kD, kC, kB, kA, kA, kB, kC, kD};
  EXPECT_EQ(dst, expected);
}

TEST(Scaled, FractionalStepsFollowTheFixedPointWalk) {
  const auto img = Picture();
  std::vector<uint16_t> dst(3, 0);
  // step 1.5: source columns 0, 1 (1.5), 3 (3.0)
  PutScaled8(3, 1, 0x8000, 1, 0, 0, img.data(), 3, 0, 0, dst.data());
  EXPECT_EQ(dst, (std::vector<uint16_t>{kA, kB, kD}));
  // Starting one pixel in (start x 1 -> source 1.5): columns 1 and 3.
  std::vector<uint16_t> part(2, 0);
  PutScaled8(2, 1, 0x8000, 1, 1, 0, img.data(), 2, 0, 0, part.data());
  EXPECT_EQ(part, (std::vector<uint16_t>{kB, kD}));
}

TEST(Scaled, StartPositionsAndNegativeCornersCutThePictureOnTheLeftAndTop) {
  const auto img = Picture();
  std::vector<uint16_t> dst(3, 0);
  // Mirrored (D C B A), starting one pixel into it: columns 2, 1, 0.
  PutScaled8(3, 1, 0, -1, 1, 0, img.data(), 3, 0, 0, dst.data());
  EXPECT_EQ(dst, (std::vector<uint16_t>{kC, kB, kA}));
  std::fill(dst.begin(), dst.end(), 0);
  PutScaled8(4, 1, 0, 1, 0, 0, img.data(), 3, -1, 0, dst.data());  // one column left of the buffer
  EXPECT_EQ(dst, (std::vector<uint16_t>{kB, kC, kD}));
  // Rows step like columns: step 1.5 down a 1 x 4 column shows rows 0, 1, 3.
  const auto column = Image8(1, 4, {0, kA, kB, kC, kD}, {1, 2, 3, 4});
  std::vector<uint16_t> rows(3, 0);
  PutScaled8(1, 3, 0x8000, 1, 0, 0, column.data(), 1, 0, 0, rows.data());
  EXPECT_EQ(rows, (std::vector<uint16_t>{kA, kB, kD}));
  std::fill(rows.begin(), rows.end(), 0);
  PutScaled8(1, 3, 0, 1, 0, 0, column.data(), 1, 0, -2, rows.data());  // two rows above the buffer
  EXPECT_EQ(rows, (std::vector<uint16_t>{kC, 0, 0}));  // the area was rows -2 to 0
}

TEST(Scaled, PixelsBeyondTheSourceOrTheRowAreNotDrawn) {
  const auto img = Picture();
  std::vector<uint16_t> dst(2 * 10, 0x5555);
  // Ten pixels of step 1 over a four-pixel source, three rows over two.
  PutScaled8(10, 3, 0, 1, 0, 0, img.data(), 10, 0, 0, dst.data());
  EXPECT_EQ(dst[3], kD);
  EXPECT_EQ(dst[4], 0x5555);
  // A destination row of 3 pixels cuts the draw at its pitch.
  std::vector<uint16_t> narrow(3 * 2, 0);
  PutScaled8(4, 2, 0, 1, 0, 0, img.data(), 3, 1, 0, narrow.data());
  EXPECT_EQ(narrow, (std::vector<uint16_t>{0, kA, kB, 0, kD, kC}));
}

TEST(Scaled, TransparentDrawAndHitTest) {
  const auto img = Image8(3, 1, {0, kA}, {1, 0, 1});
  std::vector<uint16_t> dst{0, 0x1234, 0};
  EXPECT_EQ(PutScaled8THit(3, 1, 0, 1, 0, 0, img.data(), 3, 0, 0, dst.data()), 0);
  EXPECT_EQ(dst, (std::vector<uint16_t>{kA, 0x1234, kA}));
  dst = {0x0100, 0x1234, 0x0002};
  EXPECT_EQ(PutScaled8THit(3, 1, 0, 1, 0, 0, img.data(), 3, 0, 0, dst.data()), 0x0102);
  dst = {0x0100, 0x1234, 0x0002};
  PutScaled8T(3, 1, 0, 1, 0, 0, img.data(), 3, 0, 0, dst.data());
  EXPECT_EQ(dst, (std::vector<uint16_t>{kA, 0x1234, kA}));
}

TEST(Scaled, ShadowDarkensWhereTheMaskIsSet) {
  const auto mask = Image8(2, 1, {0, 0}, {0, 1});
  std::vector<uint16_t> dst{0xFFFF, 0xFFFF};
  ShadowScaled(2, 1, 0, 1, 0, 0, mask.data(), 16, 2, 0, 0, dst.data());
  EXPECT_EQ(dst[0], 0xFFFF);
  EXPECT_EQ(dst[1], DarkColour(0xFFFF, 16));
}

TEST(Shrink, HalfTransparentBlockAveragesOnlyTheOpaquePixels) {
  // One 2 x 2 block: two transparent pixels, red 10 and red 20 (blue 1, 3).
  const uint16_t red10 = (10 << 11) | 1, red20 = (20 << 11) | 3;
  const auto img8 = Image8(2, 2, {0, red10, red20}, {0, 1, 2, 0});
  uint16_t out = 0xAAAA;
  ShrinkAvg8(1, 1, 0, 2, 0, 0, img8.data(), &out);
  EXPECT_EQ(out, (15 << 11) | 2);
  const auto img16 = Raw(2, 2, {0, red10, red20, 0});
  out = 0xAAAA;
  ShrinkAvg16(1, 1, 0, 2, 0, 0, img16.data(), &out);
  EXPECT_EQ(out, (15 << 11) | 2);
}

TEST(Shrink, RoundsHalfUpAndKeepsTransparentBlocks) {
  // Blue 1 and 2 average 1.5 -> 2; an all-transparent block stays 0x0000.
  const auto img = Raw(4, 1, {1, 2, 0, 0});
  std::vector<uint16_t> out(2, 0xAAAA);
  ShrinkAvg16(2, 1, 0, 2, 0, 0, img.data(), out.data());
  EXPECT_EQ(out, (std::vector<uint16_t>{2, 0}));
  // Mirrored: the row is written right to left.
  ShrinkAvg16(2, 1, 0, -2, 0, 0, img.data(), out.data());
  EXPECT_EQ(out, (std::vector<uint16_t>{0, 2}));
}

TEST(Shrink, BlocksOutsideTheSourceAreTransparent) {
  const auto img = Raw(2, 1, {kA, kB});
  std::vector<uint16_t> out(4, 0xAAAA);
  ShrinkAvg16(4, 1, 0, 1, 0, 0, img.data(), out.data());
  EXPECT_EQ(out, (std::vector<uint16_t>{kA, kB, 0, 0}));
}

}  // namespace
