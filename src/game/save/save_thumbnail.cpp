// The thumbnail beside a save: a PNG of the view reduced to 160 x 120, with
// the scene, the local time and the save's CRC-32 in its text chunks. The
// save's format stays as it is; a thumbnail whose CRC-32 is not the save's
// (written before the save was replaced, or left by a failed write) is stale
// and ignored, as is a missing one.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "game/save/save_game.h"
#include "graphics/limits.h"
#include "graphics/screenshot.h"
#include "graphics/surface.h"

namespace fs = std::filesystem;

namespace {

constexpr int kThumbWidth = 160, kThumbHeight = 120;
constexpr int kStep = kScreenWidth / kThumbWidth;  // 4 x 4 pixels of the view each
constexpr char kCrcKey[] = "Save CRC-32";

// One pixel of the thumbnail: the mean of its 4 x 4 block of 5-6-5 pixels.
uint16_t BlockMean(const uint16_t* top_left) {
  int r = 0, g = 0, b = 0;
  for (int y = 0; y < kStep; ++y)
    for (int x = 0; x < kStep; ++x) {
      const uint16_t c = top_left[static_cast<size_t>(y) * kSurfaceWidth + x];
      r += c >> 11, g += (c >> 5) & 0x3F, b += c & 0x1F;
    }
  constexpr int n = kStep * kStep;
  return static_cast<uint16_t>((r / n) << 11 | (g / n) << 5 | (b / n));
}

std::string CrcText(std::span<const uint8_t> bytes) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", Crc32(bytes));
  return text;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

fs::path SaveThumbnailPath(const fs::path& save) { return save.string() + ".png"; }

std::string WriteSaveThumbnail(const fs::path& save, std::span<const uint8_t> bytes, const std::string& scene,
                               const std::string& local_time) {
  const uint16_t* surface = WorkSurfacePixels();
  if (surface == nullptr) return SaveThumbnailPath(save).string() + ": no picture to make a thumbnail of";
  const int view_x = std::clamp(Surface().view_x, 0, kSurfaceWidth - kScreenWidth);
  std::vector<uint16_t> thumb(static_cast<size_t>(kThumbWidth) * kThumbHeight);
  for (int y = 0; y < kThumbHeight; ++y)
    for (int x = 0; x < kThumbWidth; ++x)
      thumb[static_cast<size_t>(y) * kThumbWidth + x] =
          BlockMean(surface + static_cast<size_t>(y * kStep) * kSurfaceWidth + view_x + x * kStep);
  PngPixels picture;
  picture.pixels = thumb.data();
  picture.width = picture.pitch = kThumbWidth;
  picture.height = kThumbHeight;
  picture.is555 = Surface().is555 != 0;
  std::string error;
  const PngText text = {{"Scene", scene}, {"Time", local_time}, {kCrcKey, CrcText(bytes)}};
  if (!WritePngWithText(SaveThumbnailPath(save).string(), picture, text, error)) return error;
  return {};
}

bool SaveThumbnailCurrent(const fs::path& save) {
  const std::optional<PngText> text = ReadPngText(SaveThumbnailPath(save).string());
  if (!text) return false;
  std::ifstream in(save, std::ios::binary);
  std::vector<uint8_t> bytes(kSaveMaxSize + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (!in.eof() || bytes.empty()) return false;
  for (const auto& [key, value] : *text)
    if (key == kCrcKey) return value == CrcText(bytes);
  return false;
}
