// Screen routines: draw into (or read from) the locked work surface. Each has
// a 5-6-5 and a 5-5-5 variant (the template flag); the entry point picks one
// by Surface().is555. Everything is cut at the work surface's edges.
#include <cstring>

#include "graphics/draw.h"
#include "graphics/draw_local.h"

using gfx_detail::Clip;
using gfx_detail::ClipRect;
using gfx_detail::SurfaceColumns;

namespace {

// Resolved at compile time, so neither surface format pays a per-pixel test: a 5-5-5 surface gets
// the colour passed through To555, and a 5-6-5 surface gets it unchanged.
template <bool k555>
inline uint16_t Out(uint16_t c) {
  if constexpr (k555) return To555(c);
  return c;
}

// d[i] = convert(s[i]) over rows that do not overlap, in fixed blocks that
// the compiler turns into vector instructions.
template <class ConvertFn>
void ConvertRowDisjoint(uint16_t* __restrict d, const uint16_t* __restrict s, int n, ConvertFn convert) {
  // The block loop runs only while a whole kPixelBlock still fits, and the tail loop finishes the
  // remaining n mod kPixelBlock pixels. With a block of 8 and n = 21, two blocks cover 16 pixels
  // and the tail does the last 5. The __restrict pointers promise that the rows do not overlap,
  // which ConvertRow checks before calling here.
  int i = 0;
  for (; i + gfx_detail::kPixelBlock <= n; i += gfx_detail::kPixelBlock)
    for (int k = 0; k < gfx_detail::kPixelBlock; ++k) d[i + k] = convert(s[i + k]);
  for (; i < n; ++i) d[i] = convert(s[i]);
}

// A 5-5-5 screen pixel read back as 5-6-5.
inline uint16_t From555(uint16_t c) {
  // Shifts red and green up one bit, leaving green's low bit 0, and keeps blue as it is. For
  // example, 5-5-5 white 0x7FFF becomes (0xFFFE & 0xFFC0) | 0x1F = 0xFFDF, which is green 62 of
  // 63.
  return static_cast<uint16_t>(((c << 1) & 0xFFC0) | (c & 0x001F));
}

// d[i] = convert(s[i]) over a row; rows that share memory go pixel by pixel.
template <class ConvertFn>
void ConvertRow(uint16_t* d, const uint16_t* s, int n, ConvertFn convert) {
  // Shared memory would break the __restrict promise of ConvertRowDisjoint, so overlapping rows
  // take the plain pixel-by-pixel loop instead.
  if (gfx_detail::RowsOverlap(d, s, n)) {
    for (int i = 0; i < n; ++i) d[i] = convert(s[i]);
    return;
  }
  ConvertRowDisjoint(d, s, n, convert);
}

// The pitch is counted in pixels because it is added to a uint16_t pointer; the size_t cast keeps
// y * pitch from overflowing int. Callers must have checked Locked first.
uint16_t* ScreenRow(int y) { return Surface().pixels + static_cast<size_t>(y) * Surface().pitch; }

template <bool k555>
void PutImage(int x, int y, const uint16_t* img) {
  const int w = ImageWidth(img), h = ImageHeight(img);
  // The image's own size is both the request and the source bounds, and the destination is bounded
  // by the surface. x and y are used unchanged below because the entry point refuses negative
  // origins.
  const Clip c = ClipRect(0, 0, w, h, w, h, x, y, SurfaceColumns(), kSurfaceHeight);
  const uint16_t* src = ImagePixels(img);
  for (int j = 0; j < c.h; ++j) {
    // Source rows advance by the full width w, not c.w, so columns cut off at the right edge are
    // skipped.
    const uint16_t* s = src + static_cast<size_t>(j) * w;
    uint16_t* d = ScreenRow(y + j) + x;
    if constexpr (k555) {
      ConvertRow(d, s, c.w, [](uint16_t v) { return To555(v); });
    } else {
      // A 5-6-5 surface takes the pixels unchanged, at 2 bytes per pixel.
      std::memcpy(d, s, static_cast<size_t>(c.w) * 2);
    }
  }
}

template <bool k555>
void PutImage8(int x, int y, const uint8_t* img8) {
  const int w = Image8Width(img8), h = Image8Height(img8);
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(img8, pal);
  // The palette is converted once to the surface format, so each pixel costs only a lookup.
  for (uint16_t& p : pal) p = Out<k555>(p);
  const Clip c = ClipRect(0, 0, w, h, w, h, x, y, SurfaceColumns(), kSurfaceHeight);
  const uint8_t* src = Image8Pixels(img8);
  for (int j = 0; j < c.h; ++j) {
    const uint8_t* s = src + static_cast<size_t>(j) * w;
    uint16_t* d = ScreenRow(y + j) + x;
    // Pixel bytes are palette byte offsets, so byte 14 gives pal[7]. Colour 0 is written like any
    // other colour here.
    for (int i = 0; i < c.w; ++i) d[i] = pal[s[i] >> 1];
  }
}

template <bool k555, bool kTransparent>
void PutRect(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src) {
  // The source height is unbounded (INT_MAX) because only its pitch is known, so the caller must
  // supply enough rows. Clipping can move both origins, which is why the c.sx, c.sy, c.dx and c.dy
  // fields are used.
  const Clip c = ClipRect(sx, sy, w, h, srcPitch, INT_MAX, dx, dy, SurfaceColumns(), kSurfaceHeight);
  for (int j = 0; j < c.h; ++j) {
    const uint16_t* s = src + static_cast<size_t>(c.sy + j) * srcPitch + c.sx;
    uint16_t* d = ScreenRow(c.dy + j) + c.dx;
    if constexpr (kTransparent) {
      // Rows go through CopyRowT with the same per-format conversion used by the opaque path.
      gfx_detail::CopyRowT(d, s, c.w, [](uint16_t v) { return Out<k555>(v); });
    } else if constexpr (k555) {
      ConvertRow(d, s, c.w, [](uint16_t v) { return To555(v); });
    } else {
      std::memcpy(d, s, static_cast<size_t>(c.w) * 2);
    }
  }
}

template <bool k555>
void GetRect(int sx, int sy, int w, int h, int dstPitch, int dx, int dy, uint16_t* dst) {
  // The roles are swapped here: the surface is the source, and the destination buffer is bounded
  // only by dstPitch across.
  const Clip c = ClipRect(sx, sy, w, h, SurfaceColumns(), kSurfaceHeight, dx, dy, dstPitch, INT_MAX);
  for (int j = 0; j < c.h; ++j) {
    const uint16_t* s = ScreenRow(c.sy + j) + c.sx;
    uint16_t* d = dst + static_cast<size_t>(c.dy + j) * dstPitch + c.dx;
    if constexpr (k555) {
      // dst always receives 5-6-5 pixels; green's low bit comes back as 0.
      ConvertRow(d, s, c.w, [](uint16_t v) { return From555(v); });
    } else {
      std::memcpy(d, s, static_cast<size_t>(c.w) * 2);
    }
  }
}

template <bool k555>
void PutScaled8T(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                 const uint8_t* img8, int dx, int dy) {
  const int srcW = Image8Width(img8);
  // The walk combines the output size, the step given as whole plus fraction, and the source
  // start, all clipped to the surface. ForEachScaledSpan then hands the lambda each destination
  // span, its source row and the source column of every output pixel.
  const gfx_detail::ScaledWalk walk = gfx_detail::MakeScaledWalk(
      w, h, stepFrac, stepWhole, startX, startY, srcW, Image8Height(img8), dx, dy,
      SurfaceColumns(), kSurfaceHeight);
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(img8, pal);
  gfx_detail::ForEachScaledSpan(walk, Surface().pixels, Surface().pitch, Image8Pixels(img8), srcW,
                                [&](uint16_t* d, const uint8_t* s, const int32_t* columns, int n) {
    for (int i = 0; i < n; ++i) {
      const uint16_t c = pal[s[columns[i]] >> 1];
      // Transparency is tested on the palette's 5-6-5 value, before any conversion to 5-5-5.
      if (c != 0) d[i] = Out<k555>(c);
    }
  });
}

template <bool k555>
void PutRGB24(int x, int y, int count, const uint8_t* bgr) {
  const Clip c = ClipRect(0, 0, count, 1, count, 1, x, y, SurfaceColumns(), kSurfaceHeight);
  // A row that lies wholly past the right edge clips to width 0 and draws nothing.
  if (c.w == 0) return;
  uint16_t* d = ScreenRow(c.dy) + c.dx;
  for (int i = 0; i < c.w; ++i) {
    // Each pixel is 3 bytes, stored in blue, green, red order.
    const uint8_t b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
    if constexpr (k555) {
      // Keeps the top 5 bits of each channel. For example, r = 255, g = 128, b = 64 gives 0x7C00 |
      // 0x200 | 8 = 0x7E08.
      d[i] = static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
    } else {
      // Keeps 6 bits of green. The same colour r = 255, g = 128, b = 64 gives 0xF800 | 0x400 | 8 =
      // 0xFC08.
      d[i] = static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
    }
  }
}

// Every Sys entry point below checks this first and does nothing when it fails.
bool Locked() { return Surface().pixels != nullptr && Surface().pitch > 0; }

}  // namespace

