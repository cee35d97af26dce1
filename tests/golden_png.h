#pragma once
// Comparing a picture with its stored reference PNG, for the golden tests.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/screenshot.h"

// The picture at `path` as RGB bytes with its size; empty when it cannot be read.
inline std::vector<uint8_t> ReadRgb(const std::string& path, int& w, int& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return rgb;
}

// Writes raw picture `raw` (width, height, pixels) as PNG into the build
// folder and expects the same pixels as tests/data/<folder>/<name>;
// RD_UPDATE_GOLDEN=1 rewrites the reference.
inline void ExpectGoldenPicture(const std::vector<uint16_t>& raw, const std::string& folder, const std::string& name) {
  ASSERT_GE(raw.size(), 2u);
  const std::string reference = std::string(RD_TEST_DATA) + "/" + folder + "/" + name;
  const std::string written = std::string(RD_BINARY_DIR) + "/" + name;
  PngPixels pic{raw.data() + 2, raw[0], raw[1], raw[0], false, false};
  std::string error;
  ASSERT_TRUE(WritePng(written, pic, error)) << error;
  if (std::getenv("RD_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
    ASSERT_TRUE(WritePng(reference, pic, error)) << error;
  }
  int rw = 0, rh = 0, aw = 0, ah = 0;
  const std::vector<uint8_t> expected = ReadRgb(reference, rw, rh), actual = ReadRgb(written, aw, ah);
  ASSERT_FALSE(expected.empty()) << reference << " is missing; run with RD_UPDATE_GOLDEN=1";
  ASSERT_EQ(rw, aw);
  ASSERT_EQ(rh, ah);
  EXPECT_TRUE(expected == actual) << "pixels differ from " << reference << "; see " << written;
}
