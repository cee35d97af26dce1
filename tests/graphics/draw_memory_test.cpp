// Rectangle routines between buffers in memory.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/draw.h"

namespace {

TEST(MemoryRect, CopiesAnOddWidthRectangle) {
  const std::vector<uint16_t> src{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // 5 x 2
  std::vector<uint16_t> dst(4 * 3, 0);
  CopyRect(1, 0, 3, 2, 5, src.data(), 1, 1, 4, dst.data());
  EXPECT_EQ(dst, (std::vector<uint16_t>{0, 0, 0, 0, 0, 2, 3, 4, 0, 7, 8, 9}));
}

TEST(MemoryRect, NegativeCornersCountAsZeroAndEmptySizesDrawNothing) {
  const std::vector<uint16_t> src{1, 2, 3, 4};
  std::vector<uint16_t> dst(4, 0);
  CopyRect(-3, -1, 2, 2, 2, src.data(), -2, 0, 2, dst.data());
  EXPECT_EQ(dst, src);
  std::vector<uint16_t> untouched(4, 0);
  CopyRect(0, 0, 0, 2, 2, src.data(), 0, 0, 2, untouched.data());
  CopyRect(0, 0, 2, -1, 2, src.data(), 0, 0, 2, untouched.data());
  EXPECT_EQ(untouched, std::vector<uint16_t>(4, 0));
}

TEST(MemoryRect, RowsAreCutAtEitherBuffersRowLength) {
  const std::vector<uint16_t> src{1, 2, 3, 4, 5, 6};  // 3 x 2
  std::vector<uint16_t> dst(2 * 2, 0);
  CopyRect(0, 0, 3, 2, 3, src.data(), 1, 0, 2, dst.data());  // only one column fits
  EXPECT_EQ(dst, (std::vector<uint16_t>{0, 1, 0, 4}));
  std::fill(dst.begin(), dst.end(), 0);
  CopyRect(2, 0, 3, 2, 3, src.data(), 0, 0, 2, dst.data());  // only one source column is left
  EXPECT_EQ(dst, (std::vector<uint16_t>{3, 0, 6, 0}));
}

TEST(MemoryRect, TransparentCopiesAndTheHitTest) {
  const std::vector<uint16_t> src{0, 5, 6, 0};
  std::vector<uint16_t> empty(4, 0);
  EXPECT_EQ(CopyRectTHit(0, 0, 2, 2, 2, src.data(), 0, 0, 2, empty.data()), 0);
  EXPECT_EQ(empty, src);
  std::vector<uint16_t> busy{0x0100, 0x0010, 0x0001, 0x1000};
  EXPECT_EQ(CopyRectTHit(0, 0, 2, 2, 2, src.data(), 0, 0, 2, busy.data()), 0x0011);
  EXPECT_EQ(busy, (std::vector<uint16_t>{0x0100, 5, 6, 0x1000}));
  std::vector<uint16_t> plain{9, 9, 9, 9};
  CopyRectT(0, 0, 2, 2, 2, src.data(), 0, 0, 2, plain.data());
  EXPECT_EQ(plain, (std::vector<uint16_t>{9, 5, 6, 9}));
}

TEST(MemoryRect, ClearRectAndClearMem) {
  std::vector<uint16_t> px(9, 7);
  ClearRect(1, 1, 5, 2, 3, px.data());  // cut at the row length
  EXPECT_EQ(px, (std::vector<uint16_t>{7, 7, 7, 7, 0, 0, 7, 0, 0}));
  ClearMem(px.data(), 4);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 7);
}

}  // namespace
