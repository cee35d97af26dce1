#pragma once
// What the drawing files share: palette access, clipping and the scaled walk.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "graphics/image.h"
#include "graphics/limits.h"
#include "graphics/surface.h"

namespace gfx_detail {

// Copies the 128 palette colours of an 8-bit image (the engine runs on
// little-endian hosts, so the stored words are used as they are).
inline void LoadPalette(const uint8_t* img8, uint16_t* pal) {
  std::memcpy(pal, img8 + kRawHeaderBytes, kPaletteBytes);
}

// Palette index of a pixel byte: the byte is an offset into the palette, so
// an odd byte addresses the colour below it and never reads past the palette.
inline int PaletteIndex(uint8_t b) { return b >> 1; }

// Columns of the locked work surface that drawing may use.
inline int SurfaceColumns() { return std::min(ScrPitch, kSurfaceWidth); }

// A rectangle after clipping; empty when w or h is 0.
struct Clip {
  int sx, sy, dx, dy, w, h;
};

// Applies the rectangle rules of the memory and screen routines: a negative
// coordinate counts as 0, and the rectangle is cut so that it stays within
// `srcCols` x `srcRows` of the source and `dstCols` x `dstRows` of the
// destination.
inline Clip ClipRect(int sx, int sy, int w, int h, int srcCols, int srcRows, int dx, int dy,
                     int dstCols, int dstRows) {
  Clip c{std::max(sx, 0), std::max(sy, 0), std::max(dx, 0), std::max(dy, 0), 0, 0};
  if (w <= 0 || h <= 0) return c;
  long cw = std::min<long>({w, static_cast<long>(srcCols) - c.sx, static_cast<long>(dstCols) - c.dx});
  long ch = std::min<long>({h, static_cast<long>(srcRows) - c.sy, static_cast<long>(dstRows) - c.dy});
  if (cw <= 0 || ch <= 0) return c;
  c.w = static_cast<int>(cw);
  c.h = static_cast<int>(ch);
  return c;
}

// The walk of a scaled draw over its source: destination pixel (i, j) of the
// clipped area shows source pixel (Column(i), Row(j)). Positions are 16.16
// fixed point; adding the step per pixel is the digital differential
// analyser of the scaled routines (the whole part plus the carry of the
// fraction).
struct ScaledWalk {
  int w = 0, h = 0;      // destination pixels drawn (0: nothing)
  int dx = 0, dy = 0;    // destination corner after clipping
  uint64_t step = 0;     // source pixels per destination pixel, 16.16, positive
  uint64_t x0 = 0, y0 = 0;  // 16.16 source position of the first pixel drawn
  bool mirrored = false;
  int srcW = 0, srcH = 0;

  int Row(int j) const { return static_cast<int>((y0 + step * static_cast<uint64_t>(j)) >> 16); }
};

// Sets up a walk of w x h destination pixels at (dx, dy) inside a destination
// of dstCols x dstRows, over a source of srcW x srcH; cuts away destination
// pixels outside the destination and those whose source lies outside.
ScaledWalk MakeScaledWalk(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                          int srcW, int srcH, int dx, int dy, int dstCols, int dstRows);

// Calls fn(dstRow, srcRow) for each destination row of a walk: the first
// destination pixel of the row and the source row it shows.
template <class RowFn>
void ForEachScaledRow(const ScaledWalk& walk, uint16_t* dst, int dstPitch, const uint8_t* srcPixels,
                      int srcPitch, RowFn fn) {
  for (int j = 0; j < walk.h; ++j) {
    uint16_t* dstRow = dst + static_cast<size_t>(walk.dy + j) * dstPitch + walk.dx;
    const uint8_t* srcRow = srcPixels + static_cast<size_t>(walk.Row(j)) * srcPitch;
    fn(dstRow, srcRow);
  }
}

// Source column of destination pixel i: steps from the walk's x0.
class ColumnStepper {
 public:
  explicit ColumnStepper(const ScaledWalk& walk) : pos_(walk.x0), step_(walk.step),
      last_(walk.srcW - 1), mirrored_(walk.mirrored) {}
  int Next() {
    int c = static_cast<int>(pos_ >> 16);
    pos_ += step_;
    return mirrored_ ? last_ - c : c;
  }

 private:
  uint64_t pos_, step_;
  int last_;
  bool mirrored_;
};

// One level of the darkening table: three sub-tables (blue as bytes, green
// and red as ready-shifted words), so a pixel costs three lookups and two ORs.
struct DarkLevel {
  uint8_t blue[32];
  uint16_t green[64];
  uint16_t red[32];
};
// The table of `level`, clamped to 0..32.
const DarkLevel& DarkLevelTable(int level);
inline uint16_t Darken(const DarkLevel& t, uint16_t c) {
  return static_cast<uint16_t>(t.blue[c & 0x1F] | t.green[(c >> 5) & 0x3F] | t.red[c >> 11]);
}

}  // namespace gfx_detail