void SysPutPixel(int x, int y, uint16_t c) {
  // The pixel must lie inside the visible screen's size and also inside the work surface; failing
  // either bound drops the write.
  if (!Locked() || x < 0 || y < 0 || x >= kPutPixelWidth || y >= kPutPixelHeight) return;
  if (x >= SurfaceColumns() || y >= kSurfaceHeight) return;
  ScreenRow(y)[x] = ScreenColor(c);
}

void SysPutImage(int x, int y, const uint16_t* img) {
  // A negative origin refuses the whole image rather than clipping it.
  if (!Locked() || img == nullptr || x < 0 || y < 0) return;
  Surface().is555 ? PutImage<true>(x, y, img) : PutImage<false>(x, y, img);
}

void SysPutImage8(int x, int y, const uint8_t* img8) {
  if (!Locked() || img8 == nullptr || x < 0 || y < 0) return;
  Surface().is555 ? PutImage8<true>(x, y, img8) : PutImage8<false>(x, y, img8);
}

void SysGetRect(int sx, int sy, int w, int h, int dstPitch, int dx, int dy, uint16_t* dst) {
  // Coordinates are not checked here; they are left to ClipRect in GetRect.
  if (!Locked() || dst == nullptr) return;
  Surface().is555 ? GetRect<true>(sx, sy, w, h, dstPitch, dx, dy, dst)
        : GetRect<false>(sx, sy, w, h, dstPitch, dx, dy, dst);
}

