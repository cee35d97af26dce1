// Stand-ins for the picture routines until they land: same names and
// argument order, plain loops, clipped.
#include <algorithm>
#include <cstring>

#include "graphics/compose_draw.h"
#include "graphics/compose_stub.h"
#include "graphics/limits.h"
#include "graphics/surface.h"

uint16_t ShadeColor(uint16_t c, int level) {
  level = std::clamp(level, 0, kMaxShadeLevel);
  auto ch = [&](int v) { return (v * (32 - level) + 15) >> 5; };
  int b = std::max(1, ch(c & 0x1F));
  int g = ch((c >> 5) & 0x3F);
  int r = ch(c >> 11);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

void SysPutRect(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src) {
  if (!ScrPtr || !src) return;
  for (int r = 0; r < h; ++r) {
    int y = dy + r;
    if (y < 0 || y >= kSurfaceHeight) continue;
    for (int c = 0; c < w; ++c) {
      int x = dx + c;
      if (x < 0 || x >= ScrPitch) continue;
      ScrPtr[y * ScrPitch + x] = ScreenColor(src[(sy + r) * srcPitch + sx + c]);
    }
  }
}

void SysPutImage(int x, int y, const uint16_t* img) {
  if (!img) return;
  SysPutRect(x, y, img[0], img[1], img[0], 0, 0, img + 2);
}

void CopyRect(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
              int dstPitch, uint16_t* dst) {
  for (int r = 0; r < h; ++r)
    std::memcpy(dst + (dy + r) * dstPitch + dx, src + (sy + r) * srcPitch + sx, w * 2);
}

void CopyRectT(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
               int dstPitch, uint16_t* dst) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      uint16_t p = src[(sy + r) * srcPitch + sx + c];
      if (p) dst[(dy + r) * dstPitch + dx + c] = p;
    }
}

void PutScaled8T(int w, int h, uint16_t frac, int16_t whole, int startX, int startY,
                 const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst) {
  int sw = img8[0] | (img8[1] << 8), sh = img8[2] | (img8[3] << 8);
  const uint8_t* pal = img8 + 4;
  const uint8_t* px = img8 + 260;
  bool mirror = whole < 0;
  int64_t step = (static_cast<int64_t>(mirror ? -whole : whole) << 16) | frac;
  for (int r = 0; r < h; ++r) {
    int64_t srow = ((startY + r) * step) >> 16;
    if (srow >= sh) break;
    for (int c = 0; c < w; ++c) {
      int64_t scol = ((startX + c) * step) >> 16;
      if (scol >= sw) break;
      if (mirror) scol = sw - 1 - scol;
      uint8_t i = px[srow * sw + scol];
      uint16_t col = static_cast<uint16_t>(pal[i] | (pal[i + 1] << 8));
      if (col) dst[(dy + r) * dstPitch + dx + c] = col;
    }
  }
}
