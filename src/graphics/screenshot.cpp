// PNG output of 16-bit pictures through libpng's simplified writer.
#include "graphics/screenshot.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/limits.h"
#include "graphics/surface.h"
#include "platform/file_replace.h"

namespace {

// Same mapping as the screen readback: red and green shift up one bit, and green's low bit is 0.
uint16_t From555(uint16_t c) { return static_cast<uint16_t>(((c << 1) & 0xFFC0) | (c & 0x001F)); }

}  // namespace

void WidenColour(uint16_t c, uint8_t rgb[3]) {
  // Each channel is widened to 8 bits by repeating its top bits in the low bits, so 0 maps to 0
  // and 31 or 63 map to 255. For example, r = 16 gives 128 | 4 = 132.
  const int r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
  rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
  rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
  rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

bool WritePng(const std::string& path, const PngPixels& picture, std::string& error) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0 ||
      picture.pitch < picture.width) {
    error = path + ": no picture to write";
    return false;
  }
  const int channels = picture.zeroTransparent ? 4 : 3;
  std::vector<uint8_t> rows(static_cast<size_t>(picture.width) * picture.height * channels);
  uint8_t* out = rows.data();
  for (int y = 0; y < picture.height; ++y) {
    const uint16_t* row = picture.pixels + static_cast<size_t>(y) * picture.pitch;
    for (int x = 0; x < picture.width; ++x, out += channels) {
      const uint16_t stored = row[x];
      WidenColour(picture.is555 ? From555(stored) : stored, out);
      // Alpha is decided from the stored value: only the pixel 0 is transparent.
      if (channels == 4) out[3] = stored == 0 ? 0 : 255;
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const auto write_png = [&](std::FILE* out) {
    // A row stride of 0 makes libpng compute the stride from the width and format, which matches
    // the tightly packed rows buffer.
    if (png_image_write_to_stdio(&image, out, 0, rows.data(), 0, nullptr)) return true;
    error = path + ": cannot write PNG (" + image.message + ")";
    return false;
  };
  return WriteFileReplacing(path, write_png, error);
}

bool WriteScreenshot(const std::string& path, std::string& error) {
  // Clamps so the 640x480 view lies inside the 1024x480 surface; since the heights are equal, y is
  // always 0.
  const int x = std::clamp(Surface().view_x, 0, kSurfaceWidth - kScreenWidth);
  const int y = std::clamp(Surface().view_y, 0, kSurfaceHeight - kScreenHeight);
  PngPixels picture;
  // Rows are stepped by kSurfaceWidth, so the picture's pitch is the surface width rather than the
  // screen width.
  picture.pixels = WorkSurfacePixels() + static_cast<size_t>(y) * kSurfaceWidth + x;
  picture.width = kScreenWidth;
  picture.height = kScreenHeight;
  picture.pitch = kSurfaceWidth;
  picture.is555 = Surface().is555 != 0;
  return WritePng(path, picture, error);
}
