#pragma once
// What the toolkit knows of pictures beyond the engine's loaders
// (graphics/image.h): guessing a file's format, loading any format as a raw
// image, and packing an 8-bit image.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Which picture format a file holds.
enum class PictureFormat { kUnknown, kRaw, kImage8, kPacked8 };

// Guesses the format of file bytes from their sizes and contents; `nameHint`
// (a file name) breaks ties by its extension (.BM raw, .PBM packed).
PictureFormat DetectPictureFormat(std::span<const uint8_t> bytes, const std::string& nameHint);
// Loads any picture format into a raw image (8-bit ones through their palette).
bool LoadAnyPicture(std::span<const uint8_t> bytes, const std::string& nameHint,
                    std::vector<uint16_t>& out, PictureFormat& format, std::string& error);

// Run-length packs the pixel bytes of an 8-bit image (all even) into a packed
// 8-bit image; odd pixel bytes are rounded down to the colour they address.
std::vector<uint8_t> PackPBM(std::span<const uint8_t> image8);
