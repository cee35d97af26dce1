#pragma once
// PNG output of 16-bit pictures: screenshots of the visible window of the
// work surface (headless tests compare them) and any 16-bit picture.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How the 16-bit pixels are laid out and how colour 0x0000 is written.
struct PngPixels {
  const uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;                  // row length in pixels
  bool is555 = false;             // pixels are 5-5-5 (a 5-5-5 screen), else 5-6-5
  bool zeroTransparent = false;   // 0x0000 becomes alpha 0 (an RGBA file), else black
};

// Writes the picture to `path` as 8-bit RGB (or RGBA), each channel widened by
// repeating its top bits. The file appears whole or not at all (written to
// a temporary name and renamed). False with `error` on failure.
bool WritePng(const std::string& path, const PngPixels& picture, std::string& error);
// Writes the visible 640 x 480 window of the work surface at (Surface().view_x, Surface().view_y),
// in the screen's pixel format (Surface().is555).
bool WriteScreenshot(const std::string& path, std::string& error);
// Widens a 5-6-5 colour to 8-bit red, green, blue.
void WidenColour(uint16_t c, uint8_t rgb[3]);

// A PNG's text chunks: keyword and text pairs.
using PngText = std::vector<std::pair<std::string, std::string>>;
// WritePng with text chunks (tEXt, Latin-1 keywords and texts) before the picture.
bool WritePngWithText(const std::string& path, const PngPixels& picture, const PngText& text, std::string& error);
// The text chunks that come before a PNG's picture; none when the file is
// not a PNG or cannot be read (its pixels are not decoded).
std::optional<PngText> ReadPngText(const std::string& path);
