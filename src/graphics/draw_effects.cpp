// Colour effects: the darkening and blend tables (built from their rules at
// compile time), fading one picture toward another, tinting and blending.
#include <array>

#include "graphics/draw.h"
#include "graphics/draw_local.h"

namespace {

// v x (32 - level) / 32 rounded to the nearest whole number, halves down.
constexpr int DarkChannel(int v, int level) { return (v * (32 - level) + 15) / 32; }

constexpr std::array<gfx_detail::DarkLevel, kDarkLevels> BuildDarkTable() {
  std::array<gfx_detail::DarkLevel, kDarkLevels> t{};
  for (int level = 0; level < kDarkLevels; ++level) {
    for (int v = 0; v < 32; ++v) {
      const int blue = DarkChannel(v, level);
      t[level].blue[v] = static_cast<uint8_t>(blue < 1 ? 1 : blue);  // darkening never gives 0x0000
      t[level].red[v] = static_cast<uint16_t>(DarkChannel(v, level) << 11);
    }
    for (int v = 0; v < 64; ++v) t[level].green[v] = static_cast<uint16_t>(DarkChannel(v, level) << 5);
  }
  return t;
}

// Per-process, read-only: the 33 darkening levels.
constexpr std::array<gfx_detail::DarkLevel, kDarkLevels> kDarkTable = BuildDarkTable();

constexpr int kMaxDifference = 63;  // widest channel difference (green)
constexpr int kDifferences = 2 * kMaxDifference + 1;

// d x a / 32 rounded to the nearest integer, ties to even.
constexpr int BlendStep(int d, int a) {
  const int n = d * a;
  const int q = n >= 0 ? n / 32 : -((-n + 31) / 32);  // floor
  const int r = n - q * 32;                            // 0..31
  if (r > 16) return q + 1;
  if (r == 16) return q + (q & 1);
  return q;
}

using BlendTable = std::array<std::array<int8_t, kDifferences>, kBlendAlphas>;

constexpr BlendTable BuildBlendTable() {
  BlendTable t{};
  for (int a = 0; a < kBlendAlphas; ++a)
    for (int d = -kMaxDifference; d <= kMaxDifference; ++d)
      t[a][d + kMaxDifference] = static_cast<int8_t>(BlendStep(d, a));
  return t;
}

// Per-process, read-only: the step toward a target channel per alpha and difference.
constexpr BlendTable kBlendTable = BuildBlendTable();

int ClampAlpha(int alpha) { return std::clamp(alpha, 0, kBlendAlphas - 1); }

// One channel (mask `mask` after shifting by `shift`) moved toward the target.
inline int BlendChannel(uint16_t c, uint16_t t, int shift, int mask, const std::array<int8_t, kDifferences>& steps) {
  const int cv = (c >> shift) & mask, tv = (t >> shift) & mask;
  return (cv + steps[tv - cv + kMaxDifference]) << shift;
}

inline uint16_t Blend(uint16_t c, uint16_t t, const std::array<int8_t, kDifferences>& steps) {
  return static_cast<uint16_t>(BlendChannel(c, t, 11, 0x1F, steps) | BlendChannel(c, t, 5, 0x3F, steps) |
                               BlendChannel(c, t, 0, 0x1F, steps));
}

// One channel moved toward the target by at most `most` units.
inline int FadeChannel(int cv, int tv, int most) {
  if (cv < tv) return cv + std::min(most, tv - cv);
  if (cv > tv) return cv - std::min(most, cv - tv);
  return cv;
}

// Calls fn(dst pixel, i, j) over the overlap of a w x h picture and raw image dst.
template <class PixelFn>
void ForOverlap(int w, int h, uint16_t* dst, PixelFn fn) {
  const int dw = ImageWidth(dst), cw = std::min(w, dw), ch = std::min(h, ImageHeight(dst));
  uint16_t* pixels = ImagePixels(dst);
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) fn(pixels[static_cast<size_t>(j) * dw + i], i, j);
}

}  // namespace

namespace gfx_detail {

const DarkLevel& DarkLevelTable(int level) { return kDarkTable[std::clamp(level, 0, kDarkLevels - 1)]; }

}  // namespace gfx_detail

uint16_t DarkColour(uint16_t c, int level) { return gfx_detail::Darken(gfx_detail::DarkLevelTable(level), c); }

uint16_t BlendColour(uint16_t c, uint16_t target, int alpha) {
  return Blend(c, target, kBlendTable[ClampAlpha(alpha)]);
}

void FadeStep(uint16_t* image, const uint16_t* target) {
  if (image == nullptr || target == nullptr) return;
  const int tw = ImageWidth(target);
  const uint16_t* tp = ImagePixels(target);
  ForOverlap(tw, ImageHeight(target), image, [&](uint16_t& p, int i, int j) {
    const uint16_t t = tp[static_cast<size_t>(j) * tw + i];
    if (p == t) return;
    p = static_cast<uint16_t>((FadeChannel(p >> 11, t >> 11, 1) << 11) |
                              (FadeChannel((p >> 5) & 0x3F, (t >> 5) & 0x3F, 2) << 5) |
                              FadeChannel(p & 0x1F, t & 0x1F, 1));
  });
}

void TintMask(uint16_t tint, const uint8_t* mask8, uint16_t* dst) {
  if (mask8 == nullptr || dst == nullptr) return;
  const int mw = Image8Width(mask8);
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(mask8, pal);
  const uint8_t* mp = Image8Pixels(mask8);
  ForOverlap(mw, Image8Height(mask8), dst, [&](uint16_t& p, int i, int j) {
    const int alpha = pal[mp[static_cast<size_t>(j) * mw + i] >> 1] & 0x1F;
    if (alpha != 0) p = Blend(p, tint, kBlendTable[alpha]);
  });
}

void BlendImage8(int alpha, const uint8_t* img8, uint16_t* dst) {
  if (img8 == nullptr || dst == nullptr) return;
  const auto& steps = kBlendTable[ClampAlpha(alpha)];
  const int w = Image8Width(img8);
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(img8, pal);
  const uint8_t* sp = Image8Pixels(img8);
  ForOverlap(w, Image8Height(img8), dst, [&](uint16_t& p, int i, int j) {
    const uint16_t c = pal[sp[static_cast<size_t>(j) * w + i] >> 1];
    if (c != 0) p = Blend(p, c, steps);
  });
}

void BlendImage16(int alpha, const uint16_t* img16, uint16_t* dst) {
  if (img16 == nullptr || dst == nullptr) return;
  const auto& steps = kBlendTable[ClampAlpha(alpha)];
  const int w = ImageWidth(img16);
  const uint16_t* sp = ImagePixels(img16);
  ForOverlap(w, ImageHeight(img16), dst, [&](uint16_t& p, int i, int j) {
    const uint16_t c = sp[static_cast<size_t>(j) * w + i];
    if (c != 0) p = Blend(p, c, steps);
  });
}
