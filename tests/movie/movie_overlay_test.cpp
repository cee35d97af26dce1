// Overlay files: records read in file order, each checked against the file
// (a record that runs past it ends the list), two-colour records of the
// introduction turned into colours and transparency; and the player drawing
// the record in use over the frames it names, the frame coming back after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "movie/movie_overlay.h"
#include "platform/bytes.h"

namespace {

// A two-byte record of w x h pixels, of which at most `pixels` are written.
std::vector<uint8_t> Record16(uint16_t first, uint16_t last, uint16_t x, uint16_t y, uint16_t w, uint16_t h,
                              uint16_t colour, size_t pixels = SIZE_MAX) {
  std::vector<uint8_t> out;
  for (uint16_t v : {first, last, x, y, uint16_t(0), w, h}) PutLe16(out, v);
  const size_t count = std::min(pixels, size_t{w} * h);
  for (size_t i = 0; i < count; ++i) PutLe16(out, colour);
  return out;
}

std::vector<uint8_t> Record8(uint16_t w, uint16_t h, uint16_t segment, uint16_t colour, std::vector<uint8_t> px) {
  std::vector<uint8_t> out;
  for (uint16_t v : {w, h, uint16_t(5), uint16_t(6), uint16_t(1), uint16_t(9), segment, colour}) PutLe16(out, v);
  out.resize(24, 0);
  out.insert(out.end(), px.begin(), px.end());
  return out;
}

TEST(MovieOverlays, RecordsInFileOrder) {
  std::vector<uint8_t> file = Record16(2, 8, 10, 20, 3, 2, 0xF800);
  const std::vector<uint8_t> second = Record16(9, 12, 0, 0, 1, 1, 0x07E0);
  file.insert(file.end(), second.begin(), second.end());
  std::vector<MovieOverlay> out;
  uint32_t at = 0;
  ASSERT_EQ(ReadMovieOverlays(file, 0, out, at), MovieError::kNone);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].first, 2);
  EXPECT_EQ(out[0].last, 8);
  EXPECT_EQ(out[0].x, 10);
  EXPECT_EQ(out[0].width * out[0].height, 6);
  EXPECT_EQ(out[0].pixels[5], 0xF800);
  EXPECT_EQ(out[1].pixels[0], 0x07E0);
  EXPECT_EQ(out[1].segment, -1);
}

TEST(MovieOverlays, TwoColourRecords) {
  std::vector<MovieOverlay> out;
  uint32_t at = 0;
  ASSERT_EQ(ReadMovieOverlays(Record8(4, 1, 3, 0x1234, {255, 0, 7, 255}), 1, out, at), MovieError::kNone);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].segment, 3);
  EXPECT_EQ(out[0].first, 1);
  EXPECT_EQ(out[0].last, 9);
  EXPECT_EQ(out[0].pixels, (std::vector<uint16_t>{0x1234, 1, 0, 0x1234}));
}

TEST(MovieOverlays, ARecordPastItsFileEndsTheList) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int mode;
    size_t kept;
    uint32_t offset;
  };
  std::vector<uint8_t> good = Record16(0, 1, 0, 0, 2, 2, 5);
  std::vector<uint8_t> cut_pixels = good;
  const std::vector<uint8_t> huge = Record16(0, 1, 0, 0, 65535, 65535, 5, 3);  // names 8 GB of pixels, holds 3
  cut_pixels.insert(cut_pixels.end(), huge.begin(), huge.begin() + 20);
  std::vector<uint8_t> cut_head = good;
  cut_head.insert(cut_head.end(), {1, 2, 3});
  std::vector<uint8_t> beyond_buffer;
  while (beyond_buffer.size() < kMovieOverlayBufferBytes + 100) {
    const std::vector<uint8_t> r = Record16(0, 1, 0, 0, 100, 100, 5);
    beyond_buffer.insert(beyond_buffer.end(), r.begin(), r.end());
  }
  const Case cases[] = {
      {"pixels past the file", cut_pixels, 0, 1, uint32_t(good.size())},
      {"half a head", cut_head, 0, 1, uint32_t(good.size())},
      {"a two-colour head cut", Record8(2, 2, 0, 1, {1, 2, 3}), 1, 0, 0},
      {"records past the overlay buffer", beyond_buffer, 0, kMovieOverlayBufferBytes / 20014, 20014 * 20},
  };
  for (const Case& c : cases) {
    std::vector<MovieOverlay> out;
    uint32_t at = 0;
    EXPECT_EQ(ReadMovieOverlays(c.file, c.mode, out, at), MovieError::kOverlayRecord) << c.name;
    EXPECT_EQ(out.size(), c.kept) << c.name;
    EXPECT_EQ(at, c.offset) << c.name;
  }
}

}  // namespace
