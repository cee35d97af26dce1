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
inline int SurfaceColumns() { return std::min(Surface().pitch, kSurfaceWidth); }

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

// Destination pixels whose source columns a scaled draw works out at once.
inline constexpr int kColumnSpan = 1024;

// Calls fn(dstRow, srcRow, columns, n) for each destination row of a walk, a
// span of at most kColumnSpan pixels at a time: columns[i] is the source
// column (mirroring applied) of the span's pixel i, the same for every row,
// so it is stepped once per span rather than once per pixel and row.
template <class SpanFn>
void ForEachScaledSpan(const ScaledWalk& walk, uint16_t* dst, int dstPitch, const uint8_t* srcPixels,
                       int srcPitch, SpanFn fn) {
  int32_t columns[kColumnSpan];
  for (int first = 0; first < walk.w; first += kColumnSpan) {
    const int n = std::min(kColumnSpan, walk.w - first);
    uint64_t pos = walk.x0 + walk.step * static_cast<uint64_t>(first);
    const int last = walk.srcW - 1;
    for (int i = 0; i < n; ++i, pos += walk.step) {
      const int c = static_cast<int>(pos >> 16);
      columns[i] = walk.mirrored ? last - c : c;
    }
    ForEachScaledRow(walk, dst + first, dstPitch, srcPixels, srcPitch,
                     [&](uint16_t* d, const uint8_t* s) { fn(d, s, columns, n); });
  }
}

// Pixels per block of the branch-free row loops below: a fixed count lets
// the compiler turn each block into vector instructions.
inline constexpr int kPixelBlock = 16;

// True when the n-pixel rows at a and b share memory.
inline bool RowsOverlap(const uint16_t* a, const uint16_t* b, int n) {
  const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  const auto bytes = static_cast<uintptr_t>(n) * 2;
  return x < y + bytes && y < x + bytes;
}

// The transparent row copy on rows that do not overlap: each non-zero source
// pixel, passed through `out`, replaces the destination pixel. Every
// destination pixel is written (a transparent one with its own value), so
// the blocks need no branch.
template <class OutFn>
void CopyRowTDisjoint(uint16_t* __restrict d, const uint16_t* __restrict s, int n, OutFn out) {
  int i = 0;
  for (; i + kPixelBlock <= n; i += kPixelBlock)
    for (int k = 0; k < kPixelBlock; ++k) d[i + k] = s[i + k] != 0 ? out(s[i + k]) : d[i + k];
  for (; i < n; ++i) d[i] = s[i] != 0 ? out(s[i]) : d[i];
}

// The transparent row copy: each non-zero source pixel, passed through `out`,
// replaces the destination pixel. Overlapping rows take the pixel-by-pixel
// loop, so a copy within one buffer reads what the earlier pixels wrote.
template <class OutFn>
void CopyRowT(uint16_t* d, const uint16_t* s, int n, OutFn out) {
  if (!RowsOverlap(d, s, n)) return CopyRowTDisjoint(d, s, n, out);
  for (int i = 0; i < n; ++i)
    if (s[i] != 0) d[i] = out(s[i]);
}

// CopyRowTDisjoint returning the OR of the destination pixels it replaced.
inline uint16_t CopyRowTHitDisjoint(uint16_t* __restrict d, const uint16_t* __restrict s, int n) {
  uint16_t hit = 0;
  int i = 0;
  for (; i + kPixelBlock <= n; i += kPixelBlock)
    for (int k = 0; k < kPixelBlock; ++k) {
      hit |= s[i + k] != 0 ? d[i + k] : 0;
      d[i + k] = s[i + k] != 0 ? s[i + k] : d[i + k];
    }
  for (; i < n; ++i) {
    hit |= s[i] != 0 ? d[i] : 0;
    d[i] = s[i] != 0 ? s[i] : d[i];
  }
  return hit;
}

// The hit-testing transparent row copy (overlap handled as in CopyRowT).
inline uint16_t CopyRowTHit(uint16_t* d, const uint16_t* s, int n) {
  if (!RowsOverlap(d, s, n)) return CopyRowTHitDisjoint(d, s, n);
  uint16_t hit = 0;
  for (int i = 0; i < n; ++i) {
    if (s[i] == 0) continue;
    hit |= d[i];
    d[i] = s[i];
  }
  return hit;
}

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
