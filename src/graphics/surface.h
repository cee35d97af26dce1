#pragma once
// The work surface: 1024 x 480 16-bit pixels in memory that every drawing
// routine writes into. The visible 640 x 480 window starts at (ScrOffX,
// ScrOffY); the display layer presents that window once per frame.
//
// Every drawing routine checks ScrPtr for null and then draws nothing (the
// state of a failed lock). Pixels are 5-6-5; when Is555 is 1 the screen
// stores 5-5-5 and each pixel is converted as it is written.
#include <cstdint>

// Published by the display layer (or LockWorkSurface): the surface memory and
// its row length in pixels; both 0 while the surface is not locked.
extern uint16_t* ScrPtr;
extern int ScrPitch;
// Top-left corner of the visible window inside the work surface.
extern int ScrOffX;
extern int ScrOffY;
// 1 when the screen stores 5-5-5 pixels, 0 for 5-6-5.
extern int Is555;

// Converts a 5-6-5 colour to 5-5-5 (drops the lowest green bit).
constexpr uint16_t To555(uint16_t c) {
  return static_cast<uint16_t>((c & 0x001F) | ((c >> 1) & 0x7FE0));
}

// The colour as the screen stores it, by Is555.
inline uint16_t ScreenColor(uint16_t c) { return Is555 ? To555(c) : c; }

// The in-memory surface: publishes ScrPtr/ScrPitch over an owned buffer of
// kSurfaceWidth x kSurfaceHeight pixels (cleared to 0), or withdraws them.
void LockWorkSurface();
void UnlockWorkSurface();
// The owned buffer, locked or not (for presenting and screenshots).
uint16_t* WorkSurfacePixels();
