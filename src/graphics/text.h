#pragma once
// Text drawing with the two bitmap fonts, and the small formatter in front of it.
//
// A font is a 256-entry index (u16 offset of the glyph pixels from the start of
// the font, u8 width, u8 height) followed by glyph pixels, one byte each, row by
// row: 0 transparent, 1 outline, anything else fill. Texts are bytes of the
// Mazovia code page and index the fonts directly. Font 0 is the large font,
// any other number the small one.
//
// Text goes into a 16-bit picture given as (pixels, pitch, rows): every glyph
// pixel is clipped to pitch columns and `rows` rows, so text never writes
// outside the picture. Inside a string, "/" followed by a digit d sets the
// letter spacing to d pixels; it starts at 1 for every string.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/limits.h"

// One value for the formatter: an integer, a double or a pointer to text.
// Conversions take what they need from it ("%d" of a double truncates, "%s"
// of a number prints nothing), so a wrong argument never reads wild memory.
struct TextArg {
  enum class Kind : uint8_t { kInt, kDouble, kText };
  Kind kind = Kind::kInt;
  long long integer = 0;
  double real = 0.0;
  const char* text = nullptr;

  template <std::integral T>
  TextArg(T v) : kind(Kind::kInt), integer(static_cast<long long>(v)) {}
  template <std::floating_point T>
  TextArg(T v) : kind(Kind::kDouble), real(static_cast<double>(v)) {}
  TextArg(const char* s) : kind(Kind::kText), text(s) {}
  TextArg(const unsigned char* s) : kind(Kind::kText), text(reinterpret_cast<const char*>(s)) {}
};

// The argument list that wrappers pass on in place of their own values.
using TextArgs = std::span<const TextArg>;

// Formats into `out` (kTextBufferSize bytes, always zero-terminated; longer
// output is cut). Conversions, upper or lower case: %% %c %d %u %x %s %f.
// Returns the length written.
int FormatText(char* out, const char* format, TextArgs args);

// ---- Fonts ----

// Takes a copy of a font image. Every index entry is checked: a glyph whose
// pixels do not lie inside the bytes given refuses the whole font. Returns 0,
// or -1 with a message in *error (when error is not null); a refused font
// leaves the previously loaded one in place.
int LoadFont(int font, std::span<const uint8_t> bytes, std::string* error = nullptr);
// Drops both fonts; text then draws nothing and measures 0.
void UnloadFonts();
bool FontLoaded(int font);
// Width and height of a byte's glyph (0, 0 without a font).
int GlyphWidth(int font, uint8_t c);
int GlyphHeight(int font, uint8_t c);

// ---- Drawing ----

// Width in pixels of the formatted text: the sum over glyphs of width plus
// spacing (so it includes the spacing after the last glyph).
int TextWidth(int font, TextArgs args, const char* format);

// Draws in two colours (outline, fill); returns the text width.
int PrintText(int x, int y, uint16_t outline, uint16_t fill, int pitch, int rows, int font,
              uint16_t* target, TextArgs args, const char* format);
// Darkens the target under outline pixels by `outlineLevel` and under fill
// pixels by `fillLevel` (0 to 32); returns the text width.
int PrintTextShaded(int x, int y, int outlineLevel, int fillLevel, int pitch, int rows, int font,
                    uint16_t* target, TextArgs args, const char* format);
// As PrintTextShaded, but the darkened pixel is taken from `source` (a picture
// of the same pitch and rows) at the same place.
int PrintTextShadedFrom(int x, int y, int outlineLevel, int fillLevel, int pitch, int rows,
                        int font, uint16_t* target, const uint16_t* source, TextArgs args,
                        const char* format);
// Draws in the large font (outline 247, fill 0xFFFF) into a cleared scratch
// picture 640 pixels wide and copies a block of the text's width (at most
// 640) and 23 rows to the work surface at (x, y).
void PrintTextBox(int x, int y, TextArgs args, const char* format);

// The same calls with their values after the format.
template <typename... V>
int TextWidth(int font, const char* format, const V&... values) {
  const TextArg list[] = {TextArg(values)..., TextArg(0)};
  return TextWidth(font, TextArgs(list, sizeof...(V)), format);
}
template <typename... V>
int PrintText(int x, int y, uint16_t outline, uint16_t fill, int pitch, int rows, int font,
              uint16_t* target, const char* format, const V&... values) {
  const TextArg list[] = {TextArg(values)..., TextArg(0)};
  return PrintText(x, y, outline, fill, pitch, rows, font, target, TextArgs(list, sizeof...(V)),
                   format);
}
template <typename... V>
int PrintTextShaded(int x, int y, int outlineLevel, int fillLevel, int pitch, int rows, int font,
                    uint16_t* target, const char* format, const V&... values) {
  const TextArg list[] = {TextArg(values)..., TextArg(0)};
  return PrintTextShaded(x, y, outlineLevel, fillLevel, pitch, rows, font, target,
                         TextArgs(list, sizeof...(V)), format);
}
template <typename... V>
int PrintTextShadedFrom(int x, int y, int outlineLevel, int fillLevel, int pitch, int rows,
                        int font, uint16_t* target, const uint16_t* source, const char* format,
                        const V&... values) {
  const TextArg list[] = {TextArg(values)..., TextArg(0)};
  return PrintTextShadedFrom(x, y, outlineLevel, fillLevel, pitch, rows, font, target, source,
                             TextArgs(list, sizeof...(V)), format);
}
template <typename... V>
void PrintTextBox(int x, int y, const char* format, const V&... values) {
  const TextArg list[] = {TextArg(values)..., TextArg(0)};
  PrintTextBox(x, y, TextArgs(list, sizeof...(V)), format);
}
