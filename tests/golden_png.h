#pragma once
// Reading a PNG back as 8-bit RGB, for the tests that compare pictures with
// their stored references.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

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
