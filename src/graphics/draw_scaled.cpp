// Scaled drawing of 8-bit images (perspective): opaque, transparent, with hit
// test, shadows, and the area-averaged shrinking of figures. A negative whole
// part of the step mirrors left to right.
#include "graphics/draw.h"
#include "graphics/draw_local.h"

using gfx_detail::ScaledWalk;

namespace {

// Destination pixels (from 16.16 position p0, stepping `step`) whose source
// position stays below n whole pixels.
int PixelsInside(uint64_t p0, uint64_t step, int n) {
  // The count is the ceiling of (limit - p0) / step. Example: p0 = 1.5 (0x18000), step 0.5
  // (0x8000), n = 4 gives 5 pixels, at positions 1.5, 2, 2.5, 3 and 3.5.
  const uint64_t limit = static_cast<uint64_t>(n) << 16;
  if (p0 >= limit) return 0;
  // A zero step never moves, so the source never ends the walk.
  if (step == 0) return INT_MAX;
  const uint64_t count = (limit - p0 + step - 1) / step;
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

// This is the absolute value of the step as 16.16; the sign only selects mirroring. Example: whole
// -2, fraction 0x8000 gives 0x28000, that is 2.5. The cast to int first keeps -32768 from
// overflowing.
uint64_t StepMagnitude(uint16_t stepFrac, int16_t stepWhole) {
  const uint64_t whole = stepWhole < 0 ? static_cast<uint64_t>(-static_cast<int>(stepWhole))
                                       : static_cast<uint64_t>(stepWhole);
  return (whole << 16) | stepFrac;
}

enum class Mode { kOpaque, kTransparent, kHit };

// One body serves the opaque, transparent and hit-testing draws. The destination is clipped to
// dstPitch columns, with unbounded rows. The returned hit stays 0 except in kHit mode.
template <Mode kMode>
uint16_t Scaled8(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                 const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst) {
  if (img8 == nullptr || dst == nullptr) return 0;
  const int srcW = Image8Width(img8);
  const ScaledWalk walk = gfx_detail::MakeScaledWalk(w, h, stepFrac, stepWhole, startX, startY, srcW,
                                                     Image8Height(img8), dx, dy, dstPitch, INT_MAX);
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(img8, pal);
  uint16_t hit = 0;
  gfx_detail::ForEachScaledSpan(walk, dst, dstPitch, Image8Pixels(img8), srcW,
                                [&](uint16_t* d, const uint8_t* s, const int32_t* columns, int n) {
    for (int i = 0; i < n; ++i) {
      // The pixel byte halved is the palette index, read at the column the span worked out, with
      // mirroring already applied.
      const uint16_t c = pal[s[columns[i]] >> 1];
      if constexpr (kMode == Mode::kOpaque) {
        d[i] = c;
      } else {
        // Branch-free: a transparent colour writes the pixel back unchanged.
        if constexpr (kMode == Mode::kHit) hit |= c != 0 ? d[i] : 0;
        // A transparent colour writes the pixel back unchanged, so the loop has no branch.
        d[i] = c != 0 ? c : d[i];
      }
    }
  });
  return hit;
}

// Sums of the opaque pixels of one block, channel by channel.
struct BlockSum {
  uint32_t red = 0, green = 0, blue = 0, opaque = 0;

  // Transparent 0x0000 pixels add nothing and do not count toward the average.
  void Add(uint16_t c) {
    if (c == 0) return;
    red += c >> 11;
    green += (c >> 5) & 0x3F;
    blue += c & 0x1F;
    ++opaque;
  }
  // Each channel's average rounded half up; 0x0000 when nothing was opaque.
  // An average of opaque pixels that rounds to 0x0000 is kept opaque as 0x0001.
  uint16_t Average() const {
    if (opaque == 0) return 0;
    // (2 x sum + n) / (2n) is sum / n rounded half up. Example: a red sum of 7 over 2 pixels gives
    // 16 / 4 = 4.
    auto avg = [&](uint32_t sum) { return (2 * sum + opaque) / (2 * opaque); };
    const uint16_t c = static_cast<uint16_t>((avg(red) << 11) | (avg(green) << 5) | avg(blue));
    // Opaque pixels that average to 0x0000 would read as transparent, so they become 0x0001.
    return c == 0 ? 0x0001 : c;
  }
};

// Source span [first, last) of destination pixel i: the pixels from its
// position up to the next one's, at least one, cut to the source's n pixels.
void BlockSpan(uint64_t p0, uint64_t step, int i, int n, int& first, int& last) {
  // Example: step 2.5 (0x28000) and i = 1 gives a = 2, b = 5, the span [2, 5). With step 0.5 and i
  // = 0 both are 0, and b is raised to 1, so neighbouring blocks may share source pixels.
  const uint64_t a = (p0 + step * static_cast<uint64_t>(i)) >> 16;
  uint64_t b = (p0 + step * static_cast<uint64_t>(i + 1)) >> 16;
  if (b <= a) b = a + 1;
  // A block wholly past the source gives first = last = n, an empty span that averages to 0x0000.
  first = a >= static_cast<uint64_t>(n) ? n : static_cast<int>(a);
  last = b >= static_cast<uint64_t>(n) ? n : static_cast<int>(b);
}

// Shrinks a source of srcW x srcH pixels, read through `pixel(x, y)`, into w x h.
template <class PixelFn>
void Shrink(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY, int srcW,
            int srcH, uint16_t* out, PixelFn pixel) {
  // Every one of the w x h output pixels is written. A null out or an empty size writes nothing.
  if (out == nullptr || w <= 0 || h <= 0) return;
  const uint64_t step = StepMagnitude(stepFrac, stepWhole);
  const bool mirrored = stepWhole < 0;
  // startX and startY are counted in destination pixels and turned into 16.16 source positions; a
  // negative start counts as 0.
  const uint64_t x0 = static_cast<uint64_t>(std::max(startX, 0)) * step;
  const uint64_t y0 = static_cast<uint64_t>(std::max(startY, 0)) * step;
  for (int j = 0; j < h; ++j) {
    int y1, y2;
    BlockSpan(y0, step, j, srcH, y1, y2);
    uint16_t* row = out + static_cast<size_t>(j) * w;
    for (int i = 0; i < w; ++i) {
      int x1, x2;
      BlockSpan(x0, step, i, srcW, x1, x2);
      BlockSum sum;
      for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) sum.Add(pixel(x, y));
      // A mirrored step reverses only the order in which the output row is written; the source is
      // still read left to right.
      row[mirrored ? w - 1 - i : i] = sum.Average();
    }
  }
}

}  // namespace

