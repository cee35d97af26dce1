// PNG reading and the game's colours of its pixels for `rdkit image`.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "command.h"
#include "graphics/image.h"
#include "image_tool.h"
#include "platform/bytes.h"

namespace rdkit {

namespace {

constexpr uint16_t kNearestToBlack = 0x0020;  // one green unit: the closest visible colour to black
constexpr png_uint_32 kMaxSide = 65535;          // picture sides are u16
constexpr uint64_t kMaxPixels = 1u << 24;        // far above any picture of the game

}  // namespace

RgbaPicture ReadPng(const std::string& path) {
  png_image image;
  // The simplified libpng API needs the png_image zeroed and its version set before begin_read.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw ToolError(path + ": cannot read PNG (" + image.message + ")");
  // The format is set after begin_read, so finish_read converts any PNG colour type to 8-bit RGBA,
  // four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // The sizes are checked before anything is allocated. Sides must fit the u16 header, and the
  // pixel limit caps the buffer at 64 MiB of RGBA. begin_read has already allocated, so the image
  // is freed before the throw.
  if (image.width > kMaxSide || image.height > kMaxSide ||
      static_cast<uint64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    throw ToolError(path + ": picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    " pixels is too large (at most 65535 on a side and 16777216 in all)");
  }
  // For RGBA this is width x height x 4 bytes.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
    throw ToolError(path + ": cannot decode PNG (" + image.message + ")");
  return picture;
}

uint16_t GameColour(const uint8_t* rgba) {
  if (rgba[3] < kOpaqueAlpha) return 0;
  // Each channel is scaled to its 5-6-5 range and rounded to the nearest value. For example, r =
  // 128 gives (3968 + 127) / 255 = 16, and g = 255 gives 16192 / 255 = 63.
  const int r = (rgba[0] * 31 + 127) / 255, g = (rgba[1] * 63 + 127) / 255, b = (rgba[2] * 31 + 127) / 255;
  const uint16_t c = static_cast<uint16_t>((r << 11) | (g << 5) | b);
  // An opaque black pixel would encode as 0x0000, which means transparent, so it is moved to one
  // green unit.
  return c == 0 ? kNearestToBlack : c;
}

std::vector<uint16_t> GameColours(const RgbaPicture& picture) {
  // There is one game colour per pixel, in the same row order as rgba.
  std::vector<uint16_t> colours(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = GameColour(&picture.rgba[4 * i]);
  return colours;
}

std::vector<uint8_t> RawPictureBytes(const RgbaPicture& picture) {
  std::vector<uint8_t> bytes;
  bytes.reserve(RawImageBytes(picture.width, picture.height));
  PutLe16(bytes, static_cast<uint16_t>(picture.width));
  PutLe16(bytes, static_cast<uint16_t>(picture.height));
  for (uint16_t c : GameColours(picture)) PutLe16(bytes, c);
  return bytes;
}

}  // namespace rdkit
