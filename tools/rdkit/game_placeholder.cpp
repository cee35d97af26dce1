// Placeholders for the session files a game's sources do not provide yet,
// and reading the entries of a built archive back.
#include <cmath>

#include "command.h"
#include "file_io.h"
#include "game_tool.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"
#include "graphics/limits.h"
#include "platform/pak_directory.h"
#include "platform/bytes.h"
#include "platform/limits.h"
#include "platform/sound_formats.h"

namespace rdkit::game {
namespace {

constexpr int kMarginRows = 60;           // rows of the upper half a window shape covers
constexpr double kToneSeconds = 0.2;
constexpr double kToneHz = 440.0;
constexpr double kToneLevel = 3000.0;
constexpr int kPlaceholderColours = 3;    // outline, fill, mark

// A colour that stays the same for the same role text.
uint16_t RoleColour(const std::string& role) {
  uint32_t h = 2166136261u;
  for (unsigned char c : role) h = (h ^ c) * 16777619u;
  const int r = 8 + (h & 15), g = 16 + ((h >> 4) & 31), b = 8 + ((h >> 9) & 15);
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// 0 transparent, 1 outline, 2 fill, 3 mark: an ellipse for figures, a framed
// box with a diagonal for everything else.
int PatternAt(const SessionFile& f, int x, int y) {
  const int w = f.width, h = f.height;
  if (f.kind == Kind::kPackedPicture && h > 2 * w) {
    const double dx = (x + 0.5 - w / 2.0) / (w * 0.3), dy = (y + 0.5 - h / 2.0) / (h * 0.48);
    const double d = dx * dx + dy * dy;
    return d > 1.0 ? 0 : d > 0.85 ? 1 : (y * w / h == x / 2) ? 3 : 2;
  }
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return 1;
  return (x * h / w == y || x * h / w == h - 1 - y) ? 3 : 2;
}

std::vector<uint8_t> PlaceholderPicture(const SessionFile& f) {
  const uint16_t fill = RoleColour(f.role);
  const uint16_t palette[kPlaceholderColours + 1] = {0, 0x0841, fill, 0xFFFF};
  const bool packed = f.kind == Kind::kPackedPicture;
  std::vector<uint8_t> out(packed ? Image8Bytes(f.width, f.height) : RawImageBytes(f.width, f.height), 0);
  StoreLe16(out.data(), static_cast<uint16_t>(f.width));
  StoreLe16(out.data() + 2, static_cast<uint16_t>(f.height));
  if (packed)
    for (int i = 1; i <= kPlaceholderColours; ++i) StoreLe16(out.data() + kRawHeaderBytes + 2 * i, palette[i]);
  const size_t first = packed ? kImage8HeaderBytes : kRawHeaderBytes;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const int p = PatternAt(f, x, y);
      const size_t i = static_cast<size_t>(y) * f.width + x;
      if (packed) out[first + i] = static_cast<uint8_t>(2 * p);
      else StoreLe16(out.data() + first + 2 * i, palette[p]);
    }
  }
  return packed ? PackPBM(out) : out;
}

std::vector<uint8_t> PlaceholderTone() {
  std::vector<int16_t> pcm(static_cast<size_t>(kToneSeconds * kSampleRate));
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double fade = 1.0 - double(i) / pcm.size();
    pcm[i] = static_cast<int16_t>(kToneLevel * fade * std::sin(2 * M_PI * kToneHz * i / kSampleRate));
  }
  return MakeSampleRecord(pcm, 0, 0);
}

// Anchors at the feet of a figure frame: the middle of the bottom row.
std::vector<uint8_t> PlaceholderAnchors(const SessionFile& f) {
  std::vector<uint8_t> out;
  for (int i = 0; i < f.frames; ++i) {
    PutLe16(out, 60);
    PutLe16(out, 60);
    PutLe16(out, 270);
  }
  return out;
}

// Rounded corners: the margin of each row of the upper half.
std::vector<uint8_t> PlaceholderMargins(const SessionFile& f) {
  const double radius = f.width / 16.0;
  std::vector<uint8_t> out;
  for (int r = 0; r < kMarginRows; ++r) {
    const double dy = radius - r - 0.5;
    PutLe16(out, dy <= 0 ? 0 : static_cast<uint16_t>(std::lround(radius - std::sqrt(radius * radius - dy * dy))));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> Placeholder(const SessionFile& file) {
  switch (file.kind) {
    case Kind::kRawPicture:
    case Kind::kPackedPicture: return PlaceholderPicture(file);
    case Kind::kSampleRecord: return PlaceholderTone();
    case Kind::kAnchors: return PlaceholderAnchors(file);
    case Kind::kMarginTable: return PlaceholderMargins(file);
    default: return {};
  }
}

Entries ReadArchiveEntries(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  PakDirParse parse = ParsePakDirectory(bytes, bytes.size());
  if (parse.status != PakDirStatus::kOk) throw ToolError(path + ": " + parse.error);
  Entries entries;
  for (const PakDirEntry& e : parse.entries)
    entries.emplace(e.name, std::vector<uint8_t>(bytes.begin() + e.offset, bytes.begin() + e.offset + e.length));
  return entries;
}

}  // namespace rdkit::game
