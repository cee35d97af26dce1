#pragma once
// The work surface: 1024 x 480 16-bit pixels in memory that every drawing
// routine writes into. The visible 640 x 480 window starts at (Surface().view_x,
// Surface().view_y); the display layer presents that window once per frame.
//
// Every drawing routine checks Surface().pixels for null and then draws
// nothing (the state of a failed lock). Pixels are 5-6-5; when is555 is set the screen
// stores 5-5-5 and each pixel is converted as it is written.
#include <cstdint>

// Per-process: the work surface as the drawing routines see it.
struct WorkSurface {
  // Published by the display layer (or LockWorkSurface): the surface memory
  // (ScrPtr) and its row length in pixels (ScrPitch); both 0 while the
  // surface is not locked.
  uint16_t* pixels = nullptr;
  int pitch = 0;
  // Top-left corner of the visible window inside the work surface (ScrOffX, ScrOffY).
  int view_x = 0, view_y = 0;
  // The screen stores 5-5-5 pixels (Is555); 5-6-5 otherwise.
  bool is555 = false;
};
inline WorkSurface& Surface() {
  static WorkSurface surface;  // constant-initialised: no guard on the drawing paths
  return surface;
}

// Converts a 5-6-5 colour to 5-5-5 (drops the lowest green bit).
constexpr uint16_t To555(uint16_t c) {
  return static_cast<uint16_t>((c & 0x001F) | ((c >> 1) & 0x7FE0));
}

// The colour as the screen stores it, by Surface().is555.
inline uint16_t ScreenColor(uint16_t c) { return Surface().is555 ? To555(c) : c; }

// The in-memory surface: publishes Surface().pixels/Surface().pitch over an owned buffer of
// kSurfaceWidth x kSurfaceHeight pixels (cleared to 0), or withdraws them.
void LockWorkSurface();
void UnlockWorkSurface();
// The owned buffer, locked or not (for presenting and screenshots).
uint16_t* WorkSurfacePixels();
