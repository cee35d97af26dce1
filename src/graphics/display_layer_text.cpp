// The display layer's debug text, colour conversion and error texts.
#include <algorithm>
#include <cstdio>
#include <span>

#include "graphics/display_layer.h"
#include "graphics/surface.h"
#include "platform/dialog.h"

namespace {

constexpr uint16_t kYellow = 0xFFE0;
constexpr int kSmallFont = 1;
constexpr int kLargeFont = 0;

struct ErrorText {
  int code;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {kDisplayOk, "The display works."},
    {kDisplayNotShown, "Nothing could be shown this time; the next present tries again."},
    {kDisplayNoBackend, "No display is available, or it could not be opened."},
    {kDisplayModeRefused, "The display offers no such mode (640 x 480 in 16-bit colour on a 1024 x 480 work surface)."},
    {kDisplayNotLocked, "The work surface is not locked."},
    {kDisplayLostDevice, "The display device was lost and could not be rebuilt yet."},
    {kDisplaySwitchFailed, "The switch between window and full screen failed."},
};

// Per-process: the text GetDXError returns (outtext).
char outtext[kSysTextSize];

// X above kSysTextFontShift picks the large font, with the shift taken off X; for example, X =
// kSysTextFontShift + 10 draws large text at column 10, while X equal to the shift stays small.
// Both coordinates are then moved by the surface's view offset.
void DrawSysText(int X, int Y, const char* format, std::initializer_list<TextArg> args, bool clear) {
  // Nothing is drawn while the work surface is not locked, or without a format.
  if (Surface().pixels == nullptr || format == nullptr) return;
  int font = kSmallFont;
  if (X > kSysTextFontShift) {
    X -= kSysTextFontShift;
    font = kLargeFont;
  }
  X += Surface().view_x;
  Y += Surface().view_y;
  const TextArgs list(args.begin(), args.size());
  if (clear) {
    char text[kTextBufferSize];
    // The text is formatted here only to learn its length for the box to clear; PrintText formats
    // it again when it draws.
    const int length = FormatText(text, format, list);
    // The box is clamped to the surface; a start past the right or bottom edge gives an empty box,
    // so nothing is cleared.
    const int x0 = std::clamp(X, 0, kSurfaceWidth), y0 = std::clamp(Y, 0, kSurfaceHeight);
    const int x1 = std::clamp(X + kSysTextCharWidth * length, 0, kSurfaceWidth);
    const int y1 = std::clamp(Y + kSysTextRows, 0, kSurfaceHeight);
    for (int y = y0; y < y1; ++y) std::fill(Surface().pixels + y * Surface().pitch + x0, Surface().pixels + y * Surface().pitch + x1, 0);
  }
  // The same yellow is passed for both colour arguments, and the pitch is given as the width
  // PrintText may use.
  PrintText(X, Y, ScreenColor(kYellow), ScreenColor(kYellow), Surface().pitch, kSurfaceHeight, font, Surface().pixels,
            list, format);
}

}  // namespace

void SysText(int X, int Y, int /*mask*/, const char* format, std::initializer_list<TextArg> args) {
  DrawSysText(X, Y, format, args, false);
}

void ClrSysText(int X, int Y, int /*mask*/, const char* format, std::initializer_list<TextArg> args) {
  DrawSysText(X, Y, format, args, true);
}

// The GDI colour holds red in its low byte, then green, then blue; each channel keeps its top 5, 6
// or 5 bits. Example: 0x00FF8040 gives r 64 to 8, g 128 to 32, b 255 to 31, which is 5-6-5 0x441F.
uint32_t ConvertGDIColor(int /*Driver*/, uint32_t dwGDIColor) {
  const uint32_t r = dwGDIColor & 0xFF, g = (dwGDIColor >> 8) & 0xFF, b = (dwGDIColor >> 16) & 0xFF;
  const auto c = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return ScreenColor(c);
}

// Every code not in kErrorTexts gives "Unknown Error." The result always points into outtext, so
// the next call overwrites it. A non-zero ShowWindow also shows the text in a message box.
const char* GetDXError(int hr, int ShowWindow) {
  const char* text = "Unknown Error.";
  // The loop does not stop at a match, so with duplicate codes the last entry wins.
  for (const ErrorText& e : kErrorTexts) {
    if (e.code == hr) text = e.text;
  }
  std::snprintf(outtext, sizeof outtext, "%s", text);
  if (ShowWindow) fMessageBox(nullptr, outtext, "ERROR: DirectDraw", kBoxOk);
  return outtext;
}
