#pragma once
// What the `rdkit image` files share: PNG reading, the conversion of RGBA
// pixels to the game's colours and the reduction to a 128-colour palette.
// Whole-file reads and writes come from file_io.h.
#include <cstdint>
#include <string>
#include <vector>

namespace rdkit {

inline constexpr int kOpaqueAlpha = 128;  // alpha from which a PNG pixel is drawn

// An 8-bit RGBA picture as read from a PNG file.
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4
};

// Reads a PNG file (any colour type) as RGBA; ToolError naming the file on failure.
RgbaPicture ReadPng(const std::string& path);

// The 5-6-5 colour of an RGBA pixel: 0x0000 (transparent) when alpha < 128;
// an opaque pixel that would be 0x0000 becomes the nearest visible colour.
uint16_t GameColour(const uint8_t* rgba);
// The picture's pixels as game colours.
std::vector<uint16_t> GameColours(const RgbaPicture& picture);
// The picture as the bytes of a raw picture file (.BM): u16 width, u16
// height, then the game colours of its pixels.
std::vector<uint8_t> RawPictureBytes(const RgbaPicture& picture);

// An 8-bit image (header, 128-colour palette with colour 0 = 0x0000
// transparent, pixel bytes) holding the picture in at most 127 colours:
// exactly when it has no more, else quantised (dithered when asked).
std::vector<uint8_t> PaletteImage(const std::string& path, const RgbaPicture& picture, bool dither);

}  // namespace rdkit