void SysPutRect(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src) {
  if (!Locked() || src == nullptr) return;
  Surface().is555 ? PutRect<true, false>(dx, dy, w, h, srcPitch, sx, sy, src)
        : PutRect<false, false>(dx, dy, w, h, srcPitch, sx, sy, src);
}

void SysPutRectT(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src) {
  if (!Locked() || src == nullptr) return;
  Surface().is555 ? PutRect<true, true>(dx, dy, w, h, srcPitch, sx, sy, src)
        : PutRect<false, true>(dx, dy, w, h, srcPitch, sx, sy, src);
}

void SysPutScaled8T(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                    const uint8_t* img8, int dx, int dy) {
  if (!Locked() || img8 == nullptr) return;
  Surface().is555 ? PutScaled8T<true>(w, h, stepFrac, stepWhole, startX, startY, img8, dx, dy)
        : PutScaled8T<false>(w, h, stepFrac, stepWhole, startX, startY, img8, dx, dy);
}

void SysPutRGB24(int x, int y, int count, const uint8_t* bgr) {
  // As with images, a negative origin refuses the whole row.
  if (!Locked() || bgr == nullptr || x < 0 || y < 0) return;
  Surface().is555 ? PutRGB24<true>(x, y, count, bgr) : PutRGB24<false>(x, y, count, bgr);
}
