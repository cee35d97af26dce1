// Figure pictures for the sprite list: a frame shaded and shrunk into an
// unscaled picture, and a shadow darkened out of the scene's floor.
#include <algorithm>
#include <cstring>

#include "game/figures/figures_local.h"
#include "graphics/draw.h"
#include "graphics/image.h"
#include "scene/scene.h"

namespace figures_internal {

namespace {

// A source step in 16.16 fixed point, split into its fractional and whole parts as ShrinkAvg8 and
// ShadowScaled take them.
struct Step {
  uint16_t frac = 0;
  int16_t whole = 1;
};

// The 16.16 source step for `scale` (0 < scale <= 1), negative when mirrored.
Step StepFor(float scale, bool mirrored) {
  // Source pixels per output pixel: scale 0.8 gives 1.25 x kStepOne, so whole is 1 and frac is
  // kStepOne / 4.
  auto value = static_cast<uint32_t>(kStepOne / scale);
  Step s;
  s.frac = static_cast<uint16_t>(value % kStepOne);
  int whole = static_cast<int>(value / kStepOne);
  s.whole = static_cast<int16_t>(mirrored ? -whole : whole);
  return s;
}

// A usable figure scale: never enlarged beyond 1.0, never below the sprite list's least.
float DrawScale(float scale) { return std::clamp(scale, kMinShownScale, 1.0f); }

// The header holds width and height, then w x h pixels that all start at 0, which DrawShadow
// treats as transparent.
void MakeRaw(std::vector<uint16_t>& raw, int w, int h) {
  raw.assign(2 + static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  raw[0] = static_cast<uint16_t>(w);
  raw[1] = static_cast<uint16_t>(h);
}

// A picture is drawn only when the header is there, both sizes are positive, the buffer holds
// every pixel and their count is within kMaxFigurePixels.
bool Usable(const std::vector<uint8_t>& img8) {
  if (img8.size() < static_cast<size_t>(kImage8HeaderBytes)) return false;
  int w = Image8Width(img8.data()), h = Image8Height(img8.data());
  return w > 0 && h > 0 && img8.size() >= Image8Bytes(w, h) &&
         static_cast<long>(w) * h <= kMaxFigurePixels;
}

}  // namespace

bool DrawFigure(const std::vector<uint8_t>& img8, const FrameAnchor& anchor, bool mirrored, float scale,
                float brightness, int x, int y, FigureCanvas& out) {
  if (!Usable(img8)) return false;
  scale = DrawScale(scale);
  // Shading works on a copy, so the caller's frame keeps its own palette.
  out.shaded = img8;
  ShadePalette(out.shaded.data(), brightness);
  // Sizes truncate but never reach 0: a 3-pixel width at scale 0.3 gives 0.9, which becomes 1.
  int w = std::max(1, static_cast<int>(Image8Width(img8.data()) * scale));
  int h = std::max(1, static_cast<int>(Image8Height(img8.data()) * scale));
  MakeRaw(out.raw, w, h);
  Step s = StepFor(scale, mirrored);
  ShrinkAvg8(w, h, s.frac, s.whole, 0, 0, out.shaded.data(), out.raw.data() + 2);
  AnchorCorner(anchor, mirrored, scale, x, y, out.left, out.top);
  return true;
}

bool DrawShadow(const std::vector<uint8_t>& mask8, bool mirrored, float scale, int level, int x, int y,
                ShadowCanvas& out) {
  const Bytes& floor = Scene().background;
  if (!Usable(mask8) || floor.size() < static_cast<size_t>(kRawHeaderBytes)) return false;
  scale = DrawScale(scale);
  int w = std::max(1, static_cast<int>(Image8Width(mask8.data()) * scale));
  int h = std::max(1, static_cast<int>(Image8Height(mask8.data()) * scale));
  // The picture is centred on (x, y): a 40 x 20 shadow at (100, 200) starts at (80, 190).
  out.left = x - w / 2, out.top = y - h / 2;
  MakeRaw(out.raw, w, h);
  MakeRaw(out.cover, w, h);
  const uint16_t* bg = reinterpret_cast<const uint16_t*>(floor.data());
  int bw = ImageWidth(bg), bh = ImageHeight(bg);
  if (floor.size() < RawImageBytes(bw, bh)) return false;
  // Floor pixels under the rectangle are copied; parts that fall off the floor stay 0.
  for (int row = 0; row < h; ++row) {
    int sy = out.top + row;
    for (int col = 0; col < w; ++col) {
      int sx = out.left + col;
      if (sx >= 0 && sx < bw && sy >= 0 && sy < bh)
        out.raw[2 + static_cast<size_t>(row) * w + col] = ImagePixels(bg)[static_cast<size_t>(sy) * bw + sx];
    }
  }
  Step s = StepFor(scale, mirrored);
  ShadowScaled(w, h, s.frac, s.whole, 0, 0, mask8.data(), level, w, 0, 0, out.raw.data() + 2);
  // The cover starts all zero; the loop below reads any nonzero value left here as a pixel the
  // mask reached.
  ShadowScaled(w, h, s.frac, s.whole, 0, 0, mask8.data(), level, w, 0, 0, out.cover.data() + 2);
  // Pixels the mask missed, or that lie off the floor, become transparent, so only shadowed floor
  // is drawn.
  for (size_t i = 2; i < out.raw.size(); ++i) {
    int col = static_cast<int>((i - 2) % static_cast<size_t>(w)), row = static_cast<int>((i - 2) / static_cast<size_t>(w));
    bool on_floor = out.left + col >= 0 && out.left + col < bw && out.top + row >= 0 && out.top + row < bh;
    if (out.cover[i] == 0 || !on_floor) out.raw[i] = 0;  // no shadow here: transparent
  }
  return true;
}

}  // namespace figures_internal
