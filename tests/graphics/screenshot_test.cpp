// Screenshots: the visible window of the work surface as PNG, read back.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "draw_fixtures.h"
#include "graphics/draw.h"
#include "graphics/limits.h"
#include "graphics/screenshot.h"

using draw_test::ScopedSurface;

namespace {

// Decodes through libpng's simplified API into 8-bit RGBA, four bytes per pixel with tightly
// packed rows (row stride 0). w and h are set only on success; either failing read step returns an
// empty vector and leaves them untouched.
std::vector<uint8_t> ReadRgba(const std::string& path, int& w, int& h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return rgba;
}

// The process id prefix keeps test processes running at the same time from sharing one file in the
// temp directory.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name)).string();
}

class ScreenshotFormat : public ::testing::TestWithParam<int> {};

TEST_P(ScreenshotFormat, WritesTheVisibleWindowInEitherPixelFormat) {
  ScopedSurface surface(GetParam());
  const int savedOff = Surface().view_x;
  // With the window starting at surface column 384, screenshot column 0 is surface column 384, so
  // the writes below land at picture columns 0 and 1 and just left of the picture.
  Surface().view_x = 384;
  SysPutPixel(384, 0, 0xF800);   // top-left of the window: pure red
  SysPutPixel(385, 0, 0x07E0);   // green
  SysPutPixel(383, 0, 0xFFFF);   // left of the window: not in the picture
  // Surface (1023, 479) maps to picture (1023 - 384, 479) = (639, 479), the bottom-right pixel of
  // the 640x480 picture.
  SysPutRGB24(1023, 479, 1, std::vector<uint8_t>{0xFF, 0xFF, 0xFF}.data());
  const std::string path = TempPath("shot.png");
  std::string error;
  ASSERT_TRUE(WriteScreenshot(path, error)) << error;
  // Restored before any assertion on the picture can return early.
  Surface().view_x = savedOff;
  int w = 0, h = 0;
  const auto rgba = ReadRgba(path, w, h);
  std::filesystem::remove(path);
  ASSERT_EQ(w, kScreenWidth);
  ASSERT_EQ(h, kScreenHeight);
  // Copies the four RGBA bytes at offset (y * w + x) * 4.
  auto px = [&](int x, int y) { return std::vector<uint8_t>(&rgba[(y * w + x) * 4], &rgba[(y * w + x) * 4 + 4]); };
  EXPECT_EQ(px(0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  const uint8_t fullGreen = GetParam() ? 251 : 255;  // 5-5-5 has no lowest green bit
  EXPECT_EQ(px(1, 0), (std::vector<uint8_t>{0, fullGreen, 0, 255}));
  EXPECT_EQ(px(639, 479), (std::vector<uint8_t>{255, fullGreen, 255, 255}));
  // Surface column 386 was never written, so it holds the cleared surface's black.
  EXPECT_EQ(px(2, 0), (std::vector<uint8_t>{0, 0, 0, 255}));
}

// The parameter goes to ScopedSurface: 0 for the 5-6-5 surface, 1 for 5-5-5.
INSTANTIATE_TEST_SUITE_P(Both, ScreenshotFormat, ::testing::Values(0, 1));

TEST(Screenshot, PicturesWithTransparencyAndBadArguments) {
  const std::vector<uint16_t> pixels{0x0000, 0x001F, 0xFFFF, 0x8410};
  PngPixels picture{pixels.data(), 2, 2, 2, false, true};
  const std::string path = TempPath("pic.png");
  std::string error;
  // The expected bytes show 0x0000 written fully transparent and the rest opaque. 0x8410 has red
  // 16, green 32 and blue 16; widened by bit replication, 16 becomes 132 and 32 becomes 130.
  ASSERT_TRUE(WritePng(path, picture, error)) << error;
  int w = 0, h = 0;
  const auto rgba = ReadRgba(path, w, h);
  std::filesystem::remove(path);
  EXPECT_EQ(rgba, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 132, 130, 132, 255}));
  picture.pitch = 1;
  // A pitch of 1 is smaller than the width of 2, and the write is refused.
  EXPECT_FALSE(WritePng(path, picture, error));
  picture.pitch = 2;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", picture, error));
  // A file that cannot be created fails the write, and the message names the path.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
