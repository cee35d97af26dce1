// Drawing formatted text glyph by glyph into a 16-bit picture.
#include <algorithm>
#include <cstring>

#include "graphics/draw.h"
#include "graphics/surface.h"
#include "graphics/text.h"
#include "graphics/text_local.h"

namespace {

struct Picture {
  uint16_t* pixels;
  int pitch;
  int rows;
};

// Walks the string: calls glyph(g, x) for each drawn glyph at its left edge
// and returns the width (glyph widths plus the spacing after each).
template <typename GlyphFn>
int WalkText(int font, const char* text, GlyphFn glyph) {
  if (!FontLoaded(font)) return 0;
  int x = 0;
  int spacing = 1;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '/' && p[1] >= '0' && p[1] <= '9') {
      spacing = p[1] - '0';
      ++p;
      continue;
    }
    Glyph g = FontGlyph(font, *p);
    glyph(g, x);
    x += g.width + spacing;
  }
  return x;
}

// Applies pixel(target, value) to every non-transparent glyph pixel inside the
// picture; value is 1 for outline and 2 (any other non-zero) for fill.
template <typename PixelFn>
int DrawText(int x, int y, const Picture& pic, int font, TextArgs args, const char* format,
             PixelFn pixel) {
  char text[kTextBufferSize];
  FormatText(text, format, args);
  if (!pic.pixels || pic.pitch <= 0) return WalkText(font, text, [](const Glyph&, int) {});
  return WalkText(font, text, [&](const Glyph& g, int gx) {
    int left = x + gx;
    int c0 = std::max(0, -left), c1 = std::min(g.width, pic.pitch - left);
    int r0 = std::max(0, -y), r1 = std::min(g.height, pic.rows - y);
    for (int r = r0; r < r1; ++r) {
      const uint8_t* src = g.pixels + r * g.width;
      uint16_t* dst = pic.pixels + static_cast<ptrdiff_t>(y + r) * pic.pitch + left;
      for (int c = c0; c < c1; ++c)
        if (src[c]) pixel(dst + c, src[c]);
    }
  });
}

}  // namespace

int TextWidth(int font, TextArgs args, const char* format) {
  char text[kTextBufferSize];
  FormatText(text, format, args);
  return WalkText(font, text, [](const Glyph&, int) {});
}

int PrintText(int x, int y, uint16_t outline, uint16_t fill, int pitch, int rows, int font,
              uint16_t* target, TextArgs args, const char* format) {
  return DrawText(x, y, {target, pitch, rows}, font, args, format,
                  [&](uint16_t* p, uint8_t v) { *p = v == 1 ? outline : fill; });
}

int PrintTextShaded(int x, int y, int outlineLevel, int fillLevel, int pitch, int rows, int font,
                    uint16_t* target, TextArgs args, const char* format) {
  return DrawText(x, y, {target, pitch, rows}, font, args, format, [&](uint16_t* p, uint8_t v) {
    *p = DarkColour(*p, v == 1 ? outlineLevel : fillLevel);
  });
}

int PrintTextShadedFrom(int x, int y, int outlineLevel, int fillLevel, int pitch, int rows,
                        int font, uint16_t* target, const uint16_t* source, TextArgs args,
                        const char* format) {
  if (!source) return TextWidth(font, args, format);
  return DrawText(x, y, {target, pitch, rows}, font, args, format, [&](uint16_t* p, uint8_t v) {
    *p = DarkColour(source[p - target], v == 1 ? outlineLevel : fillLevel);
  });
}

void PrintTextBox(int x, int y, TextArgs args, const char* format) {
  // Per-process scratch picture, cleared for every box.
  static uint16_t scratch[kTextBoxScratchBytes / 2];
  std::memset(scratch, 0, sizeof scratch);
  int width = PrintText(0, 0, kTextBoxOutline, kTextBoxFill, kTextBoxScratchWidth,
                        kTextBoxScratchRows, 0, scratch, args, format);
  width = std::min(width, kTextBoxScratchWidth);
  SysPutRect(x, y, width, kTextBoxRows, kTextBoxScratchWidth, 0, 0, scratch);
}