namespace gfx_detail {

// The walk is clipped against the destination first, then its start positions are fixed, then it
// is cut where the source ends. Example: dx = -3 with startX = 2 gives a source start index of 5,
// 3 fewer columns, and dx 0.
ScaledWalk MakeScaledWalk(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                          int srcW, int srcH, int dx, int dy, int dstCols, int dstRows) {
  ScaledWalk walk;
  // A default walk has w = h = 0, so the row and span loops draw nothing.
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return walk;
  int64_t sx = std::max(startX, 0), sy = std::max(startY, 0);
  int64_t cw = w, ch = h, x = dx, y = dy;
  // Destination pixels cut on the left or top move the start index forward, so the pixels that
  // remain still show their own source pixels.
  if (x < 0) sx -= x, cw += x, x = 0;  // cut what lies left of / above the destination
  if (y < 0) sy -= y, ch += y, y = 0;
  cw = std::min<int64_t>(cw, static_cast<int64_t>(dstCols) - x);
  ch = std::min<int64_t>(ch, static_cast<int64_t>(dstRows) - y);
  if (cw <= 0 || ch <= 0) return walk;
  walk.step = StepMagnitude(stepFrac, stepWhole);
  walk.mirrored = stepWhole < 0;
  walk.x0 = static_cast<uint64_t>(sx) * walk.step;
  walk.y0 = static_cast<uint64_t>(sy) * walk.step;
  walk.srcW = srcW;
  walk.srcH = srcH;
  // Only pixels whose source position stays below srcW and srcH are kept; the mirrored column last
  // - c then stays within 0..srcW-1.
  cw = std::min<int64_t>(cw, PixelsInside(walk.x0, walk.step, srcW));
  ch = std::min<int64_t>(ch, PixelsInside(walk.y0, walk.step, srcH));
  if (cw <= 0 || ch <= 0) return walk;
  walk.w = static_cast<int>(cw);
  walk.h = static_cast<int>(ch);
  walk.dx = static_cast<int>(x);
  walk.dy = static_cast<int>(y);
  return walk;
}

}  // namespace gfx_detail

void PutScaled8(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst) {
  Scaled8<Mode::kOpaque>(w, h, stepFrac, stepWhole, startX, startY, img8, dstPitch, dx, dy, dst);
}

void PutScaled8T(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                 const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst) {
  Scaled8<Mode::kTransparent>(w, h, stepFrac, stepWhole, startX, startY, img8, dstPitch, dx, dy, dst);
}

uint16_t PutScaled8THit(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                        const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst) {
  return Scaled8<Mode::kHit>(w, h, stepFrac, stepWhole, startX, startY, img8, dstPitch, dx, dy, dst);
}

void ShadowScaled(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                  const uint8_t* mask8, int level, int dstPitch, int dx, int dy, uint16_t* dst) {
  // The raw mask byte is tested, not its palette colour: any non-zero byte darkens the destination
  // pixel in place.
  if (mask8 == nullptr || dst == nullptr) return;
  const int srcW = Image8Width(mask8);
  const ScaledWalk walk = gfx_detail::MakeScaledWalk(w, h, stepFrac, stepWhole, startX, startY, srcW,
                                                     Image8Height(mask8), dx, dy, dstPitch, INT_MAX);
  // The level is clamped to 0..32 by the table lookup.
  const gfx_detail::DarkLevel& table = gfx_detail::DarkLevelTable(level);
  gfx_detail::ForEachScaledSpan(walk, dst, dstPitch, Image8Pixels(mask8), srcW,
                                [&](uint16_t* d, const uint8_t* s, const int32_t* columns, int n) {
    for (int i = 0; i < n; ++i) {
      if (s[columns[i]] != 0) d[i] = gfx_detail::Darken(table, d[i]);
    }
  });
}

void ShrinkAvg8(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                const uint8_t* img8, uint16_t* out) {
  // A null out is handled inside Shrink.
  if (img8 == nullptr) return;
  const int srcW = Image8Width(img8);
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(img8, pal);
  const uint8_t* pixels = Image8Pixels(img8);
  Shrink(w, h, stepFrac, stepWhole, startX, startY, srcW, Image8Height(img8), out,
         [&](int x, int y) { return pal[pixels[static_cast<size_t>(y) * srcW + x] >> 1]; });
}

void ShrinkAvg16(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                 const uint16_t* img16, uint16_t* out) {
  if (img16 == nullptr) return;
  const int srcW = ImageWidth(img16);
  const uint16_t* pixels = ImagePixels(img16);
  Shrink(w, h, stepFrac, stepWhole, startX, startY, srcW, ImageHeight(img16), out,
         [&](int x, int y) { return pixels[static_cast<size_t>(y) * srcW + x]; });
}
