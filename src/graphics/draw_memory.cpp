// Rectangle routines between 16-bit buffers in memory. Each buffer comes with
// its row length; no row is read or written past it.
#include <cstring>

#include "graphics/draw.h"
#include "graphics/draw_local.h"

using gfx_detail::Clip;
using gfx_detail::ClipRect;

namespace {

// The pitches bound the columns of both buffers; the row limit is INT_MAX because the row count is
// the caller's contract. Example: srcPitch 100, sx 90, w 20 cuts w to 10. A negative sx becomes 0
// without shortening w.
Clip MemoryClip(int sx, int sy, int w, int h, int srcPitch, int dx, int dy, int dstPitch) {
  return ClipRect(sx, sy, w, h, srcPitch, INT_MAX, dx, dy, dstPitch, INT_MAX);
}

// Calls fn(dstRow, srcRow, width) for each row of a clipped rectangle.
template <class RowFn>
void ForEachRow(const Clip& c, int srcPitch, const uint16_t* src, int dstPitch, uint16_t* dst, RowFn fn) {
  for (int j = 0; j < c.h; ++j) {
    // Row offsets are computed in size_t so that large pitch times row products do not overflow
    // int.
    fn(dst + static_cast<size_t>(c.dy + j) * dstPitch + c.dx,
       src + static_cast<size_t>(c.sy + j) * srcPitch + c.sx, c.w);
  }
}

}  // namespace

void CopyRect(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
              int dstPitch, uint16_t* dst) {
  if (src == nullptr || dst == nullptr) return;
  const Clip c = MemoryClip(sx, sy, w, h, srcPitch, dx, dy, dstPitch);
  ForEachRow(c, srcPitch, src, dstPitch, dst, [](uint16_t* d, const uint16_t* s, int n) {
    // memmove rather than memcpy, so overlapping rows within one buffer still copy correctly.
    std::memmove(d, s, static_cast<size_t>(n) * 2);
  });
}

void CopyRectT(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
               int dstPitch, uint16_t* dst) {
  if (src == nullptr || dst == nullptr) return;
  const Clip c = MemoryClip(sx, sy, w, h, srcPitch, dx, dy, dstPitch);
  ForEachRow(c, srcPitch, src, dstPitch, dst, [](uint16_t* d, const uint16_t* s, int n) {
    // The identity out function copies each non-zero pixel unchanged.
    gfx_detail::CopyRowT(d, s, n, [](uint16_t v) { return v; });
  });
}

uint16_t CopyRectTHit(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
                      int dstPitch, uint16_t* dst) {
  if (src == nullptr || dst == nullptr) return 0;
  const Clip c = MemoryClip(sx, sy, w, h, srcPitch, dx, dy, dstPitch);
  uint16_t hit = 0;
  ForEachRow(c, srcPitch, src, dstPitch, dst, [&hit](uint16_t* d, const uint16_t* s, int n) {
    // The hit value is ORed over all rows; 0 means that no opaque source pixel replaced a non-zero
    // destination pixel.
    hit |= gfx_detail::CopyRowTHit(d, s, n);
  });
  return hit;
}

void ClearRect(int x, int y, int w, int h, int pitch, uint16_t* pixels) {
  if (pixels == nullptr) return;
  // The same rectangle serves as source and destination, so only the pitch and negative-coordinate
  // rules apply.
  const Clip c = ClipRect(x, y, w, h, pitch, INT_MAX, x, y, pitch, INT_MAX);
  for (int j = 0; j < c.h; ++j)
    std::memset(pixels + static_cast<size_t>(c.dy + j) * pitch + c.dx, 0, static_cast<size_t>(c.w) * 2);
}

void ClearMem(void* pointer, size_t bytes) {
  // A null pointer does nothing; 0 bytes writes nothing.
  if (pointer != nullptr) std::memset(pointer, 0, bytes);
}

void DarkPixel(int sx, int sy, int level, int srcPitch, const uint16_t* src, int dx, int dy,
               int dstPitch, uint16_t* dst) {
  // This goes through DarkRect as a 1 x 1 rectangle, so it clips the same way.
  DarkRect(sx, sy, 1, 1, level, srcPitch, src, dx, dy, dstPitch, dst);
}

void DarkRect(int sx, int sy, int w, int h, int level, int srcPitch, const uint16_t* src, int dx,
              int dy, int dstPitch, uint16_t* dst) {
  if (src == nullptr || dst == nullptr) return;
  // The level is clamped to 0..32 by the table lookup.
  const gfx_detail::DarkLevel& table = gfx_detail::DarkLevelTable(level);
  const Clip c = MemoryClip(sx, sy, w, h, srcPitch, dx, dy, dstPitch);
  ForEachRow(c, srcPitch, src, dstPitch, dst, [&table](uint16_t* d, const uint16_t* s, int n) {
    // The blue table never gives 0, so even a 0x0000 source pixel is written as a non-zero colour
    // (0x0001 at any level).
    for (int i = 0; i < n; ++i) d[i] = gfx_detail::Darken(table, s[i]);
  });
}
