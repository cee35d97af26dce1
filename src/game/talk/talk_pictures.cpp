// Raw picture helpers of the dialogue code, and its colours.
#include <algorithm>
#include <cstring>

#include "game/talk/talk.h"
#include "game/talk/talk_local.h"
#include "graphics/image.h"

namespace talk_internal {

// Raw layout: element 0 is the width, element 1 the height, then width times height pixels row by
// row, all 0, which BlitRaw treats as transparent.
std::vector<uint16_t> MakeRaw(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint16_t> raw(2 + static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  raw[0] = static_cast<uint16_t>(width);
  raw[1] = static_cast<uint16_t>(height);
  return raw;
}

std::vector<uint16_t> DecodePicture(std::span<const uint8_t> bytes) {
  std::vector<uint16_t> raw;
  DecodePictureInto(bytes, raw);
  return raw;
}

bool DecodePictureInto(std::span<const uint8_t> bytes, std::vector<uint16_t>& raw) {
  // Sizes are read only when the bytes hold a full header, and must fit the surface.
  int w = bytes.size() < kRawHeaderBytes ? 0 : Image8Width(bytes.data());
  int h = bytes.size() < kRawHeaderBytes ? 0 : Image8Height(bytes.data());
  if (w <= 0 || h <= 0 || w > kSurfaceWidth || h > kSurfaceHeight) {
    raw.clear();
    return false;
  }
  size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  raw.resize(2 + pixels);
  raw[0] = static_cast<uint16_t>(w), raw[1] = static_cast<uint16_t>(h);
  // A byte count that matches a raw picture of that size is taken as raw and copied past its
  // header.
  if (bytes.size() == RawImageBytes(w, h)) {  // a raw picture as it stands
    std::memcpy(raw.data() + 2, bytes.data() + kRawHeaderBytes, pixels * 2);
    return true;
  }
  // Zeroed first so that a short packed stream leaves the rest transparent.
  std::fill(raw.begin() + 2, raw.end(), 0);
  if (UnpackPBMTo16(bytes.data(), bytes.size(), raw.data() + 2, pixels) != kUnpackBadHeader) return true;
  raw.clear();  // a short or overlong stream still gives the picture; a bad header none
  return false;
}

void BlitRaw(std::vector<uint16_t>& dst, const std::vector<uint16_t>& src, int x, int y, bool mirrored) {
  if (dst.size() < 2 || src.size() < 2) return;
  int dw = dst[0], dh = dst[1], sw = src[0], sh = src[1];
  // Rows and columns outside dst are skipped, so (x, y) may be negative.
  for (int row = 0; row < sh; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= dh) continue;
    const uint16_t* line = src.data() + 2 + static_cast<size_t>(row) * sw;
    uint16_t* out = dst.data() + 2 + static_cast<size_t>(ty) * dw;
    int first = std::max(0, -x), last = std::min(sw, dw - x);
    for (int col = first; col < last; ++col) {
      // Mirrored reads columns from the right: with a source 4 wide, column 0 takes source column
      // 3.
      uint16_t c = line[mirrored ? sw - 1 - col : col];
      if (c) out[x + col] = c;
    }
  }
}

void FillRaw(std::vector<uint16_t>& dst, int x, int y, int w, int h, uint16_t colour) {
  if (dst.size() < 2) return;
  int dw = dst[0], dh = dst[1];
  // Clamped to dst: x = -2 with w = 5 fills columns 0 to 2.
  for (int row = std::max(0, y); row < std::min(dh, y + h); ++row)
    for (int col = std::max(0, x); col < std::min(dw, x + w); ++col)
      dst[2 + static_cast<size_t>(row) * dw + col] = colour;
}

void DrawPanelFrame(std::vector<uint16_t>& dst) {
  if (dst.size() < 2) return;
  constexpr uint16_t kLight = 0xBDF7, kDark = 0x4208;
  int w = dst[0], h = dst[1];
  // Light edges are filled first, so the dark bottom and right edges win the two shared corners.
  FillRaw(dst, 0, 0, w, kPanelBorder, kLight);
  FillRaw(dst, 0, 0, kPanelBorder, h, kLight);
  FillRaw(dst, 0, h - kPanelBorder, w, kPanelBorder, kDark);
  FillRaw(dst, w - kPanelBorder, 0, kPanelBorder, h, kDark);
}

uint16_t SpeechColour() { return 0xFFFF; }
uint16_t SpeechOutline() { return 0x0821; }

uint16_t FaceColour(char side) {
  const TalkStateData& t = TalkState();
  int index = side == 'R' ? 1 : 0;
  int face = t.panel[index].face;
  // A side remembered as the hero's, or a face below kHeroFaces, uses entry 0; face 5 uses entry
  // 4.
  if (t.hero_side[index] || face < kHeroFaces) face = 0;
  const auto& table = Scene().text_colour;
  int entry = face - 1 > 0 ? face - 1 : 0;  // faces 0 and 1 share entry 0
  // An entry past the table or a zero entry falls back to the speech colour.
  if (entry >= kTextColours || table[static_cast<size_t>(entry)] == 0) return SpeechColour();
  return table[static_cast<size_t>(entry)];
}

uint16_t TalkColour(int16_t value) {
  // Unlike FaceColour, the value indexes the table directly, with no offset of one.
  if (value >= 1 && value < kTextColours && Scene().text_colour[static_cast<size_t>(value)] != 0)
    return Scene().text_colour[static_cast<size_t>(value)];
  return SpeechColour();
}

}  // namespace talk_internal
